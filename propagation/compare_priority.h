#ifndef QUILLOMAR_PROPAGATION_COMPARE_PRIORITY_H
#define QUILLOMAR_PROPAGATION_COMPARE_PRIORITY_H

#include "heap/fibonacci_heap.h"
#include "propagation/call_context.h"

// The priority of vertex v: D[v] + H[v] with `H`, D[v] without, read live
// from call_context.
inline double vertex_priority(HeapDatum v) {
  const double distance = call_context.D[v];
  return call_context.H != nullptr ? distance + call_context.H[v] : distance;
}

// -1, 0 or 1 as vertex a's priority is below, equal to or above b's. Both
// tests are ordered comparisons, so a NaN priority answers 1 in either
// position (also against itself). Reads D and H only; changes nothing.
std::int32_t compare_priority(HeapDatum a, HeapDatum b);

#endif
