// The graph of one call, in whichever form the call gave it: a host's W
// in compressed columns (ColumnGraph), or a cost array with the grid's
// stencil (CostGridGraph). A tagged pair: the kind names the member that
// holds the graph, and code that works over either is written once over
// the face both offer (front_graph.h) and reached through with_graph,
// which asks the kind once where the work starts. (Code for one kind
// alone, such as the cache hints of W's columns, asks the kind itself.)
//
// Invariants:
//   1. kind names the member that holds the call's graph; the other member
//      is never read (it may hold anything, an earlier call's graph too).
//   2. The member named holds its own invariants (column_graph.h,
//      cost_grid_graph.h), its n the call's vertex count.
#ifndef QUILLOMAR_GRAPH_ANY_GRAPH_H
#define QUILLOMAR_GRAPH_ANY_GRAPH_H

#include <cstdint>

#include "graph/column_graph.h"
#include "graph/cost_grid_graph.h"

enum class GraphKind : std::uint8_t {
  columns,    // W: the member `columns`
  cost_grid,  // a cost array: the member `grid`
};

struct AnyGraph {
  GraphKind kind;
  ColumnGraph columns;  // read only when kind is columns (invariant 1)
  CostGridGraph grid;   // read only when kind is cost_grid (invariant 1)
};

// The call's graph over W. Cannot fail.
inline AnyGraph graph_of_columns(const ColumnGraph &columns) {
  AnyGraph graph{};
  graph.kind = GraphKind::columns;
  graph.columns = columns;
  return graph;
}

// The call's graph over a cost array. Cannot fail.
inline AnyGraph graph_of_cost_grid(const CostGridGraph &grid) {
  AnyGraph graph{};
  graph.kind = GraphKind::cost_grid;
  graph.grid = grid;
  return graph;
}

// Calls f with the member that holds the graph (invariant 1), as a
// ColumnGraph or a CostGridGraph, and returns what it returns: the one
// question of a graph's kind, asked once where a call's work over it
// starts, so that the work itself is compiled for each kind and asks
// nothing. Cannot fail.
template <class F>
inline decltype(auto) with_graph(const AnyGraph &graph, F &&f) {
  if (graph.kind == GraphKind::cost_grid) return f(graph.grid);
  return f(graph.columns);
}

#endif
