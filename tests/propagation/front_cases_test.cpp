// The front's table of small hand-checked graphs (tests/support/front_cases.h),
// run on propagate_front and on every queue the front can run on: each row
// must end with its distances, states, error and warning count, write
// nothing past n and hold nothing after, whichever queue grows it; a
// certified or radix queue may instead give the call back, having written
// nothing.
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "propagation/propagate_front.h"
#include "tests/support/allocation_control.h"
#include "tests/support/front_cases.h"
#include "tests/support/front_run.h"

namespace {

class FrontCaseTest : public testing::TestWithParam<FrontCase> {};

TEST_P(FrontCaseTest, EndsWithTheExpectedDistancesStatesAndMessages) {
  const FrontCase &c = GetParam();
  const long live_before = allocations_live();
  expect_the_rows_result(c, run_front(front_inputs_of(c)));
  EXPECT_EQ(allocations_live(), live_before);
}

INSTANTIATE_TEST_SUITE_P(SmallGraphs, FrontCaseTest, testing::ValuesIn(front_cases()),
                         [](const testing::TestParamInfo<FrontCase> &case_info) {
                           return std::string(case_info.param.name);
                         });

// --- Every queue ----------------------------------------------------------

const char *queue_name(FrontQueue queue) {
  switch (queue) {
    case FrontQueue::Arrays: return "arrays";
    case FrontQueue::BucketSettleAll: return "bucket_settle_all";
    case FrontQueue::SettleAll: return "settle_all";
    case FrontQueue::CertifiedRadix: return "certified_radix";
    case FrontQueue::CertifiedQuad: return "certified_quad";
    case FrontQueue::Fibonacci: return "fibonacci";
  }
  return "?";
}

// Whether `queue`'s result is the Fibonacci front's for the call, whenever
// it does not give the call back: the dispatch's conditions for it, less
// those that only keep it from calls it would give back anyway. The
// Fibonacci heap, in either storage, serves every call; the certified quad
// queue too (its argument needs no condition on the call; the dispatch
// keeps it from three start points without H, which tie at once); the
// certified radix queue every call without H (it orders by D alone); the
// settle-all queue only the calls its row takes.
bool sound_for(FrontQueue queue, const FrontCase &c) {
  switch (queue) {
    case FrontQueue::Arrays:
    case FrontQueue::CertifiedQuad:
    case FrontQueue::Fibonacci: return true;
    case FrontQueue::CertifiedRadix: return c.H.empty();
    case FrontQueue::BucketSettleAll:
    case FrontQueue::SettleAll: {
      const FrontInputs in = front_inputs_of(c);
      std::vector<double> D(c.graph.n), S(c.graph.n);
      bind_call_context(in, D.data(), S.data());
      return front_queue_takes(FrontQueue::SettleAll, call_context);
    }
  }
  return false;
}

using QueueCase = std::tuple<FrontCase, FrontQueue>;

// Every row with every queue that may serve it.
std::vector<QueueCase> rows_on_their_queues() {
  std::vector<QueueCase> cases;
  for (const FrontCase &c : front_cases())
    for (FrontQueue queue : {FrontQueue::Arrays, FrontQueue::SettleAll, FrontQueue::CertifiedRadix,
                             FrontQueue::CertifiedQuad, FrontQueue::Fibonacci})
      if (sound_for(queue, c)) cases.emplace_back(c, queue);
  return cases;
}

class FrontCaseOnEveryQueue : public testing::TestWithParam<QueueCase> {};

TEST_P(FrontCaseOnEveryQueue, EndsWithTheRowsResultOrGivesTheCallBackUntouched) {
  const auto &[c, queue] = GetParam();
  const long live_before = allocations_live();
  const QueueRun run = run_front_on_queue(front_inputs_of(c), queue);
  EXPECT_EQ(allocations_live(), live_before);
  if (!run.gave_up) return expect_the_rows_result(c, run.result);
  // Only the queues that check as they go may give up.
  EXPECT_NE(queue, FrontQueue::Arrays);
  EXPECT_NE(queue, FrontQueue::Fibonacci);
  const std::vector<double> untouched(static_cast<std::size_t>(c.graph.n), unwritten);
  EXPECT_EQ(mismatch(untouched, run.result.D), "");
  EXPECT_EQ(mismatch(untouched, run.result.S), "");
  EXPECT_EQ(run.result.outcome.error, nullptr);
  EXPECT_EQ(run.result.outcome.not_monotone, 0);
  EXPECT_EQ(run.result.overrun, "");
}

INSTANTIATE_TEST_SUITE_P(SmallGraphs, FrontCaseOnEveryQueue,
                         testing::ValuesIn(rows_on_their_queues()),
                         [](const testing::TestParamInfo<QueueCase> &case_info) {
                           return std::string(std::get<0>(case_info.param).name) + "_on_" +
                                  queue_name(std::get<1>(case_info.param));
                         });

}  // namespace
