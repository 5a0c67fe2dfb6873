/*
 * Runs decrease-key on record storage, ordering nodes by the installed comparator.
 */
#include "heap/decrease_key.h"

#include "heap/heap.h"

void heap_decrease_key(FibonacciHeap *heap, HeapNode *x) {
  heap_decrease_key_by(heap, x, installed_order(heap));
}
