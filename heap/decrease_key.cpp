// Decrease-key with cut and cascading cut. The caller has already lowered
// what the comparator reads for the node; here the node leaves its parent
// when it no longer orders after it, and the parents that have now lost two
// children since they became children follow it to the root list.
#include <cassert>

#include "heap/heap_internal.h"

void cut(FibonacciHeap *heap, HeapNode *x, HeapNode *y) {
  assert(x->parent == y);
  sibling_remove(x);
  y->degree -= 1;
  root_list_add(heap, x);
  x->parent = nullptr;
  x->marked = 0;
}

void cascading_cut(FibonacciHeap *heap, HeapNode *y) {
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

void heap_decrease_key(FibonacciHeap *heap, HeapNode *x) {
  HeapNode *y = x->parent;
  if (y != nullptr && heap_order(heap, x, y) <= 0) {
    cut(heap, x, y);
    cascading_cut(heap, y);
  }
  // A tie hands the minimum over, unlike insertion. The comparison is made
  // even for a node left under its parent, but such a node never becomes the
  // minimum: with a consistent comparator it orders after its parent and so
  // after `min`, and with one that answers "after" both ways (NaN priorities)
  // it must not displace a root (invariant 5).
  if (heap_order(heap, x, heap->min) <= 0 && x->parent == nullptr) heap->min = x;
}
