// Decrease-key with cut and cascading cut. The caller has already lowered
// what the comparator reads for the node; here the node leaves its parent
// when it no longer orders after it, and the parents that have now lost two
// children since they became children follow it to the root list.
#ifndef QUILLOMAR_HEAP_DECREASE_KEY_H
#define QUILLOMAR_HEAP_DECREASE_KEY_H

#include <cassert>

#include "heap/heap_order.h"
#include "heap/sibling_lists.h"

// Moves x, a child of y, to the root list, unmarked; y's `child` moves to
// x's right neighbour when it was x (to null when x was the only child).
// Cannot fail.
inline void cut(FibonacciHeap *heap, HeapNode *x, HeapNode *y) {
  assert(x->parent == y);
  if (y->child == x) y->child = (x->right == x) ? nullptr : x->right;
  sibling_remove(x);
  y->degree -= 1;
  x->parent = nullptr;
  root_list_add(heap, x);
  x->marked = 0;
}

// Walks upward from y, which has just lost a child: marks the first unmarked
// non-root, cutting the marked ones on the way. Cannot fail.
inline void cascading_cut(FibonacciHeap *heap, HeapNode *y) {
  // A root's mark is neither read nor changed (invariant 7).
  while (y->parent != nullptr) {
    if (y->marked == 0) {
      y->marked = 1;
      return;
    }
    HeapNode *z = y->parent;
    cut(heap, y, z);
    y = z;
  }
}

// heap_decrease_key with the comparisons made by `order` (heap_order.h).
template <class Order>
inline void heap_decrease_key_by(FibonacciHeap *heap, HeapNode *x, const Order &order) {
  HeapNode *y = x->parent;
  // A tie with the parent cuts too: invariant 6 would let the node stay,
  // but cutting on a tie is the heap's rule.
  if (y != nullptr && node_order(order, x, y) <= 0) {
    cut(heap, x, y);
    cascading_cut(heap, y);
  }
  // A tie hands the minimum over, unlike insertion. The comparison is made
  // even for a node left under its parent, but such a node never becomes the
  // minimum: with a consistent comparator it orders after its parent and so
  // after `min` (invariants 5 and 6), and with one that answers "after" both
  // ways (NaN priorities) it must not displace a root (invariant 5).
  if (node_order(order, x, heap->min) <= 0 && x->parent == nullptr) heap->min = x;
}

#endif
