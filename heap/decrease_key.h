// Decrease-key with cut and cascading cut. The caller has already lowered
// what the order reads for the node; here the node leaves its parent when it
// no longer orders after it, and the parents that have now lost two
// children since they became children follow it to the root list.
#ifndef QUILLOMAR_HEAP_DECREASE_KEY_H
#define QUILLOMAR_HEAP_DECREASE_KEY_H

#include <cassert>

#include "heap/compact_store.h"
#include "heap/heap_order.h"
#include "heap/heap_storage.h"
#include "heap/record_store.h"
#include "heap/sibling_lists.h"

// Moves x, a child of y, to the root list, unmarked; y's `child` moves to
// x's right neighbour when it was x (to none when x was the only child).
// Cannot fail.
template <class Store>
requires HeapStorage<Store>
inline void cut(const Store &s, typename Store::Ref x, typename Store::Ref y) {
  assert(s.parent(x) == y);
  if (s.child(y) == x) s.child(y) = (s.right(x) == x) ? Store::none : s.right(x);
  sibling_remove(s, x);
  s.set_degree(y, s.degree(y) - 1);
  s.parent(x) = Store::none;
  root_list_add(s, x);
  s.set_marked(x, 0);
}

// Walks upward from y, which has just lost a child: marks the first unmarked
// non-root, cutting the marked ones on the way. Cannot fail.
template <class Store>
requires HeapStorage<Store>
inline void cascading_cut(const Store &s, typename Store::Ref y) {
  // A root's mark is neither read nor changed (invariant 7).
  while (s.parent(y) != Store::none) {
    if (s.marked(y) == 0) {
      s.set_marked(y, 1);
      return;
    }
    const typename Store::Ref z = s.parent(y);
    cut(s, y, z);
    y = z;
  }
}

// Decrease-key on node x of storage `s`, with the comparisons made by
// `order`. Cannot fail.
template <class Store, class Order>
requires HeapStorage<Store>
inline void decrease_key_in(const Store &s, typename Store::Ref x, const Order &order) {
  const typename Store::Ref y = s.parent(x);
  // A tie with the parent cuts too: invariant 6 would let the node stay,
  // but cutting on a tie is the heap's rule.
  if (y != Store::none && node_order(order, s, x, y) <= 0) {
    cut(s, x, y);
    cascading_cut(s, y);
  }
  // A tie hands the minimum over, unlike insertion. The comparison is made
  // even for a node left under its parent, but such a node never becomes the
  // minimum: with a consistent comparator it orders after its parent and so
  // after `min` (invariants 5 and 6), and with one that answers "after" both
  // ways (NaN priorities) it must not displace a root (invariant 5).
  if (node_order(order, s, x, s.heap->min) <= 0 && s.parent(x) == Store::none) s.heap->min = x;
}

// heap_decrease_key with the comparisons made by `order` (heap_order.h).
template <class Order>
inline void heap_decrease_key_by(FibonacciHeap *heap, HeapNode *x, const Order &order) {
  decrease_key_in(RecordStore{heap}, x, order);
}

// compact_heap_decrease_key_by (heap.h).
template <class Node, class Order>
inline void compact_heap_decrease_key_by(const CompactStore<Node> &s, std::uint32_t v,
                                         const Order &order) {
  decrease_key_in(s, v, order);
}

#endif
