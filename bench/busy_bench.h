// The busy-machine benchmark: the full front of a 1000 x 1000 cost raster
// through the entries, as quillomar over its W (quillomar_grid), as
// quillomar_grid_front on the costs, and a batch of queries over the W, each
// on one thread and on every core the bench may use, first on idle cores
// and then beside busy loops on every one of them, which the bench starts
// and ends itself.
#ifndef QUILLOMAR_BENCH_BUSY_BENCH_H
#define QUILLOMAR_BENCH_BUSY_BENCH_H

#include <cstdint>

struct BusyBenchOptions {
  std::int32_t side = 1000;  // the raster is side x side, costs 1 + uniform [0, 1)
  std::int32_t queries = 12;  // the batch's, from spread start points
  int runs = 7;
  bool corrupt_module = false;  // spoil one distance of each run on every core before its check
};

// Runs each call `runs` times after a warm-up, one thread and every core
// alternated, checks every run on every core against that round's one-thread
// run to the bit, and prints one table, idle and loaded. A mismatch ends
// the program with status 1.
void run_busy_bench(const BusyBenchOptions &options);

#endif
