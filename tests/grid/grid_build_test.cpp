// The builder called directly, as the grid entry calls it: what a cost
// makes of its cell, and the contract of the two passes over the costs,
// which the entry's tests cannot see (the matrix the entry hands out is
// checked there, against a model, in tests/gateway/grid_cases_test.cpp).
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "grid/grid_build.h"
#include "grid/grid_stencil.h"

namespace {

const double nan = std::numeric_limits<double>::quiet_NaN();
const double inf = std::numeric_limits<double>::infinity();

TEST(GridBuild, AWallIsACostOfNaNOrPlusInfinity) {
  struct Case {
    double cost;
    bool wall;
  };
  const Case cases[] = {
      {nan, true},
      {inf, true},
      {std::numeric_limits<double>::max(), false},
      {std::numeric_limits<double>::denorm_min(), false},
      {1.0, false},
      {0.0, false},
      {-0.0, false},
      // Refused as negative before any wall is told.
      {-inf, false},
  };
  for (const Case &c : cases) EXPECT_EQ(grid_is_wall(c.cost), c.wall) << c.cost;
}

TEST(GridBuild, TheFirstNegativeCostIsBelowZeroAndNotMinusZero) {
  struct Case {
    std::vector<double> costs;
    std::size_t first;  // costs.size(): none
  };
  const Case cases[] = {
      {{}, 0},     {{1, -0.0, 2}, 3},       {{nan, inf, 0}, 3}, {{1, -1e-300, -1}, 1},
      {{-inf}, 0}, {{nan, 2, -0.0, -5}, 3},
  };
  for (const Case &c : cases)
    EXPECT_EQ(grid_first_negative(c.costs.data(), c.costs.size()), c.first) << c.costs.size();
}

// The scans over costs of the other classes: a single's -0 is no negative
// cost and its NaN and Inf are walls; an integer is never a wall, a signed
// one negative below 0, an unsigned one never.
TEST(GridBuild, ScansCostsOfEveryClassAsTheirDoubles) {
  const float single[] = {1, -0.0f, std::numeric_limits<float>::quiet_NaN(),
                          std::numeric_limits<float>::infinity(), -1e-30f};
  EXPECT_EQ(grid_first_negative(single, 4), 4u);
  EXPECT_EQ(grid_first_negative(single, 5), 4u);
  EXPECT_EQ(grid_wall_count(single, 5), 2u);
  const std::int8_t int8[] = {0, 127, -128};
  EXPECT_EQ(grid_first_negative(int8, 3), 2u);
  const std::int64_t int64[] = {0, std::numeric_limits<std::int64_t>::max(), -1};
  EXPECT_EQ(grid_first_negative(int64, 3), 2u);
  EXPECT_EQ(grid_wall_count(int64, 3), 0u);
  const std::uint16_t uint16[] = {0, 65535};
  EXPECT_EQ(grid_first_negative(uint16, 2), 2u);
  const std::uint64_t uint64[] = {std::numeric_limits<std::uint64_t>::max(), 0};
  EXPECT_EQ(grid_first_negative(uint64, 2), 2u);
  EXPECT_EQ(grid_wall_count(uint64, 2), 0u);
  // From a cell on, in the class it is.
  EXPECT_EQ(grid_first_negative(grid_costs_from(int8, 1), 2), 1u);
  EXPECT_EQ(grid_wall_count(grid_costs_from(single, 3), 2), 1u);
}

// Every shape, connectivity and rule over seeded costs with walls and
// zeros: the count pass and the write pass agree, the write pass writes its
// column starts and exactly that many entries and nothing past them, rows
// ascend in every column, and no edge leaves or enters a wall.
TEST(GridBuild, WritesExactlyTheEdgesItCountedAndNothingElse) {
  const std::size_t shapes[][3] = {{1, 1, 1}, {1, 7, 1}, {7, 1, 1}, {2, 2, 1},
                                   {5, 4, 1}, {3, 3, 3}, {4, 2, 3}, {1, 3, 4}};
  const double spacing[3] = {1, 0.5, 2};
  const double guard = -12345.0;                         // a weight no edge has
  const mwIndex guard_index = static_cast<mwIndex>(-1);  // a row no grid has
  std::mt19937 random(7);
  for (const auto &d : shapes)
    for (int connectivity : {4, 8, 6, 18, 26}) {
      if ((connectivity == 4 || connectivity == 8) && d[2] != 1) continue;
      for (GridWeight rule : {GridWeight::mean, GridWeight::target, GridWeight::source}) {
        const std::size_t cells = d[0] * d[1] * d[2];
        std::vector<double> cost(cells);
        for (double &c : cost) {
          const unsigned kind = random() % 8;
          c = kind == 0   ? nan
              : kind == 1 ? inf
              : kind == 2 ? 0.0
                          : 0.1 + static_cast<double>(random() % 100) / 10.0;
        }
        GridStencil stencil;
        make_grid_stencil(d, connectivity, spacing, &stencil);
        const std::size_t edges = grid_edge_count(cost.data(), stencil);
        std::vector<mwIndex> jc(cells + 2, guard_index);
        std::vector<mwIndex> ir(edges + 1, guard_index);
        std::vector<double> pr(edges + 1, guard);

        const std::size_t written =
            grid_fill(cost.data(), stencil, rule, jc.data(), ir.data(), pr.data());

        const std::string where = std::to_string(d[0]) + " x " + std::to_string(d[1]) + " x " +
                                  std::to_string(d[2]) + ", connectivity " +
                                  std::to_string(connectivity) + ", rule " +
                                  std::to_string(static_cast<int>(rule));
        ASSERT_EQ(written, edges) << where;
        EXPECT_EQ(jc[0], 0u) << where;
        EXPECT_EQ(jc[cells], edges) << where;
        EXPECT_EQ(jc[cells + 1], guard_index) << where << ": a column start past the last";
        EXPECT_EQ(ir[edges], guard_index) << where << ": a row past the last edge";
        EXPECT_EQ(pr[edges], guard) << where << ": a weight past the last edge";
        for (std::size_t v = 0; v < cells; ++v) {
          ASSERT_LE(jc[v], jc[v + 1]) << where << ", column " << v;
          if (grid_is_wall(cost[v])) {
            EXPECT_EQ(jc[v], jc[v + 1]) << where << ": an edge out of wall " << v;
          }
          for (mwIndex e = jc[v]; e < jc[v + 1]; ++e) {
            ASSERT_LT(ir[e], cells) << where;
            EXPECT_FALSE(grid_is_wall(cost[ir[e]])) << where << ": an edge into a wall";
            if (e > jc[v]) {
              EXPECT_LT(ir[e - 1], ir[e]) << where << ", column " << v;
            }
            EXPECT_FALSE(std::isnan(pr[e]) || pr[e] < 0) << where << ", entry " << e;
          }
        }
      }
    }
}

}  // namespace
