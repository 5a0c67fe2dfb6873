// quillomar_batch when memory runs out: each allocation of a call is
// refused in turn, those of the entry (the query records, the duplicate
// test's marks) and those of every worker (its scratch D and S, its front's
// memory), with several threads; each must end the call with "Out of
// memory." once every worker has stopped, owe no warning and leave nothing
// of the module's allocated. Which worker makes the refused allocation
// depends on how the threads run; that it is refused, and what follows,
// does not.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gateway/entries/entries.h"
#include "host/builtin/builtin_host.h"
#include "tests/support/allocation_control.h"
#include "tests/support/compressed_graph.h"
#include "tests/support/front_run.h"
#include "tests/support/test_graphs.h"

namespace {

struct Form {
  const char *name;
  int nlhs;
  bool rows;
  double threads;
};

TEST(BatchAllocation, EveryRefusedAllocationEndsTheCallWithOutOfMemory) {
  for (const Form form : {Form{"rows, one output, 4 threads", 1, true, 4},
                          Form{"rows, two outputs, 3 threads", 2, true, 3},
                          Form{"every row, one output, 2 threads", 1, false, 2},
                          Form{"every row, two outputs, 1 thread", 2, false, 1}}) {
    SCOPED_TRACE(form.name);
    BuiltinHost host;
    // Six cell queries on the wide front, some with H (the Fibonacci heap)
    // and some without (the radix heap, which hands a refused allocation on).
    const mxArray *W = host_graph(host, wide_front_vertices, wide_front_edges());
    std::vector<const mxArray *> starts;
    for (double s : {0.0, 1.0, 2.0, 0.0, 1.0, 2.0}) starts.push_back(host.row({s}));
    std::vector<double> H(wide_front_vertices * 6, 0.0);
    std::vector<const mxArray *> inputs = {W, host.cell(1, 6, starts), host.row({}),
                                           host.row({1e6, 1e6, 1e6, 50, 50, 50}), host.empty()};
    if (form.rows) {
      inputs.push_back(host.text("Rows"));
      inputs.push_back(host.row({0, 105, 350}));
    }
    inputs.push_back(host.text("Threads"));
    inputs.push_back(host.scalar(form.threads));
    ASSERT_EQ(allocations_live(), 0);

    // The reference: the same batch with nothing refused.
    const CallResult reference = host.call(quillomar_batch_entry, form.nlhs, inputs);
    ASSERT_TRUE(reference.ok) << reference.error;

    long failed = 0;
    const RefusalSweep sweep = refuse_each_allocation([&](long k) {
      const CallResult result = host.call(quillomar_batch_entry, form.nlhs, inputs);
      EXPECT_EQ(allocations_live(), 0) << "refusing allocation " << k;
      EXPECT_TRUE(result.warnings.empty());
      if (result.ok) {
        // Got through: either fewer allocations than k were made, or the
        // refused one was the radix heap's, which the Fibonacci front makes
        // up for; the result is the same either way.
        EXPECT_EQ(mismatch(reference.output(0), result.output(0)), "") << "refusing " << k;
        return allocations_made() < k;
      }
      failed += 1;
      EXPECT_EQ(result.error, "Out of memory.") << "refusing allocation " << k;
      EXPECT_EQ(result.error_identifier, "quillomar:outOfMemory");
      return false;
    });
    ASSERT_GT(sweep.got_through_at, 0) << "the call never got through";
    // The entry's two, and at least one of the workers' memory.
    EXPECT_GE(failed, 3);
  }
}

}  // namespace
