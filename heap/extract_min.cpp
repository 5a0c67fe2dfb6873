/*
 * Runs both extraction templates under the installed comparator.
 */
#include "heap/extract_min.h"

#include "heap/heap.h"
#include "heap/heap_internal.h"

// Needs a nonempty heap; the returned node is still unreleased.
HeapNode *extract_min_node(FibonacciHeap *heap) {
  return extract_min_node_by(heap, installed_order(heap));
}

HeapExtraction heap_extract_min(FibonacciHeap *heap) {
  return heap_extract_min_by(heap, installed_order(heap));
}
