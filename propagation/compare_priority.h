// The priority rule, stated once, and the comparators built on it.
//
// The priority of vertex v is D[v] + H[v] when the call gives H and D[v]
// when it does not, computed afresh from the arrays at every comparison, so
// that a distance lowered in D is seen at the heap's next comparison. Two
// priorities are ordered by order_of_priorities. compare_priority, which
// the front installs in its heap, and the two orders that the front hands
// to the heap's `_by` forms (one per form of the rule, so that a call
// without H reads no H) are all this one rule, priority_order.
#ifndef QUILLOMAR_PROPAGATION_COMPARE_PRIORITY_H
#define QUILLOMAR_PROPAGATION_COMPARE_PRIORITY_H

#include "heap/heap.h"
#include "propagation/call_context.h"

// -1, 0 or 1 as priority pa is below, equal to or above pb. Both tests are
// ordered comparisons: +0 equals -0, equal infinities are equal, and a NaN
// answers 1 in either position (also against itself).
inline std::int32_t order_of_priorities(double pa, double pb) {
  if (pa < pb) return -1;
  if (pa == pb) return 0;
  return 1;  // above, or unordered
}

// The rule: the order of vertices a and b by their priorities over D, plus
// H when `with_H`. H is not read otherwise (it may be null).
template <bool with_H>
inline std::int32_t priority_order(const double *D, const double *H, HeapDatum a, HeapDatum b) {
  if constexpr (with_H)
    return order_of_priorities(D[a] + H[a], D[b] + H[b]);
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
