/*
 * Enlarges the slot table, storing the new pointer and exponent together only after the resize
 * succeeds.
 */
#include "heap/slot_table.h"

#include <cassert>
#include <cstddef>

#include "host/allocation.h"

bool grow_slots(FibonacciHeap *heap, std::int32_t count) {
  assert(!slots_suffice(heap, count));
  const std::int32_t e = slot_exponent_for(count);
  // For 300 nodes e is 9, giving 13 entries, not the nominal 10.
  const std::size_t bytes = sizeof(HeapNode *) * static_cast<std::size_t>(slot_entries(e));
  void *table = module_resize(heap->slots, bytes);
  if (table == nullptr) return false;  // the old table, if any, is still whole
  heap->slots = static_cast<HeapNode **>(table);
  heap->slot_exponent = e;
  return true;
}
