// The front when memory runs out: every allocation of a call is refused in
// turn through the counting seam, and each refusal must end the call with
// "Out of memory." and give back everything the call had taken.
//
// The graphs are chosen so that a call of the Fibonacci front takes the heap
// record, heap_pool, several node blocks and a slot table that grows, and
// runs until the heap is empty, so that every allocation point is passed
// before the front ends. A front stopped early with a full heap allocates
// nothing more at its teardown, which releases the heap without draining it.
// The settle-all front makes one allocation; when it meets a negative weight
// it gives that back and the Fibonacci front makes its own. Its allocation
// refused, it hands the call to the Fibonacci front, which then gets through
// (settle_all_test.cpp): here its refusals start after it.
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/allocation_control.h"
#include "tests/support/front_run.h"
#include "tests/support/test_graphs.h"

namespace {

struct AllocationCase {
  const char *name;
  FrontInputs in;
  FrontRoute route = propagate_front;
  long least_allocations = 5;  // the heap record, heap_pool, two node blocks, a slot table
  long first_refused = 1;      // 2: the first is the settle-all front's, which falls back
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
  c.route = propagate_front;
  c.least_allocations = 1;
  c.first_refused = 2;
  return c;
}

// The settle-all front's allocation, then, once it has met the edge 2 -> 101
// of weight -0.5 (which lowers 101 from 3 to 0.5 in the Fibonacci front), the
// Fibonacci front's.
AllocationCase wide_front_with_a_negative_weight() {
  AllocationCase c{"wide_front_with_a_negative_weight", {}};
  std::vector<Edge> edges = wide_front_edges();
  edges.push_back({2, 101, -0.5});
  c.in.graph = compress(wide_front_vertices, edges);
  c.in.start_points = {0};
  c.least_allocations = 6;
  c.first_refused = 2;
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
  const RefusalSweep sweep = refuse_each_allocation(
      [&](long k) {
        const FrontResult result = run_front(in, GetParam().route);
        EXPECT_EQ(allocations_live(), live_before) << "refusing allocation " << k;
        if (result.outcome.error == nullptr) {
          unrefused = result;
          return true;
        }
        EXPECT_EQ(result.outcome.error, &message_out_of_memory) << "refusing allocation " << k;
        EXPECT_EQ(result.outcome.not_monotone, 0);
        return false;
      },
      GetParam().first_refused);
  const long made_by_success = sweep.made_by_success;
  ASSERT_GE(made_by_success, 0) << "the call never succeeded";
  // Every allocation point failed once before the call got through.
  EXPECT_EQ(sweep.got_through_at, made_by_success + 1);
  EXPECT_GE(made_by_success, GetParam().least_allocations);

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

}  // namespace
