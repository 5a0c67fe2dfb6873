// Consolidation: what extraction does once the minimum has left, to join
// the roots until no two share a degree and to find the new minimum. It
// runs in two steps over a table indexed by degree (slot_table.h):
//
//  - The linking step. Each root in turn, out of the root list and alone, is
//    carried through the table: while the entry of its degree holds a tree,
//    the two are linked, the one that orders first on top, and the result is
//    carried to the next degree; then it rests in the entry of its degree.
//    The order in which roots are handed to this step decides which trees
//    meet, so extraction hands them over in the order of a walk of the root
//    list (extract_min.h).
//  - The final pass. The trees of the table become the root list in
//    increasing degree, and `min` is found among them.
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
#include "heap/slot_table.h"

// One consolidation under way: the table, and which of its entries hold a
// tree (bit d set: slots[d] does). Clearing the table is clearing the set.
struct Consolidation {
  HeapNode **slots;
  std::uint64_t occupied;
  std::int32_t entries;  // the table's allocated length, slot_entries(slot_exponent)
};

// Precondition: the table has been sized (ensure_slots). Cannot fail.
inline Consolidation begin_consolidation(const FibonacciHeap *heap) {
  assert(heap->slot_exponent >= least_slot_exponent);
  return Consolidation{heap->slots, 0, slot_entries(heap->slot_exponent)};
}

// The linking step for one root x, out of the root list and alone.
// Cannot fail.
template <class Order>
inline void consolidate_root(Consolidation &table, HeapNode *x, const Order &order) {
  std::int32_t d = x->degree;
  while ((table.occupied >> d) & 1u) {
    HeapNode *y = table.slots[d];
    // Only a positive answer swaps: on a tie the carried tree stays on top.
    // Invariant 6 allows either on a tie; this one is the heap's rule.
    if (node_order(order, x, y) > 0) std::swap(x, y);
    link(x, y);
    table.occupied &= ~(std::uint64_t{1} << d);
    d += 1;
  }
  assert(d < table.entries);  // the degree bound (slot_table.h)
  table.slots[d] = x;
  table.occupied |= std::uint64_t{1} << d;
}

// The linking step for a run of roots: from `from` rightwards, up to but not
// including `stop` (a run from a node to itself is the whole list). Every
// root of the run leaves the list, so each is detached as the walk passes it
// (sibling_detach_run): the neighbours that point into the run are left
// stale, which the caller makes good by handing over the whole root list
// before the final pass rebuilds it. Cannot fail.
template <class Order>
inline void consolidate_run(Consolidation &table, HeapNode *from, HeapNode *stop,
                            const Order &order) {
  sibling_detach_run(from, stop, Walk::Rightwards,
                     [&](HeapNode *x) { consolidate_root(table, x, order); });
}

// The final pass: the trees of the table become the root list in increasing
// degree, the one of least degree its anchor, and `min` the first that no
// later one orders strictly before, so of tied roots the one of least degree
// (invariant 5 allows any of them). Precondition: the table holds at least
// one tree. Cannot fail.
template <class Order>
inline void consolidate_finish(FibonacciHeap *heap, Consolidation &table, const Order &order) {
  std::uint64_t occupied = table.occupied;
  assert(occupied != 0);
  HeapNode *first = table.slots[std::countr_zero(occupied)];
  occupied &= occupied - 1;
  HeapNode *min = first;
  HeapNode *last = first;
  while (occupied != 0) {
    HeapNode *t = table.slots[std::countr_zero(occupied)];
    occupied &= occupied - 1;
    // Where root_list_add would place it: immediately left of the anchor.
    sibling_chain_append(last, t);
    last = t;
    if (node_order(order, t, min) < 0) min = t;
  }
  sibling_chain_close(first, last);
  heap->root = first;
  heap->min = min;
}

#endif
