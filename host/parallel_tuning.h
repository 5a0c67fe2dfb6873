// What the parallel front reads of its own tuning, through one seam as the
// allocations are (allocation.h): the loadable module links
// host/shipped/parallel_tuning_shipped.cpp, whose answers are the measured
// defaults below and never change, while the tests and the benchmarks link
// a twin (tests/support/parallel_tuning_control.h) that a scoped guard
// sets, to grow small graphs on many threads and to drive the front's
// rarer paths.
// No answer changes a call's result, only how many threads grow it and how.
#ifndef QUILLOMAR_HOST_PARALLEL_TUNING_H
#define QUILLOMAR_HOST_PARALLEL_TUNING_H

#include <cstdint>

// The sizes from which a call is grown on several threads: below
// `least_vertices` vertices or `least_entries` stored entries it runs on
// one, and it takes at most one thread for every `vertices_per_thread`
// vertices.
struct ParallelFrontSizes {
  std::int64_t least_vertices;
  std::int64_t least_entries;
  std::int64_t vertices_per_thread;
};

// Measured with `quillomar_bench --problems parallel --grid8-side S
// --rand8-vertices S^2` on 6 cores of a shared 15-core machine (ms, the
// one-thread settle-all row against the parallel front on 2 and 4 threads):
//   n = 65536:  grid8r 10.9 / 8.7 / 7.6, rand8 14.9 / 24.4 / 14.4
//   n = 160000: grid8r 34.8 / 20.4 / 12.6, rand8 41.5 / 49.6 / 33.3
//   n = 10^6:   grid8r 196 / 119 / 72,    rand8 420 / 338 / 200
// The grids gain from 2^14 vertices on, the random graph only from some
// 2^17 vertices a thread: so a call takes threads from 2^18 vertices (and
// 2^21 stored entries, 8 a vertex) on. And one thread for every 2^16
// vertices, not 2^17: since the front's waits look before they sleep, two
// threads are the count that pays least (rand8 at n = 2^18, 8 of 15 cores
// of a quiet machine: the one-thread row 49 ms, the parallel front on 2
// threads 54, on 4 32, on 8 22), and at 2^17 a thread a graph of 10^6
// vertices left 8 of 15 cores idle: on all 15, the grids of 1000 x 1000
// took 38 to 40 ms on the 7 threads chosen against 25 to 27 forced onto
// 15, rand8 80 against 43 to 46. At 2^16 every core allowed takes 26 to 27
// and 43 to 47 ms; with 6 of the 15 cores running busy loops, 27 to 32 and
// 64 to 67 (against 37 to 40 and 75 to 79 at 2^17); and a graph of 2^18
// vertices takes 4 threads, which brings every adversarial layout of the
// bench within 1.17 of one thread where 2 took up to 1.60.
constexpr ParallelFrontSizes parallel_front_shipped_sizes{262144, 2097152, 65536};

// The sizes in force. Cannot fail.
ParallelFrontSizes module_parallel_front_sizes();

// Where a settle-all call grown on one thread takes the bucket front (the
// parallel front on one thread) rather than the radix heap: from
// `least_vertices` vertices, where the width's sample (parallel_width.h)
// finds the trimmed mean weight at most `most_mean_over_lightest` times the
// median lightest weight of a column, and the graph at least `least_depth`
// times as many vertices as the median span of a column's edges (so that a
// front crosses it in at least that many steps: a thin wave over many
// buckets, not a few buckets that hold most of the graph), and every start
// point below n / `start_parts` (so that the wave sweeps nearly all of the
// graph towards higher vertex numbers, the way the bucket front alone is
// the faster).
struct OneThreadBucketRule {
  std::int64_t least_vertices;
  double most_mean_over_lightest;
  std::int64_t least_depth;
  std::int64_t start_parts;
  // Besides the thin wave: a scattered graph, n below `scattered_depth`
  // times the median span of a column's edges (a random graph's edges
  // reach across it), takes the bucket front too where at most
  // `scattered_most_zero_share` of the sample's edges weigh 0. A depth of
  // 0 (the default): no graph is scattered.
  std::int64_t scattered_depth = 0;
  double scattered_most_zero_share = 0.0;
};

// Measured (one thread, the bucket front's time over the radix row's, one
// core of a shared 15-core machine): the grids of 8 neighbours (mean over
// lightest 1.3 to 1.6, depth 255 to 1000) 0.65 to 0.92 from 2^16 vertices on,
// about even at 2^14 to 2^15, 1.6 to 1.7 at 2^12; grid4 (4 neighbours,
// weights 1..100: mean over lightest 3.0 to 3.2) 1.2 to 1.7, its weights
// drawn from 20..100 (1.9) 1.00, from 10..100 (2.3) 0.93; every random graph
// of 8 out-edges over 10^6 vertices (depth 1) 1.3 to 2.0, whatever its
// weights (mean over lightest 1.2 to 5.6); random graphs of 8 out-edges
// within a band of vertex numbers, weights 1..2 (1.4): depth 72 1.40, 272
// 1.04, 1090 and more 0.88 to 0.93. All of these from vertex 0. From other
// start points, grid8 and grid8r 1000 x 1000, two runs: from cell (100, 100)
// 0.79 to 0.91, from the middle of the first column (vertex 500) 0.91 to
// 1.06, from the middle of the first row (vertex 500000) 0.89 to 1.07, from
// the centre 1.04 to 1.37, from the last cell 1.39 to 1.69: the bucket front
// alone is the faster where its wave runs towards higher vertex numbers, the
// slower where it runs back. Over quillomar_grid_front's grid graph (costs
// 0.1 + rand, 2% walls, the mean rule, from cell 0): 2-D at 4 and 8
// neighbours 0.73 to 0.89; at 16 (mean over lightest 2.3) 0.97; 100^3 at 6
// and 26 neighbours (depth 100) 0.81 and 0.75, left to the radix heap. So
// from 2^16 vertices, a mean at most twice the lightest, a depth of at least
// 200, and every start point in the first eighth of the vertices.
//
// Those figures are of the parallel front run on one thread. The front
// alone (propagation/bucket_front.h: no atomics, no rounds, each vertex's
// column fetched ahead) measured against the radix row, one core of the
// same machine, alternated, from vertex 0, milliseconds: grid4 46 against
// 60 (mean over lightest 3.0 to 3.2), grid8 52 to 56 against 69 to 73,
// rand8 146 to 176 against 232 to 250 (depth 2, no zero weight); the
// bench's adversarial layouts (262144 vertices) over random graphs 0.53 to
// 0.92 of the radix row's time but with every other weight 0 (1.52, its
// zeros tie half of the graph into its first buckets), over 512 x 512 grids
// 0.80 to 0.96 but with a column's first entry 1e-9 (1.25) or every fifth
// (1.11), whose mean is 10^8 times their lightest; over quillomar_grid_front
// on a 2000 x 2000 raster of whole costs 1..100, the 'target' rule, 8
// neighbours (its mean some 5 times its lightest) 0.28 s against 0.48 to
// 0.78. So the wave's mean may be up to 8 times its lightest, and a
// scattered graph of depth below 8 with at most 1 % of zero weights takes
// the front alone too.
constexpr OneThreadBucketRule one_thread_bucket_shipped_rule{65536, 8.0, 200, 8, 8, 0.01};

// The rule in force. Cannot fail.
OneThreadBucketRule module_one_thread_bucket_rule();

// Every how many rounds the parallel front halves the threads taking part,
// whatever the times; 0 (shipped): only when they keep waiting for each
// other (a machine whose cores are all busy). Cannot fail.
std::int32_t module_parallel_front_halving_every();

// The share of the time they wanted a core that the parallel front's
// `threads` threads taking part ran on one, over a window of rounds:
// `measured` as the front measured it (propagation/parallel_leaving.h),
// in [0, 1], or -1 when it cannot tell (the window too short to weigh, or
// no per-thread clock). The shipped seam answers `measured`; the tests
// force a share, 0 (the threads starved of their cores, as beside busy
// loops on every core) or 1 (never), to drive the rule that gives a busy
// machine's call to fewer threads. Answered -1, the window goes on. Cannot
// fail.
double module_parallel_front_run_share(double measured, std::int32_t threads);

// A factor on the bucket width the parallel front chooses (1 shipped): the
// tests force it to its extremes, a width so fine that every vertex has a
// bucket of its own and one so coarse that every distance shares one.
// Positive. Cannot fail.
double module_parallel_front_width_scale();

// The span of the parallel front's thin rounds, in buckets (0 shipped: the
// front chooses it as it grows, propagation/parallel_span.h): the tests
// force it to one bucket and to the whole window. Not negative. Cannot
// fail.
std::int32_t module_parallel_front_fused_span();

#endif
