// Consolidation: what extraction does once the minimum has left, to join
// the roots until no two share a degree and to find the new minimum. It
// runs in two steps over a table indexed by degree (slot_table.h):
//
//  - The linking step. Each root in turn, out of the root list, is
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
#include <type_traits>

#include "heap/heap_order.h"
#include "heap/heap_storage.h"
#include "heap/link.h"
#include "heap/sibling_lists.h"
#include "heap/slot_table.h"

// `when ? a : b` for node references, computed without a branch: the
// heap's picks follow comparisons whose outcome no predictor foresees.
template <class Ref>
inline Ref pick(bool when, Ref a, Ref b) {
  const std::uint64_t mask = std::uint64_t{0} - static_cast<std::uint64_t>(when);
  if constexpr (std::is_pointer_v<Ref>) {
    const std::uintptr_t pa = reinterpret_cast<std::uintptr_t>(a);
    const std::uintptr_t pb = reinterpret_cast<std::uintptr_t>(b);
    return reinterpret_cast<Ref>(pb ^ ((pa ^ pb) & static_cast<std::uintptr_t>(mask)));
  } else {
    return static_cast<Ref>(b ^ ((a ^ b) & static_cast<Ref>(mask)));
  }
}

// One consolidation under way: the table, and which of its entries hold a
// tree (bit d set: slots[d] does). Clearing the table is clearing the set.
template <class Ref>
struct Consolidation {
  Ref *slots;
  std::uint64_t occupied;
  std::int32_t entries;  // the table's allocated length, slot_entries(slot_exponent)
};

// Precondition: the table has been sized (reserve_slots). Cannot fail.
template <class Store>
requires HeapStorage<Store>
inline Consolidation<typename Store::Ref> begin_consolidation(const Store &s) {
  assert(s.heap->slot_exponent >= least_slot_exponent);
  return Consolidation<typename Store::Ref>{s.slots(), 0, slot_entries(s.heap->slot_exponent)};
}

// The linking step for one root x, out of the root list (its sibling links
// stale, sibling_detach_run).
// Cannot fail.
template <class Store, class Order>
requires HeapStorage<Store>
inline void consolidate_root(const Store &s, Consolidation<typename Store::Ref> &table,
                             typename Store::Ref x, const Order &order) {
  std::int32_t d = s.degree(x);
  // Whichever of two trees stays on top has its child list spliced: start
  // fetching the child lists of the trees that meet, this one now and one
  // that rests below when it comes to rest.
  if (s.child(x) != Store::none) s.prefetch(s.child(x));
  while ((table.occupied >> d) & 1u) {
    const typename Store::Ref resting = table.slots[d];
    // Only a positive answer swaps: on a tie the carried tree stays on top.
    // Invariant 6 allows either on a tie; this one is the heap's rule.
    const bool swap = node_order(order, s, x, resting) > 0;
    const typename Store::Ref under = pick(swap, x, resting);
    x = pick(swap, resting, x);
    link(s, x, under);
    table.occupied &= ~(std::uint64_t{1} << d);
    d += 1;
  }
  assert(d < table.entries);  // the degree bound (slot_table.h)
  if (s.child(x) != Store::none) s.prefetch(s.child(x));
  table.slots[d] = x;
  table.occupied |= std::uint64_t{1} << d;
}

// The linking step for a run of roots: from `from` rightwards, up to but not
// including `stop` (a run from a node to itself is the whole list). Every
// root of the run leaves the list, so each is detached as the walk passes it
// (sibling_detach_run): the neighbours that point into the run are left
// stale, which the caller makes good by handing over the whole root list
// before the final pass rebuilds it. Cannot fail.
template <class Store, class Order>
requires HeapStorage<Store>
inline void consolidate_run(const Store &s, Consolidation<typename Store::Ref> &table,
                            typename Store::Ref from, typename Store::Ref stop,
                            const Order &order) {
  sibling_detach_run<Walk::Rightwards>(
      s, from, stop, [&](typename Store::Ref x) { consolidate_root(s, table, x, order); });
}

// The final pass: the trees of the table become the root list in increasing
// degree, the one of least degree its anchor, and `min` the first that no
// later one orders strictly before, so of tied roots the one of least degree
// (invariant 5 allows any of them). Precondition: the table holds at least
// one tree. Cannot fail.
template <class Store, class Order>
requires HeapStorage<Store>
inline void consolidate_finish(const Store &s, Consolidation<typename Store::Ref> &table,
                               const Order &order) {
  using Ref = typename Store::Ref;
  std::uint64_t occupied = table.occupied;
  assert(occupied != 0);
  const Ref first = table.slots[std::countr_zero(occupied)];
  occupied &= occupied - 1;
  Ref min = first;
  Ref last = first;
  while (occupied != 0) {
    const Ref t = table.slots[std::countr_zero(occupied)];
    occupied &= occupied - 1;
    // Where root_list_add would place it: immediately left of the anchor.
    sibling_chain_append(s, last, t);
    last = t;
    min = pick(node_order(order, s, t, min) < 0, t, min);
  }
  sibling_chain_close(s, first, last);
  s.heap->root = first;
  s.heap->min = min;
}

#endif
