// The heap's invariants (fibonacci_heap.h), checked in full, for either
// storage. A debug checker, header-only beside the heap: the tests call it,
// and the fuzz build calls it after every extraction (extract_min.h). Like
// every *_check.h it is not part of the module: the module's code includes
// it only in the fuzz build, and the package leaves it out. It walks every
// node, so it costs O(count). A link that names no node is reported, never
// followed.
#ifndef QUILLOMAR_HEAP_HEAP_CHECK_H
#define QUILLOMAR_HEAP_HEAP_CHECK_H

#include <cstdint>

#include "heap/compact_store.h"
#include "heap/fibonacci_heap.h"
#include "heap/record_store.h"
#include "host/check_or_abort.h"

// Returns null when every invariant holds, otherwise a text naming the first
// one found broken. `order` judges invariants 5 and 6; pass null to skip them
// (for a comparator that is not consistent). The installed comparator is
// never called, so a recording comparator sees nothing of the check.
// Changes nothing.
const char *heap_check(const FibonacciHeap *heap, HeapCompare order);

// heap_check for a compact heap; `order` is asked about element numbers.
template <class Node>
const char *compact_heap_check(const CompactStore<Node> &s, HeapCompare order);

// heap_check for the heap of storage `s`, with invariants 5 and 6 judged by
// `order`, a callable as the `_by` forms take (heap_order.h).
template <class Store, class Order>
const char *heap_check_by(const Store &s, const Order &order);

namespace heap_check_detail {

template <class Order>
struct Tally {
  const Order *order;  // null: invariants 5 and 6 are not judged
  std::int64_t nodes = 0;
  const char *broken = nullptr;
};

template <class Order>
inline bool fail(Tally<Order> &tally, const char *what) {
  if (tally.broken == nullptr) tally.broken = what;
  return false;
}

// Checks the sibling list that contains `first`, whose members must all have
// `parent`, and everything below them. Returns the list's length, or -1.
template <class Store, class Order>
std::int64_t check_list(const Store &s, Tally<Order> &tally, typename Store::Ref first,
                        typename Store::Ref parent, std::int64_t limit) {
  std::int64_t length = 0;
  typename Store::Ref node = first;
  do {
    // Both links are tested before either is followed, so that a link that
    // names no node is reported rather than dereferenced.
    if (!s.valid(node) || !s.valid(s.right(node)) || !s.valid(s.left(node)))
      return fail(tally, "invariant 1: a sibling link names no node"), -1;
    if (s.left(s.right(node)) != node || s.right(s.left(node)) != node)
      return fail(tally, "invariant 1: neighbours do not point back"), -1;
    if (s.parent(node) != parent)
      return fail(tally, parent != Store::none ? "invariant 3: a child's parent is wrong"
                                               : "invariant 2: a root has a parent"),
             -1;
    if (++tally.nodes > limit) return fail(tally, "invariant 4: more nodes than count"), -1;
    if (tally.order != nullptr && parent != Store::none &&
        (*tally.order)(s.datum(node), s.datum(parent)) < 0)
      return fail(tally, "invariant 6: a child orders before its parent"), -1;
    if (s.marked(node) != 0 && s.marked(node) != 1)
      return fail(tally, "invariant 7: marked is neither 0 nor 1"), -1;
    if ((s.child(node) == Store::none) != (s.degree(node) == 0))
      return fail(tally, "invariant 3: child is null exactly when degree is 0"), -1;
    if (s.child(node) != Store::none) {
      const std::int64_t children = check_list(s, tally, s.child(node), node, limit);
      if (children < 0) return -1;
      if (children != s.degree(node))
        return fail(tally, "invariant 3: degree differs from the number of children"), -1;
    }
    length += 1;
    node = s.right(node);
  } while (node != first);
  return length;
}

// `order` null: invariants 5 and 6 are not judged.
template <class Store, class Order>
const char *check(const Store &s, const Order *order) {
  using Ref = typename Store::Ref;
  Tally<Order> tally{order};
  const auto *heap = s.heap;
  if (heap->count < 0) return "invariant 4: count is negative";
  if ((heap->root == Store::none) != (heap->count == 0))
    return "invariant 2: root is null exactly when the heap is empty";
  if ((heap->min == Store::none) != (heap->count == 0))
    return "invariant 5: min is null exactly when the heap is empty";
  if (heap->root == Store::none) return nullptr;
  if (!s.valid(heap->root) || !s.valid(heap->min)) return "a root or min names no node";

  if (check_list(s, tally, heap->root, Store::none, heap->count) < 0) return tally.broken;
  if (tally.nodes != heap->count) return "invariant 4: fewer nodes than count";

  bool min_is_root = false;
  Ref node = heap->root;
  do {
    if (node == heap->min) min_is_root = true;
    if (order != nullptr && (*order)(s.datum(node), s.datum(heap->min)) < 0)
      return "invariant 5: a root orders before min";
    node = s.right(node);
  } while (node != heap->root);
  if (!min_is_root) return "invariant 5: min is not a root";
  return nullptr;
}

// A comparator as an order; null stays null (nothing judged).
inline const HeapCompare *order_of(const HeapCompare &compare) {
  return compare != nullptr ? &compare : nullptr;
}

}  // namespace heap_check_detail

inline const char *heap_check(const FibonacciHeap *heap, HeapCompare order) {
  return heap_check_detail::check(RecordStore{const_cast<FibonacciHeap *>(heap)},
                                  heap_check_detail::order_of(order));
}

template <class Node>
const char *compact_heap_check(const CompactStore<Node> &s, HeapCompare order) {
  return heap_check_detail::check(s, heap_check_detail::order_of(order));
}

template <class Store, class Order>
const char *heap_check_by(const Store &s, const Order &order) {
  return heap_check_detail::check(s, &order);
}

// The fuzz build's check after every extraction (QUILLOMAR_CHECK_EACH_EXTRACTION,
// extract_min.h): the whole heap of storage `s`, with heap order judged by
// the extraction's own `order`, while it holds at most check_each_step_limit
// nodes (host/check_or_abort.h). A broken invariant is reported on stderr
// and ends the process, which the fuzzer records as a crash.
template <class Store, class Order>
inline void heap_check_after_extraction(const Store &s, const Order &order) {
  check_or_abort(s.heap->count, "heap_check after an extraction",
                 [&] { return heap_check_by(s, order); });
}

#endif
