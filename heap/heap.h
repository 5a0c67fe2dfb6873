// The Fibonacci heap as its users see it: every operation and every reading
// of the heap that code outside heap/ may use. The records and their
// invariants are in fibonacci_heap.h; nothing else of heap/ is for users.
//
// The heap orders opaque data values only through a comparator that its
// user installs. `heap_insert` hands out the node that holds a datum; to
// lower a datum's priority the user changes what the comparator reads and
// then calls `heap_decrease_key` on that node, so nothing ever searches the
// heap.
//
// Each ordering operation also has a `_by` form over a compile-time Order
// (heap_order.h): a callable that answers as the installed comparator would,
// so that the compiler sees the comparisons. The two forms make the same
// calls, in the same order, with the same arguments.
#ifndef QUILLOMAR_HEAP_HEAP_H
#define QUILLOMAR_HEAP_HEAP_H

#include <cassert>

#include "heap/fibonacci_heap.h"
#include "heap/heap_order.h"

// A new empty heap: no comparator, no nodes, no slot table.
// Fails: returns null when memory is exhausted; nothing else happens.
FibonacciHeap *heap_create();

// Installs `compare` and returns the comparator installed before (null for a
// new heap). Must be called before the heap holds a node. Cannot fail.
HeapCompare heap_set_compare(FibonacciHeap *heap, HeapCompare compare);

// True exactly when the heap holds no node. Cannot fail.
inline bool heap_is_empty(const FibonacciHeap *heap) { return heap->count == 0; }

// Precondition: the heap is not empty. The datum of the minimum, the one the
// next extraction returns; makes no comparator call. Cannot fail.
inline HeapDatum heap_peek_min(const FibonacciHeap *heap) {
  assert(heap->min != nullptr);
  return heap->min->data;
}

// Places `value` in a new root immediately left of the anchor; the node
// becomes `min` only when it orders strictly before the current minimum (one
// comparator call), or when the heap was empty (none).
// Returns the node, the caller's handle until the node is extracted.
// Fails: returns null when memory is exhausted, the heap left as it was.
HeapNode *heap_insert(FibonacciHeap *heap, HeapDatum value);

// Precondition: `node` is live in this heap and its datum now orders no later
// than it did. Cuts the node from its parent when it orders before or ties
// with it (then cascades upward), and hands it the minimum when it is a root
// that orders before or ties with `min`. Allocates nothing. Cannot fail.
void heap_decrease_key(FibonacciHeap *heap, HeapNode *node);

// Removes the minimum, releases its node and returns {its datum, true}.
// Returns {0, false} on an empty heap, making no comparator call.
// Fails: when the slot table cannot be grown, returns {0, false} and leaves
// the heap exactly as it was.
HeapExtraction heap_extract_min(FibonacciHeap *heap);

// Drains the heap through extraction (so the comparator may still be called
// and must still read valid priorities), then releases the nodes, the slot
// table and the record. Every handle is invalid afterwards. Cannot fail: if
// the slot table cannot be grown while draining, the remaining nodes are
// released without being ordered.
void heap_destroy(FibonacciHeap *heap);

// Releases every node, the slot table and the record at once, making no
// comparator call; for a call that is being abandoned. Cannot fail.
void heap_discard(FibonacciHeap *heap);

// heap_insert, heap_decrease_key and heap_extract_min with the comparisons
// made by `order` instead of the installed comparator; the same contracts.
template <class Order>
inline HeapNode *heap_insert_by(FibonacciHeap *heap, HeapDatum value, const Order &order);
template <class Order>
inline void heap_decrease_key_by(FibonacciHeap *heap, HeapNode *node, const Order &order);
template <class Order>
inline HeapExtraction heap_extract_min_by(FibonacciHeap *heap, const Order &order);

// The definitions of the templates above.
#include "heap/decrease_key.h"
#include "heap/extract_min.h"
#include "heap/heap_insert.h"

#endif
