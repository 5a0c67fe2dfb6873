// Operations shared by the heap's own files and its tests; not for the
// heap's users. The ordering operations are templates over an Order
// (heap_order.h); the forms declared here use the installed comparator.
#ifndef QUILLOMAR_HEAP_HEAP_INTERNAL_H
#define QUILLOMAR_HEAP_HEAP_INTERNAL_H

#include "heap/consolidate.h"
#include "heap/decrease_key.h"
#include "heap/extract_min.h"
#include "heap/fibonacci_heap.h"
#include "heap/heap_insert.h"
#include "heap/heap_order.h"
#include "heap/node_pool.h"
#include "heap/sibling_lists.h"

// Precondition: `min` is set. Takes the minimum out of the heap, its children
// to the root list, and finds the new minimum by consolidation.
// Returns the node, detached and not yet released.
// Fails: returns null, the heap left exactly as it was, when the slot table
// that the consolidation needs cannot be had.
HeapNode *extract_min_node(FibonacciHeap *heap);

// consolidate_by with the installed comparator.
void consolidate(FibonacciHeap *heap);

#endif
