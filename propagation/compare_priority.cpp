/*
 * Chooses the rule's form by H at every comparison, so one comparator serves both.
 */
#include "propagation/compare_priority.h"

std::int32_t compare_priority(HeapDatum a, HeapDatum b) {
  const CallContext &cx = call_context;
  return cx.H != nullptr ? priority_order<true>(cx.D, cx.H, a, b)
                         : priority_order<false>(cx.D, nullptr, a, b);
}
