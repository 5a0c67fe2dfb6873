// How the heap's operations call the comparator.
//
// Every operation that orders nodes is written once, as a template over an
// `Order`: a callable that takes two data values and answers like the
// comparator. The public operations (heap.h) pass InstalledOrder, which
// calls the comparator stored in the heap; a user that knows its comparator
// at compile time calls the `_by` forms, also declared in heap.h, with an
// equivalent callable of its own, so that the compiler sees the comparisons.
// Both make the same calls, in the same order, with the same arguments.
#ifndef QUILLOMAR_HEAP_HEAP_ORDER_H
#define QUILLOMAR_HEAP_HEAP_ORDER_H

#include "heap/fibonacci_heap.h"
#include "heap/heap_storage.h"

struct InstalledOrder {
  HeapCompare compare;
  std::int32_t operator()(HeapDatum first, HeapDatum second) const {
    return compare(first, second);
  }
};

inline InstalledOrder installed_order(const FibonacciHeap *heap) {
  return InstalledOrder{heap->compare};
}

// compare(x, y) as the heap says it: the order on the data of nodes x and y
// of storage `s`, in that order.
template <class Order, class Store>
requires HeapStorage<Store>
inline std::int32_t node_order(const Order &order, const Store &s, typename Store::Ref x,
                               typename Store::Ref y) {
  return order(s.datum(x), s.datum(y));
}

#endif
