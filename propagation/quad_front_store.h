// The front's vertices kept in a 4-ary heap with the priorities inline
// (quad_heap.h), whose slots hold every distance and state while the front
// grows: the queue of the certified road whose keys can fall, with H (D + H
// need not grow as vertices come out) or with negative weights. D and S are
// written once, when the front ends, so a front that gives up has written
// nothing.
//
// It serves the call only while no order of ties can show: before every
// extraction but the first it checks that the least priority belongs to one
// vertex alone, and it gives up on the first tie, and on the first priority
// it would hold that is NaN. The first extraction takes the start point that
// the Fibonacci heap's start phase leaves as its minimum: the first one,
// unless a later one entered (at initial_distance, plus its H) strictly
// below the one held then (at 0, plus its H). Why the result is then the
// Fibonacci front's is in front_dispatch.cpp.
//
// Invariants, true between any two steps of the front:
//  1. slots[v].distance is what D would hold for v, and slots[v].mark the
//     StateRead that S would hold.
//  2. A vertex has an entry exactly while it is Frontier, at the key
//     priority(v, its distance), never NaN; but for the one that came out
//     above max_distance and stopped the front, which stays Frontier
//     without one.
//  3. first_start is the start point the first extraction takes, from the
//     first insert_start until that extraction; -1 before and after.
#ifndef QUILLOMAR_PROPAGATION_QUAD_FRONT_STORE_H
#define QUILLOMAR_PROPAGATION_QUAD_FRONT_STORE_H

#include <cassert>
#include <cstddef>
#include <cstdint>

#include "propagation/call_context.h"
#include "propagation/column_hint.h"
#include "propagation/compare_priority.h"
#include "propagation/front_store.h"
#include "propagation/front_workspace.h"
#include "propagation/vertex_state.h"
#include "queues/quad_heap.h"

template <bool with_H>
struct QuadFrontStore {
  QuadHeap heap;
  const double *H;           // null without H
  std::int32_t first_start;  // the start that comes out first, until it does; -1: none

  double priority(std::int32_t v, double d) const {
    return priority_of<with_H>(d, with_H ? H[v] : 0.0);
  }

  double distance(std::int32_t v) const { return heap.slots[v].distance; }
  void set_distance(std::int32_t v, double d) { heap.slots[v].distance = d; }
  // The slot's mark holds the state.
  StateRead state(std::int32_t v) const { return static_cast<StateRead>(heap.slots[v].mark); }
  void set_state(std::int32_t v, StateRead s) { heap.slots[v].mark = static_cast<std::uint8_t>(s); }
  // A Frontier vertex has its entry from the moment it became Frontier
  // until it comes out, and the front stops when one that came out is not
  // settled.
  bool has_node(std::int32_t v) const {
    assert(heap.slots[v].position >= 0);
    (void)v;
    return true;
  }

  QueueStep insert(std::int32_t v) {
    const double key = priority(v, heap.slots[v].distance);
    if (key != key) return QueueStep::GiveUpOnOrder;
    quad_push(&heap, v, key);
    return QueueStep::Done;
  }
  QueueStep insert_start(std::int32_t v) {
    // The Fibonacci heap's insertion rule, at v's priority now (distance
    // initial_distance) against the first extraction's (distance 0). A NaN
    // gives up below, whichever it is.
    if (first_start < 0 ||
        order_of_priorities(priority(v, heap.slots[v].distance), priority(first_start, 0.0)) < 0)
      first_start = v;
    heap.slots[v].distance = 0.0;
    return insert(v);
  }
  QueueStep decrease_key(std::int32_t v) {
    const double key = priority(v, heap.slots[v].distance);
    if (key != key) return QueueStep::GiveUpOnOrder;
    quad_lower(&heap, v, key);
    return QueueStep::Done;
  }
  static constexpr bool accepts_weight(double) { return true; }
  static constexpr bool reads_back = false;  // its own records hold D and S
  bool empty() const { return heap.size == 0; }
  QueueTake extract_min() {
    std::int32_t v;
    if (first_start >= 0) {
      v = first_start;
      first_start = -1;
      quad_remove_at(&heap, heap.slots[v].position);
    } else {
      if (!quad_least_is_alone(&heap)) return QueueTake{0, QueueStep::GiveUpOnOrder};
      v = heap.entries[0].vertex;
      quad_remove_at(&heap, 0);
    }
    return QueueTake{v, QueueStep::Done};
  }
  // The next extraction is of the root: start fetching its column start.
  void hint_after_extraction(const CallContext &cx) const {
    if (heap.size > 0) hint_column_start(cx, heap.entries[0].vertex);
  }
  // And its column, while the extraction runs.
  void hint_after_relaxation(const CallContext &cx) const {
    if (heap.size > 0) hint_column(cx, heap.entries[0].vertex);
  }
};

// The workspace bytes a quad front over `cx` takes: a slot and an entry a
// vertex. Cannot fail.
inline std::size_t quad_front_bytes(const CallContext &cx) {
  const auto n = static_cast<std::size_t>(cx.n > 0 ? cx.n : 0);
  return (sizeof(QuadSlot) + sizeof(QuadEntry)) * n;
}

// Makes the store in `workspace`: every vertex Unvisited at
// initial_distance, the heap empty. Writes nothing of the call's.
// Fails: returns false when the workspace cannot be had.
template <bool with_H>
bool front_store_open(QuadFrontStore<with_H> *store, const CallContext &cx,
                      FrontWorkspace *workspace) {
  const auto n = static_cast<std::size_t>(cx.n > 0 ? cx.n : 0);
  unsigned char *memory = front_workspace_reserve(workspace, quad_front_bytes(cx));
  if (memory == nullptr) return false;
  store->heap.slots = reinterpret_cast<QuadSlot *>(memory);
  store->heap.entries = reinterpret_cast<QuadEntry *>(memory + sizeof(QuadSlot) * n);
  store->heap.size = 0;
  store->heap.capacity = cx.n > 0 ? cx.n : 0;
  for (std::size_t v = 0; v < n; ++v)
    store->heap.slots[v] =
        QuadSlot{initial_distance, quad_none, static_cast<std::uint8_t>(StateRead::AsUnvisited)};
  store->H = cx.H;
  store->first_start = -1;
  return true;
}

// Writes every vertex's distance into D and its state into S. Cannot fail.
template <bool with_H>
void front_store_close(QuadFrontStore<with_H> *store, const CallContext &cx) {
  const QuadSlot *const slots = store->heap.slots;
  for (std::int32_t v = 0; v < cx.n; ++v) {
    cx.D[v] = slots[v].distance;
    cx.S[v] = state_value(static_cast<StateRead>(slots[v].mark));
  }
}

#endif
