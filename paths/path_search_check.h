// Debug checker of the path search's workspace (path_search.h): invariant
// 1 between searches, and after a search that found its path, that the
// path read back runs from a start along tight in-edges of the graph to
// the target, each vertex once. For the tests and the fuzz build only.
#ifndef QUILLOMAR_PATHS_PATH_SEARCH_CHECK_H
#define QUILLOMAR_PATHS_PATH_SEARCH_CHECK_H

#include <cstddef>
#include <vector>

#include "paths/path_search.h"

// Null when every slot of the table is empty (invariant 1), or what fails.
inline const char *path_workspace_check(const PathWorkspace &work) {
  for (std::size_t at = 0; at < work.slots; ++at)
    if (work.table[at].vertex != seen_slot_empty) return "invariant 1: a slot left full after a search";
  return nullptr;
}

// Precondition: search_path found `first` for `target` over `graph`, and
// no search has run since. Null when the path is sound, or what fails.
template <class Graph>
const char *found_path_check(const Graph &graph, const FrontResult &front,
                             const PathWorkspace &work, std::size_t first, std::size_t target) {
  if (!is_start(front, first)) return "the path does not begin at a start";
  if (first == target) return nullptr;
  if (work.queue[work.found_at] != first) return "invariant 2: the start found is not at its place";
  if (work.queue[0] != target) return "invariant 2: the target is not at place 0";
  std::vector<char> on_path(front.n, 0);
  for (std::size_t place = work.found_at; place != 0; place = work.toward[place]) {
    const std::size_t v = work.queue[place];
    if (on_path[v]) return "invariant 2: the way toward the target runs in a cycle";
    on_path[v] = 1;
    if (work.toward[place] >= place) return "invariant 2: a step leads to a later place";
    const std::size_t next = work.queue[work.toward[place]];
    bool joined = false;
    each_tight_in_neighbour(graph, front, next, [&](std::size_t u) {
      joined = u == v;
      return joined;
    });
    if (!joined) return "invariant 2: a step of the path is no tight in-edge";
  }
  return nullptr;
}

#endif
