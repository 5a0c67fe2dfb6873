// Operations shared by the heap's own files; not for the heap's users.
#ifndef QUILLOMAR_HEAP_HEAP_INTERNAL_H
#define QUILLOMAR_HEAP_HEAP_INTERNAL_H

#include "heap/fibonacci_heap.h"

// compare(x, y) as the heap says it: the installed comparator on the data of
// x and y, in that order.
inline std::int32_t heap_order(const FibonacciHeap *heap, const HeapNode *x,
                               const HeapNode *y) {
  return heap->compare(x->data, y->data);
}

// Places x immediately left of the anchor, or makes it the anchor of an empty
// root list. Reads none of x's own links first, so x may arrive with stale
// ones. Sets nothing but links and, for an empty list, `root`. Cannot fail.
void root_list_add(FibonacciHeap *heap, HeapNode *x);

// Takes x out of its sibling list and leaves it linked to itself with no
// parent; a parent whose `child` was x moves it to x's right neighbour (or to
// null). Touches no degree, no count and never `root`. Cannot fail.
void sibling_remove(HeapNode *x);

// Moves x, a child of y, to the root list, unmarked. Cannot fail.
void cut(FibonacciHeap *heap, HeapNode *x, HeapNode *y);

// Walks upward from y, which has just lost a child: marks the first unmarked
// non-root, cutting the marked ones on the way. Cannot fail.
void cascading_cut(FibonacciHeap *heap, HeapNode *y);

// Precondition: `min` is set. Takes the minimum out of the heap, its children
// to the root list, and finds the new minimum by consolidation.
// Returns the node, detached and not yet released.
// Fails: returns null, the heap left exactly as it was, when the slot table
// that the consolidation needs cannot be had.
HeapNode *extract_min_node(FibonacciHeap *heap);

// Precondition: at least one root, and a slot table sized for `count`
// (ensure_slots succeeded). Links roots of equal degree until no two share
// one, rebuilding the root list in increasing degree and setting `min`.
// Cannot fail.
void consolidate(FibonacciHeap *heap);

// Sizes the slot table for `count` nodes by the rule in consolidate.cpp.
// Returns false, the table and `slot_exponent` left as they were, when the
// table cannot be grown.
bool ensure_slots(FibonacciHeap *heap, std::int32_t count);

// Puts y, out of the root list, under x as a child, clearing y's mark.
// Cannot fail.
void link(HeapNode *x, HeapNode *y);

// Node storage (node_pool.cpp).
// A fresh node from the heap's blocks; null when memory is exhausted.
HeapNode *node_take(FibonacciHeap *heap);
// Gives a node that has left the heap back for reuse. Cannot fail.
void node_give_back(FibonacciHeap *heap, HeapNode *node);
// Releases every block and with it every node, live or not. Cannot fail.
void node_release_all(FibonacciHeap *heap);

#endif
