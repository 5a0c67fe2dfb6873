// Consolidation and its slot table.
//
// The table is indexed by degree. Its nominal size follows the count: with
// e = floor(log2(count)) + 1, never below 8, it has e + 1 entries and stays
// until the count passes 2^e; it never shrinks. That rule gives room for every
// degree that trees reach while nothing is cut, since an uncut tree of degree
// k holds 2^k nodes. Cuts thin trees out: a tree of degree k is then only
// sure to hold F(k + 2) nodes (Fibonacci numbers), so degrees can pass e (a
// tree of degree 9 out of 143 nodes at e = 8). The table is therefore
// allocated with room for the largest degree that F(k + 2) <= 2^e allows, and
// the entries beyond e + 1 are used only by such trees.
//
// Which entries hold a tree is kept in a bit set local to one consolidation,
// so clearing the table is clearing the set, and the final pass visits only
// the occupied entries, in increasing degree: the same roots in the same
// order as clearing and scanning every entry.
#ifndef QUILLOMAR_HEAP_CONSOLIDATE_H
#define QUILLOMAR_HEAP_CONSOLIDATE_H

#include <bit>
#include <cassert>
#include <cstdint>
#include <utility>

#include "heap/heap_order.h"
#include "heap/sibling_lists.h"

// The fewest entries the nominal rule ever gives (9).
constexpr std::int32_t least_slot_exponent = 8;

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

// True when the table already has room for `count` nodes (taken as
// unsigned), so that it stays as it is. Cannot fail.
inline bool slots_suffice(const FibonacciHeap *heap, std::int32_t count) {
  return heap->slot_exponent != -1 &&
         static_cast<std::uint64_t>(static_cast<std::uint32_t>(count)) <=
             (std::uint64_t{1} << heap->slot_exponent);
}

// Precondition: !slots_suffice(heap, count). Grows the table for `count`
// nodes by the rule above. Returns false, the table and `slot_exponent` left
// as they were, when the table cannot be grown.
bool grow_slots(FibonacciHeap *heap, std::int32_t count);

// Sizes the slot table for `count` nodes by the rule above; the common case,
// a table with room already, is decided here without a call.
// Returns false, the table and `slot_exponent` left as they were, when the
// table cannot be grown.
inline bool ensure_slots(FibonacciHeap *heap, std::int32_t count) {
  return slots_suffice(heap, count) || grow_slots(heap, count);
}

// One consolidation under way: the table, and which of its entries hold a
// tree (bit d set: slots[d] does). Clearing the table is clearing the set.
struct Consolidation {
  HeapNode **slots;
  std::uint64_t occupied;
  std::int32_t entries;  // the table's allocated length, slot_entries(slot_exponent)
};

inline Consolidation begin_consolidation(const FibonacciHeap *heap) {
  assert(heap->slot_exponent >= least_slot_exponent);
  return Consolidation{heap->slots, 0, slot_entries(heap->slot_exponent)};
}

// Step 3 for one root x, already out of the root list and linked to itself:
// while the slot of x's degree holds a tree y, the two are linked, the one
// that orders first on top, and carried on to the next degree.
template <class Order>
inline void consolidate_root(Consolidation &table, HeapNode *x, const Order &order) {
  std::int32_t d = x->degree;
  while ((table.occupied >> d) & 1u) {
    HeapNode *y = table.slots[d];
    // Only a positive answer swaps: on a tie the carried tree stays on top.
    if (node_order(order, x, y) > 0) std::swap(x, y);
    link(x, y);
    table.occupied &= ~(std::uint64_t{1} << d);
    d += 1;
  }
  assert(d < table.entries);  // the degree bound above
  table.slots[d] = x;
  table.occupied |= std::uint64_t{1} << d;
}

// Step 3 for a run of roots: from `from` rightwards, up to but not
// including `stop` (a run from a node to itself is the whole list). Every
// root of the run leaves the list, so each is simply detached as the walk
// passes it: unlinking it from neighbours that leave too would change
// nothing that is read later.
template <class Order>
inline void consolidate_run(Consolidation &table, HeapNode *from, HeapNode *stop,
                            const Order &order) {
  HeapNode *next = from;
  do {
    HeapNode *x = next;
    next = x->right;
    x->right = x;
    x->left = x;
    consolidate_root(table, x, order);
  } while (next != stop);
}

// Step 4: the trees of the table become the root list in increasing degree,
// the one of least degree its anchor, and `min` the first that no later one
// orders strictly before (so of tied roots the one of least degree).
// Precondition: the table holds at least one tree.
template <class Order>
inline void consolidate_finish(FibonacciHeap *heap, Consolidation &table, const Order &order) {
  std::uint64_t occupied = table.occupied;
  assert(occupied != 0);
  HeapNode *first = table.slots[std::countr_zero(occupied)];
  occupied &= occupied - 1;
  HeapNode *last = first;
  HeapNode *min = first;
  while (occupied != 0) {
    HeapNode *t = table.slots[std::countr_zero(occupied)];
    occupied &= occupied - 1;
    // As root_list_add would place it: immediately left of the anchor.
    last->right = t;
    t->left = last;
    last = t;
    if (node_order(order, t, min) < 0) min = t;
  }
  last->right = first;
  first->left = last;
  heap->root = first;
  heap->min = min;
}

// consolidate with the comparisons made by `order` (heap_order.h).
// Precondition: at least one root, and a table sized for `count`.
// Links roots of equal degree until no two share one, rebuilds the root list
// in increasing degree and sets `min`. Cannot fail.
template <class Order>
void consolidate_by(FibonacciHeap *heap, const Order &order) {
  assert(heap->root != nullptr);
  Consolidation table = begin_consolidation(heap);
  HeapNode *const first = heap->root;
  heap->root = nullptr;
  consolidate_run(table, first, first, order);
  consolidate_finish(heap, table, order);
}

#endif
