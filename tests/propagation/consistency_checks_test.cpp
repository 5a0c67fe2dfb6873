// The front's consistency checks: "Distance must be initialized to Inf",
// "Error in heap pool allocation." and "Unkwnown state.".
//
// While the front alone writes D and S none of them can fire, and the entry
// always hands it two separate arrays. They are reached here by binding D and
// S over one buffer so that a write to one is a write to the other; the
// front then keeps its vertices in the two arrays themselves, with a record
// heap and heap_pool, and reads every state and distance back from them.
// Each test traces the buffer through the set-up, the start phase and the first
// extraction, and checks the buffer the front stopped with: the message is
// then known to come from the relaxation of the edge, and the state it read,
// that the check names.
#include <cstdint>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/allocation_control.h"
#include "tests/support/front_run.h"

namespace {

using namespace expected_values;
const double nan = std::numeric_limits<double>::quiet_NaN();

struct Overlapped {
  PropagationOutcome outcome;
  std::vector<double> buffer;
};

// D = buffer, S = buffer + shift; the buffer holds n + shift doubles.
Overlapped run_overlapped(const FrontInputs &in, std::size_t shift) {
  Overlapped run;
  run.buffer.assign(static_cast<std::size_t>(in.graph.n) + shift, unwritten);
  const long live_before = allocations_live();
  run.outcome = run_front_over(in, run.buffer.data(), run.buffer.data() + shift);
  EXPECT_EQ(allocations_live(), live_before) << "the front left storage behind";
  return run;
}

FrontInputs from_start(int n, std::vector<Edge> edges, double start) {
  FrontInputs in;
  in.graph = compress(n, edges);
  in.start_points = {start};
  return in;
}

// S = D: the set-up leaves every vertex at D = S = 1 (Unvisited); the start
// 0 becomes 0 and, extracted, -1 in both. Its edge to 1 then finds 1
// Unvisited with distance 1, not initial_distance.
TEST(DistanceCheck, UnvisitedTargetWhoseDistanceIsNotInitialFails) {
  const Overlapped run = run_overlapped(from_start(2, {{0, 1, 4}}, 0), 0);
  EXPECT_EQ(run.outcome.error, &message_not_initial);
  EXPECT_EQ(run.outcome.not_monotone, 0);
  // The check comes before the target is touched: 1 is still 1.
  EXPECT_EQ(mismatch({-1, 1}, run.buffer), "");
}

TEST(DistanceCheck, WithoutTheEdgeTheSameOverlapRunsThrough) {
  const Overlapped run = run_overlapped(from_start(2, {}, 0), 0);
  EXPECT_EQ(run.outcome.error, nullptr);
  EXPECT_EQ(mismatch({-1, 1}, run.buffer), "");
}

// S = D + 1 over 3 doubles: the set-up leaves {K, K, 1} (each D[i] overwrites
// S[i - 1]). Start 1 writes D[1] = 0 and S[1] = 0: {K, 0, 0}, so S[0] reads
// Frontier while 0 has no node. Extracting 1 gives {K, 0, -1}; its edge to 0
// (candidate 5) lowers D[0] and finds heap_pool[0] empty.
TEST(HeapPoolCheck, LoweredFrontierVertexWithoutANodeFails) {
  // The self-loop after the failing edge would owe a warning if it ran.
  const Overlapped run = run_overlapped(from_start(2, {{1, 0, 5}, {1, 1, -3}}, 1), 1);
  EXPECT_EQ(run.outcome.error, &message_heap_pool);
  EXPECT_EQ(run.outcome.not_monotone, 0) << "the call must end at the failing edge";
  // The distance was lowered before the check.
  EXPECT_EQ(mismatch({5, 0, -1}, run.buffer), "");
}

TEST(HeapPoolCheck, NoLowerCandidateDoesNotReachTheCheck) {
  // Candidate 1e9 + 1 is not below D[0] = 1e9, so 0 is left as it is.
  const Overlapped run = run_overlapped(from_start(2, {{1, 0, K + 1}}, 1), 1);
  EXPECT_EQ(run.outcome.error, nullptr);
  EXPECT_EQ(mismatch({K, 0, -1}, run.buffer), "");
}

// The same overlap with the self-loop first: it lowers the settled 1 to -3
// (one warning owed), which S[0] shares, so the next edge finds a state that
// truncates to -3.
TEST(StateCheck, WarningsOwedBeforeTheErrorAreCounted) {
  const Overlapped run = run_overlapped(from_start(2, {{1, 1, -3}, {1, 0, 5}}, 1), 1);
  EXPECT_EQ(run.outcome.error, &message_unknown_state);
  EXPECT_EQ(run.outcome.not_monotone, 1);
  EXPECT_EQ(mismatch({K, -3, -1}, run.buffer), "");
}

// S = D + 1 over 4 doubles, start 0, column 0 holding 0 -> 2 (weight a), then
// 0 -> 1 (weight b). The set-up leaves {K, K, K, 1}; start 0 gives
// {0, 0, K, 1}; its extraction {0, -1, K, 1}. The first edge finds 2
// Unvisited at initial_distance and inserts it: S[2] = 0, D[2] = a, so
// {0, -1, a, 0}, and S[1] now reads a. The second edge meets 1 in the state
// that a truncates to, with D[1] = -1 and candidate b.
struct StateReadCase {
  const char *name;
  double a;  // the double that stands in S[1]
  double b;  // the weight of 0 -> 1
  const Message *error;
  std::int64_t warnings;
  std::vector<double> buffer;
};

void PrintTo(const StateReadCase &c, std::ostream *out) { *out << c.name; }

const std::vector<StateReadCase> state_read_cases = {
    {"initial_distance_is_no_state", K, 3, &message_unknown_state, 0, {0, -1, K, 0}},
    {"two_is_no_state", 2, 3, &message_unknown_state, 0, {0, -1, 2, 0}},
    {"minus_two_is_no_state", -2, 3, &message_unknown_state, 0, {0, -1, -2, 0}},
    {"nan_is_no_state", nan, 3, &message_unknown_state, 0, {0, -1, nan, 0}},
    {"beyond_32_bits_is_no_state",
     4294967297.0,
     3,
     &message_unknown_state,
     0,
     {0, -1, 4294967297.0, 0}},
    // Truncation to 1: Unvisited, so the distance check fires on D[1] = -1.
    {"one_and_a_half_reads_unvisited", 1.5, 3, &message_not_initial, 0, {0, -1, 1.5, 0}},
    // Truncation to 0: Frontier; candidate -4 is below -1, and 1 has no node.
    {"one_half_reads_frontier", 0.5, -4, &message_heap_pool, 0, {0, -4, 0.5, 0}},
    {"minus_three_quarters_reads_frontier", -0.75, -4, &message_heap_pool, 0, {0, -4, -0.75, 0}},
    // Frontier with candidate 3 above -1: nothing; then 2 is extracted.
    {"frontier_without_a_lower_candidate_runs_through", 0.5, 3, nullptr, 0, {0, -1, 0.5, -1}},
    // Truncation to -1: Settled; candidate -4 draws the warning and lowers D[1].
    {"minus_one_and_a_half_reads_settled", -1.5, -4, nullptr, 1, {0, -4, -1.5, -1}},
};

class StateReadTest : public testing::TestWithParam<StateReadCase> {};

TEST_P(StateReadTest, TheCheckThatFiresFollowsTheTruncatedState) {
  const StateReadCase &c = GetParam();
  const Overlapped run = run_overlapped(from_start(3, {{0, 2, c.a}, {0, 1, c.b}}, 0), 1);
  if (c.error == nullptr)
    EXPECT_EQ(run.outcome.error, nullptr) << run.outcome.error;
  else
    EXPECT_EQ(run.outcome.error, c.error);
  EXPECT_EQ(run.outcome.not_monotone, c.warnings);
  EXPECT_EQ(mismatch(c.buffer, run.buffer), "");
}

INSTANTIATE_TEST_SUITE_P(StateCheck, StateReadTest, testing::ValuesIn(state_read_cases),
                         [](const testing::TestParamInfo<StateReadCase> &case_info) {
                           return std::string(case_info.param.name);
                         });

}  // namespace
