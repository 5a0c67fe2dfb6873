// The graph a front is grown over, as the front reads it: the edges that
// leave a vertex, in their order, each a target vertex and a weight.
//
// Every front (grow_front.h, the parallel front) reads its graph through
// this one face, so that the loop is written once whatever holds the graph:
// a host's sparse matrix in compressed columns (ColumnGraph,
// column_graph.h), or a grid's stencil over a cost array (CostGridGraph,
// cost_grid_graph.h), which computes each edge's weight as it is read and
// holds no edge at all.
//
// A graph type G serves a front when, for a vertex v in [0, n):
//   g.vertex_count()            n
//   g.visit_out_edges(v, visit) calls visit(u, weight) for each edge that
//                               leaves v, in the graph's order for v (for W,
//                               the order of column v), with u in [0, n);
//                               visit returns true to go on, false to stop,
//                               and visit_out_edges returns false when a
//                               visit stopped it, true otherwise
//   g.out_work(v)               the edges read to visit v's, at least the
//                               count visited: what the front counts
//                               toward its next poll for Ctrl-C
// Each is cheap, reads only what the graph was made over, and cannot fail.
#ifndef QUILLOMAR_GRAPH_FRONT_GRAPH_H
#define QUILLOMAR_GRAPH_FRONT_GRAPH_H

#include <concepts>
#include <cstdint>

// The weight a front is offered for an edge from v, together with its target.
struct EdgeVisitProbe {
  bool operator()(std::int32_t, double) const { return true; }
};

template <class G>
concept FrontGraph = requires(const G &g, std::int32_t v, EdgeVisitProbe visit) {
  { g.vertex_count() } -> std::same_as<std::int32_t>;
  { g.visit_out_edges(v, visit) } -> std::same_as<bool>;
  { g.out_work(v) } -> std::convertible_to<std::int64_t>;
};

#endif
