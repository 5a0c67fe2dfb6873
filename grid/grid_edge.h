// One step of a grid graph: whether the move it takes exists from a cell,
// and what it weighs. Everything that walks the grid's edges asks here: the
// builder that writes W (grid_build.cpp) and the searches that read paths
// and allocations back from the costs without W (paths/), so that the graph
// they see is W's, edge for edge and weight for weight.
//
// A step is move o of the stencil from cell a to cell b = a + delta[o]; the
// caller has found o in the inside list of a's border class (stencil
// invariant 5), so b is inside the grid.
#ifndef QUILLOMAR_GRID_GRID_EDGE_H
#define QUILLOMAR_GRID_GRID_EDGE_H

#include <cstddef>

#include "grid/grid_build.h"
#include "grid/grid_stencil.h"

// Precondition: move o keeps cell a inside the grid. Whether the step is an
// edge of the graph: neither its cell nor the one it enters is a wall.
// Cannot fail.
inline bool grid_step_open(const double *cost, const GridStencil &s, int o, std::size_t a) {
  return !grid_is_wall(cost[a]) &&
         !grid_is_wall(cost[a + static_cast<std::size_t>(s.delta[o])]);
}

// Precondition: grid_step_open(cost, s, o, a). The weight of the edge, by
// the formulas of grid_build.h in their order of operations. Cannot fail.
inline double grid_step_weight(const double *cost, const GridStencil &s, GridWeight rule, int o,
                               std::size_t a) {
  const double c_a = cost[a];
  const double c_b = cost[a + static_cast<std::size_t>(s.delta[o])];
  const double step = s.step[o];
  switch (rule) {
    case GridWeight::mean:
      return step * (c_a + c_b) / 2;
    case GridWeight::target:
      return step * c_b;
    case GridWeight::source:
      break;
  }
  return step * c_a;
}

// The move that undoes move o: the step from b back to a. Stencil invariant
// 6 puts it at count - 1 - o. Cannot fail.
inline int grid_opposite_move(const GridStencil &s, int o) { return s.count - 1 - o; }

#endif
