// The batch's pool of workers called directly, with a plan as the batch
// entry fills one: what the entry's own tests cannot reach, since the entry
// never builds such a plan.
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/compressed_graph.h"
#include "workers/batch_run.h"

namespace {

// run_batch's precondition that D and S share no byte: a worker whose
// front's D and S overlapped would run over the module's one call_context.
TEST(BatchRunDeathTest, OverlappingOutputsAreRefusedByAnAssertion) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const CompressedGraph graph = compress(3, {{0, 1, 1}, {1, 2, 2}});
  const double start = 0;
  const BatchQuery query = {&start, nullptr, nullptr, 1, 0, 10};
  std::vector<double> both(3, 0.0);
  BatchPlan plan{};
  plan.context.graph =
      graph_of_columns(ColumnGraph{graph.jc.data(), graph.ir.data(), graph.pr.data(), 3});
  plan.context.n = 3;
  plan.context.max_distance = 1e300;
  plan.queries = &query;
  plan.query_count = 1;
  plan.row_count = 3;
  plan.every_row = true;
  plan.D = both.data();
  plan.S = both.data();
  plan.threads = 1;
  EXPECT_DEATH(run_batch(plan), "overlap");
}

}  // namespace
