// The Fibonacci heap as its users see it: every operation and every reading
// of the heap that code outside heap/ may use. Users include this header
// alone; of what it includes, the records and their invariants
// (fibonacci_heap.h) and the compact storage (compact_store.h) are for them
// too, and nothing else of heap/ is.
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
//
// The same heap also comes in a compact storage (compact_store.h), for a
// user whose data are the numbers 0 .. k-1 of an array it holds anyway: node
// v is element v of that array, allocated once by the user, and the heap
// allocates nothing. Its operations, at the end of this header, are the
// same algorithms over the other storage: the same comparisons in the same
// order, the same links, cuts and root-list order.
#ifndef QUILLOMAR_HEAP_HEAP_H
#define QUILLOMAR_HEAP_HEAP_H

#include <cassert>

#include <cstdint>

#include "heap/compact_store.h"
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

// The compact heap. A CompactStore<Node> names the heap record and the
// user's array of `capacity` nodes, whose element type derives from
// CompactLinks; the datum the order is asked about is the element number.

// Makes `heap` an empty compact heap over an array of `capacity` nodes
// (fewer than 2^31); none of the array's nodes is in it. Allocates nothing.
// Cannot fail.
inline void compact_heap_init(CompactHeap *heap, std::uint32_t capacity) {
  assert(capacity < 0x80000000u);
  heap->count = 0;
  heap->slot_exponent = compact_slot_exponent;
  heap->min = compact_none;
  heap->root = compact_none;
  heap->capacity = capacity;
}

// True exactly when the heap holds no node. Cannot fail.
inline bool compact_heap_is_empty(const CompactHeap *heap) { return heap->count == 0; }

// Precondition: the heap is not empty. The element number of the minimum,
// the one the next extraction returns; makes no comparison. Cannot fail.
inline HeapDatum compact_heap_peek_min(const CompactHeap *heap) {
  assert(heap->min != compact_none);
  return static_cast<HeapDatum>(heap->min);
}

// Precondition: node v is in no heap. Makes it a root as heap_insert does
// (its links, degree and mark are set here; the user's fields are not
// touched). Cannot fail.
template <class Node, class Order>
inline void compact_heap_insert_by(const CompactStore<Node> &s, std::uint32_t v,
                                   const Order &order);

// Precondition: node v is in the heap and orders no later than it did.
// As heap_decrease_key. Cannot fail.
template <class Node, class Order>
inline void compact_heap_decrease_key_by(const CompactStore<Node> &s, std::uint32_t v,
                                         const Order &order);

// Removes the minimum and returns {its element number, true}; {0, false}
// on an empty heap, making no comparison. The node's fields of the user are
// not touched. Otherwise cannot fail.
template <class Node, class Order>
inline HeapExtraction compact_heap_extract_min_by(const CompactStore<Node> &s, const Order &order);

// The definitions of the templates above.
#include "heap/decrease_key.h"
#include "heap/extract_min.h"
#include "heap/heap_insert.h"

#endif
