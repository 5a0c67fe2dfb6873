// What quillomar_grid builds, through the built-in host exactly as host
// code calls it: a table of small grids with their matrices written out
// (2 x 2, 1 x n and n x 1, walls that cut the grid, cells of cost 0, the
// corners of a volume), and a model beside the builder on random grids: the
// edges listed one by one from the subscripts, as triplets, sorted, which
// the matrix must equal to the bit.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <ostream>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "gateway/entries/entries.h"
#include "host/builtin/builtin_host.h"

namespace {

const double nan = std::numeric_limits<double>::quiet_NaN();
const double inf = std::numeric_limits<double>::infinity();
const double r2 = std::sqrt(2.0);

// A matrix as its compressed columns.
struct Columns {
  std::vector<mwIndex> jc;
  std::vector<mwIndex> ir;
  std::vector<double> pr;
};

bool same_bits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Empty when `W` is an n x n sparse matrix whose columns are `expected` to
// the bit (jc whole, and exactly jc[n] entries), otherwise what differs.
std::string mismatch(const mxArray *W, std::size_t n, const Columns &expected) {
  if (W == nullptr) return "no output";
  if (!W->sparse || W->m != n || W->n != n) return "not an n x n sparse matrix";
  if (W->jc != expected.jc) return "column starts differ";
  const std::size_t edges = expected.jc.back();
  if (W->ir.size() != edges || W->real.size() != edges)
    return "room for " + std::to_string(W->ir.size()) + " entries, not exactly " +
           std::to_string(edges);
  for (std::size_t e = 0; e < edges; ++e) {
    if (W->ir[e] != expected.ir[e]) return "row of entry " + std::to_string(e) + " differs";
    if (!same_bits(W->real[e], expected.pr[e]))
      return "weight of entry " + std::to_string(e) + " differs: " + std::to_string(W->real[e]) +
             " for " + std::to_string(expected.pr[e]);
  }
  return "";
}

struct GridCase {
  std::string name;
  std::vector<std::size_t> dimensions;
  std::vector<double> cost;
  int connectivity;  // 0: the default
  const char *weight;  // null: the default
  std::vector<double> spacing;  // empty: the default
  Columns expected;
};

void PrintTo(const GridCase &c, std::ostream *out) { *out << c.name; }

std::vector<GridCase> grid_cases() {
  return {
      // Vertices 0 1 / 2 3 in storage order: cost(1,1) = 1, cost(2,1) = 3,
      // cost(1,2) = 2, cost(2,2) = 4.
      {"two_by_two_eight_mean",
       {2, 2},
       {1, 3, 2, 4},
       0,
       nullptr,
       {},
       {{0, 3, 6, 9, 12},
        {1, 2, 3, 0, 2, 3, 0, 1, 3, 0, 1, 2},
        {2, 1.5, r2 * 5 / 2, 2, r2 * 5 / 2, 3.5, 1.5, r2 * 5 / 2, 3, r2 * 5 / 2, 3.5, 3}}},
      {"two_by_two_four_target",
       {2, 2},
       {1, 3, 2, 4},
       4,
       "target",
       {},
       {{0, 2, 4, 6, 8}, {1, 2, 0, 3, 0, 3, 1, 2}, {3, 2, 1, 4, 1, 4, 3, 2}}},
      {"two_by_two_spacing_source",
       {2, 2},
       {1, 3, 2, 4},
       8,
       "source",
       {0.5, 3},
       {{0, 3, 6, 9, 12},
        {1, 2, 3, 0, 2, 3, 0, 1, 3, 0, 1, 2},
        {0.5, 3, std::sqrt(0.25 + 9.0), 1.5, 3 * std::sqrt(0.25 + 9.0), 9, 6,
         2 * std::sqrt(0.25 + 9.0), 1, 4 * std::sqrt(0.25 + 9.0), 12, 2}}},
      // A row: only the second dimension has moves, whatever the connectivity.
      {"one_by_four_row",
       {1, 4},
       {1, 2, 3, 4},
       8,
       nullptr,
       {2, 10},
       {{0, 1, 3, 5, 6}, {1, 0, 2, 1, 3, 2}, {15, 15, 25, 25, 35, 35}}},
      {"three_by_one_column_target",
       {3, 1},
       {1, 2, 3},
       0,
       "target",
       {},
       {{0, 1, 3, 4}, {1, 0, 2, 1}, {2, 1, 3, 2}}},
      {"one_cell", {1, 1}, {7}, 0, nullptr, {}, {{0, 0}, {}, {}}},
      {"empty", {0, 0}, {}, 0, nullptr, {}, {{0}, {}, {}}},
      {"empty_with_columns", {0, 3}, {}, 4, nullptr, {}, {{0}, {}, {}}},
      // A wall column (NaN, Inf, NaN) cuts a 3 x 3 grid in two: no edge into
      // or out of it, none across it, and its own columns are empty.
      {"wall_cuts_the_grid",
       {3, 3},
       {1, 1, 1, nan, inf, nan, 1, 1, 1},
       8,
       nullptr,
       {},
       {{0, 1, 3, 4, 4, 4, 4, 5, 7, 8},
        {1, 0, 2, 1, 7, 6, 8, 7},
        {1, 1, 1, 1, 1, 1, 1, 1}}},
      // A diagonal passes between two walls at a corner.
      {"diagonal_between_walls",
       {2, 2},
       {1, inf, inf, 1},
       8,
       nullptr,
       {},
       {{0, 1, 1, 1, 2}, {3, 0}, {r2, r2}}},
      // Cells of cost 0: the edges between them are kept at weight 0, and
      // so is every edge into one with 'target'.
      {"zero_cost_mean",
       {1, 3},
       {0, 0, 2},
       4,
       nullptr,
       {},
       {{0, 1, 3, 4}, {1, 0, 2, 1}, {0, 0, 1, 1}}},
      {"zero_cost_target",
       {1, 3},
       {0, 5, 0},
       4,
       "target",
       {},
       {{0, 1, 3, 4}, {1, 0, 2, 1}, {5, 0, 0, 5}}},
      // A 2 x 2 x 2 volume, 6 neighbours: each corner is joined to three.
      // Vertex v = i + 2 j + 4 k; costs 1 .. 8.
      {"cube_six_mean",
       {2, 2, 2},
       {1, 2, 3, 4, 5, 6, 7, 8},
       6,
       nullptr,
       {},
       {{0, 3, 6, 9, 12, 15, 18, 21, 24},
        {1, 2, 4, 0, 3, 5, 0, 3, 6, 1, 2, 7, 0, 5, 6, 1, 4, 7, 2, 4, 7, 3, 5, 6},
        {1.5, 2, 3, 1.5, 3, 4, 2, 3.5, 5, 3, 3.5, 6, 3, 5.5, 6, 4, 5.5, 7, 5, 6, 7.5, 6, 7, 7.5}}},
      // 26 neighbours with a spacing of 1, 2, 3: each corner is joined to
      // the seven others, at steps 1, 2, 3, sqrt(5), sqrt(10), sqrt(13),
      // sqrt(14); the weights are the costs of the cells entered.
      {"cube_twenty_six_spacing_target",
       {2, 2, 2},
       {1, 2, 3, 4, 5, 6, 7, 8},
       26,
       "target",
       {1, 2, 3},
       {{0, 7, 14, 21, 28, 35, 42, 49, 56},
        {1, 2, 3, 4, 5, 6, 7,  // from 0: (1,0,0) (0,1,0) (1,1,0) (0,0,1) ...
         0, 2, 3, 4, 5, 6, 7, 0, 1, 3, 4, 5, 6, 7, 0, 1, 2, 4, 5, 6, 7,
         0, 1, 2, 3, 5, 6, 7, 0, 1, 2, 3, 4, 6, 7, 0, 1, 2, 3, 4, 5, 7, 0, 1, 2, 3, 4, 5, 6},
        {// from vertex 0 (0,0,0) to 1..7
         1 * 2, 2 * 3, std::sqrt(5.0) * 4, 3 * 5, std::sqrt(10.0) * 6, std::sqrt(13.0) * 7,
         std::sqrt(14.0) * 8,
         // from 1 (1,0,0)
         1 * 1, std::sqrt(5.0) * 3, 2 * 4, std::sqrt(10.0) * 5, 3 * 6, std::sqrt(14.0) * 7,
         std::sqrt(13.0) * 8,
         // from 2 (0,1,0)
         2 * 1, std::sqrt(5.0) * 2, 1 * 4, std::sqrt(13.0) * 5, std::sqrt(14.0) * 6, 3 * 7,
         std::sqrt(10.0) * 8,
         // from 3 (1,1,0)
         std::sqrt(5.0) * 1, 2 * 2, 1 * 3, std::sqrt(14.0) * 5, std::sqrt(13.0) * 6,
         std::sqrt(10.0) * 7, 3 * 8,
         // from 4 (0,0,1)
         3 * 1, std::sqrt(10.0) * 2, std::sqrt(13.0) * 3, std::sqrt(14.0) * 4, 1 * 6, 2 * 7,
         std::sqrt(5.0) * 8,
         // from 5 (1,0,1)
         std::sqrt(10.0) * 1, 3 * 2, std::sqrt(14.0) * 3, std::sqrt(13.0) * 4, 1 * 5,
         std::sqrt(5.0) * 7, 2 * 8,
         // from 6 (0,1,1)
         std::sqrt(13.0) * 1, std::sqrt(14.0) * 2, 3 * 3, std::sqrt(10.0) * 4, 2 * 5,
         std::sqrt(5.0) * 6, 1 * 8,
         // from 7 (1,1,1)
         std::sqrt(14.0) * 1, std::sqrt(13.0) * 2, std::sqrt(10.0) * 3, 3 * 4, std::sqrt(5.0) * 5,
         2 * 6, 1 * 7}}},
      // Knight's moves on 3 x 2, costs 1 .. 6 (vertex v = i + 3 j): the 8
      // neighbours' edges, and the four knight's steps (+-2, +-1), 0 <-> 5
      // across cells 1 and 4, 2 <-> 3 across cells 1 and 4 too, each of
      // length sqrt(5) and weighing sqrt(5) x the four costs summed in
      // vertex order / 4: (((1 + 2) + 5) + 6) / 4 and (((2 + 3) + 4) + 5) / 4.
      {"three_by_two_sixteen_mean",
       {3, 2},
       {1, 2, 3, 4, 5, 6},
       16,
       nullptr,
       {},
       {{0, 4, 9, 13, 17, 22, 26},
        {1, 3, 4, 5, 0, 2, 3, 4, 5, 1, 3, 4, 5, 0, 1, 2, 4, 0, 1, 2, 3, 5, 0, 1, 2, 4},
        {// from 0 (0,0): 1, 3, 4 (diagonal), 5 (knight)
         1.5, 2.5, r2 * 6 / 2, std::sqrt(5.0) * 14 / 4,
         // from 1 (1,0): 0, 2, 3 (diagonal), 4, 5 (diagonal)
         1.5, 2.5, r2 * 6 / 2, 3.5, r2 * 8 / 2,
         // from 2 (2,0): 1, 3 (knight), 4 (diagonal), 5
         2.5, std::sqrt(5.0) * 14 / 4, r2 * 8 / 2, 4.5,
         // from 3 (0,1): 0, 1 (diagonal), 2 (knight), 4
         2.5, r2 * 6 / 2, std::sqrt(5.0) * 14 / 4, 4.5,
         // from 4 (1,1): 0 (diagonal), 1, 2 (diagonal), 3, 5
         r2 * 6 / 2, 3.5, r2 * 8 / 2, 4.5, 5.5,
         // from 5 (2,1): 0 (knight), 1 (diagonal), 2, 4
         std::sqrt(5.0) * 14 / 4, r2 * 8 / 2, 4.5, 5.5}}},
      // The same with cell 4 a wall: no edge enters or leaves it, and
      // neither knight's step, each crossing it, is left; spacing 0.5 x 3
      // makes the knight's length sqrt((2 x 0.5)^2 + 3^2) with 'source'.
      {"three_by_two_sixteen_wall_between",
       {3, 2},
       {1, 2, 3, 4, inf, 6},
       16,
       "source",
       {0.5, 3},
       {{0, 2, 6, 8, 10, 10, 12},
        {1, 3, 0, 2, 3, 5, 1, 5, 0, 1, 1, 2},
        {0.5 * 1, 3 * 1, 0.5 * 2, 0.5 * 2, std::sqrt(0.25 + 9.0) * 2, std::sqrt(0.25 + 9.0) * 2,
         0.5 * 3, 3 * 3, 3 * 4, std::sqrt(0.25 + 9.0) * 4, std::sqrt(0.25 + 9.0) * 6, 3 * 6}}},
      // An image given 26: a volume of one slice, 8 neighbours in the plane.
      {"image_as_a_volume_of_one_slice",
       {2, 2},
       {1, 3, 2, 4},
       26,
       nullptr,
       {1, 1, 5},
       {{0, 3, 6, 9, 12},
        {1, 2, 3, 0, 2, 3, 0, 1, 3, 0, 1, 2},
        {2, 1.5, r2 * 5 / 2, 2, r2 * 5 / 2, 3.5, 1.5, r2 * 5 / 2, 3, r2 * 5 / 2, 3.5, 3}}},
  };
}

// The call for a case: cost, then each option that the case sets.
CallResult call_grid(BuiltinHost &host, const std::vector<std::size_t> &dimensions,
                     const std::vector<double> &cost, int connectivity, const char *weight,
                     const std::vector<double> &spacing) {
  std::vector<const mxArray *> inputs = {host.full(dimensions, cost)};
  if (connectivity != 0) {
    inputs.push_back(host.text("Connectivity"));
    inputs.push_back(host.scalar(connectivity));
  }
  if (weight != nullptr) {
    inputs.push_back(host.text("Weight"));
    inputs.push_back(host.text(weight));
  }
  if (!spacing.empty()) {
    inputs.push_back(host.text("Spacing"));
    inputs.push_back(host.row(spacing));
  }
  return host.call(quillomar_grid_entry, 1, inputs);
}

class GridCases : public testing::TestWithParam<GridCase> {};

TEST_P(GridCases, BuildsTheMatrixWrittenOut) {
  const GridCase &c = GetParam();
  BuiltinHost host;
  const CallResult result = call_grid(host, c.dimensions, c.cost, c.connectivity, c.weight,
                                      c.spacing);
  ASSERT_TRUE(result.ok) << result.error;
  EXPECT_TRUE(result.warnings.empty());
  EXPECT_EQ(mismatch(result.outputs[0], c.cost.size(), c.expected), "");
}

INSTANTIATE_TEST_SUITE_P(SmallGrids, GridCases, testing::ValuesIn(grid_cases()),
                         [](const testing::TestParamInfo<GridCase> &param) {
                           return param.param.name;
                         });

// The model: every cell's neighbours by subscripts, as (column, row,
// weight) triplets, sorted by column and row. A knight's step (16) crosses
// the two cells its segment passes through between its ends, found here
// by the points a quarter and three quarters along it, each rounded to the
// nearest cell centre.
Columns model(const std::size_t d[3], const std::vector<double> &cost, int connectivity,
              const std::string &weight, const double spacing[3]) {
  const int most = connectivity == 4 || connectivity == 6 ? 1 : (connectivity == 26 ? 3 : 2);
  std::vector<std::tuple<std::size_t, std::size_t, double>> triplets;
  auto wall = [](double c) { return std::isnan(c) || c == inf; };
  const auto vertex = [&](long i, long j, long k) {
    return std::size_t(i) + d[0] * (std::size_t(j) + d[1] * std::size_t(k));
  };
  for (std::size_t k = 0; k < d[2]; ++k)
    for (std::size_t j = 0; j < d[1]; ++j)
      for (std::size_t i = 0; i < d[0]; ++i) {
        const std::size_t v = i + d[0] * (j + d[1] * k);
        if (wall(cost[v])) continue;
        for (int dk = -1; dk <= 1; ++dk)
          for (int dj = -2; dj <= 2; ++dj)
            for (int di = -2; di <= 2; ++di) {
              const int moved = (di != 0) + (dj != 0) + (dk != 0);
              const bool knight = std::abs(di) + std::abs(dj) == 3 && dk == 0;
              if (knight && connectivity != 16) continue;
              if (!knight && (std::abs(di) > 1 || std::abs(dj) > 1)) continue;
              if (moved == 0 || moved > most) continue;
              const long ui = long(i) + di, uj = long(j) + dj, uk = long(k) + dk;
              if (ui < 0 || uj < 0 || uk < 0 || ui >= long(d[0]) || uj >= long(d[1]) ||
                  uk >= long(d[2]))
                continue;
              const std::size_t u = vertex(ui, uj, uk);
              if (wall(cost[u])) continue;
              std::vector<std::size_t> crossed = {v, u};
              if (knight)
                // Off the cell boundaries: inside the second quarter and the third.
                for (double at : {0.3, 0.7}) {
                  crossed.push_back(vertex(long(i) + std::lround(at * di),
                                           long(j) + std::lround(at * dj), long(k)));
                }
              if (std::any_of(crossed.begin(), crossed.end(),
                              [&](std::size_t c) { return wall(cost[c]); }))
                continue;
              double sum = 0, single = 0;
              bool first = true;
              const int move[3] = {di, dj, dk};
              for (int a = 0; a < 3; ++a)
                if (move[a] != 0) {
                  const double e = std::abs(move[a]) * spacing[a];
                  single = e;
                  sum = first ? e * e : sum + e * e;
                  first = false;
                }
              const double length = moved == 1 ? single : std::sqrt(sum);
              double mean = length * (cost[v] + cost[u]) / 2;
              if (knight) {
                std::sort(crossed.begin(), crossed.end());
                mean = length * (((cost[crossed[0]] + cost[crossed[1]]) + cost[crossed[2]]) +
                                 cost[crossed[3]]) / 4;
              }
              double w = weight == "mean"     ? mean
                         : weight == "target" ? length * cost[u]
                                              : length * cost[v];
              triplets.emplace_back(v, u, w);
            }
      }
  std::sort(triplets.begin(), triplets.end(), [](const auto &a, const auto &b) {
    return std::tie(std::get<0>(a), std::get<1>(a)) < std::tie(std::get<0>(b), std::get<1>(b));
  });
  const std::size_t n = d[0] * d[1] * d[2];
  Columns columns;
  columns.jc.assign(n + 1, 0);
  for (const auto &[v, u, w] : triplets) {
    columns.jc[v + 1] += 1;
    columns.ir.push_back(u);
    columns.pr.push_back(w);
  }
  for (std::size_t v = 0; v < n; ++v) columns.jc[v + 1] += columns.jc[v];
  return columns;
}

// Random grids of every shape class (a row, a column, flat, thin and thick
// volumes), costs with walls and zeros, every connectivity, rule and some
// spacings: the matrix is the model's to the bit.
TEST(GridModel, EveryShapeRuleAndConnectivityMatchesTheModel) {
  std::mt19937_64 random(20261218);
  std::uniform_real_distribution<double> uniform(0.0, 1.0);
  const std::vector<std::vector<std::size_t>> shapes = {
      {1, 7}, {9, 1}, {5, 6}, {3, 2}, {2, 3}, {3, 3}, {4, 5}, {12, 11}, {2, 3, 4}, {4, 4, 4}, {1, 5, 3}, {6, 1, 2}, {7, 5, 3}};
  for (const auto &shape : shapes) {
    std::size_t d[3] = {shape[0], shape[1], shape.size() == 3 ? shape[2] : 1};
    const std::size_t n = d[0] * d[1] * d[2];
    std::vector<double> cost(n);
    for (double &c : cost) {
      const double roll = uniform(random);
      c = roll < 0.1 ? nan : roll < 0.15 ? inf : roll < 0.2 ? 0.0 : 0.1 + 10 * uniform(random);
    }
    const std::vector<int> connectivities =
        d[2] == 1 ? std::vector<int>{4, 8, 16, 6, 18, 26} : std::vector<int>{6, 18, 26};
    for (int connectivity : connectivities)
      for (const char *weight : {"mean", "target", "source"})
        for (const std::vector<double> &spacing :
             {std::vector<double>{1, 1, 1}, std::vector<double>{0.3, 1.7, 2.9}}) {
          BuiltinHost host;
          const CallResult result = call_grid(host, shape, cost, connectivity, weight, spacing);
          ASSERT_TRUE(result.ok) << result.error;
          EXPECT_EQ(mismatch(result.outputs[0], n, model(d, cost, connectivity, weight,
                                                         spacing.data())),
                    "")
              << shape[0] << " x " << shape[1] << (shape.size() == 3 ? " x ..." : "")
              << ", connectivity " << connectivity << ", " << weight << ", spacing "
              << spacing[0];
        }
  }
}

}  // namespace
