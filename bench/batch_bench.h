// The batch benchmark: a 64 x 64 distance matrix between spread start
// points of grid8r, as 64 separate calls of the entry, as quillomar_batch
// on 1, 2, 4, 8 threads and every core, and as Boost's and LEMON's
// searches in a loop on one core.
#ifndef QUILLOMAR_BENCH_BATCH_BENCH_H
#define QUILLOMAR_BENCH_BATCH_BENCH_H

#include <cstdint>

struct BatchBenchOptions {
  std::int32_t side = 700;  // grid8r is side x side
  std::int32_t queries = 64;
  int runs = 7;
  bool corrupt_module = false;  // spoil one element of the batch's matrix before each check
};

// Builds the graph and the reference matrix, runs every contender `runs`
// times after a warm-up, checks each run and prints the table. A result that
// differs from the reference (or a batch from the separate entry calls, by
// one bit) ends the program with status 1.
void run_batch_bench(const BatchBenchOptions &options);

#endif
