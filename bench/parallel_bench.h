// The parallel benchmark: the full front on grid8r and grid8 (side x side)
// and rand8, as the one-thread core, as the parallel front on 1, 2, 4, 8
// threads and every core, and as Boost's and LEMON's searches.
#ifndef QUILLOMAR_BENCH_PARALLEL_BENCH_H
#define QUILLOMAR_BENCH_PARALLEL_BENCH_H

#include <cstdint>

struct ParallelBenchOptions {
  std::int32_t side = 1000;  // grid8 and grid8r are side x side
  std::int32_t rand8_vertices = 1000000;
  int runs = 7;
  bool corrupt_module = false;  // spoil one distance of each parallel run before its check
};

// Builds each graph and its reference, runs every contender `runs` times
// after a warm-up, in a rotating order, checks each run (the module's D and
// S against the one-thread core's to the bit, and every contender against
// the reference) and prints one table a graph. A mismatch ends the program
// with status 1.
void run_parallel_bench(const ParallelBenchOptions &options);

#endif
