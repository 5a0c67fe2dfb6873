// A 4-ary min-heap of (key, vertex) entries with the keys inline, over a
// fixed set of vertices, each with a slot that holds its distance, a byte of
// its user's (the front's state) and the position of its entry: the queue of
// the certified front whose keys can fall below the last one extracted
// (with H, or with negative weights).
//
// Keys are ordered by `<` alone, and its user never pushes a NaN key, so the
// order is total up to ties (+0 and -0 tie, as do equal infinities: `==`).
// An entry's four children sit at 4i + 1 .. 4i + 4, so a sift moves down a
// tree of a quarter of a binary heap's height, and the four keys it compares
// share a cache line or two.
//
// The records and their invariants are in quad_heap_records.h. Debug builds
// poison an entry that leaves the heap (quad_poison); the fuzz build ends
// each removal with the heap's checker (quad_heap_check.h), on heaps of up
// to a few thousand vertices. No other build does either.
#ifndef QUILLOMAR_QUEUES_QUAD_HEAP_H
#define QUILLOMAR_QUEUES_QUAD_HEAP_H

#include <cassert>
#include <cstdint>
#include <limits>

#include "queues/quad_heap_records.h"
#ifdef QUILLOMAR_CHECK_EACH_EXTRACTION
#include "queues/quad_heap_check.h"
#endif

// The vertex of a poisoned entry: none, and far outside every slot array
// (the pattern 0xA5A5A5A5 as a signed 32-bit number).
constexpr std::int32_t quad_poisoned_vertex = -1515870811;

// Debug builds fill entry i, which has just left the heap, with a NaN key
// and quad_poisoned_vertex: a stale read of it then ends at an assert or a
// bounds check, not in a quiet wrong answer. Other builds do nothing.
// Cannot fail.
inline void quad_poison(QuadHeap *heap, std::int32_t i) {
#ifndef NDEBUG
  heap->entries[i] = QuadEntry{std::numeric_limits<double>::quiet_NaN(), quad_poisoned_vertex};
#else
  (void)heap;
  (void)i;
#endif
}

// Places `entry` at position i or above it, moving the parents it orders
// before down (invariant 1), and points its slot at it. Cannot fail.
inline void quad_sift_up(QuadHeap *heap, std::int32_t i, QuadEntry entry) {
  QuadEntry *const entries = heap->entries;
  while (i > 0) {
    const std::int32_t parent = (i - 1) >> 2;
    if (!(entry.key < entries[parent].key)) break;
    entries[i] = entries[parent];
    heap->slots[entries[i].vertex].position = i;
    i = parent;
  }
  entries[i] = entry;
  heap->slots[entry.vertex].position = i;
}

// Places `entry` at position i or below it, moving the least child that
// orders before it up, and points its slot at it. Cannot fail.
inline void quad_sift_down(QuadHeap *heap, std::int32_t i, QuadEntry entry) {
  QuadEntry *const entries = heap->entries;
  const std::int32_t size = heap->size;
  for (;;) {
    const std::int32_t first = 4 * i + 1;
    if (first >= size) break;
    const std::int32_t end = first + 4 < size ? first + 4 : size;
    std::int32_t least = first;
    for (std::int32_t c = first + 1; c < end; ++c)
      if (entries[c].key < entries[least].key) least = c;
    if (!(entries[least].key < entry.key)) break;
    entries[i] = entries[least];
    heap->slots[entries[i].vertex].position = i;
    i = least;
  }
  entries[i] = entry;
  heap->slots[entry.vertex].position = i;
}

// Precondition: `vertex` has no entry, the heap is below capacity, and `key`
// is not NaN. Cannot fail.
inline void quad_push(QuadHeap *heap, std::int32_t vertex, double key) {
  assert(heap->slots[vertex].position == quad_none && heap->size < heap->capacity);
  assert(key == key);
  const std::int32_t at = heap->size++;
  quad_sift_up(heap, at, QuadEntry{key, vertex});
}

// Precondition: `vertex` has an entry, and `key` is not NaN nor above its
// key. Cannot fail.
inline void quad_lower(QuadHeap *heap, std::int32_t vertex, double key) {
  const std::int32_t at = heap->slots[vertex].position;
  assert(at >= 0 && !(heap->entries[at].key < key) && key == key);
  quad_sift_up(heap, at, QuadEntry{key, vertex});
}

// Takes the entry at position `at` out; the entry past the new end is
// poisoned (quad_poison). Cannot fail.
inline void quad_remove_at(QuadHeap *heap, std::int32_t at) {
  assert(at >= 0 && at < heap->size);
  heap->slots[heap->entries[at].vertex].position = quad_none;
  const std::int32_t last = --heap->size;
  if (at != last) {
    const QuadEntry moved = heap->entries[last];
    if (at > 0 && moved.key < heap->entries[(at - 1) >> 2].key)
      quad_sift_up(heap, at, moved);
    else
      quad_sift_down(heap, at, moved);
  }
  quad_poison(heap, last);
#ifdef QUILLOMAR_CHECK_EACH_EXTRACTION
  quad_check_after_removal(*heap);
#endif
}

// Precondition: the heap is not empty. True when no entry but the root has
// the root's key, the least (see the head of this file). Cannot fail.
inline bool quad_least_is_alone(const QuadHeap *heap) {
  assert(heap->size > 0);
  const QuadEntry *const entries = heap->entries;
  const double least = entries[0].key;
  const std::int32_t end = heap->size < 5 ? heap->size : 5;
  bool alone = true;
  for (std::int32_t c = 1; c < end; ++c) alone &= !(entries[c].key == least);
  return alone;
}

#endif
