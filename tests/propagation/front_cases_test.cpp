// The front's table of small hand-checked graphs (tests/support/front_cases.h),
// run on propagate_front: each row must end with its distances, states,
// error and warning count, write nothing past n and hold nothing after.
#include <string>

#include <gtest/gtest.h>

#include "tests/support/allocation_control.h"
#include "tests/support/front_cases.h"
#include "tests/support/front_run.h"

namespace {

class FrontCaseTest : public testing::TestWithParam<FrontCase> {};

TEST_P(FrontCaseTest, EndsWithTheExpectedDistancesStatesAndMessages) {
  const FrontCase &c = GetParam();
  const long live_before = allocations_live();
  FrontInputs in;
  in.graph = c.graph;
  in.start_points = c.starts;
  in.end_points = c.ends;
  in.iteration_limit = c.limit;
  in.H = c.H;
  const FrontResult result = run_front(in);

  if (c.error == nullptr)
    EXPECT_EQ(result.outcome.error, nullptr) << result.outcome.error;
  else
    EXPECT_EQ(result.outcome.error, c.error);
  EXPECT_EQ(result.outcome.not_monotone, c.warnings);
  EXPECT_EQ(mismatch(c.D, result.D), "") << "D";
  EXPECT_EQ(mismatch(c.S, result.S), "") << "S";
  EXPECT_EQ(result.overrun, "");
  EXPECT_EQ(allocations_live(), live_before);
}

INSTANTIATE_TEST_SUITE_P(SmallGraphs, FrontCaseTest, testing::ValuesIn(front_cases()),
                         [](const testing::TestParamInfo<FrontCase> &case_info) {
                           return std::string(case_info.param.name);
                         });

}  // namespace
