#include "heap/decrease_key.h"

void heap_decrease_key(FibonacciHeap *heap, HeapNode *x) {
  heap_decrease_key_by(heap, x, installed_order(heap));
}
