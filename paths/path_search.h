// The backward search that reads a shortest path back from a front's
// distances: breadth first from the target over tight in-edges
// (tight_edge.h), never visiting a vertex twice, until it meets a start
// (path_graph.h). A cycle of edges too light to change a sum cannot hold it,
// and a tie that leads nowhere is left for another branch. Among the
// vertices that one taken from the queue leads to, in the order its graph
// lists them, the first start ends the search; the path runs from that
// start along the way the search came, to the target.
//
// Invariants of the workspace (path_search_check.h):
//   1. Between searches no vertex is marked seen.
//   2. During a search, queue[0 .. tail) holds the vertices seen, each
//      once, the target first; toward[u] of each but the target is the
//      vertex taken from the queue when u was seen, which an in-edge u ->
//      toward[u] joins; so following toward from any of them reaches the
//      target, through vertices seen before.
#ifndef QUILLOMAR_PATHS_PATH_SEARCH_H
#define QUILLOMAR_PATHS_PATH_SEARCH_H

#include <cstddef>
#include <cstdint>

#include "paths/in_edges.h"
#include "paths/path_graph.h"

struct PathWorkspace {
  std::size_t n;
  std::uint8_t *seen;      // n marks, 0 or 1 (invariant 1)
  std::uint32_t *toward;   // n entries (invariant 2)
  std::uint32_t *queue;    // n entries (invariant 2)
  // The units of work (a vertex taken from the queue, an in-edge read)
  // left before the next question to stop, carried from one search to the
  // next: many short searches ask as often as one long one.
  std::size_t until_question;
};

// Precondition: n < 2^32. Takes the workspace of a search over n vertices
// through the allocation seam, every mark clear, a whole run of work before
// the first question to stop. False when it cannot be
// had; *work then holds nothing.
bool path_workspace_make(std::size_t n, PathWorkspace *work);

// Gives back what path_workspace_make took. Accepts a record that holds
// nothing. Cannot fail.
void path_workspace_release(PathWorkspace *work);

enum class PathSearchOutcome { found, none, stopped };

// Precondition: target < n, the workspace's invariant 1 holds. Searches
// back from `target` over the graph's tight in-edges (each_tight_in_neighbour
// of InEdges or CostGraph). found: *first is the start the path begins at
// (the target itself when it is a start), and toward leads from it to the
// target (invariant 2); the path is readable with path_length and
// write_path until the next search. none: no tight path leads there from a
// start. stopped: `stop` said so. Invariant 1 holds again on return.
template <class Graph>
PathSearchOutcome search_path(const Graph &graph, const FrontResult &front, PathWorkspace &work,
                              std::size_t target, StopQuestion stop, std::size_t *first) {
  if (is_start(front, target)) {
    *first = target;
    return PathSearchOutcome::found;
  }
  work.seen[target] = 1;
  work.queue[0] = static_cast<std::uint32_t>(target);
  std::size_t head = 0;
  std::size_t tail = 1;
  std::size_t found = front.n;  // none yet
  PathSearchOutcome outcome = PathSearchOutcome::none;
  while (head < tail) {
    if (work.until_question == 0) {
      work.until_question = search_stop_poll_work;
      if (stop.stop_requested != nullptr && stop.stop_requested(stop.data)) {
        outcome = PathSearchOutcome::stopped;
        break;
      }
    }
    --work.until_question;
    const std::uint32_t v = work.queue[head++];
    const bool met = each_tight_in_neighbour(graph, front, v, [&](std::size_t u) {
      if (work.until_question > 0) --work.until_question;
      if (work.seen[u]) return false;
      work.seen[u] = 1;
      work.toward[u] = v;
      work.queue[tail++] = static_cast<std::uint32_t>(u);
      if (!is_start(front, u)) return false;
      found = u;
      return true;
    });
    if (met) {
      outcome = PathSearchOutcome::found;
      break;
    }
  }
  for (std::size_t q = 0; q < tail; ++q) work.seen[work.queue[q]] = 0;
  if (outcome == PathSearchOutcome::found) *first = found;
  return outcome;
}

// Precondition: search_path found `first` for `target`, and no search has
// run since. The number of vertices of the path, both ends included.
// Cannot fail.
std::size_t path_length(const PathWorkspace &work, std::size_t first, std::size_t target);

// Precondition: as path_length; `out` has room for path_length values.
// Writes the path's vertex numbers, from `first` to `target`, as doubles.
// Cannot fail.
void write_path(const PathWorkspace &work, std::size_t first, std::size_t target, double *out);

#endif
