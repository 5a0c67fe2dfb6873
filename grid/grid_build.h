// The weight matrix of a grid graph, written straight into the compressed
// columns a host's sparse matrix holds: column v lists the edges that leave
// cell v, one per move of the stencil (grid_stencil.h) that is an edge from
// it (grid_edge.h: inside the grid, no wall among the cells it crosses),
// rows ascending (stencil invariant 3), each weighed by the rule as
// grid_edge.h writes it. No triplets and no sort: one pass counts the
// edges, so that the host can make the matrix at its exact size, and one
// pass writes them, each in time linear in the edges. Neither allocates,
// and neither calls the host.
//
// A cell whose cost is NaN or +Inf is a wall: no edge enters, leaves or
// crosses it. Every other edge is kept, weight 0 included: host code
// cannot tell a stored 0 from a missing entry when it builds W itself with
// sparse(), which drops it, but a cell of cost 0 is free to cross, and
// dropping its edges would wall it off.
#ifndef QUILLOMAR_GRID_GRID_BUILD_H
#define QUILLOMAR_GRID_GRID_BUILD_H

#include <cstddef>

#include "grid/grid_costs.h"
#include "grid/grid_stencil.h"
#include "grid/grid_walk.h"
#include "host/mex_api.h"
#include "host/stop_question.h"

enum class GridWeight { mean, target, source };

// A pass's stop (grid_edge_count, grid_fill): its question
// (host/stop_question.h), asked every grid_stop_poll_cells cells on the
// thread that runs the pass (a Ctrl-C, for the entry); answered true, the
// pass ends where it is and sets `stopped`.
struct GridStop {
  StopQuestion question;
  bool stopped = false;  // set by the pass that was told to stop
};

// The cells between two questions to GridStop: at most 26 moves a cell at a
// few ns each, about a millisecond, so that a Ctrl-C is answered at once,
// and a countdown that costs nothing beside the cells' own work.
constexpr std::size_t grid_stop_poll_cells = std::size_t{1} << 15;

// The index of the first cost that is negative (below 0, -Inf included;
// -0 is not), or `cells` when there is none. Cannot fail.
std::size_t grid_first_negative(GridCosts cost, std::size_t cells);

// The walls (grid_is_wall) among `cells` costs. Cannot fail.
std::size_t grid_wall_count(GridCosts cost, std::size_t cells);

// Precondition: cost holds d[0] * d[1] * d[2] values of the stencil's grid,
// none negative. The number of edges of the grid graph. Asks `stop` (when
// given) as GridStop says; stopped, it returns the edges counted so far,
// with stop->stopped set. Cannot fail.
std::size_t grid_edge_count(GridCosts cost, const GridStencil &stencil, GridStop *stop = nullptr);

// Precondition: as grid_edge_count; jc has room for cells + 1 column starts,
// ir and pr for grid_edge_count(cost, stencil) entries. Writes the matrix:
// jc[0] = 0, jc[v + 1] - jc[v] edges in column v, their rows ascending in ir
// and their weights by `rule` in pr; nothing else is written. Returns the
// number of edges written (jc[cells]). Asks `stop` (when given) as GridStop
// says; stopped, the matrix is partly written (not to be used) and stop->stopped
// is set. `walk` (grid_walk.h, its invariants holding) weighs each edge by a
// walking rule over the elevations it names; its default, none, by `rule`
// alone. Cannot fail.
std::size_t grid_fill(GridCosts cost, const GridStencil &stencil, GridWeight rule, mwIndex *jc,
                      mwIndex *ir, double *pr, GridStop *stop = nullptr,
                      const GridWalk &walk = GridWalk{});

#endif
