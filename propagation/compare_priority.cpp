#include "propagation/compare_priority.h"

std::int32_t compare_priority(HeapDatum a, HeapDatum b) {
  const double pa = vertex_priority(a);
  const double pb = vertex_priority(b);
  if (pa < pb) return -1;
  if (pa == pb) return 0;  // +0 equals -0; equal infinities are equal
  return 1;                // above, or unordered (NaN)
}
