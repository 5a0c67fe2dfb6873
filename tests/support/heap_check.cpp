/*
 * Casts const away because RecordStore is built from a non-const heap pointer.
 */
#include "tests/support/heap_check.h"

const char *heap_check(const FibonacciHeap *heap, HeapCompare order) {
  return heap_check_detail::check(RecordStore{const_cast<FibonacciHeap *>(heap)}, order);
}
