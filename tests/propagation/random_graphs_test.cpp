// The front on seeded random graphs with integer, non-negative weights,
// judged two ways: by its optimality certificate (which needs no second
// implementation) and by a plain reference Dijkstra, whose distances are
// exact on integer weights.
//
// Each graph runs in four forms: to the end without H and with a consistent
// H (the Manhattan distance to a target; the answer must not change), and
// stopped at an end point, without and with that H, where the settled
// vertices must hold their true distances and nothing beyond the end
// point's priority may have been settled.
#include <cstdint>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/allocation_control.h"
#include "tests/support/certificate.h"
#include "tests/support/front_run.h"
#include "tests/support/reference_dijkstra.h"
#include "tests/support/test_graphs.h"

namespace {

enum class Form { ToTheEnd, ToTheEndWithH, ToAnEndPoint, ToAnEndPointWithH };

const char *form_name(Form form) {
  switch (form) {
    case Form::ToTheEnd: return "ToTheEnd";
    case Form::ToTheEndWithH: return "ToTheEndWithH";
    case Form::ToAnEndPoint: return "ToAnEndPoint";
    case Form::ToAnEndPointWithH: return "ToAnEndPointWithH";
  }
  return "";
}

using RandomCase = std::tuple<std::uint32_t, int, Form>;  // seed, vertices, form

class RandomGraphTest : public testing::TestWithParam<RandomCase> {};

TEST_P(RandomGraphTest, MatchesTheCertificateAndTheReference) {
  const auto [seed, n, form] = GetParam();
  const GridGraph graph = random_grid_graph(n, 3, seed);
  std::mt19937 random(seed * 7919u + static_cast<std::uint32_t>(n));

  // One to three distinct starts, and a target for H and the end point.
  std::vector<int> starts;
  const int start_count = n < 3 ? 1 : 1 + static_cast<int>(random() % 3);
  while (static_cast<int>(starts.size()) < start_count) {
    const int s = static_cast<int>(random() % static_cast<std::uint32_t>(n));
    bool fresh = true;
    for (int t : starts) fresh = fresh && t != s;
    if (fresh) starts.push_back(s);
  }
  const int target = static_cast<int>(random() % static_cast<std::uint32_t>(n));
  const bool with_H = form == Form::ToTheEndWithH || form == Form::ToAnEndPointWithH;
  const bool stops = form == Form::ToAnEndPoint || form == Form::ToAnEndPointWithH;

  FrontInputs in;
  in.graph = compress(n, graph.edges);
  for (int s : starts) in.start_points.push_back(s);
  if (stops) in.end_points = {static_cast<double>(target)};
  if (with_H) in.H = manhattan_to(graph, target);
  const long live_before = allocations_live();
  const FrontResult result = run_front(in);
  const std::vector<double> truth = reference_distances(in.graph, starts);

  ASSERT_EQ(result.outcome.error, nullptr) << result.outcome.error;
  EXPECT_EQ(result.outcome.not_monotone, 0);
  EXPECT_EQ(allocations_live(), live_before);
  EXPECT_EQ(result.overrun, "");
  EXPECT_EQ(certificate_breach(in.graph, starts, result.D, result.S), "");

  if (!stops) {
    for (int v = 0; v < n; ++v) {
      EXPECT_NE(result.S[v], Frontier) << "vertex " << v << " left in the front";
      EXPECT_EQ(result.D[v], truth[v]) << "vertex " << v;
    }
    return;
  }

  // Stopped at the end point: it is settled at its true distance when
  // reachable, every settled vertex holds its true distance, and none was
  // settled whose true priority lies beyond the end point's. The first
  // listed start is exempt from the last: it is extracted first whatever its
  // H (it entered the heap alone at its priority).
  const double H_of_target = with_H ? in.H[target] : 0.0;
  if (truth[target] != initial_distance) {
    EXPECT_EQ(result.S[target], Settled);
    EXPECT_EQ(result.D[target], truth[target]);
  }
  for (int v = 0; v < n; ++v) {
    if (result.S[v] == Settled) {
      EXPECT_EQ(result.D[v], truth[v]) << "settled vertex " << v;
      const double priority = truth[v] + (with_H ? in.H[v] : 0.0);
      if (truth[target] != initial_distance && v != starts[0]) {
        EXPECT_LE(priority, truth[target] + H_of_target) << "settled beyond the end point: " << v;
      }
    } else {
      EXPECT_GE(result.D[v], truth[v]) << "vertex " << v << " below its true distance";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(SeededGraphs, RandomGraphTest,
                         testing::Combine(testing::Values(1u, 2u, 3u),
                                          testing::Values(1, 2, 17, 300, 2000),
                                          testing::Values(Form::ToTheEnd, Form::ToTheEndWithH,
                                                          Form::ToAnEndPoint,
                                                          Form::ToAnEndPointWithH)),
                         [](const testing::TestParamInfo<RandomCase> &case_info) {
                           return "seed" + std::to_string(std::get<0>(case_info.param)) + "_n" +
                                  std::to_string(std::get<1>(case_info.param)) + "_" +
                                  form_name(std::get<2>(case_info.param));
                         });

}  // namespace
