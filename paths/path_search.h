// The backward search that reads a shortest path back from a front's
// distances: breadth first from the target over tight in-edges
// (tight_edge.h), never visiting a vertex twice, until it meets a start
// (path_graph.h). A cycle of edges too light to change a sum cannot hold it,
// and a tie that leads nowhere is left for another branch. Among the
// vertices that one taken from the queue leads to, in the order its graph
// lists them, the first start ends the search; the path runs from that
// start along the way the search came, to the target.
//
// The workspace holds only what a search sees, never an array of n: a
// search for one path costs the vertices it visits, however large the
// graph. The vertices seen are a queue in the order seen, each with the
// place in the queue of the vertex it was seen from; a table of open
// addressing (linear probing) finds a vertex's place. It grows as a search
// needs, by doubling, and keeps its size from one search to the next; a
// search clears only the slots it filled.
//
// Invariants of the workspace (path_search_check.h):
//   1. Between searches every slot of the table is empty.
//   2. During a search, queue[0 .. tail) holds the vertices seen, each
//      once, the target first; toward[i] of each place i > 0 is the place
//      of the vertex taken from the queue when queue[i] was seen, which an
//      in-edge queue[i] -> queue[toward[i]] joins, and toward[i] < i; so
//      following toward from any place reaches place 0, the target.
//   3. During a search the table holds, for each place i < tail, one slot
//      {queue[i], i}, found by probing from the vertex's home slot over
//      full slots only; the slots were filled in the order of the places.
//      Fewer than half the slots are full.
#ifndef QUILLOMAR_PATHS_PATH_SEARCH_H
#define QUILLOMAR_PATHS_PATH_SEARCH_H

#include <cstddef>
#include <cstdint>

#include "paths/in_edges.h"
#include "paths/path_graph.h"

// A slot of the table: a vertex seen and its place in the queue.
struct SeenSlot {
  std::uint32_t vertex;  // seen_slot_empty: no vertex (none is 2^32 - 1, n < 2^31)
  std::uint32_t place;
};

constexpr std::uint32_t seen_slot_empty = UINT32_MAX;

// The slot a vertex's probe starts at, of a table of mask + 1 slots:
// Fibonacci hashing, so that the neighbours of a grid cell, v +- 1 and
// v +- rows, land far apart. Cannot fail.
inline std::size_t seen_home_slot(std::size_t v, std::size_t mask) {
  return static_cast<std::size_t>((static_cast<std::uint64_t>(v) * 0x9E3779B97F4A7C15u) >> 32) &
         mask;
}

struct PathWorkspace {
  std::size_t n;
  std::uint32_t *queue;   // room entries (invariant 2)
  std::uint32_t *toward;  // room entries (invariant 2)
  std::size_t room;       // entries queue and toward have room for
  SeenSlot *table;        // slots entries, a power of two (invariants 1, 3)
  std::size_t slots;
  std::size_t tail;       // the places of the search that ran last
  std::size_t found_at;   // the place of the start it found, 0 when the target is one
  // The units of work (a vertex taken from the queue, an in-edge read)
  // left before the next question to stop, carried from one search to the
  // next: many short searches ask as often as one long one.
  std::size_t until_question;
};

// Precondition: n < 2^31. Takes a small workspace for searches over n
// vertices through the allocation seam, every slot empty, a whole run of
// work before the first question to stop; it grows as searches need.
// False when it cannot be had; *work then holds nothing.
bool path_workspace_make(std::size_t n, PathWorkspace *work);

// Gives back what path_workspace_make and the searches took. Accepts a
// record that holds nothing. Cannot fail.
void path_workspace_release(PathWorkspace *work);

// Fills the first empty slot of v's probe with {v, place}, of a table of
// mask + 1 slots with one empty at least. Cannot fail.
inline void seen_slot_fill(SeenSlot *table, std::size_t mask, std::size_t v, std::size_t place) {
  std::size_t at = seen_home_slot(v, mask);
  while (table[at].vertex != seen_slot_empty) at = (at + 1) & mask;
  table[at] = SeenSlot{static_cast<std::uint32_t>(v), static_cast<std::uint32_t>(place)};
}

// The place of vertex v in the queue of the running search, or
// seen_slot_empty when it was not seen (invariant 3). Cannot fail.
inline std::uint32_t seen_place(const PathWorkspace &work, std::size_t v) {
  const std::size_t mask = work.slots - 1;
  for (std::size_t at = seen_home_slot(v, mask);; at = (at + 1) & mask) {
    const SeenSlot &slot = work.table[at];
    if (slot.vertex == v) return slot.place;
    if (slot.vertex == seen_slot_empty) return seen_slot_empty;
  }
}

// Precondition: v not seen in the running search, tail < room, and fewer
// than half the slots full once v's is (invariant 3). Puts v at place tail
// of the queue, seen from `from`, and in the table. Cannot fail.
inline void see_vertex(PathWorkspace &work, std::size_t v, std::uint32_t from) {
  const std::size_t place = work.tail;
  seen_slot_fill(work.table, work.slots - 1, v, place);
  work.queue[place] = static_cast<std::uint32_t>(v);
  work.toward[place] = from;
  work.tail += 1;
}

// Doubles the queue when it is full, and the table when half of it would
// be full with one more vertex, putting back every vertex of the queue in
// the order of the places (invariant 3). False when the memory cannot be
// had; the workspace is then as it was.
bool path_workspace_enlarge(PathWorkspace &work);

// Makes room for one more vertex seen, as see_vertex needs it: at once
// when there is room, else by path_workspace_enlarge. False when the
// memory cannot be had; the workspace is then as it was.
inline bool path_workspace_grow(PathWorkspace &work) {
  if (work.tail < work.room && 2 * (work.tail + 1) < work.slots) return true;
  return path_workspace_enlarge(work);
}

// Empties the slots of the search that ran last, in the reverse order of
// their places, so that each is found by its probe while the slots filled
// before it are still full (invariant 3 gives invariant 1). Cannot fail.
void path_workspace_clear(PathWorkspace &work);

enum class PathSearchOutcome { found, none, stopped, out_of_memory };

// Precondition: target < n, the workspace's invariant 1 holds. Searches
// back from `target` over the graph's tight in-edges (each_tight_in_neighbour
// of InEdges or CostGridGraph). found: *first is the start the path begins at
// (the target itself when it is a start), and toward leads from it to the
// target (invariant 2); the path is readable with path_length and
// write_path until the next search. none: no tight path leads there from a
// start. stopped: `stop` said so. out_of_memory: the workspace could not
// grow. Invariant 1 holds again on return.
template <class Graph>
PathSearchOutcome search_path(const Graph &graph, const FrontResult &front, PathWorkspace &work,
                              std::size_t target, StopQuestion stop, std::size_t *first) {
  work.tail = 0;
  work.found_at = 0;
  if (is_start(front, target)) {
    *first = target;
    return PathSearchOutcome::found;
  }
  see_vertex(work, target, 0);
  std::size_t head = 0;
  std::size_t found = front.n;  // none yet
  PathSearchOutcome outcome = PathSearchOutcome::none;
  while (head < work.tail) {
    if (stop_when_due(stop, &work.until_question, search_stop_poll_work)) {
      outcome = PathSearchOutcome::stopped;
      break;
    }
    --work.until_question;
    const auto from = static_cast<std::uint32_t>(head);
    const std::uint32_t v = work.queue[head++];
    bool short_of_memory = false;
    const bool met = each_tight_in_neighbour(graph, front, v, [&](std::size_t u) {
      if (work.until_question > 0) --work.until_question;
      if (seen_place(work, u) != seen_slot_empty) return false;
      if (!path_workspace_grow(work)) {
        short_of_memory = true;
        return true;
      }
      see_vertex(work, u, from);
      if (!is_start(front, u)) return false;
      found = u;
      return true;
    });
    if (short_of_memory) {
      outcome = PathSearchOutcome::out_of_memory;
      break;
    }
    if (met) {
      outcome = PathSearchOutcome::found;
      break;
    }
  }
  path_workspace_clear(work);
  if (outcome == PathSearchOutcome::found) {
    *first = found;
    work.found_at = work.tail - 1;
  }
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
