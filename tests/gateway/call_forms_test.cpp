// The entry's call forms and how it reads its arguments, through the
// built-in host exactly as host code calls the module: one or two outputs,
// four or five inputs, empty fifth inputs, the shapes of the point lists,
// the first element of the iteration limit, an empty graph, a W wider than
// it is tall, and W's 64-bit row indices.
//
// Most cases run on one small fork, where H and the end point change which
// vertices are settled, so that a wrongly read argument shows in D or S.
#include <cmath>
#include <cstddef>
#include <functional>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/builtin/builtin_host.h"
#include "tests/support/allocation_control.h"
#include "tests/support/front_run.h"
#include "tests/support/reference_dijkstra.h"
#include "tests/support/test_graphs.h"

namespace {

using namespace expected_values;
const double nan = std::numeric_limits<double>::quiet_NaN();
const double inf = std::numeric_limits<double>::infinity();

// 0 -> 1 (1), 0 -> 2 (1), 1 -> 3 (5), 2 -> 4 (1); started at 0, stopped at 4.
const std::vector<Edge> fork = {{0, 1, 1}, {0, 2, 1}, {1, 3, 5}, {2, 4, 1}};
// Without H, 1 goes before 2 (a tie, 1 inserted first) and reaches 3.
const std::vector<double> fork_D = {0, 1, 1, 6, 2};
const std::vector<double> fork_S = {X, X, X, F, X};
// With this H, 1 waits at priority 11 while 2 and 4 go first.
const std::vector<double> fork_H = {0, 10, 0, 10, 0};
const std::vector<double> fork_D_with_H = {0, 1, 1, K, 2};
const std::vector<double> fork_S_with_H = {X, F, X, U, X};

class EntryTest : public testing::Test {
 protected:
  void SetUp() override {
    allocation_reset();
    ASSERT_EQ(allocations_live(), 0);
  }
  void TearDown() override { EXPECT_EQ(allocations_live(), 0); }

  std::vector<const mxArray *> fork_inputs() {
    return {host_graph(host, 5, fork), host.row({0}), host.row({4}), host.scalar(100)};
  }

  // Checks a successful call's outputs: n x 1 each, with these values.
  static void expect_outputs(const CallResult &result, const std::vector<double> &D,
                             const std::vector<double> *S) {
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_TRUE(result.warnings.empty());
    ASSERT_EQ(result.outputs.size(), S != nullptr ? 2u : 1u);
    for (const mxArray *output : result.outputs) {
      ASSERT_NE(output, nullptr);
      EXPECT_EQ(output->m, D.size());
      EXPECT_EQ(output->n, 1u);
    }
    EXPECT_EQ(mismatch(D, result.output(0)), "") << "D";
    if (S != nullptr) {
      EXPECT_EQ(mismatch(*S, result.output(1)), "") << "S";
    }
  }

  BuiltinHost host;
};

TEST_F(EntryTest, TheFourCallForms) {
  struct Form {
    int nlhs;
    bool with_H;
  };
  for (const Form form : {Form{1, false}, Form{2, false}, Form{1, true}, Form{2, true}}) {
    SCOPED_TRACE(std::to_string(form.nlhs) + " outputs, H " + (form.with_H ? "given" : "absent"));
    std::vector<const mxArray *> inputs = fork_inputs();
    if (form.with_H) inputs.push_back(host.column(fork_H));
    const CallResult result = host.call(form.nlhs, inputs);
    const std::vector<double> &S = form.with_H ? fork_S_with_H : fork_S;
    expect_outputs(result, form.with_H ? fork_D_with_H : fork_D, form.nlhs == 2 ? &S : nullptr);
  }
}

TEST_F(EntryTest, AnEmptyFifthInputOfAnyClassMeansNoH) {
  const std::vector<std::function<mxArray *()>> empties = {
      [&] { return host.empty(0, 0); },
      [&] { return host.empty(0, 1); },
      [&] { return host.empty(5, 0); },
      [&] { return host.of_class(ArrayClass::Cell, 0, 0); },
      [&] { return host.of_class(ArrayClass::Char, 0, 0); },
      [&] { return host.of_class(ArrayClass::Logical, 1, 0); },
      [&] { return host.of_class(ArrayClass::Double, 0, 0, true); },
  };
  for (std::size_t i = 0; i < empties.size(); ++i) {
    SCOPED_TRACE("empty fifth input " + std::to_string(i));
    std::vector<const mxArray *> inputs = fork_inputs();
    inputs.push_back(empties[i]());
    expect_outputs(host.call(2, inputs), fork_D, &fork_S);
  }
}

TEST_F(EntryTest, AFourInputCallAfterAFiveInputOneRunsWithoutH) {
  std::vector<const mxArray *> inputs = fork_inputs();
  inputs.push_back(host.column(fork_H));
  expect_outputs(host.call(2, inputs), fork_D_with_H, &fork_S_with_H);
  expect_outputs(host.call(2, fork_inputs()), fork_D, &fork_S);
}

TEST_F(EntryTest, OneOutputGivesTheSameDistancesAsTwo) {
  // A larger graph, run to its end with an H: one output uses the working
  // array for S and must come to the same D.
  const GridGraph graph = random_grid_graph(500, 3, 5);
  const std::vector<const mxArray *> inputs = {host_graph(host, graph.n, graph.edges),
                                               host.row({3, 250}), host.row({}), host.scalar(1e6),
                                               host.column(manhattan_to(graph, 9))};
  const CallResult one = host.call(1, inputs);
  const CallResult two = host.call(2, inputs);
  ASSERT_TRUE(one.ok && two.ok);
  EXPECT_EQ(mismatch(two.output(0), one.output(0)), "");
  EXPECT_EQ(mismatch(reference_distances(compress(graph.n, graph.edges), {3, 250}), two.output(0)),
            "");
}

// How the point lists are read: every element is a point, whatever the
// shape, in storage order; an array without elements has none.
struct PointsCase {
  const char *name;
  std::function<mxArray *(BuiltinHost &)> starts;
  std::function<mxArray *(BuiltinHost &)> ends;
  std::vector<double> D;
  std::vector<double> S;
};

void PrintTo(const PointsCase &c, std::ostream *out) { *out << c.name; }

mxArray *no_points(BuiltinHost &host) { return host.row({}); }

const std::vector<double> fork_D_full = {0, 1, 1, 6, 2};
const std::vector<double> fork_S_full = {X, X, X, X, X};
const std::vector<double> fork_D_from_2 = {K, K, 0, K, 1};
const std::vector<double> fork_S_from_2 = {U, U, X, U, X};
const std::vector<double> fork_D_none = {K, K, K, K, K};
const std::vector<double> fork_S_none = {U, U, U, U, U};

const std::vector<PointsCase> points_cases = {
    // A k x 1 column, as find returns it: both 2 and 0 start.
    {"start_column_gives_every_element",
     [](BuiltinHost &h) {
       return h.column({2, 0});
     },
     no_points,
     {0, 1, 0, 6, 1},
     fork_S_full},
    // The front settles 0, then 1 (the tie with 2 goes to 1, inserted first),
    // and 1, the column's second element, stops it.
    {"end_column_gives_every_element",
     [](BuiltinHost &h) { return h.row({0}); },
     [](BuiltinHost &h) {
       return h.column({3, 1});
     },
     {0, 1, 1, 6, K},
     {X, X, F, F, U}},
    {"start_matrix_gives_every_element",
     [](BuiltinHost &h) {
       return h.full(2, 2, {4, 2, 1, 0});
     },
     no_points,
     {0, 0, 0, 5, 0},
     fork_S_full},
    {"start_row_gives_every_element",
     [](BuiltinHost &h) {
       return h.row({2, 0});
     },
     no_points,
     {0, 1, 0, 6, 1},
     fork_S_full},
    {"start_0_by_3_gives_no_points", [](BuiltinHost &h) { return h.empty(0, 3); }, no_points,
     fork_D_none, fork_S_none},
    {"start_1_by_0_gives_no_points", [](BuiltinHost &h) { return h.empty(1, 0); }, no_points,
     fork_D_none, fork_S_none},
    {"start_3_by_0_gives_no_points", [](BuiltinHost &h) { return h.empty(3, 0); }, no_points,
     fork_D_none, fork_S_none},
    {"end_0_by_3_gives_no_points", [](BuiltinHost &h) { return h.row({0}); },
     [](BuiltinHost &h) { return h.empty(0, 3); }, fork_D_full, fork_S_full},
    {"start_minus_0_5_is_vertex_0", [](BuiltinHost &h) { return h.row({-0.5}); }, no_points,
     fork_D_full, fork_S_full},
    {"start_2_9_is_vertex_2", [](BuiltinHost &h) { return h.row({2.9}); }, no_points, fork_D_from_2,
     fork_S_from_2},
};

class PointsTest : public EntryTest, public testing::WithParamInterface<PointsCase> {};

TEST_P(PointsTest, ReadsThePointsItShould) {
  const PointsCase &c = GetParam();
  const CallResult result =
      host.call(2, {host_graph(host, 5, fork), c.starts(host), c.ends(host), host.scalar(100)});
  expect_outputs(result, c.D, &c.S);
}

INSTANTIATE_TEST_SUITE_P(PointLists, PointsTest, testing::ValuesIn(points_cases),
                         [](const testing::TestParamInfo<PointsCase> &case_info) {
                           return std::string(case_info.param.name);
                         });

// The iteration limit on a chain of six vertices, where each extraction
// settles the next vertex: only the first element counts, truncated toward
// zero and saturated to the signed 32-bit range, so that +Inf and anything
// from 2^31 up is no limit, and -Inf or anything from -2^31 down none.
struct LimitCase {
  const char *name;
  std::function<mxArray *(BuiltinHost &)> limit;
  int settled;
};

void PrintTo(const LimitCase &c, std::ostream *out) { *out << c.name; }

const std::vector<LimitCase> limit_cases = {
    {"two_point_nine_allows_two", [](BuiltinHost &h) { return h.scalar(2.9); }, 2},
    {"minus_zero_point_five_allows_none", [](BuiltinHost &h) { return h.scalar(-0.5); }, 0},
    {"minus_three_point_seven_allows_none", [](BuiltinHost &h) { return h.scalar(-3.7); }, 0},
    {"infinity_allows_all", [](BuiltinHost &h) { return h.scalar(inf); }, 6},
    {"minus_infinity_allows_none", [](BuiltinHost &h) { return h.scalar(-inf); }, 0},
    {"ten_billion_allows_all", [](BuiltinHost &h) { return h.scalar(1e10); }, 6},
    {"two_to_the_31_allows_all", [](BuiltinHost &h) { return h.scalar(2147483648.0); }, 6},
    {"largest_int32_allows_all", [](BuiltinHost &h) { return h.scalar(2147483647.0); }, 6},
    {"minus_two_to_the_31_allows_none", [](BuiltinHost &h) { return h.scalar(-2147483648.0); }, 0},
    {"minus_ten_billion_allows_none", [](BuiltinHost &h) { return h.scalar(-1e10); }, 0},
    {"row_3_7_allows_three",
     [](BuiltinHost &h) {
       return h.row({3, 7});
     },
     3},
    {"column_3_7_allows_three",
     [](BuiltinHost &h) {
       return h.column({3, 7});
     },
     3},
    {"matrix_counts_its_first_element",
     [](BuiltinHost &h) {
       return h.full(2, 2, {4, 0, 0, 0});
     },
     4},
    // Only the first element is tested for NaN, as it is the only one read.
    {"nan_after_the_first_is_not_read",
     [](BuiltinHost &h) {
       return h.row({2, nan});
     },
     2},
};

class LimitTest : public EntryTest, public testing::WithParamInterface<LimitCase> {};

TEST_P(LimitTest, BoundsTheExtractions) {
  const LimitCase &c = GetParam();
  std::vector<Edge> chain;
  for (int v = 0; v < 5; ++v) chain.push_back({v, v + 1, 1});
  const CallResult result =
      host.call(2, {host_graph(host, 6, chain), host.row({0}), host.row({}), c.limit(host)});
  std::vector<double> D(6, K), S(6, U);
  for (int v = 0; v < 6; ++v) {
    if (v < c.settled) {
      D[v] = v;
      S[v] = X;
    } else if (v == c.settled) {
      D[v] = v;  // reached by the last settled vertex (or the start itself)
      S[v] = F;
    }
  }
  expect_outputs(result, D, &S);
}

INSTANTIATE_TEST_SUITE_P(IterationLimit, LimitTest, testing::ValuesIn(limit_cases),
                         [](const testing::TestParamInfo<LimitCase> &case_info) {
                           return std::string(case_info.param.name);
                         });

TEST_F(EntryTest, AGraphWithoutVerticesGivesZeroByOneOutputs) {
  for (int nlhs : {1, 2}) {
    for (bool with_H : {false, true}) {
      SCOPED_TRACE(std::to_string(nlhs) + " outputs, " + (with_H ? "empty H" : "no H"));
      std::vector<const mxArray *> inputs = {host_graph(host, 0, {}), host.empty(1, 0),
                                             host.empty(1, 0), host.scalar(5)};
      if (with_H) inputs.push_back(host.empty(0, 1));
      const CallResult result = host.call(nlhs, inputs);
      const std::vector<double> nothing;
      expect_outputs(result, {}, nlhs == 2 ? &nothing : nullptr);
    }
  }
}

TEST_F(EntryTest, OneByOneHIsAcceptedForOneVertex) {
  const CallResult result = host.call(2, {host_graph(host, 1, {{0, 0, 1}}), host.row({0}),
                                          host.row({}), host.scalar(5), host.scalar(7)});
  const std::vector<double> S = {X};
  expect_outputs(result, {0}, &S);
}

TEST_F(EntryTest, OnlyTheFirstNColumnsOfAWiderWAreUsed) {
  // 3 x 5: columns 0 .. 2 are the chain 0 -> 1 -> 2; columns 3 and 4 hold
  // entries that would lower every distance if they were edges.
  mxArray *W = host.sparse(3, 5, {0, 1, 2, 2, 4, 5}, {1, 2, 0, 2, 1}, {1, 1, -100, -100, -100});
  const CallResult result = host.call(2, {W, host.row({0}), host.row({}), host.scalar(100)});
  const std::vector<double> S = {X, X, X};
  expect_outputs(result, {0, 1, 2}, &S);
}

TEST_F(EntryTest, RowIndicesAtOrBeyondNAreSkippedWhateverTheirWidth) {
  // Column 0 holds 0 -> 2 (weight 7) after entries whose rows are n, 2^32,
  // 2^32 + 1 and the largest index: had any been cut to its low 32 bits, it
  // would name vertex 0 or 1 and give vertex 1 a distance.
  mxArray *W =
      host.sparse(3, 3, {0, 5, 5, 5}, {3, 4294967296, 4294967297, ~mwIndex{0}, 2}, {1, 1, 1, 1, 7});
  const CallResult result = host.call(2, {W, host.row({0}), host.row({}), host.scalar(100)});
  const std::vector<double> S = {X, U, X};
  expect_outputs(result, {0, K, 7}, &S);
}

}  // namespace
