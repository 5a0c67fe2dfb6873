#include "propagation/compare_priority.h"

std::int32_t compare_priority(HeapDatum a, HeapDatum b) {
  return PriorityOrder{call_context.D, call_context.H}(a, b);
}
