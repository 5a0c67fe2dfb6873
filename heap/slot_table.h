// The slot table's size rule: the table that consolidation indexes by degree.
//
// Its nominal size follows the count: with e = floor(log2(count)) + 1, never
// below 8, it has e + 1 entries and stays until the count passes 2^e; it
// never shrinks. That rule gives room for every degree that trees reach while
// nothing is cut, since an uncut tree of degree k holds 2^k nodes. Cuts thin
// trees out: a tree of degree k is then only sure to hold F(k + 2) nodes
// (Fibonacci numbers), so degrees can pass e (a tree of degree 9 out of 143
// nodes at e = 8). The table is therefore allocated with room for the largest
// degree that F(k + 2) <= 2^e allows, and the entries beyond e + 1 are used
// only by such trees.
#ifndef QUILLOMAR_HEAP_SLOT_TABLE_H
#define QUILLOMAR_HEAP_SLOT_TABLE_H

#include <bit>
#include <cstdint>

#include "heap/fibonacci_heap.h"

// The fewest entries the nominal rule ever gives (9): a small heap takes one
// table that lasts it up to 256 nodes instead of growing at 2, 4, 8, ...
constexpr std::int32_t least_slot_exponent = 8;

// The exponent the rule gives for `count` nodes (taken as unsigned):
// floor(log2(count)) + 1, never below least_slot_exponent. 0 and 1 count as
// floor(log2) 0.
constexpr std::int32_t slot_exponent_for(std::int32_t count) {
  const std::uint32_t c = static_cast<std::uint32_t>(count);
  const std::int32_t e = (c == 0 ? 0 : 31 - std::countl_zero(c)) + 1;
  return e < least_slot_exponent ? least_slot_exponent : e;
}

static_assert(slot_exponent_for(255) == 8 && slot_exponent_for(256) == 9,
              "2^e nodes need exponent e + 1");

// Entries to allocate for exponent e: one per degree k with F(k + 2) <= 2^e,
// but never fewer than the nominal e + 1.
constexpr std::int32_t slot_entries(std::int32_t e) {
  const std::uint64_t most_nodes = std::uint64_t{1} << e;
  std::uint64_t f_k1 = 1, f_k2 = 2;  // F(k + 1) and F(k + 2) for k = 1
  std::int32_t largest_degree = 1;
  while (true) {
    const std::uint64_t next = f_k1 + f_k2;  // F(k + 3)
    if (next > most_nodes) break;
    f_k1 = f_k2;
    f_k2 = next;
    largest_degree += 1;
  }
  return largest_degree + 1 > e + 1 ? largest_degree + 1 : e + 1;
}

static_assert(slot_entries(8) == 12, "F(13) = 233 <= 256 < F(14)");
static_assert(slot_entries(31) <= 64, "the occupancy set is one 64-bit word");

// True when a table of exponent e (-1: no table) has room for `count` nodes
// (taken as unsigned), so that it stays as it is.
constexpr bool slot_exponent_suffices(std::int32_t e, std::int32_t count) {
  return e != -1 &&
         static_cast<std::uint64_t>(static_cast<std::uint32_t>(count)) <= (std::uint64_t{1} << e);
}

// slot_exponent_suffices for the heap's table. Cannot fail.
inline bool slots_suffice(const FibonacciHeap *heap, std::int32_t count) {
  return slot_exponent_suffices(heap->slot_exponent, count);
}

// Precondition: !slots_suffice(heap, count). Grows the table to exponent
// slot_exponent_for(count), which exceeds the exponent held before since the
// count passed 2^exponent.
// Fails: returns false, the table and `slot_exponent` left as they were,
// when the table cannot be grown.
bool grow_slots(FibonacciHeap *heap, std::int32_t count);

// Sizes the slot table for `count` nodes by the rule above; the common case,
// a table with room already, is decided here without a call.
// Fails: returns false, the table and `slot_exponent` left as they were,
// when the table cannot be grown.
inline bool ensure_slots(FibonacciHeap *heap, std::int32_t count) {
  return slots_suffice(heap, count) || grow_slots(heap, count);
}

#endif
