// The front's vertices kept in a radix heap (radix_heap.h), whose slots
// hold every distance and state while the front grows: the queue of the
// calls without H, where every weight the front reads is >= 0, so that keys
// come out in non-decreasing order. D and S are written once, when the front
// ends, so a front that gives up has written nothing.
//
// It serves two roads of the dispatch (front_dispatch.cpp):
//  - settle-all (`certify` false): the calls whose result no order of ties
//    can change; equal keys come out in any order.
//  - certified (`certify` true): the calls that stop at an end point, a
//    limit or a largest distance; before every extraction but the first, it
//    checks that the least key belongs to one entry alone, and gives up on
//    the first tie. The first extraction takes the first start point, as
//    the Fibonacci heap's start phase leaves it (no later start, entering at
//    initial_distance, orders before one at distance 0).
// Either gives up on the first weight it reads that is not >= 0 (negative
// or NaN).
//
// Invariants, true between any two steps of the front:
//  1. slots[v].distance is what D would hold for v.
//  2. A slot's position says its state, but for `held`'s: >= 0 Frontier (an
//     entry, at key its distance), position_settled Settled,
//     position_unreached Unvisited (its distance then initial_distance).
//  3. `held` is the vertex that came out last and is not yet settled, and
//     stays Frontier (after a stop at the largest distance); -1: none.
//  4. Certified, first_start is the first start point from its insertion
//     until it comes out; -1 before and after, and always when not
//     certified.
#ifndef QUILLOMAR_PROPAGATION_RADIX_FRONT_STORE_H
#define QUILLOMAR_PROPAGATION_RADIX_FRONT_STORE_H

#include <bit>
#include <cassert>
#include <cstdint>

#include "propagation/call_context.h"
#include "propagation/column_hint.h"
#include "propagation/front_store.h"
#include "propagation/front_workspace.h"
#include "propagation/vertex_state.h"
#include "queues/radix_heap.h"

template <bool certify>
struct RadixFrontStore {
  RadixHeap heap;
  std::int32_t first_start;  // certified: the first start point, until it comes out; else -1
  std::int32_t held;         // the vertex that came out and is not yet settled; -1: none

  double distance(std::int32_t v) const { return heap.slots[v].distance; }
  // For a vertex with an entry, lowering its distance is lowering its key:
  // the front's decrease-key follows at once.
  void set_distance(std::int32_t v, double d) {
    VertexSlot &slot = heap.slots[v];
    if (slot.position >= 0)
      radix_lower(&heap, v, d);
    else
      slot.distance = d;  // Unvisited: the entry follows; Settled: cannot occur (weights >= 0)
  }
  StateRead state(std::int32_t v) const {
    const std::int32_t position = heap.slots[v].position;
    if (position >= 0) return StateRead::AsFrontier;
    return position == position_settled ? StateRead::AsSettled : StateRead::AsUnvisited;
  }
  // A state follows from the entry: only settling the vertex that came out
  // needs telling.
  void set_state(std::int32_t v, StateRead s) {
    if (s == StateRead::AsSettled) {
      assert(v == held);
      (void)v;
      held = -1;
    }
  }
  bool has_node(std::int32_t v) const { return heap.slots[v].position >= 0; }

  QueueStep insert(std::int32_t v) {
    radix_push(&heap, v, heap.slots[v].distance);
    return QueueStep::Done;
  }
  QueueStep insert_start(std::int32_t v) {
    if (certify && first_start < 0 && heap.size == 0) first_start = v;
    radix_push(&heap, v, 0.0);
    return QueueStep::Done;
  }
  static QueueStep decrease_key(std::int32_t) { return QueueStep::Done; }  // set_distance did it
  static bool accepts_weight(double w) { return w >= 0.0; }
  static constexpr bool reads_back = false;  // its own records hold D and S
  bool empty() const { return heap.size == 0; }
  QueueTake extract_min() {
    std::int32_t v;
    if (certify && first_start >= 0) {
      v = first_start;
      first_start = -1;
      radix_pop_vertex(&heap, v);
    } else {
      const RadixLeast least = radix_find_least(&heap);
      if (certify && !least.alone) return QueueTake{0, QueueStep::GiveUpOnOrder};
      v = radix_pop_least(&heap, least).vertex;
    }
    held = v;
    return QueueTake{v, QueueStep::Done};
  }
  // Start fetching the columns of the vertices that come out next. With
  // whole-number weights they are most often the entries under this one in
  // bucket 0, a stack: the columns of the next two, whose column starts
  // were asked for one and two extractions ago, and the column start of the
  // third. With real weights bucket 0 is mostly empty by now, and the next
  // vertex is the least of the lowest bucket that is not: when that bucket
  // holds a few entries, each of them is.
  void hint_after_extraction(const CallContext &cx) const {
    if (heap.tail[0] >= 0) {
      const std::int32_t fill = heap.tail_fill[0];
      const RadixEntry *below = heap.entries + heap.tail[0] * chunk_entries + fill;
      hint_column(cx, below[-1].vertex);
      if (fill >= 2) {
        hint_column(cx, below[-2].vertex);
        if (fill >= 3) hint_column_start(cx, below[-3].vertex);
      }
      return;
    }
    const int bucket = radix_lowest_occupied(&heap);
    if (bucket == 0) return;
    const std::int32_t chunk = heap.tail[bucket];
    const std::int32_t fill = heap.tail_fill[bucket];
    if (fill > few_next || heap.chunk_below[chunk] >= 0) return;
    const RadixEntry *run = heap.entries + chunk * chunk_entries;
    for (std::int32_t k = 0; k < fill; ++k) hint_column(cx, run[k].vertex);
  }
  // How many entries of the lowest bucket hint_after_extraction fetches for.
  static constexpr std::int32_t few_next = 8;
  static void hint_after_relaxation(const CallContext &) {}
};

// The workspace bytes a radix front over `cx` takes; 0 when it cannot be
// laid out. Precondition: cx.n <= radix_heap_largest_capacity(). Cannot
// fail.
inline std::size_t radix_front_bytes(const CallContext &cx) { return radix_heap_bytes(cx.n); }

// Precondition: cx.n <= radix_heap_largest_capacity(). Makes the store in
// `workspace`: every vertex Unvisited at initial_distance, the heap empty.
// Writes nothing of the call's. Fails: returns false when the workspace
// cannot be had.
template <bool certify>
bool front_store_open(RadixFrontStore<certify> *store, const CallContext &cx,
                      FrontWorkspace *workspace) {
  const std::size_t bytes = radix_front_bytes(cx);
  if (bytes == 0) return false;
  unsigned char *memory = front_workspace_reserve(workspace, bytes);
  if (memory == nullptr) return false;
  radix_heap_create_in(&store->heap, cx.n, memory, initial_distance);
  store->first_start = -1;
  store->held = -1;
  return true;
}

// Writes every vertex's distance into D and its state into S. Cannot fail.
template <bool certify>
void front_store_close(RadixFrontStore<certify> *store, const CallContext &cx) {
  const VertexSlot *const slots = store->heap.slots;
  for (std::int32_t v = 0; v < cx.n; ++v) {
    const std::int32_t position = slots[v].position;
    cx.D[v] = slots[v].distance;
    cx.S[v] = position >= 0 ? Frontier : position == position_settled ? Settled : Unvisited;
  }
  if (store->held >= 0) cx.S[store->held] = Frontier;
}

#endif
