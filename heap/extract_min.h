// Extraction of the minimum. The minimum's children join the root list, the
// minimum leaves it, and consolidation finds the new minimum.
#ifndef QUILLOMAR_HEAP_EXTRACT_MIN_H
#define QUILLOMAR_HEAP_EXTRACT_MIN_H

#include <cassert>

#include "heap/consolidate.h"
#include "heap/heap_order.h"
#include "heap/node_pool.h"
#include "heap/sibling_lists.h"

// extract_min_node with the comparisons made by `order` (heap_order.h).
template <class Order>
HeapNode *extract_min_node_by(FibonacciHeap *heap, const Order &order) {
  HeapNode *z = heap->min;
  assert(z != nullptr && z->parent == nullptr);
  // The consolidation below needs a table for the nodes that will be left;
  // securing it first lets a failure leave the heap untouched. Nothing in
  // between depends on the table, so this is the consolidation's own first
  // step, taken early.
  const std::int32_t left_behind = heap->count - 1;
  if (left_behind > 0 && !ensure_slots(heap, left_behind)) return nullptr;

  if (z->child != nullptr) {
    // Leftwards from `child`: the order in which the children were linked.
    HeapNode *first = z->child;
    HeapNode *current = first;
    do {
      HeapNode *next = current->left;
      current->parent = nullptr;  // marks stay as they are (invariant 7)
      root_list_add(heap, current);
      current = next;
    } while (current != first);
    z->child = nullptr;
    z->degree = 0;
  }

  if (z->right == z) {
    heap->root = nullptr;
  } else {
    // Also when z was not the anchor: the consolidation's walk then starts
    // right after where the minimum stood.
    heap->root = z->right;
    sibling_remove(z);
  }
  heap->count -= 1;
  if (heap->count == 0)
    heap->min = nullptr;
  else
    consolidate_by(heap, order);
  return z;
}

// heap_extract_min with the comparisons made by `order` (heap_order.h).
template <class Order>
HeapDatum heap_extract_min_by(FibonacciHeap *heap, const Order &order) {
  if (heap->min == nullptr) return 0;
  HeapNode *z = extract_min_node_by(heap, order);
  if (z == nullptr) return 0;
  const HeapDatum data = z->data;
  node_give_back(heap, z);
  return data;
}

#endif
