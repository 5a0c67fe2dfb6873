// Extraction of the minimum. The minimum's children join the root list, the
// minimum leaves it, and consolidation finds the new minimum.
#include <cassert>

#include "heap/heap_internal.h"

HeapNode *extract_min_node(FibonacciHeap *heap) {
  HeapNode *z = heap->min;
  assert(z != nullptr && z->parent == nullptr);
  // The consolidation below needs a table for the nodes that will be left;
  // securing it first lets a failure leave the heap untouched. Nothing in
  // between depends on the table, so this is the rule's own first step,
  // taken early.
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
    // Also when z was not the anchor: the walk of the consolidation then
    // starts right after where the minimum stood.
    heap->root = z->right;
    sibling_remove(z);
  }
  heap->count -= 1;
  if (heap->count == 0)
    heap->min = nullptr;
  else
    consolidate(heap);
  return z;
}

HeapDatum heap_extract_min(FibonacciHeap *heap) {
  if (heap->min == nullptr) return 0;
  HeapNode *z = extract_min_node(heap);
  if (z == nullptr) return 0;
  HeapDatum data = z->data;
  node_give_back(heap, z);
  return data;
}
