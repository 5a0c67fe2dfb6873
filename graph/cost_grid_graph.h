// The grid graph over a cost array, read edge by edge where it lies: the
// edges that leave a cell are the moves of the stencil (grid/grid_stencil.h)
// that are edges from it (grid/grid_edge.h), in move order, which is the order
// of the rows of its column of the W that quillomar_grid builds (stencil
// invariant 3), each weighed by the rule when it is read, to the bit as
// the builder weighs it, a walking rule (grid/grid_walk.h) included. Nothing is
// held per edge or per cell: a front grown over it needs the cost array
// (and the elevations) and the stencil alone.
//
// The graph of quillomar_grid_front, and of quillomar_path and
// quillomar_allocation given a cost array. A front reads it through
// FrontGraph's face (front_graph.h), the searches for paths through their
// own (paths/path_graph.h, paths/path_reach.h), over the same fields.
#ifndef QUILLOMAR_GRAPH_COST_GRID_GRAPH_H
#define QUILLOMAR_GRAPH_COST_GRID_GRAPH_H

#include <cstddef>
#include <cstdint>

#include "graph/front_graph.h"
#include "grid/grid_costs.h"
#include "grid/grid_edge.h"
#include "grid/grid_stencil.h"

struct CostGridGraph {
  GridCosts cost;              // d[0] * d[1] * d[2] costs, none negative
  const GridStencil *stencil;  // made for the cost's dimensions
  GridWeight rule;
  std::int32_t n;  // cells: d[0] * d[1] * d[2], at most 2^31 - 1
  GridWalk walk;   // a walking rule, its invariants holding; default none

  // The number of cells. Cannot fail.
  std::int32_t vertex_count() const { return n; }

  // Precondition: v in [0, n). Calls visit(u, weight) for each edge that
  // leaves cell v, in move order (rows ascending), until one returns false;
  // returns false then, true otherwise. A wall has none. Cannot fail.
  template <class Visit>
  bool visit_out_edges(std::int32_t v, Visit &&visit) const {
    // The front's inner loop: a double cost without a walking rule is read
    // inline, every other class and every walking rule out of line, so
    // that the plain double path stays as short as it is without them (the
    // class and the rules are the call's: each branch is taken the same way
    // at every cell). A walking rule's arithmetic outweighs the call.
    if (cost.kind == GridCostClass::float64 && walk.rule == GridWalkRule::none)
      return visit_by_rule(static_cast<const double *>(cost.data), v, visit, GridNoWalk{});
    return visit_other(v, visit);
  }

  // What visiting v's edges reads at most: one move of the stencil each.
  // Cannot fail.
  std::int64_t out_work(std::int32_t) const { return stencil->count; }

  // The edges at most: every cell's moves, a bound read at no cost (walls
  // and borders only take edges away). Cannot fail.
  std::int64_t edge_bound() const { return static_cast<std::int64_t>(n) * stencil->count; }

  template <class Visit>
  [[gnu::noinline]] bool visit_other(std::int32_t v, Visit &visit) const {
    return with_grid_costs(cost, [&](const auto *c) {
      return grid_with_walk(walk, [&](const auto &by) { return visit_by_rule(c, v, visit, by); });
    });
  }

  template <class T, class Visit, class Walk>
  bool visit_by_rule(const T *c, std::int32_t v, Visit &visit, const Walk &by) const {
    switch (rule) {
      case GridWeight::mean: return visit_by<GridWeight::mean>(c, v, visit, by);
      case GridWeight::target: return visit_by<GridWeight::target>(c, v, visit, by);
      case GridWeight::source: break;
    }
    return visit_by<GridWeight::source>(c, v, visit, by);
  }

  // A stencil without knight's moves (every connectivity but 16) is
  // walked without asking of each move whether it is one.
  template <GridWeight by, class T, class Visit, class Walk>
  bool visit_by(const T *cost_of, std::int32_t v, Visit &visit, const Walk &walking) const {
    if (stencil->connectivity == 16) return visit_moves<by, true>(cost_of, v, visit, walking);
    return visit_moves<by, false>(cost_of, v, visit, walking);
  }

  template <GridWeight by, bool knights, class T, class Visit, class Walk>
  bool visit_moves(const T *cost_of, std::int32_t v, Visit &visit, const Walk &walking) const {
    const GridStencil &s = *stencil;
    const auto cell = static_cast<std::size_t>(v);
    const T c_v = cost_of[cell];
    if (grid_cost_is_wall(c_v)) return true;
    int listed;
    const std::uint8_t *list = grid_moves_of_cell(s, cell, &listed);
    for (int m = 0; m < listed; ++m) {
      const int o = list[m];
      double weight;
      if (!grid_step_edge<by, T, Walk, knights>(cost_of, s, o, cell, c_v, &weight, walking))
        continue;
      const auto u = static_cast<std::int32_t>(cell + static_cast<std::size_t>(s.delta[o]));
      if (!visit(u, weight)) return false;
    }
    return true;
  }
};

static_assert(FrontGraph<CostGridGraph>);

#endif
