// The front's messages as host code sees them, beyond what the front's
// table run through the entry shows (front_cases_through_entry_test.cpp:
// the duplicate start error with the outputs in their slots, the warnings
// one per owed edge): a refused allocation comes before any warning, and
// the working array of a one-output call is released whether the front
// succeeds or fails.
#include <cstddef>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/builtin/builtin_host.h"
#include "tests/support/allocation_control.h"
#include "tests/support/front_run.h"
#include "tests/support/test_graphs.h"

namespace {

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

// The front takes its one allocation before it relaxes any edge, so no
// refusal can come after a warning is owed: the call that owes two warnings
// when it runs ends, refused, with "Out of memory." alone. (A front over
// overlapping arrays still allocates as it goes; that warnings owed before
// its refusal are all counted is held in front_allocation_test.)
TEST_F(FrontMessagesTest, ARefusedAllocationComesBeforeAnyWarning) {
  std::vector<Edge> edges = {{0, 1, 1}, {1, 0, -5}, {1, 1, -1}};
  for (int u = 2; u <= 70; ++u) edges.push_back({1, u, 1});
  const std::vector<const mxArray *> inputs = {host_graph(host, 71, edges), host.row({0}),
                                               host.row({}), host.scalar(1000)};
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
  const std::vector<const mxArray *> inputs = {host_graph(host, graph.n, graph.edges),
                                               host.row({0}), host.row({}), host.scalar(1e6)};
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
