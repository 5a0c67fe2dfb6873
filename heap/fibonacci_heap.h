// The Fibonacci heap's records and their invariants. The operations are
// declared in heap.h, the header for the heap's users.
//
// The heap holds opaque data values and never interprets one: every ordering
// decision is one call of the comparator on two `data` values, and the heap
// looks only at the sign of the answer.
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

// What an extraction hands back. `ok` is false when nothing was extracted:
// the heap was empty, or the slot table could not be had; `datum` is then 0.
struct HeapExtraction {
  HeapDatum datum;  // the former minimum's datum
  bool ok;
  bool operator==(const HeapExtraction &) const = default;
};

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
  std::int32_t slot_exponent;  // e of the table's size rule (slot_table.h); -1: no table yet
  HeapNode **slots;            // consolidation's working table, see slot_table.h
  HeapNode *min;               // the minimum, a root (invariant 5)
  HeapNode *root;              // root-list anchor: new roots go to its left

  // Node storage (node_pool.h): nodes are carved from blocks owned by the
  // heap and recycled through a free list, so an insertion rarely reaches the
  // allocator and a released node is reused by the next insertion.
  NodeBlock *blocks;            // newest block first; null before the first insertion
  HeapNode *free_nodes;         // released nodes, chained through `right`
  std::int32_t block_used;      // nodes carved from the newest block
  std::int32_t block_capacity;  // nodes the newest block holds
};

#endif
