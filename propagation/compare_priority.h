// The priority rule, stated once, and the comparators built on it.
//
// The priority of vertex v is D[v] + H[v] when the call gives H and D[v]
// when it does not, computed afresh from the arrays at every comparison, so
// that a distance lowered in D is seen at the heap's next comparison. Two
// priorities are ordered by order_of_priorities. compare_priority, which
// the record front store installs in its heap (the dispatch's row for
// calls whose D and S overlap, record_front_store.h), and OrderWithoutH and
// OrderWithH, the same rule with the arrays at hand for a caller of the
// heap's `_by` forms (one per form of the rule, so that a call without H
// reads no H), are all this one rule, priority_order. The other stores
// compute each vertex's priority once with priority_of and order by it:
// kept beside the vertex (compact_front_store.h) or as the queue's key
// (quad_front_store.h); the radix heap's key is the distance alone.
#ifndef QUILLOMAR_PROPAGATION_COMPARE_PRIORITY_H
#define QUILLOMAR_PROPAGATION_COMPARE_PRIORITY_H

#include "heap/heap.h"
#include "propagation/call_context.h"

// -1, 0 or 1 as priority pa is below, equal to or above pb. Both tests are
// ordered comparisons: +0 equals -0, equal infinities are equal, and a NaN
// answers 1 in either position (also against itself). Written as the
// difference of the two tests ("above or unordered" less "below"), which
// needs no branch, so that the heap's decisions on its sign can be made
// without one too.
inline std::int32_t order_of_priorities(double pa, double pb) {
  return static_cast<std::int32_t>(!(pa <= pb)) - static_cast<std::int32_t>(pa < pb);
}

// The priority of a vertex at distance d with term h: d + h, or d itself
// when the call has no H (h is then not read).
template <bool with_H>
inline double priority_of(double d, double h) {
  if constexpr (with_H)
    return d + h;
  else
    return (void)h, d;
}

// The rule: the order of vertices a and b by their priorities over D, plus
// H when `with_H`. H is not read otherwise (it may be null).
template <bool with_H>
inline std::int32_t priority_order(const double *D, const double *H, HeapDatum a, HeapDatum b) {
  if constexpr (with_H)
    return order_of_priorities(priority_of<true>(D[a], H[a]), priority_of<true>(D[b], H[b]));
  else
    return order_of_priorities(D[a], D[b]);
}

// The rule for a call without H, with the array at hand.
struct OrderWithoutH {
  const double *D;
  std::int32_t operator()(HeapDatum a, HeapDatum b) const {
    return priority_order<false>(D, nullptr, a, b);
  }
};

// The rule for a call with H, with the arrays at hand.
struct OrderWithH {
  const double *D;
  const double *H;
  std::int32_t operator()(HeapDatum a, HeapDatum b) const {
    return priority_order<true>(D, H, a, b);
  }
};

// The comparator the propagation installs in its heap: the rule over
// call_context's D, and its H when the call gives one. Reads D and H only;
// changes nothing. Cannot fail.
std::int32_t compare_priority(HeapDatum a, HeapDatum b);

#endif
