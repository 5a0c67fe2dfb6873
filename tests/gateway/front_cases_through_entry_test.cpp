// The front's table of small graphs (tests/support/front_cases.h), called as
// host code calls the module: through mexFunction and the built-in host,
// with one output and with two. Each row must end as the front's test says
// it ends, now seen from the host: both outputs in their slots, D (and S)
// as the row gives them, the row's error with its text and identifier, one
// "The update is not monotone" with its identifier for each warning owed,
// and nothing of the module's left allocated.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/builtin/builtin_host.h"
#include "tests/support/allocation_control.h"
#include "tests/support/front_cases.h"
#include "tests/support/front_run.h"

namespace {

class FrontCaseThroughEntryTest : public testing::TestWithParam<FrontCase> {};

TEST_P(FrontCaseThroughEntryTest, EndsAsTheFrontDoes) {
  const FrontCase &c = GetParam();
  BuiltinHost host;
  std::vector<const mxArray *> inputs = {host_graph(host, c.graph), host.row(c.starts),
                                         host.row(c.ends),
                                         host.scalar(static_cast<double>(c.limit))};
  if (!c.H.empty()) inputs.push_back(host.column(c.H));
  for (int nlhs : {1, 2}) {
    SCOPED_TRACE(std::to_string(nlhs) + " outputs");
    allocation_reset();
    const CallResult result = host.call(nlhs, inputs);
    if (c.error == nullptr) {
      EXPECT_TRUE(result.ok) << result.error;
    } else {
      EXPECT_FALSE(result.ok);
      EXPECT_EQ(result.error, c.error->text);
      EXPECT_EQ(result.error_identifier, c.error->identifier);
    }
    EXPECT_EQ(result.warnings, std::vector<std::string>(static_cast<std::size_t>(c.warnings),
                                                        message_not_monotone.text));
    EXPECT_EQ(result.warning_identifiers,
              std::vector<std::string>(static_cast<std::size_t>(c.warnings),
                                       message_not_monotone.identifier));
    ASSERT_EQ(result.outputs.size(), static_cast<std::size_t>(nlhs));
    for (const mxArray *output : result.outputs) ASSERT_NE(output, nullptr);
    EXPECT_EQ(mismatch(c.D, result.output(0)), "") << "D";
    if (nlhs == 2) {
      EXPECT_EQ(mismatch(c.S, result.output(1)), "") << "S";
    }
    EXPECT_EQ(allocations_live(), 0);
  }
  allocation_reset();
}

INSTANTIATE_TEST_SUITE_P(SmallGraphs, FrontCaseThroughEntryTest, testing::ValuesIn(front_cases()),
                         [](const testing::TestParamInfo<FrontCase> &case_info) {
                           return std::string(case_info.param.name);
                         });

}  // namespace
