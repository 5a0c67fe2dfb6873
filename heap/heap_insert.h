// Insertion: one splice into the root list and at most one comparison. No
// merging happens here; trees are joined only by consolidation.
#ifndef QUILLOMAR_HEAP_HEAP_INSERT_H
#define QUILLOMAR_HEAP_HEAP_INSERT_H

#include <cassert>

#include "heap/compact_store.h"
#include "heap/heap_order.h"
#include "heap/heap_storage.h"
#include "heap/node_pool.h"
#include "heap/record_store.h"
#include "heap/sibling_lists.h"

// Makes x, a node of storage `s` in no list, a new root immediately left of
// the anchor, and `min` when it orders strictly before the current minimum
// (with the comparison made by `order`) or the heap was empty. Reads none of
// x's fields but its datum. Cannot fail.
template <class Store, class Order>
requires HeapStorage<Store>
inline void insert_in(const Store &s, typename Store::Ref x, const Order &order) {
  s.set_degree(x, 0);
  s.set_marked(x, 0);
  s.parent(x) = Store::none;
  s.child(x) = Store::none;
  root_list_add(s, x);
  // Strictly before: of tied data the earliest inserted stays the minimum.
  if (s.heap->min == Store::none || node_order(order, s, x, s.heap->min) < 0) s.heap->min = x;
  s.heap->count += 1;
}

// heap_insert with the comparisons made by `order` (heap_order.h).
template <class Order>
inline HeapNode *heap_insert_by(FibonacciHeap *heap, HeapDatum value, const Order &order) {
  HeapNode *node = node_take(heap);
  if (node == nullptr) return nullptr;
  node->data = value;
  insert_in(RecordStore{heap}, node, order);
  return node;
}

// compact_heap_insert_by (heap.h).
template <class Node, class Order>
inline void compact_heap_insert_by(const CompactStore<Node> &s, std::uint32_t v,
                                   const Order &order) {
  assert(v < s.heap->capacity && static_cast<std::uint32_t>(s.heap->count) < s.heap->capacity);
  insert_in(s, v, order);
}

#endif
