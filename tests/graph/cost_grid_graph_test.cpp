// The grid graph against the matrix the builder writes from the same
// costs: for every cell, the edges it hands a front are the column of W,
// row for row and weight for weight to the bit, in the column's order;
// and a visit that stops is stopped at once.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "graph/cost_grid_graph.h"
#include "grid/grid_build.h"
#include "grid/grid_stencil.h"

namespace {

const double inf = std::numeric_limits<double>::infinity();
const double nan = std::numeric_limits<double>::quiet_NaN();

bool same_bits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Empty when every cell's edges in `graph` are its column of the W that
// grid_fill writes, in order and to the bit; otherwise the first difference.
std::string differs_from_W(const std::vector<double> &cost, const GridStencil &stencil,
                           GridWeight rule) {
  const std::size_t n = cost.size();
  const std::size_t edges = grid_edge_count(cost.data(), stencil);
  std::vector<mwIndex> jc(n + 1), ir(edges);
  std::vector<double> pr(edges);
  grid_fill(cost.data(), stencil, rule, jc.data(), ir.data(), pr.data());
  const CostGridGraph graph{cost.data(), &stencil, rule, static_cast<std::int32_t>(n), GridWalk{}};
  if (graph.vertex_count() != static_cast<std::int32_t>(n)) return "vertex count";
  for (std::size_t v = 0; v < n; ++v) {
    std::size_t j = jc[v];
    std::string fault;
    const bool whole = graph.visit_out_edges(static_cast<std::int32_t>(v), [&](std::int32_t u, double w) {
      if (j >= jc[v + 1]) fault = "an edge more than W's column";
      else if (static_cast<mwIndex>(u) != ir[j]) fault = "a target other than W's row";
      else if (!same_bits(w, pr[j])) fault = "a weight other than W's";
      j += 1;
      return fault.empty();
    });
    if (!fault.empty()) return "cell " + std::to_string(v) + ": " + fault;
    if (!whole) return "cell " + std::to_string(v) + ": the visit reported a stop";
    if (j != jc[v + 1]) return "cell " + std::to_string(v) + ": fewer edges than W's column";
    if (graph.out_work(static_cast<std::int32_t>(v)) < static_cast<std::int64_t>(jc[v + 1] - jc[v]))
      return "cell " + std::to_string(v) + ": out_work below the edges visited";
  }
  return "";
}

TEST(CostGridGraph, HandsOverWsColumnsForEveryShapeRuleAndConnectivity) {
  std::mt19937_64 random(27);
  std::uniform_real_distribution<double> uniform(0.0, 1.0);
  const std::vector<std::vector<std::size_t>> shapes = {
      {1, 1}, {1, 7}, {9, 1}, {2, 2}, {3, 2}, {2, 3}, {5, 6}, {13, 9}, {2, 3, 4}, {4, 4, 4}, {1, 5, 3}, {6, 1, 2}};
  const double spacings[][3] = {{1, 1, 1}, {0.3, 1.7, 2.9}};
  for (const auto &shape : shapes) {
    const std::size_t d[3] = {shape[0], shape[1], shape.size() == 3 ? shape[2] : 1};
    std::vector<double> cost(d[0] * d[1] * d[2]);
    for (double &c : cost) {
      const double roll = uniform(random);
      c = roll < 0.1 ? nan : roll < 0.15 ? inf : roll < 0.2 ? 0.0 : 0.1 + 10 * uniform(random);
    }
    const std::vector<int> connectivities =
        d[2] == 1 ? std::vector<int>{4, 8, 16, 6, 18, 26} : std::vector<int>{6, 18, 26};
    for (int connectivity : connectivities)
      for (GridWeight rule : {GridWeight::mean, GridWeight::target, GridWeight::source})
        for (const auto &spacing : spacings) {
          GridStencil stencil;
          make_grid_stencil(d, connectivity, spacing, &stencil);
          EXPECT_EQ(differs_from_W(cost, stencil, rule), "")
              << shape[0] << " x " << shape[1] << " x " << d[2] << ", connectivity "
              << connectivity << ", rule " << static_cast<int>(rule) << ", spacing "
              << spacing[0];
        }
  }
}

// A visit that answers false ends the cell's edges there, and the graph
// says it was stopped.
TEST(CostGridGraph, StopsWhereTheVisitAsks) {
  const std::vector<double> cost(9, 1.0);
  const std::size_t d[3] = {3, 3, 1};
  const double spacing[3] = {1, 1, 1};
  GridStencil stencil;
  make_grid_stencil(d, 8, spacing, &stencil);
  const CostGridGraph graph{cost.data(), &stencil, GridWeight::mean, 9, GridWalk{}};
  int visited = 0;
  EXPECT_FALSE(graph.visit_out_edges(4, [&](std::int32_t, double) { return ++visited < 3; }));
  EXPECT_EQ(visited, 3);
}

}  // namespace
