// Creating, configuring and ending a heap.
#include "heap/heap_internal.h"
#include "host/allocation.h"

FibonacciHeap *heap_create() {
  void *memory = module_allocate(sizeof(FibonacciHeap));
  if (memory == nullptr) return nullptr;
  FibonacciHeap *heap = static_cast<FibonacciHeap *>(memory);
  heap->compare = nullptr;
  heap->count = 0;
  heap->slot_exponent = -1;
  heap->slots = nullptr;
  heap->min = nullptr;
  heap->root = nullptr;
  heap->blocks = nullptr;
  heap->free_nodes = nullptr;
  heap->block_used = 0;
  heap->block_capacity = 0;
  return heap;
}

HeapCompare heap_set_compare(FibonacciHeap *heap, HeapCompare compare) {
  HeapCompare before = heap->compare;
  heap->compare = compare;
  return before;
}

void heap_destroy(FibonacciHeap *heap) {
  // Draining through extraction keeps the comparator calls of destruction
  // those of the extractions it amounts to; an empty heap makes none.
  while (heap->min != nullptr) {
    HeapNode *node = extract_min_node(heap);
    if (node == nullptr) break;  // no slot table: release the rest unordered
    node_give_back(heap, node);
  }
  heap_discard(heap);
}

void heap_discard(FibonacciHeap *heap) {
  node_release_all(heap);
  module_release(heap->slots);
  module_release(heap);
}
