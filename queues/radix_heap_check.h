// The radix heap's invariants (radix_heap_records.h), checked in full. A
// debug checker, header-only beside the heap: the tests call it, and the
// fuzz build calls it after every pop (radix_heap.h). Like every *_check.h it is
// not part of the module: the module's code includes it only in the fuzz
// build, and the package leaves it out. It walks every bucket, chunk and
// slot, so it costs O(capacity + pool).
#ifndef QUILLOMAR_QUEUES_RADIX_HEAP_CHECK_H
#define QUILLOMAR_QUEUES_RADIX_HEAP_CHECK_H

#include <bit>
#include <cstdint>
#include <vector>

#include "host/check_or_abort.h"
#include "queues/radix_heap_records.h"

// Returns null when every invariant holds, otherwise a text naming the first
// one found broken. Changes nothing.
inline const char *radix_heap_check(const RadixHeap &heap) {
  const std::int32_t chunks = heap.chunk_count;
  // 0: not seen; 1: in a bucket; 2: on the free list.
  std::vector<std::int8_t> chunk_seen(static_cast<std::size_t>(chunks), 0);
  std::int64_t entries = 0;
  for (int b = 0; b < radix_buckets; ++b) {
    const bool empty = heap.tail[b] < 0;
    if (b >= 1 && empty == radix_marked_occupied(heap, b))
      return "invariant 2: occupied does not match the buckets";
    if (empty) continue;
    if (heap.tail_fill[b] < 1 || heap.tail_fill[b] > chunk_entries)
      return "invariant 2: a top chunk's fill is out of range";
    std::int32_t fill = heap.tail_fill[b];
    for (std::int32_t chunk = heap.tail[b]; chunk >= 0; chunk = heap.chunk_below[chunk]) {
      if (chunk >= heap.fresh_chunk) return "invariant 5: a bucket holds a never-used chunk";
      if (chunk_seen[static_cast<std::size_t>(chunk)] != 0)
        return "invariant 5: a chunk is in two places";
      chunk_seen[static_cast<std::size_t>(chunk)] = 1;
      for (std::int32_t k = 0; k < fill; ++k) {
        const std::int32_t at = chunk * chunk_entries + k;
        const RadixEntry &entry = heap.entries[at];
        if (!radix_key_allowed(&heap, entry.key))
          return "invariant 1: a key is outside [+0, +Inf] or below last";
        if (radix_bucket_of(&heap, entry.key) != b)
          return "invariant 1: an entry is in the wrong bucket";
        if (entry.vertex < 0 || entry.vertex >= heap.capacity)
          return "invariant 3: an entry names no vertex";
        const VertexSlot &slot = heap.slots[entry.vertex];
        if (slot.position != at) return "invariant 3: a slot does not point at its entry";
        if (!(slot.distance == entry.key)) return "invariant 3: a slot's distance is not its key";
        entries += 1;
      }
      fill = chunk_entries;
    }
  }
  if (entries != heap.size) return "invariant 3: size is not the number of entries";
  for (std::int32_t chunk = heap.free_chunk; chunk >= 0; chunk = heap.chunk_below[chunk]) {
    if (chunk >= heap.fresh_chunk) return "invariant 5: the free list holds a never-used chunk";
    if (chunk_seen[static_cast<std::size_t>(chunk)] != 0)
      return "invariant 5: a chunk is in two places";
    chunk_seen[static_cast<std::size_t>(chunk)] = 2;
  }
  for (std::int32_t chunk = 0; chunk < heap.fresh_chunk; ++chunk)
    if (chunk_seen[static_cast<std::size_t>(chunk)] == 0)
      return "invariant 5: a used chunk is neither in a bucket nor free";
  std::int64_t queued = 0;
  for (std::int32_t v = 0; v < heap.capacity; ++v) {
    const std::int32_t position = heap.slots[v].position;
    if (position >= 0)
      queued += 1;
    else if (position == position_unreached &&
             std::bit_cast<std::uint64_t>(heap.slots[v].distance) !=
                 std::bit_cast<std::uint64_t>(heap.unreached_distance))
      return "invariant 4: an unreached slot's distance is not the heap's unreached distance";
    else if (position != position_unreached && position != position_settled)
      return "invariant 4: a position is neither an index nor a mark";
  }
  if (queued != heap.size) return "invariant 4: a slot has a position but no entry";
  return nullptr;
}

// The fuzz build's check after every pop (QUILLOMAR_CHECK_EACH_EXTRACTION,
// radix_heap.h): the whole heap, while it is made for at most
// check_each_step_limit vertices (host/check_or_abort.h). A broken
// invariant is reported on stderr and ends the process, which the fuzzer
// records as a crash.
inline void radix_check_after_pop(const RadixHeap &heap) {
  check_or_abort(heap.capacity, "radix_heap_check after a pop",
                 [&] { return radix_heap_check(heap); });
}

#endif
