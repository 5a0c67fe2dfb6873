// The graph a front is grown over, as the front reads it: the edges that
// leave a vertex, in their order, each a target vertex and a weight.
//
// Every front (grow_front.h, the parallel front) reads its graph through
// this one face, so that the loop is written once whatever holds the graph:
// a host's sparse matrix in compressed columns (ColumnGraph, below), or a
// grid's stencil over a cost array, which computes each edge's weight as it
// is read and holds no edge at all.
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
#ifndef QUILLOMAR_PROPAGATION_FRONT_GRAPH_H
#define QUILLOMAR_PROPAGATION_FRONT_GRAPH_H

#include <concepts>
#include <cstdint>

#include "host/mex_api.h"  // mwIndex, the host's own index type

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

// W as the host holds it: column v lists the edges that leave v, entry j of
// it the edge to row ir[j] of weight pr[j]. A row at or above n is no
// vertex and is skipped, as every front has always skipped it: positions
// and rows are compared in the host's own index type (signed in some hosts,
// unsigned in others), and a row is a vertex only below n, whatever its
// width (a negative one, seen as unsigned, is above n too). Nothing of W is
// copied.
struct ColumnGraph {
  const mwIndex *jc;  // n + 1 column starts: column v is [jc[v], jc[v + 1])
  const mwIndex *ir;  // row (target vertex) of each stored entry
  const double *pr;   // weight of each stored entry
  std::int32_t n;

  std::int32_t vertex_count() const { return n; }

  template <class Visit>
  bool visit_out_edges(std::int32_t v, Visit &&visit) const {
    const mwIndex column_end = jc[v + 1];
    for (mwIndex j = jc[v]; j < column_end; ++j) {
      const mwIndex row = ir[j];
      if (static_cast<std::uint64_t>(row) >= static_cast<std::uint64_t>(n)) continue;
      if (!visit(static_cast<std::int32_t>(row), pr[j])) return false;
    }
    return true;
  }

  std::int64_t out_work(std::int32_t v) const { return static_cast<std::int64_t>(jc[v + 1] - jc[v]); }
};

static_assert(FrontGraph<ColumnGraph>);

#endif
