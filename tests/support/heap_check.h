// The heap's invariants (fibonacci_heap.h), checked in full. For tests and
// debug builds: it walks every node, so it costs O(count).
#ifndef QUILLOMAR_HEAP_HEAP_CHECK_H
#define QUILLOMAR_HEAP_HEAP_CHECK_H

#include "heap/fibonacci_heap.h"

// Returns null when every invariant holds, otherwise a text naming the first
// one found broken. `order` judges invariants 5 and 6; pass null to skip them
// (for a comparator that is not consistent). The installed comparator is
// never called, so a recording comparator sees nothing of the check.
const char *heap_check(const FibonacciHeap *heap, HeapCompare order);

#endif
