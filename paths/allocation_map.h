// The allocation map: for every vertex a front reached, the start point
// its shortest path comes from, by a rule of the distances alone, so that
// neither the queue nor the threads that grew D can change it.
//
// The rule: a breadth-first search forward over tight edges (tight_edge.h)
// between usable vertices (path_graph.h), from every start point at once,
// in their given order. A vertex gets the start point from which the
// fewest tight edges lead to it; of several such, the one first among the
// start points. (The queue holds the vertices of one distance in edges
// after those of the one before, and within it those of an earlier start
// point before those of a later one, which each level hands on to the
// next.) A start point given twice counts once, where it first stands.
//
// A vertex is labelled with its start point's place in the list, from 1
// (the first place it stands at), which names the start point too; the
// entry writes out either or both.
#ifndef QUILLOMAR_PATHS_ALLOCATION_MAP_H
#define QUILLOMAR_PATHS_ALLOCATION_MAP_H

#include <cstddef>
#include <cstdint>

#include "host/allocation.h"
#include "paths/in_edges.h"
#include "paths/path_graph.h"

// The label of a vertex no start point's tight edges lead to: no place.
constexpr double allocation_none = 0;

enum class AllocationOutcome { made, out_of_memory, stopped };

// Precondition: front.n < 2^32; `starts` holds `start_count` vertices
// below n, each usable at distance 0; `label` has room for n values.
// Writes label[v], the place in `starts` (from 1) of the start point of
// vertex v by the rule above, or allocation_none where none leads; through each_tight_out_neighbour of
// the graph (ColumnGraph or CostGridGraph). Takes its queue through the
// allocation seam and gives it back. made: every label written;
// out_of_memory: nothing written; stopped (`stop` said so): labels partly
// written, not to be used.
template <class Graph>
AllocationOutcome allocate_starts(const Graph &graph, const FrontResult &front,
                                  const std::uint32_t *starts, std::size_t start_count,
                                  StopQuestion stop, double *label) {
  std::uint32_t *queue = module_new_array<std::uint32_t>(front.n > 0 ? front.n : 1);
  if (queue == nullptr) return AllocationOutcome::out_of_memory;
  for (std::size_t v = 0; v < front.n; ++v) label[v] = allocation_none;
  std::size_t tail = 0;
  for (std::size_t k = 0; k < start_count; ++k) {
    const std::uint32_t s = starts[k];
    if (label[s] != allocation_none) continue;
    label[s] = static_cast<double>(k + 1);
    queue[tail++] = s;
  }
  // Units of work: a vertex taken from the queue and each edge it stores,
  // tight or not, so that a vertex of many edges counts for them all.
  std::size_t until_question = search_stop_poll_work;
  for (std::size_t head = 0; head < tail;) {
    if (stop_when_due(stop, &until_question, search_stop_poll_work)) {
      module_delete_array(queue);
      return AllocationOutcome::stopped;
    }
    const std::uint32_t u = queue[head++];
    const std::size_t units = 1 + out_edges_stored(graph, u);
    until_question -= units < until_question ? units : until_question;
    const double from = label[u];
    each_tight_out_neighbour(graph, front, u, [&](std::size_t v) {
      if (label[v] == allocation_none) {
        label[v] = from;
        queue[tail++] = static_cast<std::uint32_t>(v);
      }
      return false;
    });
  }
  module_delete_array(queue);
  return AllocationOutcome::made;
}

#endif
