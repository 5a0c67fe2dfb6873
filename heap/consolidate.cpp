#include "heap/consolidate.h"

#include <cassert>
#include <cstddef>

#include "heap/heap_internal.h"
#include "host/allocation.h"

namespace {

std::int32_t floor_log2(std::uint32_t value) {
  return value == 0 ? 0 : 31 - std::countl_zero(value);
}

}  // namespace

bool grow_slots(FibonacciHeap *heap, std::int32_t count) {
  assert(!slots_suffice(heap, count));
  // The count taken as unsigned; e then exceeds the exponent held before,
  // since the count passed 2^exponent.
  std::int32_t e = floor_log2(static_cast<std::uint32_t>(count)) + 1;
  if (e < least_slot_exponent) e = least_slot_exponent;
  const std::size_t bytes = sizeof(HeapNode *) * static_cast<std::size_t>(slot_entries(e));
  void *table = module_resize(heap->slots, bytes);
  if (table == nullptr) return false;  // the old table, if any, is still whole
  heap->slots = static_cast<HeapNode **>(table);
  heap->slot_exponent = e;
  return true;
}

void consolidate(FibonacciHeap *heap) { consolidate_by(heap, installed_order(heap)); }
