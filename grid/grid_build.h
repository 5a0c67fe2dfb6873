// The weight matrix of a grid graph, written straight into the compressed
// columns a host's sparse matrix holds: column v lists the edges that leave
// cell v, one per move of the stencil (grid_stencil.h) that is an edge from
// it (grid_edge.h: inside the grid, no wall crossed), rows ascending
// (stencil invariant 3), each weighed by the rule as grid_edge.h writes
// it. No triplets and no sort: one pass counts the edges, so that the host
// can make the matrix at its exact size, and one pass writes them, each in
// time linear in the edges. Neither allocates, and neither calls the host.
#ifndef QUILLOMAR_GRID_GRID_BUILD_H
#define QUILLOMAR_GRID_GRID_BUILD_H

#include <cstddef>

#include "grid/grid_edge.h"
#include "grid/grid_stencil.h"
#include "host/mex_api.h"

// The index of the first cost that is negative (below 0, -Inf included;
// -0 is not), or `cells` when there is none. Cannot fail.
std::size_t grid_first_negative(const double *cost, std::size_t cells);

// Precondition: cost holds d[0] * d[1] * d[2] values of the stencil's grid,
// none negative. The number of edges of the grid graph. Cannot fail.
std::size_t grid_edge_count(const double *cost, const GridStencil &stencil);

// Precondition: as grid_edge_count; jc has room for cells + 1 column starts,
// ir and pr for grid_edge_count(cost, stencil) entries. Writes the matrix:
// jc[0] = 0, jc[v + 1] - jc[v] edges in column v, their rows ascending in ir
// and their weights by `rule` in pr; nothing else is written. Returns the
// number of edges written (jc[cells]). Cannot fail.
std::size_t grid_fill(const double *cost, const GridStencil &stencil, GridWeight rule, mwIndex *jc,
                      mwIndex *ir, double *pr);

#endif
