// The 4-ary heap's invariants (quad_heap_records.h), checked in full. A
// debug checker, header-only beside the heap: the tests call it, and the
// fuzz build calls it after every removal (quad_heap.h). Like every
// *_check.h it is not part of the module: the module's code includes it
// only in the fuzz build, and the package leaves it out. It walks every
// entry and slot, so it costs O(capacity).
#ifndef QUILLOMAR_QUEUES_QUAD_HEAP_CHECK_H
#define QUILLOMAR_QUEUES_QUAD_HEAP_CHECK_H

#include <cstdint>

#include "host/check_or_abort.h"
#include "queues/quad_heap_records.h"

// Returns null when every invariant holds, otherwise a text naming the first
// one found broken. Changes nothing.
inline const char *quad_heap_check(const QuadHeap &heap) {
  if (heap.size < 0 || heap.size > heap.capacity)
    return "invariant 3: size is outside [0, capacity]";
  for (std::int32_t i = 0; i < heap.size; ++i) {
    const QuadEntry &entry = heap.entries[i];
    if (!(entry.key == entry.key)) return "invariant 3: a key is NaN";
    if (entry.vertex < 0 || entry.vertex >= heap.capacity)
      return "invariant 3: an entry names no vertex";
    if (i > 0 && entry.key < heap.entries[(i - 1) / 4].key)
      return "invariant 1: an entry's key is below its parent's";
    if (heap.slots[entry.vertex].position != i)
      return "invariant 2: a slot does not point at its entry";
  }
  // Every entry's slot points at it: a slot that points past the end, or at
  // another vertex's entry, is one with no entry.
  for (std::int32_t v = 0; v < heap.capacity; ++v) {
    const std::int32_t position = heap.slots[v].position;
    if (position == quad_none) continue;
    if (position < 0 || position >= heap.size || heap.entries[position].vertex != v)
      return "invariant 2: a slot has a position but no entry";
  }
  return nullptr;
}

// The fuzz build's check after every removal (QUILLOMAR_CHECK_EACH_EXTRACTION,
// quad_heap.h): the whole heap, while it is made for at most
// check_each_step_limit vertices (host/check_or_abort.h). A broken
// invariant is reported on stderr and ends the process, which the fuzzer
// records as a crash.
inline void quad_check_after_removal(const QuadHeap &heap) {
  check_or_abort(heap.capacity, "quad_heap_check after a removal",
                 [&] { return quad_heap_check(heap); });
}

#endif
