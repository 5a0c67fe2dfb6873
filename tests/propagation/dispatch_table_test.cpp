// The dispatch's table (front_queue_takes in front_dispatch.cpp) as calls
// meet it: for each row's conditions, a call that just meets them and one
// that just misses them, and for each way a row hands a call back, where
// the call goes then. Each case names the row that must serve the call,
// read from the outcome, and its result must be the Fibonacci front's to
// the bit: a dispatch that sent every call to one row, or a row that kept a
// call it should have handed back, fails here.
#include <cstdint>
#include <limits>
#include <random>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "propagation/parallel_front.h"
#include "propagation/propagate_front.h"
#include "queues/radix_heap.h"
#include "tests/support/front_run.h"
#include "tests/support/parallel_tuning_control.h"

namespace {

const double nan = std::numeric_limits<double>::quiet_NaN();

const char *row_name(FrontQueue queue) {
  switch (queue) {
    case FrontQueue::Arrays: return "row 1, Arrays";
    case FrontQueue::BucketSettleAll: return "row 2, BucketSettleAll";
    case FrontQueue::SettleAll: return "row 3, SettleAll";
    case FrontQueue::CertifiedRadix: return "row 4, CertifiedRadix";
    case FrontQueue::CertifiedQuad: return "row 5, CertifiedQuad";
    case FrontQueue::Fibonacci: return "row 6, Fibonacci";
  }
  return "no row";
}

// Six vertices whose distances from 0 (0, 1, 1.875, 2.375, 3.625, 6.625),
// and from 0 and 5 together, never tie for the least priority: every row
// may serve every call over it that its conditions let it take.
constexpr int n = 6;
std::vector<Edge> distinct_edges() {
  return {{0, 1, 1.0}, {0, 2, 2.5},  {1, 2, 0.875}, {1, 3, 1.75},
          {2, 3, 0.5}, {3, 4, 1.25}, {4, 5, 3.0},   {5, 4, 0.75}};
}

// How a case changes the plain call: from vertex 0, no end point, no limit,
// no H, over the edges above.
struct DispatchCase {
  const char *name;
  std::vector<double> starts = {0.0};
  std::vector<double> ends = {};
  std::int32_t limit = std::numeric_limits<std::int32_t>::max();
  std::vector<double> H = {};
  // An edge replaced: {index into distinct_edges, new weight}; index -1: none.
  int edge = -1;
  double weight = 0.0;
  // The most threads the front may take (the parallel row's sizes are
  // forced to 0 here, so any call it may take is large enough).
  std::int32_t threads = 1;
  // The bucket front on one thread wherever its row may take the call
  // (one_thread_bucket_always), not by the shipped rule, which a graph of
  // six vertices never meets.
  bool alone = false;
  // D and S: 0 apart (the same array), n apart (adjacent), or in arrays of
  // their own.
  enum { Own, Same, Adjacent } layout = Own;
  FrontQueue served;
};

void PrintTo(const DispatchCase &c, std::ostream *out) { *out << c.name; }

const std::vector<double> zero_H(n, 0.0);
// Start points at 0 do not tie under it.
const std::vector<double> small_H = {0.0, 0.01, 0.02, 0.03, 0.04, 0.05};
const std::vector<double> nan_at_4 = {0.0, 0.0, 0.0, 0.0, nan, 0.0};
// Whole-number weights that tie at the second extraction: 1 and 2 at 1.
constexpr int tie_edge = 1;       // 0 -> 2, from 2.5 to 1
constexpr int negative_edge = 5;  // 3 -> 4, from 1.25 to -0.25, read once 3 is settled

const std::vector<DispatchCase> dispatch_cases = {
    // Row 1: D and S overlap.
    {.name = "D_and_S_the_same_array", .layout = DispatchCase::Same, .served = FrontQueue::Arrays},
    {.name = "D_and_S_adjacent", .layout = DispatchCase::Adjacent, .served = FrontQueue::SettleAll},
    // Row 2: row 3's conditions, and more than one thread allowed.
    {.name = "settle_all_on_four_threads", .threads = 4, .served = FrontQueue::BucketSettleAll},
    {.name = "settle_all_on_two_threads_from_three",
     .starts = {0.0, 5.0, 3.0},
     .threads = 2,
     .served = FrontQueue::BucketSettleAll},
    {.name = "four_threads_limited", .limit = n - 1, .threads = 4, .served = FrontQueue::CertifiedRadix},
    {.name = "four_threads_end_point", .ends = {n - 1}, .threads = 4, .served = FrontQueue::CertifiedRadix},
    {.name = "four_threads_H", .H = zero_H, .threads = 4, .served = FrontQueue::CertifiedQuad},
    {.name = "four_threads_D_and_S_the_same_array",
     .threads = 4,
     .layout = DispatchCase::Same,
     .served = FrontQueue::Arrays},
    {.name = "four_threads_a_start_listed_twice",
     .starts = {0.0, 0.5},
     .threads = 4,
     .served = FrontQueue::SettleAll},
    {.name = "four_threads_meet_a_negative_weight",
     .edge = negative_edge,
     .weight = -0.25,
     .threads = 4,
     .served = FrontQueue::CertifiedQuad},
    {.name = "four_threads_take_a_weight_of_minus_0",
     .edge = negative_edge,
     .weight = -0.0,
     .threads = 4,
     .served = FrontQueue::BucketSettleAll},
    // Row 2 on one thread, where it pays alone (here: forced), and its hand-backs.
    {.name = "one_thread_bucket_front", .alone = true, .served = FrontQueue::BucketSettleAll},
    {.name = "one_thread_bucket_front_from_three",
     .starts = {0.0, 5.0, 3.0},
     .alone = true,
     .served = FrontQueue::BucketSettleAll},
    {.name = "one_thread_bucket_front_limited",
     .limit = n - 1,
     .alone = true,
     .served = FrontQueue::CertifiedRadix},
    {.name = "one_thread_bucket_front_a_start_listed_twice",
     .starts = {0.0, 0.5},
     .alone = true,
     .served = FrontQueue::SettleAll},
    {.name = "one_thread_bucket_front_meets_a_negative_weight",
     .edge = negative_edge,
     .weight = -0.25,
     .alone = true,
     .served = FrontQueue::CertifiedQuad},
    {.name = "one_thread_bucket_front_takes_a_weight_of_minus_0",
     .edge = negative_edge,
     .weight = -0.0,
     .alone = true,
     .served = FrontQueue::BucketSettleAll},
    {.name = "one_thread_bucket_front_takes_a_tie",
     .edge = tie_edge,
     .weight = 1.0,
     .alone = true,
     .served = FrontQueue::BucketSettleAll},
    // Row 3: no H, a limit of at least n, no end point that names a vertex.
    {.name = "limit_n", .limit = n, .served = FrontQueue::SettleAll},
    {.name = "limit_n_minus_1", .limit = n - 1, .served = FrontQueue::CertifiedRadix},
    {.name = "end_point_n", .ends = {n}, .served = FrontQueue::SettleAll},
    {.name = "end_point_minus_1", .ends = {-1.0}, .served = FrontQueue::SettleAll},
    {.name = "end_point_NaN", .ends = {nan}, .served = FrontQueue::SettleAll},
    {.name = "end_point_n_minus_1", .ends = {n - 1}, .served = FrontQueue::CertifiedRadix},
    {.name = "end_point_truncated_into_range",
     .ends = {n - 0.5},
     .served = FrontQueue::CertifiedRadix},
    {.name = "end_point_truncated_to_0", .ends = {-0.5}, .served = FrontQueue::CertifiedRadix},
    {.name = "H_of_zeros", .H = zero_H, .served = FrontQueue::CertifiedQuad},
    {.name = "three_starts_settle_all", .starts = {0.0, 5.0, 3.0}, .served = FrontQueue::SettleAll},
    // Row 4: no H, fewer than three start points, not row 3.
    {.name = "two_starts_limited",
     .starts = {0.0, 5.0},
     .limit = n - 1,
     .served = FrontQueue::CertifiedRadix},
    {.name = "three_starts_limited",
     .starts = {0.0, 5.0, 3.0},
     .limit = n - 1,
     .served = FrontQueue::Fibonacci},
    // Row 5: H, or fewer than three start points.
    {.name = "H_three_starts",
     .starts = {0.0, 5.0, 3.0},
     .H = small_H,
     .served = FrontQueue::CertifiedQuad},
    {.name = "H_two_starts_limited",
     .starts = {0.0, 5.0},
     .limit = n - 1,
     .H = zero_H,
     .served = FrontQueue::CertifiedQuad},
    // Handed back on a weight: to the next row that takes the call and needs
    // no weights >= 0.
    {.name = "settle_all_meets_a_negative_weight",
     .edge = negative_edge,
     .weight = -0.25,
     .served = FrontQueue::CertifiedQuad},
    // A NaN weight hands the call to row 5, where it makes a NaN priority.
    {.name = "settle_all_meets_a_NaN_weight",
     .edge = negative_edge,
     .weight = nan,
     .served = FrontQueue::Fibonacci},
    {.name = "settle_all_from_three_meets_a_negative_weight",
     .starts = {0.0, 5.0, 3.0},
     .edge = negative_edge,
     .weight = -0.25,
     .served = FrontQueue::Fibonacci},
    {.name = "certified_radix_meets_a_negative_weight",
     .limit = n - 1,
     .edge = negative_edge,
     .weight = -0.25,
     .served = FrontQueue::CertifiedQuad},
    {.name = "settle_all_meets_a_weight_of_minus_0",
     .edge = negative_edge,
     .weight = -0.0,
     .served = FrontQueue::SettleAll},
    // Handed back on a tie or a NaN priority: to row 6 at once.
    {.name = "certified_radix_meets_a_tie",
     .limit = n - 1,
     .edge = tie_edge,
     .weight = 1.0,
     .served = FrontQueue::Fibonacci},
    {.name = "certified_quad_meets_a_tie",
     .H = zero_H,
     .edge = tie_edge,
     .weight = 1.0,
     .served = FrontQueue::Fibonacci},
    {.name = "certified_quad_meets_a_NaN_priority", .H = nan_at_4, .served = FrontQueue::Fibonacci},
    {.name = "settle_all_takes_a_tie",
     .edge = tie_edge,
     .weight = 1.0,
     .served = FrontQueue::SettleAll},
};

FrontInputs inputs_of(const DispatchCase &c) {
  std::vector<Edge> edges = distinct_edges();
  if (c.edge >= 0) edges[static_cast<std::size_t>(c.edge)].weight = c.weight;
  FrontInputs in;
  in.graph = compress(n, edges);
  in.start_points = c.starts;
  in.end_points = c.ends;
  in.iteration_limit = c.limit;
  in.H = c.H;
  in.threads = c.threads;
  return in;
}

// The call run through propagate_front with D and S laid out as the case
// asks, and through the Fibonacci front alone in the same layout: what each
// left in D and S, and its outcome.
struct LaidOutRun {
  PropagationOutcome outcome;
  std::vector<double> D, S;
};

LaidOutRun run_laid_out(const DispatchCase &c, FrontRoute route) {
  const ParallelTuningGuard alone(parallel_front_any_size, 0, 1.0, 0,
                                  c.alone ? one_thread_bucket_always
                                          : one_thread_bucket_shipped_rule);
  const FrontInputs in = inputs_of(c);
  std::vector<double> memory(2 * n, unwritten);
  double *D = memory.data();
  double *S = c.layout == DispatchCase::Same ? D : D + n;
  std::vector<double> own_S(n, unwritten);
  if (c.layout == DispatchCase::Own) S = own_S.data();
  LaidOutRun run;
  run.outcome = run_front_over(in, D, S, route);
  run.D.assign(D, D + n);
  run.S.assign(S, S + n);
  return run;
}

class DispatchTable : public testing::TestWithParam<DispatchCase> {
 private:
  ParallelTuningGuard any_size_{parallel_front_any_size};
};

TEST_P(DispatchTable, TheRowThatMustServeTheCallServesItWithTheFibonacciResult) {
  const DispatchCase &c = GetParam();
  const LaidOutRun run = run_laid_out(c, propagate_bound_front);
  EXPECT_STREQ(row_name(run.outcome.served), row_name(c.served));
  const LaidOutRun fibonacci = run_laid_out(c, propagate_fibonacci_front);
  EXPECT_EQ(run.outcome.error, fibonacci.outcome.error);
  EXPECT_EQ(run.outcome.not_monotone, fibonacci.outcome.not_monotone);
  EXPECT_EQ(mismatch(fibonacci.D, run.D), "");
  EXPECT_EQ(mismatch(fibonacci.S, run.S), "");
  EXPECT_STREQ(
      row_name(fibonacci.outcome.served),
      row_name(c.layout == DispatchCase::Same ? FrontQueue::Arrays : FrontQueue::Fibonacci));
}

INSTANTIATE_TEST_SUITE_P(Rows, DispatchTable, testing::ValuesIn(dispatch_cases),
                         [](const testing::TestParamInfo<DispatchCase> &case_info) {
                           return std::string(case_info.param.name);
                         });

// --- The bucket row on one thread, by the shipped rule ----------------------

// rows x cols cells, cell r + rows * c, each joined to its 4 neighbours; a
// column's first stored entry (its lowest row) weighs `light`, the others
// `heavy`. The width's sample then sees, past the borders it trims, a mean
// of (light + 3 heavy) / 4 over a lightest of `light`, and a span of `rows`:
// a depth of `cols`.
CompressedGraph grid4_graph(int rows, int cols, double light, double heavy) {
  CompressedGraph graph;
  graph.n = rows * cols;
  graph.jc.push_back(0);
  for (int c = 0; c < cols; ++c)
    for (int r = 0; r < rows; ++r) {
      const int v = r + rows * c;
      const std::size_t first = graph.ir.size();
      if (c > 0) graph.ir.push_back(static_cast<mwIndex>(v - rows));
      if (r > 0) graph.ir.push_back(static_cast<mwIndex>(v - 1));
      if (r + 1 < rows) graph.ir.push_back(static_cast<mwIndex>(v + 1));
      if (c + 1 < cols) graph.ir.push_back(static_cast<mwIndex>(v + rows));
      for (std::size_t k = first; k < graph.ir.size(); ++k)
        graph.pr.push_back(k == first ? light : heavy);
      graph.jc.push_back(graph.ir.size());
    }
  return graph;
}

// `vertices` vertices, 8 random out-edges each over the whole graph
// (depth 1), or within `band` vertex numbers after it (wrapping round; the
// farthest of 8 lies about 0.9 band away, a depth of about
// vertices / (0.9 band)), weights from 1 to 1.5 (a mean near the
// lightest), and every `zero_every`-th edge of weight 0 (0: none).
CompressedGraph random8_graph(int vertices, std::uint32_t seed, int band = 0, int zero_every = 0) {
  std::mt19937 random(seed);
  CompressedGraph graph;
  graph.n = vertices;
  graph.jc.push_back(0);
  for (int v = 0; v < vertices; ++v) {
    for (int k = 0; k < 8; ++k) {
      const auto u = band == 0 ? random() % static_cast<std::uint32_t>(vertices)
                               : (static_cast<std::uint32_t>(v) +
                                  random() % static_cast<std::uint32_t>(band)) %
                                     static_cast<std::uint32_t>(vertices);
      graph.ir.push_back(static_cast<mwIndex>(u));
      const bool zero = zero_every > 0 && graph.pr.size() % static_cast<std::size_t>(zero_every) == 0;
      graph.pr.push_back(zero ? 0.0 : 1.0 + static_cast<double>(random() % 64) / 128.0);
    }
    graph.jc.push_back(graph.ir.size());
  }
  return graph;
}

struct AloneCase {
  const char *name;
  CompressedGraph (*graph)();
  std::int32_t threads;
  FrontQueue served;
  std::vector<double> starts = {0.0};
};

void PrintTo(const AloneCase &c, std::ostream *out) { *out << c.name; }

// The rule as shipped (host/parallel_tuning.h): from 2^16 vertices, a mean
// at most 8 times the lightest and a depth of at least 200, or a depth
// below 8 with at most 1 % of zero weights; every start point below n / 8;
// a call near each bound on either side of it, a grid-like and a
// rand8-like call.
const std::vector<AloneCase> alone_cases = {
    {"grid_like", [] { return grid4_graph(256, 256, 1.0, 1.25); }, 1, FrontQueue::BucketSettleAll},
    {"grid_like_four_threads_allowed_but_too_small_for_them",
     [] { return grid4_graph(256, 256, 1.0, 1.25); }, 4, FrontQueue::BucketSettleAll},
    {"rand8_like", [] { return random8_graph(65536, 3); }, 1, FrontQueue::BucketSettleAll},
    {"rand8_like_one_weight_in_128_zero", [] { return random8_graph(65536, 3, 0, 128); }, 1,
     FrontQueue::BucketSettleAll},
    {"rand8_like_one_weight_in_64_zero", [] { return random8_graph(65536, 3, 0, 64); }, 1,
     FrontQueue::SettleAll},
    {"rand8_like_one_weight_in_8_zero", [] { return random8_graph(65536, 3, 0, 8); }, 1,
     FrontQueue::SettleAll},
    {"random_in_a_band_depth_about_2", [] { return random8_graph(65536, 3, 32768); }, 1,
     FrontQueue::BucketSettleAll},
    {"random_in_a_band_depth_about_9", [] { return random8_graph(65536, 3, 8192); }, 1,
     FrontQueue::SettleAll},
    {"vertices_2_to_16_minus_1", [] { return grid4_graph(255, 257, 1.0, 1.25); }, 1,
     FrontQueue::SettleAll},
    {"mean_just_below_8_times_the_lightest", [] { return grid4_graph(256, 256, 1.0, 10.1); }, 1,
     FrontQueue::BucketSettleAll},
    {"mean_just_above_8_times_the_lightest", [] { return grid4_graph(256, 256, 1.0, 10.6); }, 1,
     FrontQueue::SettleAll},
    {"depth_200", [] { return grid4_graph(328, 200, 1.0, 1.25); }, 1, FrontQueue::BucketSettleAll},
    {"depth_199", [] { return grid4_graph(330, 199, 1.0, 1.25); }, 1, FrontQueue::SettleAll},
    {"start_just_below_an_eighth", [] { return grid4_graph(256, 256, 1.0, 1.25); }, 1,
     FrontQueue::BucketSettleAll, {8191.75}},
    {"start_at_an_eighth", [] { return grid4_graph(256, 256, 1.0, 1.25); }, 1,
     FrontQueue::SettleAll, {8192.0}},
    {"second_start_at_an_eighth", [] { return grid4_graph(256, 256, 1.0, 1.25); }, 1,
     FrontQueue::SettleAll, {0.0, 8192.0}},
};

class DispatchAlone : public testing::TestWithParam<AloneCase> {};

TEST_P(DispatchAlone, TheRuleSendsTheCallWhereItSaysWithTheFibonacciResult) {
  const AloneCase &c = GetParam();
  FrontInputs in;
  in.graph = c.graph();
  in.start_points = c.starts;
  in.threads = c.threads;
  const FrontResult run = run_front(in);
  EXPECT_STREQ(row_name(run.outcome.served), row_name(c.served));
  EXPECT_EQ(difference(run_front(in, propagate_fibonacci_front), run), "");
}

INSTANTIATE_TEST_SUITE_P(Rule, DispatchAlone, testing::ValuesIn(alone_cases),
                         [](const testing::TestParamInfo<AloneCase> &case_info) {
                           return std::string(case_info.param.name);
                         });

// The radix rows' size condition, n <= radix_heap_largest_capacity(), at
// its edge: no test can hold a graph that large, so the rows' conditions
// are asked of a call whose n is all that is read (no D, S or W is touched
// by the question; the bucket row's rule for one thread, which samples W,
// is set to take no call).
TEST(DispatchTable, TheRadixRowsTakeCallsUpToTheRadixHeapsLargestCapacity) {
  const ParallelTuningGuard never_alone(parallel_front_shipped_sizes, 0, 1.0, 0,
                                        one_thread_bucket_never);
  const std::int32_t largest = radix_heap_largest_capacity();
  CallContext cx{};
  cx.start_count = 1;
  cx.end_count = 0;
  cx.H = nullptr;
  // D and S far apart, so that n doubles from each do not overlap; they are
  // never read.
  cx.D = reinterpret_cast<double *>(std::uintptr_t{1} << 40);
  cx.S = reinterpret_cast<double *>(std::uintptr_t{1} << 50);
  for (const std::int32_t size : {largest, largest + 1}) {
    SCOPED_TRACE(size);
    const bool fits = size == largest;
    cx.n = size;
    cx.iteration_limit = size;
    EXPECT_EQ(front_queue_takes(FrontQueue::SettleAll, cx), fits);
    EXPECT_FALSE(front_queue_takes(FrontQueue::CertifiedRadix, cx));
    cx.threads = 1;  // one thread, and none taken alone: the bucket row asks no more
    EXPECT_FALSE(front_queue_takes(FrontQueue::BucketSettleAll, cx));
    cx.iteration_limit = size - 1;
    EXPECT_FALSE(front_queue_takes(FrontQueue::SettleAll, cx));
    EXPECT_EQ(front_queue_takes(FrontQueue::CertifiedRadix, cx), fits);
    EXPECT_TRUE(front_queue_takes(FrontQueue::CertifiedQuad, cx));
    EXPECT_TRUE(front_queue_takes(FrontQueue::Fibonacci, cx));
    EXPECT_FALSE(front_queue_takes(FrontQueue::Arrays, cx));
  }
}

}  // namespace
