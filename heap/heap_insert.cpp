/*
 * Inserts using whichever comparator the heap holds at the call.
 */
#include "heap/heap_insert.h"

#include "heap/heap.h"

HeapNode *heap_insert(FibonacciHeap *heap, HeapDatum value) {
  return heap_insert_by(heap, value, installed_order(heap));
}
