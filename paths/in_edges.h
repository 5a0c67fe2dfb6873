// The tight in-edges of a W: for each vertex v, the usable vertices u with
// a tight edge u -> v (tight_edge.h), which is all that a backward search
// for paths reads of W. W lists each vertex's out-edges (its column), so
// the in-edges are found once per call, by a counting sort over W's
// columns in time linear in its stored entries, and shared by every target.
// Only the tight edges between usable vertices are kept, as their source
// alone: the tight test does not depend on the search, so the search need
// not see a weight. A front over a grid leaves about one tight in-edge a
// vertex, so the record holds some 12 bytes a vertex where W holds 16 an
// edge.
//
// Invariants (in_edges_check.h):
//   1. start has n + 1 entries, start[0] = 0, ascending, start[n] = count.
//   2. source[start[v] .. start[v + 1]) lists, ascending (strictly, as no
//      host column holds a row twice), exactly
//      the vertices u < n, usable, of which column u of W stores an entry
//      of row v, with v usable and the edge u -> v tight: the rows of
//      column v of W's transpose, as a host would order them.
#ifndef QUILLOMAR_PATHS_IN_EDGES_H
#define QUILLOMAR_PATHS_IN_EDGES_H

#include <cstddef>
#include <cstdint>

#include "graph/column_graph.h"
#include "host/mex_api.h"
#include "host/stop_question.h"
#include "paths/path_graph.h"

struct InEdges {
  std::size_t n;
  std::size_t count;
  std::size_t *start;      // n + 1 entries (invariant 1)
  std::uint32_t *source;   // count entries (invariant 2)
};

// The searches' question whether to stop (host/stop_question.h) is asked
// on the calling thread after about every search_stop_poll_work units of
// work (an edge read, a vertex taken from a queue): some 10 ns a unit, well
// under a millisecond between two questions.
constexpr std::size_t search_stop_poll_work = std::size_t{1} << 16;

enum class InEdgesOutcome { made, out_of_memory, stopped };

// Precondition: front.n == W.n. Finds the tight in-edges of W (n x n or
// more columns, only the first n read; a stored entry whose row is n or
// more is not an edge) into *in, through the allocation seam. made: *in
// holds them (invariants 1-2), for in_edges_release. Otherwise *in holds nothing:
// out_of_memory when a block could not be had, stopped when `stop` said so.
InEdgesOutcome in_edges_make(const ColumnGraph &W, const FrontResult &front, StopQuestion stop,
                             InEdges *in);

// Gives back what in_edges_make took; *in then holds nothing. Accepts a
// record that holds nothing. Cannot fail.
void in_edges_release(InEdges *in);

// The graph the backward search reads: calls visit(u) for each source of
// an in-edge of v in order (invariant 2), until visit answers true; true
// then. Cannot fail.
template <class Visit>
inline bool each_tight_in_neighbour(const InEdges &in, const FrontResult &, std::size_t v,
                                    Visit &&visit) {
  for (std::size_t e = in.start[v]; e < in.start[v + 1]; ++e)
    if (visit(static_cast<std::size_t>(in.source[e]))) return true;
  return false;
}

// The entries column u of W stores, which each_tight_out_neighbour reads:
// the work of one vertex of a search forward. Cannot fail.
inline std::size_t out_edges_stored(const ColumnGraph &W, std::size_t u) {
  return static_cast<std::size_t>(W.jc[u + 1] - W.jc[u]);
}

// Calls visit(v) for every usable v with a tight edge u -> v stored in
// column u of W, rows ascending as W holds them, until visit answers true;
// true then. Cannot fail.
template <class Visit>
inline bool each_tight_out_neighbour(const ColumnGraph &W, const FrontResult &front, std::size_t u,
                                     Visit &&visit) {
  const double from = front.D[u];
  for (mwIndex e = W.jc[u]; e < W.jc[u + 1]; ++e) {
    const std::size_t v = W.ir[e];
    if (v >= static_cast<std::size_t>(W.n) || !is_usable(front, v)) continue;
    if (!is_tight_edge(from, W.pr[e], front.D[v])) continue;
    if (visit(v)) return true;
  }
  return false;
}

#endif
