// W as the host holds it: column v lists the edges that leave v, entry j of
// it the edge to row ir[j] of weight pr[j]. A row at or above n is no
// vertex and is skipped, as every front has always skipped it: positions
// and rows are compared in the host's own index type (signed in some hosts,
// unsigned in others), and a row is a vertex only below n, whatever its
// width (a negative one, seen as unsigned, is above n too). Nothing of W is
// copied.
//
// The graph of quillomar and quillomar_batch, and of quillomar_path and
// quillomar_allocation given a W. A front reads it through FrontGraph's
// face (front_graph.h), the searches for paths through their own
// (paths/in_edges.h, paths/path_reach.h).
#ifndef QUILLOMAR_GRAPH_COLUMN_GRAPH_H
#define QUILLOMAR_GRAPH_COLUMN_GRAPH_H

#include <cstdint>

#include "graph/front_graph.h"
#include "host/mex_api.h"  // mwIndex, the host's own index type

struct ColumnGraph {
  const mwIndex *jc;  // n + 1 column starts: column v is [jc[v], jc[v + 1])
  const mwIndex *ir;  // row (target vertex) of each stored entry
  const double *pr;   // weight of each stored entry
  std::int32_t n;     // vertices 0 .. n - 1: W's rows, its first n columns read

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

  std::int64_t out_work(std::int32_t v) const {
    return static_cast<std::int64_t>(jc[v + 1] - jc[v]);
  }

  // The edges at most: W's stored entries in its first n columns, rows at
  // or above n among them. Precondition: n > 0. Cannot fail.
  std::int64_t edge_bound() const { return static_cast<std::int64_t>(jc[n] - jc[0]); }
};

static_assert(FrontGraph<ColumnGraph>);

#endif
