// Extraction of the minimum. The minimum's children join the root list, the
// minimum leaves it, and consolidation (consolidate.h) finds the new minimum.
//
// The fuzz build defines QUILLOMAR_CHECK_EACH_EXTRACTION: each public
// extraction then ends with the heap's checker (heap_check.h), which judges
// heap order by the extraction's own Order, on heaps of up to a few thousand
// nodes. No other build defines it.
#ifndef QUILLOMAR_HEAP_EXTRACT_MIN_H
#define QUILLOMAR_HEAP_EXTRACT_MIN_H

#include <cassert>

#include "heap/compact_store.h"
#include "heap/consolidate.h"
#include "heap/heap_order.h"
#include "heap/node_pool.h"
#include "heap/record_store.h"
#include "heap/sibling_lists.h"
#ifdef QUILLOMAR_CHECK_EACH_EXTRACTION
#include "heap/heap_check.h"
#endif

// Takes the minimum z out of the heap of storage `s`, with the comparisons
// made by `order`, and returns it, alone and not yet released.
//
// z's children go to the root list immediately left of the anchor, z leaves
// the list, and the consolidation walks the list from z's former right
// neighbour. That walk meets: the roots from z's right neighbour up to the
// anchor, then z's children in the order they were moved (leftwards from z's
// `child`, the order they were linked), then the roots from the anchor up to
// z. The consolidation takes every one of them out of the list again, so
// they are handed to its linking step in that order directly, without being
// spliced in and out first: the three runs together are the whole root list
// and z's whole child list, so the links that sibling_detach_run leaves
// stale all belong to nodes it detaches or to z, and the final pass rebuilds
// the root list.
//
// Precondition: `min` is set. Fails: returns Store::none, the heap left
// exactly as it was, when the slot table that the consolidation needs
// cannot be had (never for the compact storage).
template <class Store, class Order>
typename Store::Ref extract_min_in(const Store &s, const Order &order) {
  using Ref = typename Store::Ref;
  const Ref z = s.heap->min;
  assert(z != Store::none && s.parent(z) == Store::none);
  // The consolidation needs a table for the nodes that will be left;
  // securing it first lets a failure leave the heap untouched.
  const std::int32_t left_behind = s.heap->count - 1;
  if (left_behind > 0 && !s.reserve_slots(left_behind)) return Store::none;

  s.heap->count = left_behind;
  if (left_behind == 0) {  // z was alone, without children
    s.heap->root = Store::none;
    s.heap->min = Store::none;
    return z;
  }
  Consolidation<Ref> table = begin_consolidation(s);
  const Ref anchor = s.heap->root;
  s.heap->root = Store::none;
  const Ref after_z = s.right(z);
  if (after_z != anchor && after_z != z) consolidate_run(s, table, after_z, anchor, order);
  const Ref first_child = s.child(z);
  if (first_child != Store::none) {
    sibling_detach_run<Walk::Leftwards>(s, first_child, first_child, [&](Ref x) {
      s.parent(x) = Store::none;  // marks stay as they are (invariant 7)
      consolidate_root(s, table, x, order);
    });
    s.child(z) = Store::none;
    s.set_degree(z, 0);
  }
  if (anchor != z) consolidate_run(s, table, anchor, z, order);
  sibling_make_alone(s, z);
  consolidate_finish(s, table, order);
  return z;
}

// extract_min_node with the comparisons made by `order` (heap_order.h).
template <class Order>
inline HeapNode *extract_min_node_by(FibonacciHeap *heap, const Order &order) {
  return extract_min_in(RecordStore{heap}, order);
}

// heap_extract_min with the comparisons made by `order` (heap_order.h).
template <class Order>
inline HeapExtraction heap_extract_min_by(FibonacciHeap *heap, const Order &order) {
  if (heap->min == nullptr) return HeapExtraction{0, false};
  HeapNode *z = extract_min_node_by(heap, order);
  if (z == nullptr) return HeapExtraction{0, false};
  const HeapDatum data = z->data;
  node_give_back(heap, z);
#ifdef QUILLOMAR_CHECK_EACH_EXTRACTION
  heap_check_after_extraction(RecordStore{heap}, order);
#endif
  return HeapExtraction{data, true};
}

// compact_heap_extract_min_by (heap.h).
template <class Node, class Order>
inline HeapExtraction compact_heap_extract_min_by(const CompactStore<Node> &s, const Order &order) {
  if (s.heap->min == compact_none) return HeapExtraction{0, false};
  const std::uint32_t z = extract_min_in(s, order);
#ifndef NDEBUG
  // Poison: a stale link to the extracted node that is followed ends at the
  // store's bounds check, not in a quiet read.
  CompactLinks &links = s.at(z);
  links.parent = links.child = links.right = links.left = 0xA5A5A5A5u;
#endif
#ifdef QUILLOMAR_CHECK_EACH_EXTRACTION
  heap_check_after_extraction(s, order);
#endif
  return HeapExtraction{static_cast<HeapDatum>(z), true};
}

#endif
