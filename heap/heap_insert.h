// Insertion: one splice into the root list and at most one comparison. No
// merging happens here; trees are joined only by consolidation.
#ifndef QUILLOMAR_HEAP_HEAP_INSERT_H
#define QUILLOMAR_HEAP_HEAP_INSERT_H

#include "heap/heap_order.h"
#include "heap/node_pool.h"
#include "heap/sibling_lists.h"

// heap_insert with the comparisons made by `order` (heap_order.h).
template <class Order>
inline HeapNode *heap_insert_by(FibonacciHeap *heap, HeapDatum value, const Order &order) {
  HeapNode *node = node_take(heap);
  if (node == nullptr) return nullptr;
  node->degree = 0;
  node->marked = 0;
  node->parent = nullptr;
  node->child = nullptr;
  node->data = value;
  root_list_add(heap, node);
  // Strictly before: of tied data the earliest inserted stays the minimum.
  if (heap->min == nullptr || node_order(order, node, heap->min) < 0) heap->min = node;
  heap->count += 1;
  return node;
}

#endif
