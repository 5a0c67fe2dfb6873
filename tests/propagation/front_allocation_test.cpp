// The front when memory runs out: every allocation of a call is refused in
// turn through the counting seam, and each refusal must end the call with
// "Out of memory." and give back everything the call had taken.
//
// A front over separate D and S takes one allocation, the workspace its
// queue lays its records out in, before it writes anything: refused, it
// leaves D and S as they were. A queue that gives the call back (the
// settle-all queue on a negative weight, a certified queue on a tie) hands
// the workspace on to the next, which needs no more of it. The graphs run
// until the queue is empty, so that a later allocation, if there were one,
// would be passed before the front ends. A front stopped early with a full
// heap allocates nothing more at its teardown. A front over overlapping D
// and S keeps
// them in the arrays with a record heap, which takes its record, heap_pool
// and node blocks as it goes: each of those refused ends the call cleanly
// too.
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/allocation_control.h"
#include "tests/support/front_run.h"
#include "tests/support/test_graphs.h"

namespace {

using expected_values::K;

struct AllocationCase {
  const char *name;
  FrontInputs in;
  FrontRoute route = propagate_bound_front;
  long allocations = 1;  // the call's: the workspace
};

void PrintTo(const AllocationCase &c, std::ostream *out) { *out << c.name; }

AllocationCase wide_front() {
  AllocationCase c{"wide_front", {}};
  c.in.graph = compress(wide_front_vertices, wide_front_edges());
  c.in.start_points = {0};
  c.route = propagate_fibonacci_front;
  return c;
}

// The same call through propagate_front, which settles it all in its
// radix heap: one allocation.
AllocationCase wide_front_settled_all() {
  AllocationCase c = wide_front();
  c.name = "wide_front_settled_all";
  c.route = propagate_bound_front;
  return c;
}

// The settle-all queue's workspace, which, once it has met the edge 2 -> 101
// of weight -0.5 (which lowers 101 from 3 to 0.5), it hands on to the
// certified quad queue.
AllocationCase wide_front_with_a_negative_weight() {
  AllocationCase c{"wide_front_with_a_negative_weight", {}};
  std::vector<Edge> edges = wide_front_edges();
  edges.push_back({2, 101, -0.5});
  c.in.graph = compress(wide_front_vertices, edges);
  c.in.start_points = {0};
  return c;
}

AllocationCase random_graph_with_H() {
  AllocationCase c{"random_graph_with_H", {}};
  const GridGraph graph = random_grid_graph(2000, 3, 11);
  c.in.graph = compress(graph.n, graph.edges);
  c.in.start_points = {5, 1500};
  c.in.H = manhattan_to(graph, 77);
  return c;
}

class FrontAllocationTest : public testing::TestWithParam<AllocationCase> {};

TEST_P(FrontAllocationTest, EveryRefusedAllocationEndsTheCallCleanly) {
  const FrontInputs &in = GetParam().in;
  const long live_before = allocations_live();
  FrontResult unrefused;
  const RefusalSweep sweep = refuse_each_allocation([&](long k) {
    const FrontResult result = run_front(in, GetParam().route);
    EXPECT_EQ(allocations_live(), live_before) << "refusing allocation " << k;
    if (result.outcome.error == nullptr) {
      unrefused = result;
      return true;
    }
    EXPECT_EQ(result.outcome.error, &message_out_of_memory) << "refusing allocation " << k;
    EXPECT_EQ(result.outcome.not_monotone, 0);
    // Refused before the front wrote anything.
    const std::vector<double> untouched(static_cast<std::size_t>(in.graph.n), unwritten);
    EXPECT_EQ(mismatch(untouched, result.D), "") << "refusing allocation " << k;
    EXPECT_EQ(mismatch(untouched, result.S), "") << "refusing allocation " << k;
    return false;
  });
  const long made_by_success = sweep.made_by_success;
  ASSERT_GE(made_by_success, 0) << "the call never succeeded";
  // Every allocation point failed once before the call got through.
  EXPECT_EQ(sweep.got_through_at, made_by_success + 1);
  EXPECT_EQ(made_by_success, GetParam().allocations);

  // The call that got through is the plain one.
  const FrontResult plain = run_front(in, GetParam().route);
  EXPECT_EQ(mismatch(plain.D, unrefused.D), "");
  EXPECT_EQ(mismatch(plain.S, unrefused.S), "");
}

INSTANTIATE_TEST_SUITE_P(Graphs, FrontAllocationTest,
                         testing::Values(wide_front(), random_graph_with_H(),
                                         wide_front_settled_all(),
                                         wide_front_with_a_negative_weight()),
                         [](const testing::TestParamInfo<AllocationCase> &case_info) {
                           return std::string(case_info.param.name);
                         });

// Vertex 0 reaches 300 vertices and the front stops after it, with 300
// nodes still in the heap. The teardown releases them without draining the
// heap, so it allocates nothing: every allocation of the call comes before
// the front ends, each refusal ends the call with "Out of memory.", and the
// first k past the last allocation runs to the same result.
TEST(FrontAllocation, AStoppedFrontIsReleasedWithoutAllocating) {
  std::vector<Edge> edges;
  for (int u = 1; u <= 300; ++u) edges.push_back({0, u, static_cast<double>(u)});
  FrontInputs in;
  in.graph = compress(301, edges);
  in.start_points = {0};
  in.iteration_limit = 1;
  const long live_before = allocations_live();

  allocation_reset();
  const FrontResult plain = run_front(in);
  const long made = allocations_made();
  ASSERT_EQ(plain.outcome.error, nullptr);
  ASSERT_EQ(plain.S[0], Settled);
  ASSERT_EQ(plain.S[300], Frontier);
  EXPECT_EQ(allocations_live(), live_before);

  const RefusalSweep sweep = refuse_each_allocation([&](long k) {
    const FrontResult result = run_front(in);
    EXPECT_EQ(allocations_live(), live_before) << "refusing allocation " << k;
    if (result.outcome.error != nullptr) {
      EXPECT_EQ(result.outcome.error, &message_out_of_memory) << "refusing allocation " << k;
      return false;
    }
    EXPECT_EQ(mismatch(plain.D, result.D), "");
    EXPECT_EQ(mismatch(plain.S, result.S), "");
    return true;
  });
  // Each of its allocations refused ends the call; the first k past them
  // runs to the same result.
  EXPECT_EQ(sweep.got_through_at, made + 1);
  allocation_reset();
}

// D and S over one buffer (as the consistency checks bind them): the
// front keeps them in the arrays with a record heap. Start 0 of two
// vertices, with no edge, takes the heap record, heap_pool and a node
// block; each refused ends the call with "Out of memory." and nothing held.
TEST(FrontAllocation, OverArraysEveryRefusedAllocationEndsTheCallCleanly) {
  FrontInputs in;
  in.graph = compress(2, {});
  in.start_points = {0};
  const long live_before = allocations_live();
  std::vector<double> buffer(2, unwritten);

  allocation_reset();
  const PropagationOutcome plain = run_front_over(in, buffer.data(), buffer.data());
  const long made = allocations_made();
  ASSERT_EQ(plain.error, nullptr);
  EXPECT_EQ(mismatch({-1, 1}, buffer), "");
  // The heap record, heap_pool and one node block.
  EXPECT_EQ(made, 3);

  for (long k = 1; k <= made; ++k) {
    allocation_reset();
    allocation_refuse_at(k);
    buffer.assign(2, unwritten);
    const PropagationOutcome result = run_front_over(in, buffer.data(), buffer.data());
    EXPECT_EQ(result.error, &message_out_of_memory) << "refusing allocation " << k;
    EXPECT_EQ(allocations_live(), live_before) << "refusing allocation " << k;
  }
  allocation_reset();
}

// A front over arrays allocates as it goes, so an allocation can be refused
// after warnings are owed: they are all counted in the outcome beside the
// error. D and S share one double only, D[72] and S[0], of two vertices the
// front never touches (0 has no in-edge, 72 no edge at all), so the run is
// that of the graph on 1 .. 71: settling 2 lowers 1 and then 2 itself (two
// warnings), then reaches 69 new vertices, so the call's last allocations
// (a node block, the slot table) come after the warnings.
TEST(FrontAllocation, OverArraysWarningsOwedBeforeARefusalAreCounted) {
  std::vector<Edge> edges = {{1, 2, 1}, {2, 1, -5}, {2, 2, -1}};
  for (int u = 3; u <= 71; ++u) edges.push_back({2, u, 1});
  FrontInputs in;
  in.graph = compress(73, edges);
  in.start_points = {1};
  const long live_before = allocations_live();
  std::vector<double> buffer(73 + 72, unwritten);

  allocation_reset();
  const PropagationOutcome plain = run_front_over(in, buffer.data(), buffer.data() + 72);
  const long made = allocations_made();
  ASSERT_EQ(plain.error, nullptr);
  ASSERT_EQ(plain.not_monotone, 2);
  EXPECT_EQ(buffer[1], -4);  // -5 + D[2] = -5 + 1
  EXPECT_EQ(buffer[2], 0);   // -1 + D[2] = -1 + 1
  EXPECT_EQ(buffer[72], K) << "the double that D[72] and S[0] share";

  allocation_reset();
  allocation_refuse_at(made);
  buffer.assign(buffer.size(), unwritten);
  const PropagationOutcome refused = run_front_over(in, buffer.data(), buffer.data() + 72);
  EXPECT_EQ(refused.error, &message_out_of_memory);
  EXPECT_EQ(refused.not_monotone, 2);
  EXPECT_EQ(allocations_live(), live_before);
  allocation_reset();
}

}  // namespace
