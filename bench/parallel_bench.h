// The parallel benchmark: the full front on grid8r and grid8 (side x side)
// and rand8, as the one-thread core, as the parallel front on 1, 2, 4, 8
// threads and every core, and as Boost's and LEMON's searches.
#ifndef QUILLOMAR_BENCH_PARALLEL_BENCH_H
#define QUILLOMAR_BENCH_PARALLEL_BENCH_H

#include <cstdint>

struct ParallelBenchOptions {
  std::int32_t side = 1000;  // grid8 and grid8r are side x side
  std::int32_t rand8_vertices = 1000000;
  std::int32_t adversarial_vertices = 262144;  // the adversarial table's graphs
  int runs = 7;
  bool corrupt_module = false;  // spoil one distance of each parallel run before its check
};

// Builds each graph and its reference, runs every contender `runs` times
// after a warm-up, in a rotating order, checks each run (the module's D and
// S against the one-thread core's to the bit, and every contender against
// the reference) and prints one table a graph. A mismatch ends the program
// with status 1.
void run_parallel_bench(const ParallelBenchOptions &options);

// The adversarial table alone (run_parallel_bench ends with it): each
// layout of tests/support/adversarial_graphs.h, as the one-thread core,
// the core with every core allowed and the parallel front on 8 threads,
// each run checked against the one-thread core's D and S to the bit.
void run_parallel_adversarial_bench(const ParallelBenchOptions &options);

#endif
