// One step of a grid graph: whether move o of the stencil (grid_stencil.h)
// from a cell is an edge, and its weight. Everything that decides an edge
// asks here: the builder of W (grid_build.h), the grid graph a front is
// grown over (graph/cost_grid_graph.h), and the searches that read paths and
// allocations back from the costs without W (paths/), so that an edge
// exists, and weighs, the same wherever it is read: W's, edge for edge and
// weight for weight.
//
// A cell whose cost is NaN or +Inf is a wall: no edge enters or leaves it
// (a cost of an integer class never is one, grid_costs.h).
// A step crosses the cells its straight segment between the two cell
// centres passes through: the two it joins, and for a knight's step the two
// between them as well (stencil invariant 7); it is an edge when it lands
// inside the grid and none of the cells it crosses is a wall. Every other
// step is kept, weight 0 included: a cell of cost 0 is free to cross.
//
// The weight of the step from cell a to cell b, with step length L
// (stencil invariant 4) and costs c_a, c_b, is the cost integrated along
// the segment by the rule:
//   mean    (L * (c_a + c_b)) / 2 for a step of one cell along each axis
//           (half of it lies in each cell); for a knight's step, which
//           crosses four cells for a quarter of its length each,
//           (L * (((c_0 + c_1) + c_2) + c_3)) / 4, c_0 .. c_3 the costs of
//           the four cells in ascending order of their vertex numbers
//   target  L * c_b
//   source  L * c_a
// each operation rounded once, in that order, as host code gets it with
// L .* (c_a + c_b) / 2, L .* (((c0 + c1) + c2) + c3) / 4, L .* c_b and
// L .* c_a. Sums in the cells' vertex order make a step and its reverse
// weigh the same to the bit (for two cells the sum's order does not matter:
// IEEE addition commutes), so W is symmetric under 'mean'. A walking rule
// (grid_walk.h) weighs a step from these and the climb it makes.
#ifndef QUILLOMAR_GRID_GRID_EDGE_H
#define QUILLOMAR_GRID_GRID_EDGE_H

#include <cstddef>

#include "grid/grid_build.h"  // GridWeight
#include "grid/grid_costs.h"
#include "grid/grid_stencil.h"
#include "grid/grid_walk.h"

// Whether move o lands inside the grid from the cell at 0-based subscripts
// at[0..2] (precondition: inside the grid; o < s.count). Cannot fail.
inline bool grid_step_inside(const GridStencil &s, const std::size_t at[3], int o) {
  for (int a = 0; a < 3; ++a) {
    // Unsigned: a step below subscript 0 wraps to above every size.
    const std::size_t p = at[a] + static_cast<std::size_t>(static_cast<std::ptrdiff_t>(s.move[o][a]));
    if (p >= s.d[a]) return false;
  }
  return true;
}

// Each step below reads the costs as they lie, of any class (grid_costs.h):
// T is the element type, each cost weighed as its double and each wall
// told by grid_cost_is_wall, so that a cost array of any class gives the
// edges and weights of its double to the bit.

// Precondition: cell v is no wall, and move o keeps it inside the grid
// (o is on the list of v's border class, stencil invariant 5). Whether none
// of the other cells the step crosses is a wall: its target, and for a
// knight's step the two cells between. Cannot fail.
template <class T>
inline bool grid_step_clear(const T *cost, const GridStencil &s, int o, std::size_t v) {
  if (grid_cost_is_wall(cost[v + static_cast<std::size_t>(s.delta[o])])) return false;
  if (s.crossed[o] == 2)
    return !grid_cost_is_wall(cost[v + static_cast<std::size_t>(s.cross[o][0])]) &&
           !grid_cost_is_wall(cost[v + static_cast<std::size_t>(s.cross[o][1])]);
  return true;
}

// Precondition: move o keeps cell v inside the grid (grid_step_inside, or
// o on the list of v's border class). Whether the step is an edge: no wall
// among the cells it crosses, v included. Cannot fail.
template <class T>
inline bool grid_step_open(const T *cost, const GridStencil &s, int o, std::size_t v) {
  return !grid_cost_is_wall(cost[v]) && grid_step_clear(cost, s, o, v);
}

// Precondition: move o from cell v is an edge (grid_step_open), its costs
// c_from of v and c_to of its target as doubles. The cost rule's weight of
// the step, as the head of this file writes it, with `length` in place of
// the step length (a walking rule, grid_walk.h, gives it the walking
// time). Cannot fail.
template <GridWeight rule, class T>
inline double grid_cost_term(const T *cost, const GridStencil &s, int o, std::size_t v,
                             double c_from, double c_to, double length) {
  if constexpr (rule == GridWeight::target) {
    return length * c_to;
  } else if constexpr (rule == GridWeight::source) {
    return length * c_from;
  } else {
    if (s.crossed[o] == 0) return length * (c_from + c_to) / 2;
    // The four cells in vertex order (stencil invariant 7): offsets from v.
    const std::ptrdiff_t *in_order = s.order[o];
    const double sum = ((grid_cost_value(cost[v + static_cast<std::size_t>(in_order[0])]) +
                         grid_cost_value(cost[v + static_cast<std::size_t>(in_order[1])])) +
                        grid_cost_value(cost[v + static_cast<std::size_t>(in_order[2])])) +
                       grid_cost_value(cost[v + static_cast<std::size_t>(in_order[3])]);
    return length * sum / 4;
  }
}

// Precondition: as grid_cost_term. The step's weight by `rule` and the
// walking rule `walk` (grid_walk.h; GridNoWalk: the cost rule alone), the
// climb read from the elevations of v and its target. Always inlined into
// grid_step_edge below: a call per edge, with a walking rule's record
// passed by reference, would cost as much as the step. Cannot fail.
template <GridWeight rule, class T, class Walk>
[[gnu::always_inline]] inline double grid_walk_weight(const T *cost, const GridStencil &s, int o,
                                                      std::size_t v, double c_from, double c_to,
                                                      const Walk &walk) {
  const auto term = [&](double length) {
    return grid_cost_term<rule>(cost, s, o, v, c_from, c_to, length);
  };
  if constexpr (!Walk::walks) {
    return term(s.step[o]);
  } else {
    const std::size_t u = v + static_cast<std::size_t>(s.delta[o]);
    return walk.weigh(s.step[o], walk.elevation(u) - walk.elevation(v), term);
  }
}

// Precondition: move o from cell v is an edge (grid_step_open). Its weight
// by `rule` and `walk`, as the heads of this file and of grid_walk.h write
// it. Cannot fail.
template <GridWeight rule, class T, class Walk = GridNoWalk>
inline double grid_step_weight_by(const T *cost, const GridStencil &s, int o, std::size_t v,
                                  const Walk &walk = Walk{}) {
  return grid_walk_weight<rule>(cost, s, o, v, grid_cost_value(cost[v]),
                                grid_cost_value(cost[v + static_cast<std::size_t>(s.delta[o])]),
                                walk);
}

// Precondition: cell v is no wall, its cost c_v, and move o keeps it inside
// the grid (o is on the list of v's border class, stencil invariant 5).
// Whether the step is an edge (grid_step_clear), and if so its weight by
// `rule` and `walk` in *weight (grid_step_weight_by, to the bit): the walk
// over a cell's moves that the builder and the grid graph make, each cost
// read once. Cannot fail.
//
// Not forced inline: the plain double front, where it is inlined as is,
// measured slower with the attribute; the walking weight it calls is.
//
// `knights` false: the caller knows the stencil holds no knight's move
// (its connectivity is not 16), and the test for one is left out.
template <GridWeight rule, class T, class Walk = GridNoWalk, bool knights = true>
inline bool grid_step_edge(const T *cost, const GridStencil &s, int o, std::size_t v, T c_v,
                           double *weight, const Walk &walk = Walk{}) {
  const T c_to = cost[v + static_cast<std::size_t>(s.delta[o])];
  if (grid_cost_is_wall(c_to)) return false;
  if (!knights || s.crossed[o] == 0) {
    if constexpr (!Walk::walks) {
      // The cost rule of a step of one cell along each axis, written out:
      // the front's innermost arithmetic, kept free of the knight's case.
      const double step = s.step[o];
      if constexpr (rule == GridWeight::mean)
        *weight = step * (grid_cost_value(c_v) + grid_cost_value(c_to)) / 2;
      else if constexpr (rule == GridWeight::target)
        *weight = step * grid_cost_value(c_to);
      else
        *weight = step * grid_cost_value(c_v);
    } else {
      *weight = grid_walk_weight<rule>(cost, s, o, v, grid_cost_value(c_v),
                                       grid_cost_value(c_to), walk);
    }
    return true;
  }
  if (grid_cost_is_wall(cost[v + static_cast<std::size_t>(s.cross[o][0])]) ||
      grid_cost_is_wall(cost[v + static_cast<std::size_t>(s.cross[o][1])]))
    return false;
  *weight =
      grid_walk_weight<rule>(cost, s, o, v, grid_cost_value(c_v), grid_cost_value(c_to), walk);
  return true;
}

// grid_step_weight_by for a rule and a walking rule known only when the
// call is made.
template <class T>
inline double grid_step_weight(const T *cost, const GridStencil &s, GridWeight rule,
                               const GridWalk &walk, int o, std::size_t v) {
  return grid_with_walk(walk, [&](const auto &by) {
    switch (rule) {
      case GridWeight::mean: return grid_step_weight_by<GridWeight::mean>(cost, s, o, v, by);
      case GridWeight::target: return grid_step_weight_by<GridWeight::target>(cost, s, o, v, by);
      case GridWeight::source: break;
    }
    return grid_step_weight_by<GridWeight::source>(cost, s, o, v, by);
  });
}

// The move that undoes move o: the step from b back to a. Stencil invariant
// 6 puts it at count - 1 - o. Cannot fail.
inline int grid_opposite_move(const GridStencil &s, int o) { return s.count - 1 - o; }

#endif
