// A whole call when memory runs out: each allocation of a one-output,
// five-input call is refused in turn, the working array and then the
// front's array of vertex records, and each must end the call with
// "Out of memory." and leave nothing of the module's allocated.
//
// The graph keeps about 350 vertices in the front at once and the call runs
// until the heap is empty, so every allocation point, if the front made one
// as it went, would be passed in every call. The count of refusals before
// the call gets through must therefore be exactly the count of allocations
// the successful call makes.
#include <vector>

#include <gtest/gtest.h>

#include "host/builtin/builtin_host.h"
#include "tests/support/allocation_control.h"
#include "tests/support/front_run.h"
#include "tests/support/test_graphs.h"

namespace {

TEST(EntryAllocation, EveryRefusedAllocationEndsTheCallWithOutOfMemory) {
  BuiltinHost host;
  const std::vector<const mxArray *> inputs = {
      host_graph(host, wide_front_vertices, wide_front_edges()), host.row({0}), host.row({}),
      host.scalar(1e6), host.column(std::vector<double>(wide_front_vertices, 0.0))};
  ASSERT_EQ(allocations_live(), 0);

  CallResult success;
  const RefusalSweep sweep = refuse_each_allocation([&](long k) {
    CallResult result = host.call(1, inputs);
    EXPECT_EQ(allocations_live(), 0) << "refusing allocation " << k;
    if (result.ok) {
      success = result;
      return true;
    }
    EXPECT_EQ(result.error, "Out of memory.") << "refusing allocation " << k;
    EXPECT_EQ(result.error_identifier, "quillomar:outOfMemory");
    EXPECT_TRUE(result.warnings.empty());
    return false;
  });
  const long made_by_success = sweep.made_by_success;
  ASSERT_GE(made_by_success, 0) << "the call never succeeded";
  EXPECT_EQ(sweep.got_through_at, made_by_success + 1) << "an allocation point was passed over";
  // The working array and the front's records, however many vertices wait.
  EXPECT_EQ(made_by_success, 2);

  // The call that got through is the plain one: 0 at 0, 1 .. 100 at 1,
  // 101 .. 110 at 1.5 (through 2), the rest at 3 (through 1).
  std::vector<double> D(wide_front_vertices, 3.0);
  D[0] = 0;
  for (int v = 1; v <= 100; ++v) D[v] = 1;
  for (int v = 101; v <= 110; ++v) D[v] = 1.5;
  EXPECT_EQ(mismatch(D, success.output(0)), "");
}

}  // namespace
