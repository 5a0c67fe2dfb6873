// The front's messages as host code sees them: the duplicate start error
// with the outputs already in their slots, the warnings one per owed edge in
// order, a refused allocation before any of them, and the working array of
// a one-output call released whether the front succeeds or fails.
#include <cstddef>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/builtin/builtin_host.h"
#include "tests/support/allocation_control.h"
#include "tests/support/front_run.h"
#include "tests/support/test_graphs.h"

namespace {

using namespace expected_values;

const char *const warning = "The update is not monotone";

class FrontMessagesTest : public testing::Test {
 protected:
  void SetUp() override {
    allocation_reset();
    ASSERT_EQ(allocations_live(), 0);
  }
  void TearDown() override { allocation_reset(); }

  BuiltinHost host;
};

TEST_F(FrontMessagesTest, DuplicateStartPointsFailAfterTheOutputsExist) {
  for (int nlhs : {1, 2}) {
    SCOPED_TRACE(std::to_string(nlhs) + " outputs");
    const CallResult result = host.call(nlhs, {host_graph(host, 3, {{0, 1, 1}, {1, 2, 1}}),
                                               host.row({1, 1.7}), host.row({}), host.scalar(10)});
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error, "start_points should not contain duplicates.");
    EXPECT_EQ(result.error_identifier, "quillomar:duplicateStart");
    EXPECT_TRUE(result.warnings.empty());
    // The working array of the one-output call is released too.
    EXPECT_EQ(allocations_live(), 0);
    ASSERT_EQ(result.outputs.size(), static_cast<std::size_t>(nlhs));
    for (const mxArray *output : result.outputs) EXPECT_NE(output, nullptr);
    // What the front had written when it met the second 1.
    EXPECT_EQ(mismatch({K, 0, K}, result.output(0)), "");
    if (nlhs == 2) {
      EXPECT_EQ(mismatch({U, F, U}, result.output(1)), "");
    }
  }
}

TEST_F(FrontMessagesTest, EveryEdgeThatLowersASettledVertexWarnsOnce) {
  // 1 is settled last and lowers 2 and 3; its second edge to 2 only ties.
  const std::vector<Edge> edges = {{0, 1, 5}, {0, 2, 1},   {2, 3, 1},  {3, 4, 1},
                                   {1, 2, -10}, {1, 2, -10}, {1, 3, -10}};
  for (int nlhs : {1, 2}) {
    SCOPED_TRACE(std::to_string(nlhs) + " outputs");
    const CallResult result =
        host.call(nlhs, {host_graph(host, 5, edges), host.row({0}), host.row({}), host.scalar(10)});
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(result.warnings, std::vector<std::string>(2, warning));
    EXPECT_EQ(result.warning_identifiers, std::vector<std::string>(2, "quillomar:notMonotone"));
    EXPECT_EQ(mismatch({0, 5, -5, -5, 3}, result.output(0)), "");
    EXPECT_EQ(allocations_live(), 0);
  }
}

// The front takes its one allocation before it relaxes any edge, so no
// refusal can come after a warning is owed: the call that owes two warnings
// when it runs ends, refused, with "Out of memory." alone. (A front over
// overlapping arrays still allocates as it goes; that warnings owed before
// its refusal are all counted is held in front_allocation_test.)
TEST_F(FrontMessagesTest, ARefusedAllocationComesBeforeAnyWarning) {
  std::vector<Edge> edges = {{0, 1, 1}, {1, 0, -5}, {1, 1, -1}};
  for (int u = 2; u <= 70; ++u) edges.push_back({1, u, 1});
  const std::vector<const mxArray *> inputs = {host_graph(host, 71, edges), host.row({0}), host.row({}),
                                               host.scalar(1000)};
  const CallResult plain = host.call(2, inputs);
  ASSERT_TRUE(plain.ok) << plain.error;
  ASSERT_EQ(plain.warnings, std::vector<std::string>(2, warning));
  const long made = allocations_made();

  for (int nlhs : {1, 2}) {
    SCOPED_TRACE(std::to_string(nlhs) + " outputs");
    allocation_reset();
    // The one-output call makes one allocation more: its working array, first.
    allocation_refuse_at(nlhs == 1 ? made + 1 : made);
    const CallResult result = host.call(nlhs, inputs);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error, "Out of memory.");
    EXPECT_EQ(result.error_identifier, "quillomar:outOfMemory");
    EXPECT_TRUE(result.warnings.empty());
    EXPECT_TRUE(result.warning_identifiers.empty());
    EXPECT_EQ(allocations_live(), 0);
  }
}

TEST_F(FrontMessagesTest, OneOutputCallReleasesItsWorkingArray) {
  const GridGraph graph = random_grid_graph(300, 3, 21);
  const std::vector<const mxArray *> inputs = {host_graph(host, graph.n, graph.edges), host.row({0}),
                                               host.row({}), host.scalar(1e6)};
  const CallResult two = host.call(2, inputs);
  const long made_by_two = allocations_made();
  EXPECT_EQ(allocations_live(), 0);
  allocation_reset();
  const CallResult one = host.call(1, inputs);
  ASSERT_TRUE(one.ok && two.ok);
  // One allocation more, the working array, and it is gone afterwards.
  EXPECT_EQ(allocations_made(), made_by_two + 1);
  EXPECT_EQ(allocations_live(), 0);
  EXPECT_EQ(mismatch(two.output(0), one.output(0)), "");
}

}  // namespace
