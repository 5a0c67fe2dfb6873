// The settle-all front against the Fibonacci front: where propagate_front
// takes it, D and S must be the Fibonacci front's to the bit, with the same
// error and the same warnings; and every condition under which the order of
// ties can show must keep the call on the Fibonacci front.
//
// The random graphs are made for ties: few distinct weights (1..3, all equal,
// zeros of both signs), weights that vanish beside others (1e-300 next to 1),
// sums that round (0.1, 0.2, 0.3), infinite ones and ones that carry a
// distance past initial_distance, and for contrast doubles of all 53 bits,
// with self-loops, repeated edges, and rows outside the graph whose weights
// (negative, NaN) must be ignored.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <ostream>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "propagation/propagate_front.h"
#include "tests/support/allocation_control.h"
#include "tests/support/front_run.h"
#include "tests/support/test_graphs.h"

namespace {

using namespace expected_values;
const double nan = std::numeric_limits<double>::quiet_NaN();
const double inf = std::numeric_limits<double>::infinity();
constexpr std::int32_t no_limit = std::numeric_limits<std::int32_t>::max();

// The settle-all queue as a route of its own, with whether it gave the call
// back.
bool settle_all_gave_back = false;
PropagationOutcome settle_all_alone() {
  PropagationOutcome outcome{nullptr, 0};
  FrontWorkspace workspace{nullptr, 0};
  settle_all_gave_back =
      !run_front_queue(FrontQueue::SettleAll, call_context, &workspace, &outcome);
  front_workspace_release(&workspace);
  return outcome;
}

// Binds `in` to call_context with throwaway D and S, for the predicate.
bool applies_to(const FrontInputs &in, std::vector<double> &D, std::vector<double> &S) {
  bind_call_context(in, D.data(), S.data());
  return front_queue_takes(FrontQueue::SettleAll, call_context);
}

// --- Which calls the settle-all front takes ------------------------------

struct ApplyCase {
  const char *name;
  std::int32_t n;
  std::vector<double> ends;
  std::int32_t limit;
  bool with_H;
  std::ptrdiff_t S_offset;  // S = D + S_offset within one buffer; 0: S of its own
  bool applies;
};

void PrintTo(const ApplyCase &c, std::ostream *out) { *out << c.name; }

const std::vector<ApplyCase> apply_cases = {
    {"plain", 5, {}, no_limit, false, 0, true},
    {"H_given", 5, {}, no_limit, true, 0, false},
    {"limit_n", 5, {}, 5, false, 0, true},
    {"limit_below_n", 5, {}, 4, false, 0, false},
    {"limit_zero", 5, {}, 0, false, 0, false},
    {"limit_negative", 5, {}, -1, false, 0, false},
    {"no_vertices_limit_zero", 0, {}, 0, false, 0, true},
    {"no_vertices_limit_negative", 0, {}, -1, false, 0, false},
    // End points are matched by truncation toward zero, as the Fibonacci
    // front matches them.
    {"end_point_0", 5, {0}, no_limit, false, 0, false},
    {"end_point_n_minus_1", 5, {4}, no_limit, false, 0, false},
    {"end_point_2_9_truncates_to_2", 5, {2.9}, no_limit, false, 0, false},
    {"end_point_4_99_truncates_to_4", 5, {4.99}, no_limit, false, 0, false},
    {"end_point_minus_0_5_truncates_to_0", 5, {-0.5}, no_limit, false, 0, false},
    {"end_point_naming_a_vertex_after_others", 5, {7, nan, 3}, no_limit, false, 0, false},
    {"end_point_n", 5, {5}, no_limit, false, 0, true},
    {"end_point_5_5", 5, {5.5}, no_limit, false, 0, true},
    {"end_point_minus_1", 5, {-1}, no_limit, false, 0, true},
    {"end_point_minus_1_5", 5, {-1.5}, no_limit, false, 0, true},
    {"end_points_without_a_32_bit_truncation",
     5,
     {nan, inf, -inf, 2147483648.0, -2147483649.0, 4294967296.0, 4294967298.0},
     no_limit,
     false,
     0,
     true},
    {"D_and_S_the_same_array", 5, {}, no_limit, false, -1, false},
    {"S_overlapping_D", 5, {}, no_limit, false, 3, false},
    {"S_right_after_D", 5, {}, no_limit, false, 5, true},
};

class SettleAllAppliesTest : public testing::TestWithParam<ApplyCase> {};

TEST_P(SettleAllAppliesTest, DecidesAsTheTableSays) {
  const ApplyCase &c = GetParam();
  FrontInputs in;
  in.graph = compress(c.n, {});
  in.end_points = c.ends;
  in.iteration_limit = c.limit;
  if (c.with_H) in.H.assign(static_cast<std::size_t>(c.n), 0.0);
  std::vector<double> D(static_cast<std::size_t>(2 * c.n + 1)), S(D.size());
  if (c.S_offset == 0) {
    EXPECT_EQ(applies_to(in, D, S), c.applies);
  } else {
    CallContext &cx = call_context;
    applies_to(in, D, S);
    cx.S = D.data() + (c.S_offset < 0 ? 0 : c.S_offset);
    EXPECT_EQ(front_queue_takes(FrontQueue::SettleAll, cx), c.applies);
  }
}

INSTANTIATE_TEST_SUITE_P(Calls, SettleAllAppliesTest, testing::ValuesIn(apply_cases),
                         [](const testing::TestParamInfo<ApplyCase> &case_info) {
                           return std::string(case_info.param.name);
                         });

// --- Weights the settle-all front gives back -----------------------------

// 0 -> 1 -> 2 and 0 -> 2, plus `extra`; start 0.
struct WeightCase {
  const char *name;
  std::vector<Edge> extra;
  bool gives_back;  // a weight it reads is not >= 0
};

void PrintTo(const WeightCase &c, std::ostream *out) { *out << c.name; }

const std::vector<WeightCase> weight_cases = {
    {"negative_weight_read", {{1, 2, -5}}, true},
    {"negative_weight_to_a_settled_vertex", {{2, 0, -1}}, true},
    {"nan_weight_read", {{1, 2, nan}}, true},
    {"minus_infinity_read", {{2, 1, -inf}}, true},
    {"tiniest_negative_read", {{2, 3, -4.9e-324}}, true},
    {"minus_zero_is_not_negative", {{1, 2, -0.0}, {2, 3, -0.0}}, false},
    {"infinity_is_not_negative", {{2, 3, inf}}, false},
    // Vertex 4 is never reached, so its column is never read.
    {"negative_weight_of_an_unreached_vertex", {{4, 0, -7}, {4, 1, nan}}, false},
};

class SettleAllWeightTest : public testing::TestWithParam<WeightCase> {};

TEST_P(SettleAllWeightTest, GivesBackExactlyWhenAWeightReadIsNotNonNegative) {
  const WeightCase &c = GetParam();
  std::vector<Edge> edges = {{0, 1, 1}, {1, 2, 1}, {0, 2, 2}, {2, 3, 1}};
  edges.insert(edges.end(), c.extra.begin(), c.extra.end());
  FrontInputs in;
  in.graph = compress(5, edges);
  in.start_points = {0};
  const long live_before = allocations_live();

  const FrontResult alone = run_front(in, settle_all_alone);
  EXPECT_EQ(settle_all_gave_back, c.gives_back);
  EXPECT_EQ(allocations_live(), live_before);
  const FrontResult fibonacci = run_front(in, propagate_fibonacci_front);
  if (c.gives_back) {
    // Given back untouched: the Fibonacci front then runs from the start.
    EXPECT_EQ(mismatch(std::vector<double>(5, unwritten), alone.D), "");
    EXPECT_EQ(mismatch(std::vector<double>(5, unwritten), alone.S), "");
  } else {
    EXPECT_EQ(difference(fibonacci, alone), "");
  }
  EXPECT_EQ(difference(fibonacci, run_front(in)), "");
  EXPECT_EQ(allocations_live(), live_before);
}

INSTANTIATE_TEST_SUITE_P(Weights, SettleAllWeightTest, testing::ValuesIn(weight_cases),
                         [](const testing::TestParamInfo<WeightCase> &case_info) {
                           return std::string(case_info.param.name);
                         });

// Rows at or beyond n are skipped unread, whatever their weight: a host's
// -1 (the largest index), n, and 2^32 + 1, whose low bits name vertex 1.
TEST(SettleAllWeights, WeightsOfRowsOutsideTheGraphAreNotRead) {
  FrontInputs in;
  in.graph =
      CompressedGraph{3, {0, 4, 5, 5}, {~mwIndex{0}, 3, 4294967297, 1, 2}, {-1, nan, -inf, 2, 1}};
  in.start_points = {0};
  const FrontResult alone = run_front(in, settle_all_alone);
  EXPECT_FALSE(settle_all_gave_back);
  EXPECT_EQ(mismatch({0, 2, 3}, alone.D), "");
  EXPECT_EQ(difference(run_front(in, propagate_fibonacci_front), alone), "");
}

// --- The same result as the Fibonacci front ------------------------------

struct WeightKind {
  const char *name;
  std::vector<double> weights;  // drawn uniformly
};

// A thousand doubles in [0, 1) of all 53 bits: sums that round almost every
// time, so that which walk is least depends on the order of its additions.
std::vector<double> random_reals() {
  std::mt19937 random(77);
  std::vector<double> weights;
  for (int i = 0; i < 1000; ++i) weights.push_back(std::generate_canonical<double, 53>(random));
  return weights;
}

const std::vector<WeightKind> weight_kinds = {
    {"one_to_three", {1, 2, 3}},
    {"all_equal", {1}},
    {"zeros_of_both_signs_and_one", {0.0, -0.0, 1}},
    {"all_zero", {0.0}},
    {"tiny_beside_one", {1e-300, 3e-300, 1}},
    {"subnormal_and_zero", {4.9e-324, 0.0}},
    {"rounding_fractions", {0.1, 0.2, 0.3, 0.7}},
    {"with_infinity", {1, 2, inf}},
    {"past_initial_distance", {1, 1e9, 2e9}},
    {"random_reals", random_reals()},
};

enum class Starts { One, Several, Many, None, Duplicate };

const char *starts_name(Starts s) {
  switch (s) {
    case Starts::One: return "one start";
    case Starts::Several: return "several starts";
    case Starts::Many: return "half the vertices start";
    case Starts::None: return "no start";
    case Starts::Duplicate: return "a start listed twice";
  }
  return "";
}

// `n` vertices with about three out-edges each to random targets (self-loops
// and repeated edges included), weights drawn from `kind`, and now and then
// an entry in a row outside the graph with a weight that must not be read.
CompressedGraph tied_graph(int n, const WeightKind &kind, std::mt19937 &random) {
  CompressedGraph graph;
  graph.n = n;
  graph.jc.push_back(0);
  const mwIndex outside[] = {static_cast<mwIndex>(n), static_cast<mwIndex>(n) + 7, ~mwIndex{0}};
  const double unread[] = {-1, nan, -inf};
  for (int v = 0; v < n; ++v) {
    const int degree = static_cast<int>(random() % 7);
    for (int e = 0; e < degree; ++e) {
      if (random() % 16 == 0) {
        graph.ir.push_back(outside[random() % 3]);
        graph.pr.push_back(unread[random() % 3]);
        continue;
      }
      graph.ir.push_back(static_cast<mwIndex>(random() % static_cast<std::uint32_t>(n)));
      graph.pr.push_back(kind.weights[random() % kind.weights.size()]);
    }
    graph.jc.push_back(graph.ir.size());
  }
  return graph;
}

std::vector<double> start_points(int n, Starts form, std::mt19937 &random) {
  std::vector<double> starts;
  if (n == 0 || form == Starts::None) return starts;
  const int wanted = form == Starts::One ? 1 : form == Starts::Many ? (n + 1) / 2 : 1 + n / 10;
  std::vector<bool> taken(static_cast<std::size_t>(n), false);
  while (static_cast<int>(starts.size()) < wanted) {
    const int s = static_cast<int>(random() % static_cast<std::uint32_t>(n));
    if (taken[s]) continue;
    taken[s] = true;
    // Fractions name the vertex they truncate to.
    starts.push_back(s + (random() % 2 ? 0.0 : 0.5));
  }
  if (form == Starts::Duplicate) {
    const std::size_t repeated = random() % starts.size();
    const std::size_t at = repeated + 1 + random() % (starts.size() - repeated);
    starts.insert(starts.begin() + static_cast<std::ptrdiff_t>(at), std::floor(starts[repeated]));
  }
  return starts;
}

using TieCase = std::tuple<std::size_t, int>;  // weight kind, vertices

class SettleAllTieTest : public testing::TestWithParam<TieCase> {};

TEST_P(SettleAllTieTest, GivesTheFibonacciFrontsResultToTheBit) {
  const auto [kind_index, n] = GetParam();
  const WeightKind &kind = weight_kinds[kind_index];
  const long live_before = allocations_live();
  for (std::uint32_t seed = 1; seed <= 4; ++seed) {
    for (Starts form :
         {Starts::One, Starts::Several, Starts::Many, Starts::None, Starts::Duplicate}) {
      SCOPED_TRACE("seed " + std::to_string(seed) + ", " + starts_name(form));
      std::mt19937 random(seed * 1000003u + static_cast<std::uint32_t>(n) * 31u +
                          static_cast<std::uint32_t>(kind_index));
      FrontInputs in;
      in.graph = tied_graph(n, kind, random);
      in.start_points = start_points(n, form, random);
      // End points that name no vertex, and a limit of exactly n or none.
      in.end_points = {static_cast<double>(n), -1, nan, n + 0.5};
      in.iteration_limit = seed % 2 ? n : no_limit;

      const FrontResult fibonacci = run_front(in, propagate_fibonacci_front);
      const FrontResult alone = run_front(in, settle_all_alone);
      ASSERT_FALSE(settle_all_gave_back);
      EXPECT_EQ(difference(fibonacci, alone), "");
      EXPECT_EQ(difference(fibonacci, run_front(in)), "");
      if (form == Starts::Duplicate && n > 0)
        EXPECT_EQ(alone.outcome.error, &message_duplicate_start);
      else
        EXPECT_EQ(alone.outcome.error, nullptr) << alone.outcome.error;
    }
  }
  EXPECT_EQ(allocations_live(), live_before);
}

INSTANTIATE_TEST_SUITE_P(TiedGraphs, SettleAllTieTest,
                         testing::Combine(testing::Range<std::size_t>(0, weight_kinds.size()),
                                          testing::Values(0, 1, 2, 17, 300, 2000)),
                         [](const testing::TestParamInfo<TieCase> &case_info) {
                           return std::string(weight_kinds[std::get<0>(case_info.param)].name) +
                                  "_n" + std::to_string(std::get<1>(case_info.param));
                         });

// --- Calls kept on the Fibonacci front ------------------------------------

// Each form changes one thing of a call the settle-all front would take, so
// that the order of ties can show; propagate_front must then give what the
// Fibonacci front gives.
struct KeptCase {
  const char *name;
  std::function<void(FrontInputs &, std::mt19937 &)> change;
};

void PrintTo(const KeptCase &c, std::ostream *out) { *out << c.name; }

const std::vector<KeptCase> kept_cases = {
    {"H_given",
     [](FrontInputs &in, std::mt19937 &random) {
       for (int v = 0; v < in.graph.n; ++v) in.H.push_back(static_cast<double>(random() % 3));
     }},
    {"end_point_naming_a_vertex",
     [](FrontInputs &in, std::mt19937 &random) {
       in.end_points = {static_cast<double>(random() % static_cast<std::uint32_t>(in.graph.n))};
     }},
    {"end_point_truncating_onto_a_vertex",
     [](FrontInputs &in, std::mt19937 &random) {
       in.end_points = {
           -1, static_cast<double>(random() % static_cast<std::uint32_t>(in.graph.n)) + 0.9};
     }},
    {"limit_below_n", [](FrontInputs &in, std::mt19937 &) { in.iteration_limit = in.graph.n - 1; }},
    {"limit_of_half_n",
     [](FrontInputs &in, std::mt19937 &) { in.iteration_limit = in.graph.n / 2; }},
    {"negative_weights",
     [](FrontInputs &in, std::mt19937 &random) {
       for (double &w : in.graph.pr)
         if (random() % 8 == 0) w = -w - 1;
     }},
    {"nan_weights",
     [](FrontInputs &in, std::mt19937 &random) {
       for (double &w : in.graph.pr)
         if (random() % 8 == 0) w = nan;
     }},
    {"minus_infinity_weights",
     [](FrontInputs &in, std::mt19937 &random) {
       for (double &w : in.graph.pr)
         if (random() % 16 == 0) w = -inf;
     }},
};

class KeptOnFibonacciTest : public testing::TestWithParam<KeptCase> {};

TEST_P(KeptOnFibonacciTest, PropagateFrontGivesTheFibonacciFrontsResult) {
  for (std::uint32_t seed = 1; seed <= 6; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    FrontInputs in;
    in.graph = tied_graph(300, weight_kinds[0], random);
    in.start_points = start_points(300, Starts::Several, random);
    GetParam().change(in, random);
    EXPECT_EQ(difference(run_front(in, propagate_fibonacci_front), run_front(in)), "");
  }
}

INSTANTIATE_TEST_SUITE_P(Calls, KeptOnFibonacciTest, testing::ValuesIn(kept_cases),
                         [](const testing::TestParamInfo<KeptCase> &case_info) {
                           return std::string(case_info.param.name);
                         });

// --- Memory ---------------------------------------------------------------

// Its one allocation, the workspace, refused, the call ends with "Out of
// memory." having written nothing and holding nothing; every queue after it
// in the table needs no more memory than it, so none is tried. Refusing the
// next allocation refuses nothing it asks for.
TEST(SettleAllMemory, ItsOneAllocationRefusedEndsTheCallWithOutOfMemory) {
  FrontInputs in;
  in.graph = compress(wide_front_vertices, wide_front_edges());
  in.start_points = {0};
  const long live_before = allocations_live();
  const FrontResult plain = run_front(in, propagate_fibonacci_front);
  const std::vector<double> untouched(wide_front_vertices, unwritten);

  for (FrontRoute route : {settle_all_alone, propagate_bound_front}) {
    allocation_reset();
    allocation_refuse_at(1);
    const FrontResult refused = run_front(in, route);
    EXPECT_EQ(allocations_made(), 1);
    allocation_reset();
    EXPECT_FALSE(settle_all_gave_back);
    EXPECT_EQ(refused.outcome.error, &message_out_of_memory) << refused.outcome.error;
    EXPECT_EQ(mismatch(untouched, refused.D), "");
    EXPECT_EQ(mismatch(untouched, refused.S), "");
    EXPECT_EQ(allocations_live(), live_before);
  }

  allocation_reset();
  allocation_refuse_at(2);
  const FrontResult second = run_front(in, settle_all_alone);
  EXPECT_EQ(allocations_made(), 1);
  allocation_reset();
  EXPECT_FALSE(settle_all_gave_back);
  EXPECT_EQ(second.outcome.error, nullptr) << second.outcome.error;
  EXPECT_EQ(difference(plain, second), "");
}

}  // namespace
