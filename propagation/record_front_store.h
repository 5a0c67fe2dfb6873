// The front's vertices kept in the caller's arrays: every distance in D and
// every state in S, written as they change and read back at every step, in
// the Fibonacci heap of records reached through the heap's public
// operations (heap.h): heap_insert, heap_decrease_key and heap_extract_min,
// every ordering decision a call of compare_priority, installed once, which
// reads D and H afresh. heap_pool holds each vertex's node.
//
// This is the front that makes no assumption about D and S: when the two
// overlap, a write to one is seen through the other at the next read, just
// as it would be by any reader, and this store reads them back. The
// dispatch (front_dispatch.cpp) uses it only then; compare_priority reads
// call_context, so the store binds the call there when it opens.
//
// Invariants, true between any two steps of the front:
//  1. D and S are the front's distances and states themselves: the store
//     keeps no copy of either.
//  2. heap_pool[v] is v's node while v is in the heap, and null otherwise.
#ifndef QUILLOMAR_PROPAGATION_RECORD_FRONT_STORE_H
#define QUILLOMAR_PROPAGATION_RECORD_FRONT_STORE_H

#include <cstddef>
#include <cstdint>

#include "heap/heap.h"
#include "host/allocation.h"
#include "propagation/call_context.h"
#include "propagation/compare_priority.h"
#include "propagation/front_store.h"
#include "propagation/front_workspace.h"
#include "propagation/vertex_state.h"

struct RecordFrontStore {
  FibonacciHeap *heap;
  HeapNode **heap_pool;  // n handles: heap_pool[v] is v's node while it has one, else null
  double *D;
  double *S;

  static constexpr bool reads_back = true;
  double distance(std::int32_t v) const { return D[v]; }
  void set_distance(std::int32_t v, double d) const { D[v] = d; }
  StateRead state(std::int32_t v) const { return read_state(S[v]); }
  void set_state(std::int32_t v, StateRead s) const { S[v] = state_value(s); }
  bool has_node(std::int32_t v) const { return heap_pool[v] != nullptr; }

  // Gives v a node at the priority D and H hold for it now.
  QueueStep insert(std::int32_t v) const {
    HeapNode *node = heap_insert(heap, v);
    if (node == nullptr) return QueueStep::OutOfMemory;
    heap_pool[v] = node;
    return QueueStep::Done;
  }
  QueueStep insert_start(std::int32_t v) const {
    const QueueStep entered = insert(v);
    if (entered == QueueStep::Done) D[v] = 0.0;
    return entered;
  }
  QueueStep decrease_key(std::int32_t v) const {
    heap_decrease_key(heap, heap_pool[v]);
    return QueueStep::Done;
  }
  static constexpr bool accepts_weight(double) { return true; }
  bool empty() const { return heap_is_empty(heap); }
  QueueTake extract_min() const {
    const HeapExtraction taken = heap_extract_min(heap);
    if (!taken.ok) return QueueTake{0, QueueStep::OutOfMemory};  // no slot table
    heap_pool[taken.datum] = nullptr;
    return QueueTake{static_cast<std::int32_t>(taken.datum), QueueStep::Done};
  }
  // No hints: this store serves the calls that are not about speed.
  static void hint_after_extraction(const CallContext &) {}
  static void hint_after_relaxation(const CallContext &) {}
};

// Makes the store for `cx`: binds `cx` in call_context, unless it is
// call_context already (compare_priority reads D and H there), then makes
// the heap record with compare_priority installed, sets D and S to every
// vertex Unvisited at initial_distance, and makes heap_pool, all null. The
// workspace is not used: the heap takes its nodes through the module's seam.
// Fails: returns false, having released what it took, when memory is
// exhausted; D and S are then untouched if the heap record could not be
// had, and initialised if heap_pool could not.
inline bool front_store_open(RecordFrontStore *store, const CallContext &cx, FrontWorkspace *) {
  if (&cx != &call_context) call_context = cx;
  const std::int32_t n = cx.n;
  store->heap = heap_create();
  if (store->heap == nullptr) return false;
  heap_set_compare(store->heap, compare_priority);
  for (std::int32_t i = 0; i < n; ++i) {
    cx.D[i] = initial_distance;
    cx.S[i] = Unvisited;
  }
  store->heap_pool = module_new_array<HeapNode *>(n > 0 ? static_cast<std::size_t>(n) : 0);
  if (store->heap_pool == nullptr) {
    heap_discard(store->heap);
    return false;
  }
  for (std::int32_t i = 0; i < n; ++i) store->heap_pool[i] = nullptr;
  store->D = cx.D;
  store->S = cx.S;
  return true;
}

// Releases the store: D and S already hold everything. The vertices still
// in the heap stay Frontier with their tentative distances; the heap is
// released without being drained, since the extractions of a drain would
// order nodes that nobody reads again. Cannot fail.
inline void front_store_close(RecordFrontStore *store, const CallContext &) {
  heap_discard(store->heap);
  module_delete_array(store->heap_pool);
}

#endif
