// The walking rules against their formulas, cell by cell: every weight of
// W built under a rule is computed here again from the step's offsets, the
// spacing, the costs and the elevations, as the help of quillomar_grid
// writes it, and compared to the bit; W keeps the edges of the grid without
// the rule; the grid graph a front reads and the step weight the path
// search reads hand over the same weights.
#include <algorithm>
#include <cmath>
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
#include "grid/grid_edge.h"
#include "grid/grid_stencil.h"
#include "grid/grid_walk.h"

namespace {

const double nan = std::numeric_limits<double>::quiet_NaN();
const double inf = std::numeric_limits<double>::infinity();

struct Matrix {
  std::vector<mwIndex> jc, ir;
  std::vector<double> pr;
};

Matrix build(const std::vector<double> &cost, const GridStencil &s, GridWeight rule,
             const GridWalk &walk) {
  Matrix m;
  const std::size_t edges = grid_edge_count(cost.data(), s);
  m.jc.resize(cost.size() + 1);
  m.ir.resize(edges);
  m.pr.resize(edges);
  grid_fill(cost.data(), s, rule, m.jc.data(), m.ir.data(), m.pr.data(), nullptr, walk);
  return m;
}

// The weight of the step from cell v to cell u by the formulas, from the
// cells' subscripts alone.
struct Model {
  std::size_t d[3];
  double spacing[3];
  const std::vector<double> *cost;
  const std::vector<double> *elevation;  // as the rule reads it, widened
  GridWeight rule;
  GridWalk walk;

  void subscripts(std::size_t v, long at[3]) const {
    at[0] = static_cast<long>(v % d[0]);
    at[1] = static_cast<long>((v / d[0]) % d[1]);
    at[2] = static_cast<long>(v / (d[0] * d[1]));
  }
  std::size_t cell(const long at[3]) const {
    return static_cast<std::size_t>(at[0]) +
           d[0] * (static_cast<std::size_t>(at[1]) + d[1] * static_cast<std::size_t>(at[2]));
  }

  double weight(std::size_t v, std::size_t u) const {
    long a[3], b[3], m[3];
    subscripts(v, a);
    subscripts(u, b);
    int axes = 0;
    for (int x = 0; x < 3; ++x) {
      m[x] = b[x] - a[x];
      axes += m[x] != 0;
    }
    // L: one axis s; more, the root of the squares of each axis's offset
    // times its spacing, in the order of the axes.
    double length = 0;
    double sum = 0;
    for (int x = 0; x < 3; ++x) {
      if (m[x] == 0) continue;
      const double part = std::labs(m[x]) == 2 ? 2 * spacing[x] : spacing[x];
      if (axes == 1) length = part;
      sum += part * part;
    }
    if (axes > 1) length = std::sqrt(sum);
    const std::vector<double> &c = *cost;
    const bool knight = std::labs(m[0]) + std::labs(m[1]) == 3;
    const auto cost_term = [&](double by) {
      if (rule == GridWeight::target) return by * c[u];
      if (rule == GridWeight::source) return by * c[v];
      if (!knight) return by * (c[v] + c[u]) / 2;
      // The two cells between: half the long offset along it, none or all
      // of the short one.
      long first[3] = {a[0], a[1], a[2]}, second[3] = {a[0], a[1], a[2]};
      const int along = std::labs(m[0]) == 2 ? 0 : 1;
      first[along] += m[along] / 2;
      second[along] += m[along] / 2;
      second[1 - along] += m[1 - along];
      std::size_t four[4] = {v, cell(first), cell(second), u};
      std::sort(four, four + 4);
      return by * (((c[four[0]] + c[four[1]]) + c[four[2]]) + c[four[3]]) / 4;
    };
    const double dh = (*elevation)[u] - (*elevation)[v];
    if (walk.rule == GridWalkRule::tobler) {
      const double time = length / ((6.0 / 3.6) * std::exp(-3.5 * std::fabs(dh / length + 0.05)));
      const double w = cost_term(time);
      return std::isnan(w) ? 0 : w;
    }
    const double q = dh / length;
    const double k = q > 0 ? walk.b : q >= walk.threshold ? walk.c : walk.d;
    double time = walk.a * length + k * dh;
    if (time < 0) time = 0;
    if (std::isnan(time)) time = inf;
    if (walk.friction == 0) return time;
    return time + walk.friction * cost_term(length);
  }
};

bool same_bits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

struct Shape {
  std::size_t d[3];
  int connectivity;
};

// Every connectivity, 2-D and 3-D, each rule and walking rule, double and
// single elevations, over seeded costs (walls and zeros among them) and
// rough elevations: steep steps up and down, moderate ones, the flat.
TEST(GridWalk, WeighsEveryStepByItsFormulaForEveryConnectivityAndRule) {
  const Shape shapes[] = {{{5, 6, 1}, 4}, {{5, 6, 1}, 8},  {{6, 5, 1}, 16}, {{1, 7, 1}, 16},
                          {{4, 3, 3}, 6}, {{3, 4, 3}, 18}, {{3, 3, 4}, 26}, {{5, 4, 1}, 26}};
  const double spacing[3] = {30, 25, 10};
  struct Walking {
    GridWalkRule rule;
    double a, b, c, d, threshold, friction;
  };
  const Walking walkings[] = {
      {GridWalkRule::tobler, 0, 0, 0, 0, 0, 0},
      {GridWalkRule::langmuir, 0.72, 6.0, 1.9998, -1.9998, -0.2125, 1.0},  // the defaults
      {GridWalkRule::langmuir, 0.5, 3.0, -1.0, -4.0, -0.1, 0.0},           // no friction term
      {GridWalkRule::langmuir, 1.0, 0.0, 2.5, 0.0, -0.4, 2.5},             // a + c * threshold = 0
  };
  std::mt19937 random(11);
  for (const Shape &shape : shapes)
    for (const Walking &w : walkings)
      for (GridWeight rule : {GridWeight::mean, GridWeight::target, GridWeight::source})
        for (bool single : {false, true}) {
          const std::size_t cells = shape.d[0] * shape.d[1] * shape.d[2];
          std::vector<double> cost(cells), elevation(cells);
          std::vector<float> elevation_single(cells);
          for (std::size_t v = 0; v < cells; ++v) {
            const auto kind = random() % 10;
            cost[v] = kind == 0   ? nan
                      : kind == 1 ? inf
                      : kind == 2 ? 0.0
                                  : 0.5 + static_cast<double>(random() % 7);
            // A wall's elevation is never read: NaN there.
            const double e =
                grid_is_wall(cost[v]) ? nan : static_cast<double>(random() % 4001) / 8.0 - 200;
            elevation_single[v] = static_cast<float>(e * 1.1);
            elevation[v] = single ? static_cast<double>(elevation_single[v]) : e;
          }
          GridWalk walk;
          walk.rule = w.rule;
          walk.single = single;
          walk.elevation = single ? static_cast<const void *>(elevation_single.data())
                                  : static_cast<const void *>(elevation.data());
          if (w.rule == GridWalkRule::langmuir) {
            walk.a = w.a;
            walk.b = w.b;
            walk.c = w.c;
            walk.d = w.d;
            walk.threshold = w.threshold;
            walk.friction = w.friction;
          }
          GridStencil s;
          make_grid_stencil(shape.d, shape.connectivity, spacing, &s);
          const Matrix W = build(cost, s, rule, walk);
          const Matrix plain = build(cost, s, rule, GridWalk{});
          const std::string where = "connectivity " + std::to_string(shape.connectivity) +
                                    " rule " + std::to_string(static_cast<int>(rule)) + " walk " +
                                    std::to_string(static_cast<int>(w.rule)) + " a " +
                                    std::to_string(w.a) + (single ? " single" : " double");
          ASSERT_EQ(W.jc, plain.jc) << where;
          ASSERT_EQ(W.ir, plain.ir) << where;
          const Model model{{shape.d[0], shape.d[1], shape.d[2]},
                            {spacing[0], spacing[1], spacing[2]},
                            &cost,
                            &elevation,
                            rule,
                            walk};
          const CostGridGraph graph{cost.data(), &s, rule, static_cast<std::int32_t>(cells), walk};
          std::size_t uphill = 0, downhill = 0;
          for (std::size_t v = 0; v < cells; ++v) {
            std::vector<std::pair<std::size_t, double>> read;
            graph.visit_out_edges(static_cast<std::int32_t>(v), [&](std::int32_t u, double weight) {
              read.emplace_back(static_cast<std::size_t>(u), weight);
              return true;
            });
            ASSERT_EQ(read.size(), W.jc[v + 1] - W.jc[v]) << where << " cell " << v;
            int listed;
            const std::uint8_t *moves = grid_moves_of_cell(s, v, &listed);
            for (mwIndex e = W.jc[v]; e < W.jc[v + 1]; ++e) {
              const std::size_t u = W.ir[e];
              const double expected = model.weight(v, u);
              EXPECT_TRUE(same_bits(W.pr[e], expected))
                  << where << ": " << v << " -> " << u << " W " << W.pr[e] << " formula "
                  << expected;
              EXPECT_EQ(read[e - W.jc[v]].first, u) << where;
              EXPECT_TRUE(same_bits(read[e - W.jc[v]].second, W.pr[e])) << where;
              // The path search's weight of the same move.
              for (int m = 0; m < listed; ++m) {
                if (v + static_cast<std::size_t>(s.delta[moves[m]]) != u) continue;
                EXPECT_TRUE(
                    same_bits(grid_step_weight(cost.data(), s, rule, walk, moves[m], v), W.pr[e]))
                    << where;
              }
              uphill += elevation[u] > elevation[v];
              downhill += elevation[u] < elevation[v];
            }
          }
          // Both ways are weighed: the elevations are not flat.
          EXPECT_GT(uphill, 0u) << where;
          EXPECT_GT(downhill, 0u) << where;
        }
}

// The formulas at hand-checked steps, and the guards against what only
// overflow gives: one cell of cost 1 to the next, 30 m apart.
TEST(GridWalk, HandCheckedStepsAndTheGuardsAgainstOverflow) {
  const double max = std::numeric_limits<double>::max();
  struct Case {
    GridWalkRule rule;
    double friction;
    double cost[2];
    double elevation[2];
    double forward, back;  // the weights of 0 -> 1 and 1 -> 0
  };
  // Tobler on the flat: 30 m at 5 km/h (6 exp(-0.175)), 21.6 * exp(0.175) s.
  const double flat = 30 / ((6.0 / 3.6) * std::exp(-3.5 * 0.05));
  const Case cases[] = {
      {GridWalkRule::tobler, 1, {1, 1}, {0, 0}, flat, flat},
      // Down at -5 %, Tobler's fastest: 6 km/h.
      {GridWalkRule::tobler,
       1,
       {1, 1},
       {1.5, 0},
       30 / (6.0 / 3.6),
       30 / ((6.0 / 3.6) * std::exp(-3.5 * 0.1))},
      // Costs scale the time; a free cell is free at any slope, even one
      // no walker ends (Inf * 0).
      {GridWalkRule::tobler, 1, {2, 4}, {0, 0}, flat * 6 / 2, flat * 6 / 2},
      {GridWalkRule::tobler, 1, {0, 0}, {-max, max}, 0, 0},
      // Langmuir's defaults, a climb of 3 m: 0.72 * 30 + 6 * 3 and 1
      // second a metre of friction; back down at -10 %, moderate.
      {GridWalkRule::langmuir, 1, {1, 1}, {0, 3}, 21.6 + 18.0 + 30, 21.6 + 1.9998 * -3 + 30},
      // Steep down at -50 %: d = -1.9998 adds time. No friction term.
      {GridWalkRule::langmuir, 0, {1, 5}, {15, 0}, 21.6 + -1.9998 * -15, 21.6 + 6.0 * 15},
      // The friction term left out at 0, never 0 * Inf.
      {GridWalkRule::langmuir, 0, {max, max}, {0, 0}, 21.6, 21.6},
      // A climb beyond every double takes endless time, up or down.
      {GridWalkRule::langmuir, 0, {1, 1}, {-max, max}, inf, inf},
  };
  const std::size_t d[3] = {2, 1, 1};
  const double spacing[3] = {30, 30, 30};
  GridStencil s;
  make_grid_stencil(d, 4, spacing, &s);
  for (const Case &c : cases) {
    std::vector<double> cost(c.cost, c.cost + 2);
    GridWalk walk;
    walk.rule = c.rule;
    walk.elevation = c.elevation;
    walk.friction = c.friction;
    const Matrix W = build(cost, s, GridWeight::mean, walk);
    ASSERT_EQ(W.pr.size(), 2u);
    EXPECT_DOUBLE_EQ(W.pr[0], c.forward) << static_cast<int>(c.rule) << " " << c.elevation[1];
    EXPECT_DOUBLE_EQ(W.pr[1], c.back) << static_cast<int>(c.rule) << " " << c.elevation[1];
  }
}

TEST(GridWalk, TheFirstBadElevationIsAtACellThatIsNoWall) {
  struct Case {
    std::vector<double> cost, elevation;
    std::size_t first;  // cost.size(): none
  };
  const Case cases[] = {
      {{1, 1, 1}, {0, -5e3, 8e3}, 3}, {{1, nan, inf}, {0, nan, -inf}, 3},  // at walls, never read
      {{1, 0, 1}, {0, nan, 1}, 1},    {{1, 1, 1}, {0, 1, inf}, 2},        {{1, 1}, {-inf, 0}, 0},
  };
  for (const Case &c : cases) {
    GridWalk walk;
    walk.rule = GridWalkRule::tobler;
    walk.elevation = c.elevation.data();
    EXPECT_EQ(grid_first_bad_elevation(c.cost.data(), walk, c.cost.size()), c.first);
    walk.rule = GridWalkRule::none;
    EXPECT_EQ(grid_first_bad_elevation(c.cost.data(), walk, c.cost.size()), c.cost.size());
  }
}

}  // namespace
