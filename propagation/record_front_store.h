// The front's vertices kept in the caller's arrays: every distance in D and
// every state in S, written as they change and read back at every step, in
// a record heap (heap.h) whose nodes are reached through heap_pool and whose
// order reads D (and H) afresh at every comparison.
//
// This is the front that makes no assumption about D and S: when the two
// overlap, a write to one is seen through the other at the next read, just
// as it would be by any reader. propagate_front uses it only then (see
// compact_front_store.h for the front it uses otherwise).
#ifndef QUILLOMAR_PROPAGATION_RECORD_FRONT_STORE_H
#define QUILLOMAR_PROPAGATION_RECORD_FRONT_STORE_H

#include <cstddef>
#include <cstdint>

#include "heap/heap.h"
#include "host/allocation.h"
#include "propagation/call_context.h"
#include "propagation/compare_priority.h"
#include "propagation/vertex_state.h"

// `Order` is OrderWithoutH or OrderWithH over call_context's arrays.
template <class Order>
struct RecordFrontStore {
  FibonacciHeap *heap;
  HeapNode **heap_pool;  // n handles: heap_pool[v] is v's node while it has one, else null
  Order order;
  double *D;
  double *S;

  double distance(std::int32_t v) const { return D[v]; }
  void set_distance(std::int32_t v, double d) const { D[v] = d; }
  StateRead state(std::int32_t v) const { return read_state(S[v]); }
  void set_state(std::int32_t v, StateRead s) const { S[v] = state_value(s); }
  bool has_node(std::int32_t v) const { return heap_pool[v] != nullptr; }

  // Gives v a node at the priority D and H hold for it now; false when
  // memory is exhausted (nothing changed).
  bool insert(std::int32_t v) const {
    HeapNode *node = heap_insert_by(heap, v, order);
    if (node == nullptr) return false;
    heap_pool[v] = node;
    return true;
  }
  void decrease_key(std::int32_t v) const { heap_decrease_key_by(heap, heap_pool[v], order); }
  // No hint: this store serves the calls that are not about speed.
  void prefetch_extraction() const {}
  bool empty() const { return heap_is_empty(heap); }
  HeapDatum peek_min() const { return heap_peek_min(heap); }
  HeapExtraction extract_min() const {
    const HeapExtraction taken = heap_extract_min_by(heap, order);
    if (taken.ok) heap_pool[taken.datum] = nullptr;
    return taken;
  }
};

// Makes the store for call_context: the heap record, D and S set to every
// vertex Unvisited at initial_distance, then heap_pool, all null.
// Fails: returns false, having released what it took, when memory is
// exhausted; D and S are then untouched if the heap record could not be
// had, and initialised if heap_pool could not.
template <class Order>
bool record_front_open(RecordFrontStore<Order> *store, const Order &order) {
  const CallContext &cx = call_context;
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
  store->order = order;
  store->D = cx.D;
  store->S = cx.S;
  return true;
}

// Releases the store. The vertices still in the heap stay Frontier with
// their tentative distances; the heap is released without being drained,
// since the extractions of a drain would order nodes that nobody reads
// again. Cannot fail.
template <class Order>
void record_front_close(RecordFrontStore<Order> *store) {
  heap_discard(store->heap);
  module_delete_array(store->heap_pool);
}

#endif
