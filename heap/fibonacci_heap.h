// A Fibonacci heap of opaque data values, ordered only through a comparator
// that its user installs.
//
// The heap never interprets a datum: every ordering decision is one call of
// `compare` on two `data` values, and the heap looks only at the sign of the
// answer. `heap_insert` hands out the node that holds a datum; to lower a
// datum's priority the user changes what the comparator reads and then calls
// `heap_decrease_key` on that node, so nothing ever searches the heap.
//
// Invariants, true between any two heap operations (5 and 6 speak of order
// and assume a consistent comparator):
//  1. Every sibling list is circular and doubly linked: x->right->left == x
//     and x->left->right == x. A node alone has right == left == itself.
//  2. The roots form one sibling list, the root list. `root` points at one of
//     them and is null exactly when the heap holds no node. No root has a
//     parent.
//  3. The children of a node form one sibling list; `child` points at one of
//     them and is null exactly when `degree` is 0; `degree` is that list's
//     length; every child's `parent` is the node.
//  4. `count` is the number of nodes in all trees together.
//  5. `min` is a root, is null exactly when `count` is 0, and no root orders
//     strictly before it. (That `min` is a root holds for any comparator.)
//  6. No child orders strictly before its parent.
//  7. `marked` is read only on nodes that have a parent; a root may carry a
//     stale 1, which is cleared when it is cut or linked under another node.
#ifndef QUILLOMAR_HEAP_FIBONACCI_HEAP_H
#define QUILLOMAR_HEAP_FIBONACCI_HEAP_H

#include <cstdint>

// A pointer-sized value that the heap never interprets.
using HeapDatum = std::intptr_t;

// Negative, zero or positive as `first` orders before, with or after `second`.
using HeapCompare = std::int32_t (*)(HeapDatum first, HeapDatum second);

struct HeapNode {
  std::int32_t degree;  // number of children
  std::int32_t marked;  // 1: lost a child through a cut since it last became a child
  HeapNode *parent;     // null for a root
  HeapNode *child;      // any one child; null when degree is 0
  HeapNode *right;      // sibling list, circular (invariant 1)
  HeapNode *left;
  HeapDatum data;  // the user's datum, handed to the comparator
};

struct NodeBlock;  // storage for nodes, see node_pool.h

struct FibonacciHeap {
  HeapCompare compare;         // null until heap_set_compare
  std::int32_t count;          // nodes held, roots and descendants alike
  std::int32_t slot_exponent;  // table holds slot_exponent + 1 entries; -1: no table yet
  HeapNode **slots;            // consolidation's working table, see consolidate.cpp
  HeapNode *min;               // the minimum, a root (invariant 5)
  HeapNode *root;              // root-list anchor: new roots go to its left

  // Node storage (node_pool.h): nodes are carved from blocks owned by the
  // heap and recycled through a free list, so an insertion rarely reaches the
  // allocator and a released node is reused by the next insertion.
  NodeBlock *blocks;     // newest block first; null before the first insertion
  HeapNode *free_nodes;  // released nodes, chained through `right`
  std::int32_t block_used;      // nodes carved from the newest block
  std::int32_t block_capacity;  // nodes the newest block holds
};

// A new empty heap: no comparator, no nodes, no slot table.
// Fails: returns null when memory is exhausted; nothing else happens.
FibonacciHeap *heap_create();

// Installs `compare` and returns the comparator installed before (null for a
// new heap). Must be called before the heap holds a node. Cannot fail.
HeapCompare heap_set_compare(FibonacciHeap *heap, HeapCompare compare);

// True exactly when the heap holds no node. Cannot fail.
bool heap_is_empty(const FibonacciHeap *heap);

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

// Removes the minimum, releases its node and returns its datum; returns zero
// on an empty heap (zero is also a valid datum, so ask heap_is_empty first).
// Fails: when the slot table cannot be grown, returns zero and leaves the
// heap exactly as it was; callers tell this apart by `count`, which did not
// drop.
HeapDatum heap_extract_min(FibonacciHeap *heap);

// Drains the heap through extraction (so the comparator may still be called
// and must still read valid priorities), then releases the nodes, the slot
// table and the record. Every handle is invalid afterwards. Cannot fail: if
// the slot table cannot be grown while draining, the remaining nodes are
// released without being ordered.
void heap_destroy(FibonacciHeap *heap);

// Releases every node, the slot table and the record at once, making no
// comparator call; for a call that is being abandoned. Cannot fail.
void heap_discard(FibonacciHeap *heap);

#endif
