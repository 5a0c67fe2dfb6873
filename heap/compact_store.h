// The compact storage: node v is element v of an array that the heap's user
// owns, allocates once and may extend with fields of its own. Links are
// 32-bit element numbers, with compact_none for "no node"; degree and mark
// are bytes. The datum of node v is v itself, so the order is asked about
// element numbers. The slot table lives in the heap's record, sized for the
// most nodes an array can hold (the degree bound of slot_table.h at
// exponent 31), so a compact heap never allocates and no operation on it can
// fail.
//
// The algorithms, and so every comparison, link, cut and root-list position,
// are those of the record storage (record_store.h): both are instances of
// the same templates, and the heap's invariants (fibonacci_heap.h) hold with
// compact_none in place of null.
#ifndef QUILLOMAR_HEAP_COMPACT_STORE_H
#define QUILLOMAR_HEAP_COMPACT_STORE_H

#include <cassert>
#include <cstdint>
#include <type_traits>

#include "host/cache_hint.h"
#include "heap/fibonacci_heap.h"
#include "heap/slot_table.h"

// A link to no node; never an element number, since arrays hold fewer than
// 2^31 elements.
constexpr std::uint32_t compact_none = 0xFFFFFFFFu;

// The heap's part of a node; the user's element type derives from it.
struct CompactLinks {
  std::uint32_t parent;  // compact_none for a root
  std::uint32_t child;   // any one child; compact_none when degree is 0
  std::uint32_t right;   // sibling list, circular (invariant 1)
  std::uint32_t left;
  std::uint8_t degree;  // number of children, below slot_entries(31) <= 64
  std::uint8_t marked;  // 1: lost a child through a cut since it last became a child
};

// The exponent of the compact heap's table: room for any count it can hold.
constexpr std::int32_t compact_slot_exponent = 31;

struct CompactHeap {
  std::int32_t count;          // nodes held, roots and descendants alike
  std::int32_t slot_exponent;  // compact_slot_exponent: the table never grows
  std::uint32_t min;           // the minimum, a root (invariant 5); compact_none: empty
  std::uint32_t root;          // root-list anchor: new roots go to its left
  std::uint32_t capacity;      // elements of the node array
  std::uint32_t slots[slot_entries(compact_slot_exponent)];  // consolidation's working table
};

template <class Node>
struct CompactStore {
  static_assert(std::is_base_of_v<CompactLinks, Node>, "a node's links come from CompactLinks");
  using Ref = std::uint32_t;
  static constexpr std::uint32_t none = compact_none;
  CompactHeap *heap;
  Node *nodes;  // heap->capacity elements

  CompactLinks &at(Ref x) const {
    assert(x < heap->capacity);
    return nodes[x];
  }
  bool valid(Ref x) const { return x < heap->capacity; }
  Ref &parent(Ref x) const { return at(x).parent; }
  Ref &child(Ref x) const { return at(x).child; }
  Ref &right(Ref x) const { return at(x).right; }
  Ref &left(Ref x) const { return at(x).left; }
  std::int32_t degree(Ref x) const { return at(x).degree; }
  void set_degree(Ref x, std::int32_t d) const { at(x).degree = static_cast<std::uint8_t>(d); }
  std::int32_t marked(Ref x) const { return at(x).marked; }
  void set_marked(Ref x, std::int32_t m) const { at(x).marked = static_cast<std::uint8_t>(m); }
  static HeapDatum datum(Ref x) { return static_cast<HeapDatum>(x); }
  // A hint to bring node x into the cache; no effect on what the code does.
  void prefetch(Ref x) const { cache_hint(nodes, x); }

  Ref *slots() const { return heap->slots; }
  // The table was sized for any count when the heap was made.
  bool reserve_slots(std::int32_t count) const {
    assert(static_cast<std::uint32_t>(count) <= heap->capacity);
    (void)count;
    return true;
  }
};

#endif
