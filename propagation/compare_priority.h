// The priority rule and the comparator built on it.
//
// The priority of vertex v is D[v] + H[v] when the call gives H and D[v]
// when it does not, computed afresh from the arrays at every comparison, so
// that a distance lowered in D is seen at the heap's next comparison.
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

// compare_priority for a call without H, with the array at hand; the
// propagation hands it to the heap's operations so that the compiler sees it.
struct DistanceOrder {
  const double *D;
  std::int32_t operator()(HeapDatum a, HeapDatum b) const {
    return order_of_priorities(D[a], D[b]);
  }
};

// compare_priority for a call with H, likewise.
struct PriorityOrder {
  const double *D;
  const double *H;
  std::int32_t operator()(HeapDatum a, HeapDatum b) const {
    return order_of_priorities(D[a] + H[a], D[b] + H[b]);
  }
};

// The comparator the propagation installs in its heap: the rule above over
// call_context's D and H. Reads D and H only; changes nothing.
std::int32_t compare_priority(HeapDatum a, HeapDatum b);

#endif
