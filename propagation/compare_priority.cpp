#include "propagation/compare_priority.h"

std::int32_t compare_priority(HeapDatum a, HeapDatum b) {
  const CallContext &cx = call_context;
  return cx.H != nullptr ? PriorityOrder{cx.D, cx.H}(a, b) : DistanceOrder{cx.D}(a, b);
}
