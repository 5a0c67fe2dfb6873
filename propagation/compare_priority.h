// The priority rule and the comparator built on it.
#ifndef QUILLOMAR_PROPAGATION_COMPARE_PRIORITY_H
#define QUILLOMAR_PROPAGATION_COMPARE_PRIORITY_H

#include "heap/fibonacci_heap.h"
#include "propagation/call_context.h"

// The comparison of two vertices by priority, D[v] + H[v] with `H`, D[v]
// without, computed afresh from the arrays at every call: -1, 0 or 1 as a's
// priority is below, equal to or above b's. Both tests are ordered
// comparisons, so a NaN priority answers 1 in either position (also against
// itself). It is compare_priority with the arrays at hand, which the
// propagation hands the heap's operations so that the compiler sees it.
struct PriorityOrder {
  const double *D;
  const double *H;  // null: no H

  double priority(HeapDatum v) const { return H != nullptr ? D[v] + H[v] : D[v]; }

  std::int32_t operator()(HeapDatum a, HeapDatum b) const {
    const double pa = priority(a);
    const double pb = priority(b);
    if (pa < pb) return -1;
    if (pa == pb) return 0;  // +0 equals -0; equal infinities are equal
    return 1;                // above, or unordered (NaN)
  }
};

// The comparator the propagation installs in its heap: PriorityOrder over
// call_context's D and H, read at every call. Reads D and H only; changes
// nothing.
std::int32_t compare_priority(HeapDatum a, HeapDatum b);

#endif
