// What a storage gives the heap's algorithms: the one statement of the
// contract that every storage meets (record_store.h, compact_store.h) and
// that every algorithm over a storage requires (insert_in,
// decrease_key_in, cut, cascading_cut, extract_min_in, link, the
// consolidation and the sibling-list primitives).
//
// A storage `s` of type S names the nodes of one heap:
//  - `S::Ref`, a node reference, copied by value and compared with ==;
//    `S::none`, the reference to no node (null in invariants 2, 3 and 5).
//  - The four links of node x: s.parent(x), s.child(x), s.right(x) and
//    s.left(x), each read as a Ref and assigned a Ref (a reference to the
//    field, or an object that stands for one), so that `s.right(a) =
//    s.left(b)` copies a link.
//  - s.degree(x) and s.set_degree(x, d), s.marked(x) and s.set_marked(x,
//    m), with m 0 or 1: the fields of invariants 3 and 7.
//  - s.datum(x), the value the order is asked about for x.
//  - s.valid(x), whether x names a node of the storage at all, so that a
//    checker can report a bad link without following it.
//  - s.prefetch(x), a hint with no effect on what the code does.
//  - s.slots(), consolidation's table of Refs (slot_table.h), and
//    s.reserve_slots(count), which makes the table room for `count` nodes
//    or answers false, the table left as it was.
//  - s.heap, the heap's record, with the fields count and slot_exponent
//    (32-bit integers) and min and root (Refs) under those names.
// None of the operations above may fail but reserve_slots.
#ifndef QUILLOMAR_HEAP_HEAP_STORAGE_H
#define QUILLOMAR_HEAP_HEAP_STORAGE_H

#include <concepts>
#include <cstdint>
#include <type_traits>

#include "heap/fibonacci_heap.h"

// A link as a storage hands it out: read as a Ref, assigned a Ref or
// another link.
template <class Link, class Ref>
concept HeapLink = std::convertible_to<Link, Ref> && std::is_assignable_v<Link, Ref> &&
    std::is_assignable_v<Link, Link>;

// A field of the heap's record, as the storage reaches it, of type T.
template <class Field, class T>
concept HeapField = std::same_as<std::remove_cvref_t<Field>, T>;

template <class S>
concept HeapStorage = requires(const S &s, typename S::Ref x, std::int32_t k) {
  requires std::copyable<typename S::Ref> && std::equality_comparable<typename S::Ref>;
  { S::none } -> std::convertible_to<typename S::Ref>;
  requires HeapLink<decltype(s.parent(x)), typename S::Ref>;
  requires HeapLink<decltype(s.child(x)), typename S::Ref>;
  requires HeapLink<decltype(s.right(x)), typename S::Ref>;
  requires HeapLink<decltype(s.left(x)), typename S::Ref>;
  { s.degree(x) } -> std::convertible_to<std::int32_t>;
  s.set_degree(x, k);
  { s.marked(x) } -> std::convertible_to<std::int32_t>;
  s.set_marked(x, k);
  { s.datum(x) } -> std::same_as<HeapDatum>;
  { s.valid(x) } -> std::convertible_to<bool>;
  s.prefetch(x);
  { s.slots() } -> std::same_as<typename S::Ref *>;
  { s.reserve_slots(k) } -> std::convertible_to<bool>;
  requires HeapField<decltype(s.heap->count), std::int32_t>;
  requires HeapField<decltype(s.heap->slot_exponent), std::int32_t>;
  requires HeapField<decltype(s.heap->min), typename S::Ref>;
  requires HeapField<decltype(s.heap->root), typename S::Ref>;
};

#endif
