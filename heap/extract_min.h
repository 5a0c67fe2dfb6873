// Extraction of the minimum. The minimum's children join the root list, the
// minimum leaves it, and consolidation (consolidate.h) finds the new minimum.
#ifndef QUILLOMAR_HEAP_EXTRACT_MIN_H
#define QUILLOMAR_HEAP_EXTRACT_MIN_H

#include <cassert>

#include "heap/consolidate.h"
#include "heap/heap_order.h"
#include "heap/node_pool.h"
#include "heap/sibling_lists.h"
#include "heap/slot_table.h"

// extract_min_node with the comparisons made by `order` (heap_order.h).
//
// The minimum z's children go to the root list immediately left of the
// anchor, z leaves the list, and the consolidation walks the list from z's
// former right neighbour. That walk meets: the roots from z's right
// neighbour up to the anchor, then z's children in the order they were
// moved (leftwards from z's `child`, the order they were linked), then the
// roots from the anchor up to z. The consolidation takes every one of them
// out of the list again, so they are handed to its linking step in that
// order directly, without being spliced in and out first: the three runs
// together are the whole root list and z's whole child list, so the links
// that sibling_detach_run leaves stale all belong to nodes it detaches or
// to z, and the final pass rebuilds the root list.
template <class Order>
HeapNode *extract_min_node_by(FibonacciHeap *heap, const Order &order) {
  HeapNode *z = heap->min;
  assert(z != nullptr && z->parent == nullptr);
  // The consolidation needs a table for the nodes that will be left;
  // securing it first lets a failure leave the heap untouched.
  const std::int32_t left_behind = heap->count - 1;
  if (left_behind > 0 && !ensure_slots(heap, left_behind)) return nullptr;

  heap->count = left_behind;
  if (left_behind == 0) {  // z was alone, without children
    heap->root = nullptr;
    heap->min = nullptr;
    return z;
  }
  Consolidation table = begin_consolidation(heap);
  HeapNode *const anchor = heap->root;
  heap->root = nullptr;
  if (z->right != anchor && z->right != z) consolidate_run(table, z->right, anchor, order);
  if (z->child != nullptr) {
    sibling_detach_run(z->child, z->child, Walk::Leftwards, [&](HeapNode *x) {
      x->parent = nullptr;  // marks stay as they are (invariant 7)
      consolidate_root(table, x, order);
    });
    z->child = nullptr;
    z->degree = 0;
  }
  if (anchor != z) consolidate_run(table, anchor, z, order);
  sibling_make_alone(z);
  consolidate_finish(heap, table, order);
  return z;
}

// heap_extract_min with the comparisons made by `order` (heap_order.h).
template <class Order>
inline HeapExtraction heap_extract_min_by(FibonacciHeap *heap, const Order &order) {
  if (heap->min == nullptr) return HeapExtraction{0, false};
  HeapNode *z = extract_min_node_by(heap, order);
  if (z == nullptr) return HeapExtraction{0, false};
  const HeapDatum data = z->data;
  node_give_back(heap, z);
  return HeapExtraction{data, true};
}

#endif
