// The Fibonacci front's two stores make one front. Over separate D and S it
// keeps its vertices in records beside the nodes of a compact heap; over
// overlapping D and S it keeps them in the arrays with a record heap. On seeded random
// graphs whose weights include ties, negative values (so warnings), NaN,
// infinities and the initial distance itself, with and without an H of the
// same kind, with repeated starts, end points and limits, both must end
// with the same outcome and the same D and S, bit for bit.
//
// The overlap is made harmless: the graph's vertices are numbered from 1,
// with vertex 0 (no in-edge) and vertex n + 1 (no edge) never touched, and
// D and S share only D[n + 1] and S[0]. Every other element of the two runs
// must agree.
#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/allocation_control.h"
#include "tests/support/front_run.h"
#include "tests/support/test_graphs.h"

namespace {

const double nan = std::numeric_limits<double>::quiet_NaN();
const double inf = std::numeric_limits<double>::infinity();

// A value of an awkward kind now and then, else a small integer (ties).
double awkward(std::mt19937 &random, int awkward_percent, int low, int high) {
  if (static_cast<int>(random() % 100) < awkward_percent) {
    const double kinds[] = {nan, inf, -inf, -0.0, initial_distance, 1e300, -2.0, 0.5};
    return kinds[random() % 8];
  }
  return static_cast<double>(
      low + static_cast<int>(random() % static_cast<std::uint32_t>(high - low + 1)));
}

using StoreCase = std::tuple<std::uint32_t, int, bool>;  // seed, vertices, with H

class FrontStores : public testing::TestWithParam<StoreCase> {};

TEST_P(FrontStores, BothStoresEndWithTheSameOutcomeDAndS) {
  const auto [seed, n, with_H] = GetParam();
  std::mt19937 random(seed);
  const GridGraph grid = random_grid_graph(n, 3, seed);
  const int awkward_percent = 1 + static_cast<int>(seed % 4) * 3;
  std::vector<Edge> edges;
  for (const Edge &e : grid.edges)
    edges.push_back({e.from + 1, e.to + 1, awkward(random, awkward_percent, 0, 6)});
  const int total = n + 2;

  FrontInputs in;
  in.graph = compress(total, edges);
  const int start_count = 1 + static_cast<int>(random() % 3);
  for (int i = 0; i < start_count; ++i)
    in.start_points.push_back(1 + static_cast<double>(random() % static_cast<std::uint32_t>(n)));
  if (random() % 2 == 0)
    in.end_points.push_back(1 + static_cast<double>(random() % static_cast<std::uint32_t>(n)));
  if (random() % 3 == 0)
    in.iteration_limit = static_cast<std::int32_t>(random() % static_cast<std::uint32_t>(n));
  if (with_H)
    for (int v = 0; v < total; ++v) in.H.push_back(awkward(random, awkward_percent, 0, 4));

  const FrontResult apart = run_front(in, propagate_fibonacci_front);
  ASSERT_EQ(apart.overrun, "");

  const std::size_t size = static_cast<std::size_t>(total);
  std::vector<double> buffer(2 * size - 1, unwritten);
  const long live_before = allocations_live();
  const PropagationOutcome shared =
      run_front_over(in, buffer.data(), buffer.data() + size - 1, propagate_fibonacci_front);
  EXPECT_EQ(allocations_live(), live_before);
  const std::vector<double> D(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(size));
  const std::vector<double> S(buffer.begin() + static_cast<std::ptrdiff_t>(size - 1), buffer.end());

  EXPECT_EQ(shared.error, apart.outcome.error)
      << (shared.error != nullptr ? shared.error->text : "no error") << " against "
      << (apart.outcome.error != nullptr ? apart.outcome.error->text : "no error");
  EXPECT_EQ(shared.not_monotone, apart.outcome.not_monotone);
  // Vertices 1 .. n; D[n + 1] and S[0] are the shared double.
  const auto part = [](const std::vector<double> &values, std::size_t from, std::size_t to) {
    return std::vector<double>(values.begin() + static_cast<std::ptrdiff_t>(from),
                               values.begin() + static_cast<std::ptrdiff_t>(to));
  };
  EXPECT_EQ(mismatch(part(apart.D, 0, size - 1), part(D, 0, size - 1)), "") << "in D";
  EXPECT_EQ(mismatch(part(apart.S, 1, size), part(S, 1, size)), "") << "in S";
}

INSTANTIATE_TEST_SUITE_P(SeededGraphs, FrontStores,
                         testing::Combine(testing::Range(1u, 13u), testing::Values(1, 5, 60, 700),
                                          testing::Bool()),
                         [](const testing::TestParamInfo<StoreCase> &case_info) {
                           return "seed" + std::to_string(std::get<0>(case_info.param)) + "_n" +
                                  std::to_string(std::get<1>(case_info.param)) +
                                  (std::get<2>(case_info.param) ? "_with_H" : "_without_H");
                         });

}  // namespace
