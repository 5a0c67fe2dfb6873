// The front's table of small hand-checked graphs: each row a graph as an
// edge list (or raw compressed-column arrays where the layout is the point),
// its start points, end points, iteration limit and H, with the distances,
// states, error and warning count the call must end with. The front's tests
// run it on propagate_front; the entry's run the same rows through the
// built-in host, with one output and with two.
//
// The rows cover the stop rules (limit, end points and how doubles name
// vertices), the start phase's order of extraction with and without H, the
// strict comparisons of relaxation, malformed columns, and the weights that
// are taken as they are: NaN, infinite, huge and negative.
#ifndef QUILLOMAR_TESTS_SUPPORT_FRONT_CASES_H
#define QUILLOMAR_TESTS_SUPPORT_FRONT_CASES_H

#include <bit>
#include <cstdint>
#include <limits>
#include <ostream>
#include <vector>

#include <gtest/gtest.h>

#include "propagation/message.h"
#include "propagation/propagate_front.h"
#include "tests/support/compressed_graph.h"
#include "tests/support/front_run.h"

struct FrontCase {
  const char *name;
  CompressedGraph graph;
  std::vector<double> starts;
  std::vector<double> ends;
  std::int32_t limit;
  std::vector<double> H;  // empty: no H
  std::vector<double> D;
  std::vector<double> S;
  const Message *error;  // null: the front runs to its end
  std::int64_t warnings;
};

inline void PrintTo(const FrontCase &c, std::ostream *out) { *out << c.name; }

// 0 -> 1 -> ... -> n-1, every edge of weight 1.
inline CompressedGraph chain(int n) {
  std::vector<Edge> edges;
  for (int v = 0; v + 1 < n; ++v) edges.push_back({v, v + 1, 1.0});
  return compress(n, edges);
}

inline const std::vector<FrontCase> &front_cases() {
  using namespace expected_values;
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // A NaN the platform makes from two numbers, made at run time (a compiler
  // folding +Inf + -Inf may make another), and a weight's NaN with a payload
  // of its own.
  volatile double infinity_at_run_time = inf;
  const double made_nan = infinity_at_run_time + -inf;
  const double weight_nan = std::bit_cast<double>(std::uint64_t{0x7FF8000000000123});
  constexpr std::int32_t no_limit = std::numeric_limits<std::int32_t>::max();
  // A table laid out by hand, a row to a case:
  // clang-format off
  static const std::vector<FrontCase> cases = {
    {"no_start_points", chain(3), {}, {}, no_limit, {}, {K, K, K}, {U, U, U}, nullptr, 0},
    {"no_vertices", compress(0, {}), {}, {}, no_limit, {}, {}, {}, nullptr, 0},
    {"limit_zero_leaves_the_start_in_the_front", chain(3), {0}, {}, 0, {},
     {0, K, K}, {F, U, U}, nullptr, 0},
    {"negative_limit_expands_nothing", chain(3), {0, 2}, {}, -1, {},
     {0, K, 0}, {F, U, F}, nullptr, 0},
    {"smallest_limit_expands_nothing", chain(3), {1}, {}, std::numeric_limits<std::int32_t>::min(), {},
     {K, 0, K}, {U, F, U}, nullptr, 0},
    // The self-loop of the start gives no smaller candidate; 3 is two hops away.
    {"limit_one_settles_the_start_and_reaches_its_neighbours",
     compress(4, {{0, 1, 2}, {0, 2, 5}, {0, 0, 3}, {1, 3, 1}, {2, 1, 1}}), {0}, {}, 1, {},
     {0, 2, 5, K}, {X, F, F, U}, nullptr, 0},
    {"limit_bounds_extractions_not_relaxations",
     compress(4, {{0, 1, 2}, {0, 2, 5}, {0, 0, 3}, {1, 3, 1}, {2, 1, 1}}), {0}, {}, 2, {},
     {0, 2, 5, 3}, {X, X, F, F}, nullptr, 0},
    // End point 1 still lowers 2 (10 -> 3) and reaches 3 before the front stops.
    {"end_point_relaxes_its_own_edges_then_stops",
     compress(5, {{0, 1, 1}, {0, 2, 10}, {1, 2, 2}, {1, 3, 5}, {2, 4, 1}}), {0}, {1}, no_limit, {},
     {0, 1, 3, 6, K}, {X, X, F, F, U}, nullptr, 0},
    {"start_that_is_an_end_point_is_the_only_settled_vertex",
     compress(3, {{0, 1, 4}, {2, 1, 1}}), {0, 2}, {0}, no_limit, {},
     {0, 4, 0}, {X, F, F}, nullptr, 0},
    {"start_points_2_and_2_9_are_duplicates", chain(3), {2, 2.9}, {}, no_limit, {},
     {K, K, 0}, {U, U, F}, &message_duplicate_start, 0},
    {"start_points_0_and_minus_0_5_are_duplicates", chain(3), {1, 0, -0.5}, {}, no_limit, {},
     {0, 0, K}, {F, F, U}, &message_duplicate_start, 0},
    {"end_point_4_5_stops_at_vertex_4", chain(6), {0}, {4.5}, no_limit, {},
     {0, 1, 2, 3, 4, 5}, {X, X, X, X, X, F}, nullptr, 0},
    {"end_point_minus_0_5_stops_at_vertex_0", chain(3), {0}, {-0.5}, no_limit, {},
     {0, 1, K}, {X, F, U}, nullptr, 0},
    // 2^32 and 2^32 + 1 would name 0 and 1 if only their low bits were kept.
    {"end_points_without_a_signed_32_bit_truncation_never_match", chain(3), {0},
     {nan, inf, -inf, 2147483648.0, -2147483649.0, 4294967296.0, 4294967297.0, 3, -1},
     no_limit, {}, {0, 1, 2}, {X, X, X}, nullptr, 0},
    {"end_point_after_others_and_listed_twice_stops_once", chain(4), {0}, {9, 2, 2}, no_limit, {},
     {0, 1, 2, 3}, {X, X, X, F}, nullptr, 0},
    {"end_point_never_reached_changes_nothing", compress(4, {{0, 1, 1}, {1, 2, 1}}), {0}, {3},
     no_limit, {}, {0, 1, 2, K}, {X, X, X, U}, nullptr, 0},
    // All starts have priority 0; the heap holds the first listed as its minimum.
    {"several_starts_the_first_listed_is_extracted_first",
     compress(4, {{2, 3, 5}, {0, 3, 1}, {1, 3, 3}}), {2, 0, 1}, {}, 1, {},
     {0, 0, 0, 5}, {F, F, X, F}, nullptr, 0},
    // 0 and 1 have smaller H than 2, but entered with initial_distance + H.
    {"with_H_the_first_listed_start_is_still_extracted_first",
     compress(4, {{2, 3, 5}, {0, 3, 1}, {1, 3, 3}}), {2, 0, 1}, {}, 1, {1, 0, 4, 0},
     {0, 0, 0, 5}, {F, F, X, F}, nullptr, 0},
    // initial_distance + H[0] = -10 is strictly below H[2] = 4.
    {"with_H_a_later_start_below_the_minimum_at_insertion_goes_first",
     compress(4, {{2, 3, 5}, {0, 3, 1}, {1, 3, 3}}), {2, 0, 1}, {}, 1, {-1000000010, 0, 4, 0},
     {0, 0, 0, 1}, {X, F, F, F}, nullptr, 0},
    // initial_distance + H[0] = 4 ties with H[2] = 4: not strictly below.
    {"with_H_a_later_start_tying_the_minimum_at_insertion_waits",
     compress(4, {{2, 3, 5}, {0, 3, 1}, {1, 3, 3}}), {2, 0, 1}, {}, 1, {-999999996, 0, 4, 0},
     {0, 0, 0, 5}, {F, F, X, F}, nullptr, 0},
    // After the first extraction, 1 (priority 0) goes before 0 (priority 1).
    {"with_H_later_extractions_follow_the_current_priorities",
     compress(4, {{2, 3, 5}, {0, 3, 1}, {1, 3, 3}}), {2, 0, 1}, {}, 2, {1, 0, 4, 0},
     {0, 0, 0, 3}, {F, X, X, F}, nullptr, 0},
    // 2 is first reached at 10, lowered to 2 and extracted before 3 (at 5).
    {"vertex_reached_by_a_long_edge_is_extracted_at_its_lowered_turn",
     compress(4, {{0, 2, 10}, {0, 1, 1}, {0, 3, 5}, {1, 2, 1}}), {0}, {}, 3, {},
     {0, 1, 2, 5}, {X, X, X, F}, nullptr, 0},
    // The repeated edge ties with 2's distance: a decrease-key on the tie
    // would hand 2 the minimum ahead of 1.
    {"equal_candidate_leaves_a_frontier_vertex_alone",
     compress(3, {{0, 1, 2}, {0, 2, 2}, {0, 2, 2}}), {0}, {}, 2, {},
     {0, 2, 2}, {X, X, F}, nullptr, 0},
    {"equal_candidate_to_a_settled_vertex_draws_no_warning",
     compress(2, {{0, 1, 1}, {1, 0, -1}}), {0}, {}, no_limit, {},
     {0, 1}, {X, X}, nullptr, 0},
    // Rows at or beyond n are skipped whatever their width: the largest index
    // (a host's -1), n itself, 2^31 - 1, and 2^32 + 1 and 2^32 + 2, whose low
    // 32 bits name vertices 1 and 2 (weight 1: taken, they would win).
    {"row_indices_outside_the_graph_are_skipped",
     CompressedGraph{3, {0, 7, 7, 7},
                     {~mwIndex{0}, 3, 1, 2147483647, 4294967297, 4294967298, 2},
                     {1, 1, 2, 1, 1, 1, 7}},
     {0}, {}, no_limit, {}, {0, 2, 7}, {X, X, X}, nullptr, 0},
    // Column 1 runs from 2 to 1: no edges. Columns 0 and 2 share position 1.
    {"column_whose_start_is_not_below_its_end_has_no_edges",
     CompressedGraph{3, {0, 2, 1, 3}, {1, 2, 0}, {4, 6, 1}}, {0}, {}, no_limit, {},
     {0, 4, 6}, {X, X, X}, nullptr, 0},
    {"nan_weight_changes_nothing_for_frontier_and_settled_targets",
     compress(3, {{0, 1, 1}, {0, 2, 5}, {1, 2, nan}, {1, 0, nan}}), {0}, {}, no_limit, {},
     {0, 1, 5}, {X, X, X}, nullptr, 0},
    {"unvisited_target_takes_a_nan_candidate_and_enters_the_heap",
     compress(3, {{0, 1, nan}, {1, 2, 1}}), {0}, {}, no_limit, {},
     {0, nan, nan}, {X, X, X}, nullptr, 0},
    // A NaN priority orders after everything in either position: 1 entered
    // an empty heap, and 2 (priority 5) is not strictly before it.
    {"nan_priority_keeps_the_minimum_it_was_given", compress(3, {{0, 1, nan}, {0, 2, 5}}), {0},
     {}, 2, {}, {0, nan, 5}, {X, X, F}, nullptr, 0},
    // 4 is first reached at infinity, then lowered to 2e9 + 3.
    {"candidates_above_initial_distance_or_infinite_are_taken",
     compress(5, {{0, 1, 2e9}, {0, 2, inf}, {1, 3, 1}, {0, 4, inf}, {1, 4, 3}}), {0}, {},
     no_limit, {}, {0, 2e9, inf, 2e9 + 1, 2e9 + 3}, {X, X, X, X, X}, nullptr, 0},
    // 1 is settled last and lowers 2 and 3, once each (its second edge to 2
    // only ties); 4, reached from 3 before, keeps 3.
    {"negative_weight_to_a_settled_vertex_warns_once_per_edge_and_lowers_it",
     compress(5, {{0, 1, 5}, {0, 2, 1}, {2, 3, 1}, {3, 4, 1}, {1, 2, -10}, {1, 2, -10}, {1, 3, -10}}),
     {0}, {}, no_limit, {}, {0, 5, -5, -5, 3}, {X, X, X, X, X}, nullptr, 2},
    // Start 1 still waits when 0 lowers it: its handle is used.
    {"negative_edge_lowers_a_waiting_start", compress(2, {{0, 1, -1}}), {0, 1}, {}, no_limit, {},
     {0, -1}, {X, X}, nullptr, 0},
    // Column 1: 1 -> 3 uses D[1] = 3; the self-loop lowers D[1] to 1; the
    // edges after it use 1, reaching 2 at 2 and lowering the start to -1.
    {"negative_self_loop_lowers_the_distance_later_edges_use",
     compress(4, {{0, 1, 3}, {1, 3, 1}, {1, 1, -2}, {1, 2, 1}, {1, 0, -2}}), {0}, {}, no_limit, {},
     {-1, 1, 2, 4}, {X, X, X, X}, nullptr, 2},
    // -Inf + +Inf makes vertex 2's NaN; the edge 2 -> 3 adds a NaN weight to
    // it, and the candidate is the weight's NaN, with or without H.
    {"sum_of_two_nans_is_the_weights_nan",
     compress(4, {{0, 1, -inf}, {1, 2, inf}, {2, 3, weight_nan}}), {0}, {}, no_limit, {},
     {0, -inf, made_nan, weight_nan}, {X, X, X, X}, nullptr, 0},
    {"sum_of_two_nans_is_the_weights_nan_with_H",
     compress(4, {{0, 1, -inf}, {1, 2, inf}, {2, 3, weight_nan}}), {0}, {}, no_limit, {0, 0, 0, 0},
     {0, -inf, made_nan, weight_nan}, {X, X, X, X}, nullptr, 0},
  };
  // clang-format on
  return cases;
}

// The call a row makes, on at most `threads` threads.
inline FrontInputs front_inputs_of(const FrontCase &c, std::int32_t threads = 1) {
  FrontInputs in;
  in.graph = c.graph;
  in.start_points = c.starts;
  in.end_points = c.ends;
  in.iteration_limit = c.limit;
  in.H = c.H;
  in.threads = threads;
  return in;
}

// Expects of `result` what row `c` must end with: its error, its warning
// count, its D and S to the bit, and nothing written past them.
inline void expect_the_rows_result(const FrontCase &c, const FrontResult &result) {
  if (c.error == nullptr)
    EXPECT_EQ(result.outcome.error, nullptr) << result.outcome.error;
  else
    EXPECT_EQ(result.outcome.error, c.error);
  EXPECT_EQ(result.outcome.not_monotone, c.warnings);
  EXPECT_EQ(mismatch(c.D, result.D), "") << "D";
  EXPECT_EQ(mismatch(c.S, result.S), "") << "S";
  EXPECT_EQ(result.overrun, "");
}

#endif
