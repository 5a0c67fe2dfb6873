// Whether any path of a graph's edges leads from a start to a vertex:
// what the path entry asks of a target the front never reached, to tell
// one that no start can reach (cut off in W, walled in on a grid) from one
// the front stopped short of (an end point, an iteration limit). The
// question is the graph's, not the front's: every edge counts, whatever
// its weight and whatever S says of the vertices it joins. The starts are
// the usable vertices at distance 0 (path_graph.h). A search forward,
// breadth first from every start at once.
#ifndef QUILLOMAR_PATHS_PATH_REACH_H
#define QUILLOMAR_PATHS_PATH_REACH_H

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "host/allocation.h"
#include "paths/in_edges.h"
#include "paths/path_graph.h"
#include "paths/path_search.h"

// Calls visit(v) for every v < n that column u of W stores: every edge
// u -> v, in W's order. Cannot fail.
template <class Visit>
inline void each_out_neighbour(const ColumnGraph &W, std::size_t u, Visit &&visit) {
  for (mwIndex e = W.jc[u]; e < W.jc[u + 1]; ++e) {
    const std::size_t v = W.ir[e];
    if (v < static_cast<std::size_t>(W.n)) visit(v);
  }
}

// Calls visit(v) for every edge u -> v of the grid graph: every move from
// u that grid_step_open admits, walls never left nor entered. Cannot fail.
template <class Visit>
inline void each_out_neighbour(const CostGridGraph &g, std::size_t u, Visit &&visit) {
  const GridStencil &s = *g.stencil;
  int count;
  const std::uint8_t *moves = grid_moves_of_cell(s, u, &count);
  with_grid_costs(g.cost, [&](const auto *cost) {
    for (int m = 0; m < count; ++m) {
      const int o = moves[m];
      if (grid_step_open(cost, s, o, u)) visit(u + static_cast<std::size_t>(s.delta[o]));
    }
  });
}

enum class ReachOutcome { reached, unreachable, stopped, out_of_memory };

// Precondition: target < n. reached: a path of the graph's edges leads to
// `target` from a start (or it is one); unreachable: none does, no start
// at all included; stopped: `stop` said so, asked as the backward search
// asks it (a vertex taken, an edge read); out_of_memory: its workspace
// could not be had. The search may visit every vertex, so it holds its own
// workspace of 5 bytes a vertex (a mark and a place in the queue) through
// the allocation seam, never the backward search's table, and gives it
// back before it returns. Cannot fail otherwise.
template <class Graph>
ReachOutcome reach_from_starts(const Graph &graph, const FrontResult &front, std::size_t target,
                               StopQuestion stop) {
  std::uint8_t *seen = module_new_array<std::uint8_t>(front.n);
  std::uint32_t *queue = module_new_array<std::uint32_t>(front.n);
  if (seen == nullptr || queue == nullptr) {
    module_delete_array(seen);
    module_delete_array(queue);
    return ReachOutcome::out_of_memory;
  }
  std::memset(seen, 0, front.n);
  std::size_t tail = 0;
  for (std::size_t v = 0; v < front.n; ++v)
    if (is_start(front, v)) {
      seen[v] = 1;
      queue[tail++] = static_cast<std::uint32_t>(v);
    }
  ReachOutcome outcome = seen[target] ? ReachOutcome::reached : ReachOutcome::unreachable;
  std::size_t until_question = search_stop_poll_work;
  for (std::size_t head = 0; head < tail && outcome == ReachOutcome::unreachable;) {
    if (stop_when_due(stop, &until_question, search_stop_poll_work)) {
      outcome = ReachOutcome::stopped;
      break;
    }
    --until_question;
    each_out_neighbour(graph, queue[head++], [&](std::size_t v) {
      if (until_question > 0) --until_question;
      if (seen[v]) return;
      seen[v] = 1;
      queue[tail++] = static_cast<std::uint32_t>(v);
      if (v == target) outcome = ReachOutcome::reached;
    });
  }
  module_delete_array(seen);
  module_delete_array(queue);
  return outcome;
}

#endif
