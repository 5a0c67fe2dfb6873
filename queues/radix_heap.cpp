// The radix heap's one allocation and its redistribution (radix_heap.h).
#include "queues/radix_heap.h"

#include <cstddef>
#include <cstdint>
#include <limits>

#include "host/allocation.h"

namespace {

// Chunks beyond one per chunk_entries vertices, at most: each bucket's top
// chunk may be partly filled (radix_buckets of them), and while a bucket is
// emptied the chunk being read still holds entries already placed elsewhere
// (one).
constexpr std::int32_t spare_chunks = radix_buckets + 1;

// A bucket with a partly filled top holds an entry, so there are no more of
// them than vertices: a heap of a few vertices needs no spare chunk per
// bucket.
std::int32_t chunks_for(std::int32_t capacity) {
  const std::int32_t partly_filled = capacity < radix_buckets ? capacity : radix_buckets;
  return (capacity + chunk_entries - 1) / chunk_entries + partly_filled + 1;
}

std::size_t round_up(std::size_t bytes) { return (bytes + 63) & ~std::size_t{63}; }

// Where a heap of `capacity` vertices lays out its arrays in its memory:
// the slots from a line boundary, the pool after them, then the chunks'
// links. Precondition: the bytes fit a size_t (radix_heap_bytes tests it).
struct RadixLayout {
  std::int32_t chunks;
  std::size_t slot_bytes;
  std::size_t entry_bytes;
  std::size_t link_bytes;
};

RadixLayout layout_of(std::int32_t capacity) {
  const std::int32_t chunks = chunks_for(capacity);
  return {chunks, round_up(sizeof(VertexSlot) * static_cast<std::size_t>(capacity)),
          sizeof(RadixEntry) * static_cast<std::size_t>(chunks) * chunk_entries,
          sizeof(std::int32_t) * static_cast<std::size_t>(chunks)};
}

}  // namespace

std::int32_t radix_heap_largest_capacity() {
  // chunks_for(capacity) * chunk_entries, the pool's size, must not pass
  // INT32_MAX.
  return INT32_MAX - (spare_chunks + 1) * chunk_entries;
}

std::size_t radix_heap_bytes(std::int32_t capacity) {
  assert(capacity >= 0 && capacity <= radix_heap_largest_capacity());
  const std::int32_t chunks = chunks_for(capacity);
  // A size_t of 32 bits cannot count the bytes of the largest heaps.
  const std::uint64_t most_bytes =
      64 + (sizeof(VertexSlot) + sizeof(RadixEntry) + sizeof(std::int32_t)) *
               (static_cast<std::uint64_t>(chunks) * chunk_entries);
  if (most_bytes > SIZE_MAX) return 0;
  const RadixLayout layout = layout_of(capacity);
  return layout.slot_bytes + layout.entry_bytes + layout.link_bytes;
}

void radix_heap_create_in(RadixHeap *heap, std::int32_t capacity, void *memory,
                          double unreached_distance) {
  assert(capacity >= 0 && capacity <= radix_heap_largest_capacity());
  assert(reinterpret_cast<std::uintptr_t>(memory) % 64 == 0);
  const RadixLayout layout = layout_of(capacity);
  const auto first = reinterpret_cast<std::uintptr_t>(memory);
  heap->block = nullptr;
  heap->slots = reinterpret_cast<VertexSlot *>(first);
  heap->entries = reinterpret_cast<RadixEntry *>(first + layout.slot_bytes);
  heap->chunk_below =
      reinterpret_cast<std::int32_t *>(first + layout.slot_bytes + layout.entry_bytes);
  heap->unreached_distance = unreached_distance;
  heap->last = 0;
  for (int w = 0; w < radix_occupied_words; ++w) heap->occupied[w] = 0;
  heap->size = 0;
  heap->capacity = capacity;
  heap->free_chunk = -1;
  heap->fresh_chunk = 0;
  heap->chunk_count = layout.chunks;
  for (int b = 0; b < radix_buckets; ++b) {
    heap->tail[b] = -1;
    heap->tail_fill[b] = 0;
  }
  for (std::int32_t v = 0; v < capacity; ++v) {
    heap->slots[v].distance = unreached_distance;
    heap->slots[v].position = position_unreached;
  }
}

bool radix_heap_create(RadixHeap *heap, std::int32_t capacity) {
  const std::size_t bytes = radix_heap_bytes(capacity);
  if (bytes == 0) return false;
  // A line of slack to reach the first boundary.
  void *block = module_allocate(64 + bytes);
  if (block == nullptr) return false;
  const std::uintptr_t first =
      (reinterpret_cast<std::uintptr_t>(block) + 63) & ~static_cast<std::uintptr_t>(63);
  radix_heap_create_in(heap, capacity, reinterpret_cast<void *>(first),
                       std::numeric_limits<double>::infinity());
  heap->block = block;
  return true;
}

void radix_heap_release(RadixHeap *heap) {
  module_release(heap->block);
  heap->block = nullptr;
  heap->entries = nullptr;
  heap->chunk_below = nullptr;
  heap->slots = nullptr;
  heap->size = 0;
  heap->capacity = 0;
}

void radix_redistribute(RadixHeap *heap) {
  const int bucket = radix_lowest_occupied(heap);
  assert(heap->tail[0] < 0 && bucket > 0);
  RadixEntry *const entries = heap->entries;

  // The least pattern of the bucket: its top chunk, then the full ones.
  std::uint64_t least = ~std::uint64_t{0};
  std::int32_t fill = heap->tail_fill[bucket];
  for (std::int32_t chunk = heap->tail[bucket]; chunk >= 0; chunk = heap->chunk_below[chunk]) {
    const RadixEntry *run = entries + static_cast<std::ptrdiff_t>(chunk) * chunk_entries;
    for (std::int32_t k = 0; k < fill; ++k) {
      const std::uint64_t pattern = key_pattern(run[k].key);
      least = pattern < least ? pattern : least;
    }
    fill = chunk_entries;
  }

  // Detach the bucket, then place each entry under the new `last`. A chunk
  // is given back once read, before the next is, so a bucket that takes it
  // as its new top never overwrites an entry still to be placed.
  std::int32_t chunk = heap->tail[bucket];
  fill = heap->tail_fill[bucket];
  heap->tail[bucket] = -1;
  heap->tail_fill[bucket] = 0;
  radix_mark_empty(heap, bucket);
  heap->last = least;
  while (chunk >= 0) {
    const RadixEntry *run = entries + static_cast<std::ptrdiff_t>(chunk) * chunk_entries;
    const std::int32_t below = heap->chunk_below[chunk];
    for (std::int32_t k = 0; k < fill; ++k) {
      const RadixEntry entry = run[k];
      // Below `bucket`: the pattern agrees with the new `last` at bit
      // bucket - 1 and above.
      radix_append(heap, radix_bucket_of(heap, entry.key), entry);
    }
    radix_give_back_chunk(heap, chunk);
    chunk = below;
    fill = chunk_entries;
  }
}
