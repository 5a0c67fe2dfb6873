// What a search for paths reads of a front's result, and the two graphs it
// searches: the tight in-edges of a W (in_edges.h), or a grid's own steps
// from its costs (grid/grid_edge.h), with no W at all: the cost array's
// grid graph (graph/cost_grid_graph.h), its stencil, costs of any class
// (walls included), weight rule and walking rule, as quillomar_grid builds
// W from them.
//
// A vertex is usable when the front reached it: S(v) != 1 when S is given,
// every vertex otherwise (the entry then judges only the targets, by D). A
// start is a usable vertex at distance 0 (-0 too).
#ifndef QUILLOMAR_PATHS_PATH_GRAPH_H
#define QUILLOMAR_PATHS_PATH_GRAPH_H

#include <cstddef>
#include <cstdint>

#include "graph/cost_grid_graph.h"
#include "grid/grid_build.h"
#include "grid/grid_costs.h"
#include "grid/grid_edge.h"
#include "grid/grid_stencil.h"
#include "paths/tight_edge.h"

struct FrontResult {
  const double *D;  // n distances
  const double *S;  // n states, -1, 0 or 1; null: none given
  std::size_t n;
};

inline bool is_usable(const FrontResult &front, std::size_t v) {
  return front.S == nullptr || front.S[v] != 1;
}

inline bool is_start(const FrontResult &front, std::size_t v) {
  return is_usable(front, v) && front.D[v] == 0;
}

// Calls visit(u) for every usable u with a tight edge u -> v of the grid
// graph, u ascending (the order of the rows of W's column, stencil
// invariant 3), until visit answers true; true then. The edge u -> v is
// the opposite of the move from v to u (stencil invariant 6), weighed as
// the move from u into v: under a walking rule, its climb is e_v - e_u.
// Cannot fail.
template <class Visit>
inline bool each_tight_in_neighbour(const CostGridGraph &g, const FrontResult &front, std::size_t v,
                                    Visit &&visit) {
  return with_grid_costs(g.cost, [&](const auto *cost) {
    const GridStencil &s = *g.stencil;
    int count;
    const std::uint8_t *moves = grid_moves_of_cell(s, v, &count);
    const double to = front.D[v];
    for (int m = 0; m < count; ++m) {
      const int o = moves[m];
      const std::size_t u = v + static_cast<std::size_t>(s.delta[o]);
      const int back = grid_opposite_move(s, o);
      if (!grid_step_open(cost, s, back, u) || !is_usable(front, u)) continue;
      if (!is_tight_edge(front.D[u], grid_step_weight(cost, s, g.rule, g.walk, back, u), to))
        continue;
      if (visit(u)) return true;
    }
    return false;
  });
}

// The moves each_tight_out_neighbour reads from cell u: the work of one
// vertex of a search forward. Cannot fail.
inline std::size_t out_edges_stored(const CostGridGraph &g, std::size_t u) {
  int count;
  grid_moves_of_cell(*g.stencil, u, &count);
  return static_cast<std::size_t>(count);
}

// Calls visit(v) for every usable v with a tight edge u -> v of the grid
// graph, v ascending, until visit answers true; true then. Cannot fail.
template <class Visit>
inline bool each_tight_out_neighbour(const CostGridGraph &g, const FrontResult &front,
                                     std::size_t u, Visit &&visit) {
  return with_grid_costs(g.cost, [&](const auto *cost) {
    const GridStencil &s = *g.stencil;
    int count;
    const std::uint8_t *moves = grid_moves_of_cell(s, u, &count);
    const double from = front.D[u];
    for (int m = 0; m < count; ++m) {
      const int o = moves[m];
      if (!grid_step_open(cost, s, o, u)) continue;
      const std::size_t v = u + static_cast<std::size_t>(s.delta[o]);
      if (!is_usable(front, v)) continue;
      if (!is_tight_edge(from, grid_step_weight(cost, s, g.rule, g.walk, o, u), front.D[v]))
        continue;
      if (visit(v)) return true;
    }
    return false;
  });
}

#endif
