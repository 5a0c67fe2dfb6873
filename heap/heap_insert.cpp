// Insertion: one splice into the root list and at most one comparison. No
// merging happens here; trees are joined only by consolidation.
#include "heap/heap_internal.h"

HeapNode *heap_insert(FibonacciHeap *heap, HeapDatum value) {
  HeapNode *node = node_take(heap);
  if (node == nullptr) return nullptr;
  node->degree = 0;
  node->marked = 0;
  node->parent = nullptr;
  node->child = nullptr;
  node->right = node;
  node->left = node;
  node->data = value;
  root_list_add(heap, node);
  // Strictly before: of tied data the earliest inserted stays the minimum.
  if (heap->min == nullptr || heap_order(heap, node, heap->min) < 0) heap->min = node;
  heap->count += 1;
  return node;
}
