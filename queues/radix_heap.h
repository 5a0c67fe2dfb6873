// A monotone radix heap of (key, vertex) entries over a fixed set of
// vertices, with a record per vertex: the queue of the front that settles
// every vertex it reaches (radix_front_store.h).
//
// Keys are doubles in [+0, +Inf], never NaN or -0, and no key pushed or
// lowered to is below the last key popped (a monotone queue, as Dijkstra's
// front over weights >= 0 is). On that range a double's bit pattern, read as
// an unsigned integer, orders exactly as its value, so the heap works on the
// patterns. `last` is the pattern of the least key of the last bucket
// emptied (of +0 before the first), never above a key held or popped since.
// A pattern is read as digits of radix_digit_bits bits each; an
// entry of pattern k equal to `last` lives in bucket 0, and any other in the
// bucket of the highest digit L in which k differs from `last` and of k's
// value d there (above `last`'s, so d >= 1): bucket 1 + L *
// radix_digit_values + (d - 1). Every key of a bucket is below every key of
// the next one (they agree with `last` above digit L, and within a digit
// they are ordered by d), so a least key is in the lowest bucket that is not
// empty. Popping from bucket 0 is immediate; when it is empty and the lowest
// non-empty bucket holds a few entries of which one alone has their least
// key, that one is taken from where it is, and `last` stays; else the lowest
// non-empty bucket is emptied: its least key becomes `last`, and each of its
// entries moves to its bucket under the new `last`, one of a lower digit
// than L. Entries of other buckets keep their bucket: the new `last` agrees
// with the old one above digit L and has value d at L, below the value
// there of every entry left at level L. An entry only ever moves down a
// digit, so it moves at most once per digit (16 times), and in a front
// fewer. Digits of one bit would make the classic radix heap, whose entries
// move once per bit: real-valued keys differ from one another in some 45 low
// bits, and digits of four bits move each entry fewer times.
//
// A bucket is a stack of chunks of chunk_entries entries each, all full but
// the top one (the bucket's tail), carved from one pool: a push appends at
// the tail, and an entry leaves its bucket by taking the place of the
// bucket's last entry. `slots[v]` holds v's distance and the pool index of
// its entry, so that lowering a distance finds the entry at once and the
// front reads a target's distance and state in one place. Of equal keys,
// the heap pops any: its user must be one whose result ties cannot change.
//
// The records and their invariants are in radix_heap_records.h.
#ifndef QUILLOMAR_QUEUES_RADIX_HEAP_H
#define QUILLOMAR_QUEUES_RADIX_HEAP_H

#include <bit>
#include <cassert>
#include <cstddef>
#include <cstdint>

#include "queues/radix_heap_records.h"
#ifdef QUILLOMAR_CHECK_EACH_EXTRACTION
// The fuzz build, and no other, ends each radix_pop_least (so each
// radix_pop_min) with the radix heap's checker; radix_pop_vertex, which
// takes an entry of bucket 0 where it lies, goes unchecked until the next.
#include "queues/radix_heap_check.h"
#endif

// The most vertices a heap can be made for: every pool index must fit in a
// signed 32-bit position.
std::int32_t radix_heap_largest_capacity();

// Precondition: 0 <= capacity <= radix_heap_largest_capacity(). Makes an
// empty heap over vertices 0 .. capacity - 1, every slot at
// position_unreached with distance +Inf, in one allocation through the
// module's seam. Returns true.
// Fails: returns false when the memory cannot be had (or its size does not
// fit in a size_t); nothing is then held and *heap is not usable.
bool radix_heap_create(RadixHeap *heap, std::int32_t capacity);

// The bytes of memory that radix_heap_create_in lays a heap of `capacity`
// vertices out in; 0 when that does not fit a size_t. Precondition: 0 <=
// capacity <= radix_heap_largest_capacity(). Cannot fail.
std::size_t radix_heap_bytes(std::int32_t capacity);

// Precondition: 0 <= capacity <= radix_heap_largest_capacity(), and
// `memory` holds radix_heap_bytes(capacity) bytes (not 0) from a 64-byte
// boundary. Makes an empty heap there, every slot at position_unreached
// with distance `unreached_distance`. The memory stays its user's:
// radix_heap_release gives nothing back. Cannot fail.
void radix_heap_create_in(RadixHeap *heap, std::int32_t capacity, void *memory,
                          double unreached_distance);

// Gives back the heap's allocation, if radix_heap_create made one. Cannot
// fail.
void radix_heap_release(RadixHeap *heap);

// A chunk for a bucket's new top: a recycled one first, so that the pool's
// untouched part stays untouched.
inline std::int32_t radix_take_chunk(RadixHeap *heap) {
  std::int32_t chunk = heap->free_chunk;
  if (chunk >= 0) {
    heap->free_chunk = heap->chunk_below[chunk];
    return chunk;
  }
  assert(heap->fresh_chunk < heap->chunk_count);
  return heap->fresh_chunk++;
}

inline void radix_give_back_chunk(RadixHeap *heap, std::int32_t chunk) {
  heap->chunk_below[chunk] = heap->free_chunk;
  heap->free_chunk = chunk;
}

// Places `entry` at the end of bucket `bucket` and points its slot at it.
inline void radix_append(RadixHeap *heap, int bucket, RadixEntry entry) {
  std::int32_t chunk = heap->tail[bucket];
  std::int32_t fill = heap->tail_fill[bucket];
  if (chunk < 0 || fill == chunk_entries) {
    if (chunk < 0 && bucket > 0) radix_mark_occupied(heap, bucket);
    const std::int32_t below = chunk;
    chunk = radix_take_chunk(heap);
    heap->chunk_below[chunk] = below;
    heap->tail[bucket] = chunk;
    fill = 0;
  }
  const std::int32_t at = chunk * chunk_entries + fill;
  heap->entries[at] = entry;
  heap->slots[entry.vertex].position = at;
  heap->tail_fill[bucket] = fill + 1;
}

// Takes the entry at pool index `at` out of bucket `bucket`: the bucket's
// last entry takes its place, and a top chunk left empty is given back.
inline void radix_remove(RadixHeap *heap, int bucket, std::int32_t at) {
  const std::int32_t chunk = heap->tail[bucket];
  const std::int32_t fill = heap->tail_fill[bucket] - 1;
  const std::int32_t last_at = chunk * chunk_entries + fill;
  if (at != last_at) {
    heap->entries[at] = heap->entries[last_at];
    heap->slots[heap->entries[at].vertex].position = at;
  }
  if (fill > 0) {
    heap->tail_fill[bucket] = fill;
    return;
  }
  const std::int32_t below = heap->chunk_below[chunk];
  radix_give_back_chunk(heap, chunk);
  heap->tail[bucket] = below;
  heap->tail_fill[bucket] = below < 0 ? 0 : chunk_entries;
  if (below < 0 && bucket > 0) radix_mark_empty(heap, bucket);
}

// Precondition: `vertex` has no entry, and `key` is in [+0, +Inf] with a
// pattern at least `last`. Gives it the entry (key, vertex) and distance
// `key`. Cannot fail (the pool has room for an entry per vertex).
inline void radix_push(RadixHeap *heap, std::int32_t vertex, double key) {
  assert(heap->slots[vertex].position < 0 && radix_key_allowed(heap, key));
  heap->slots[vertex].distance = key;
  radix_append(heap, radix_bucket_of(heap, key), RadixEntry{key, vertex});
  heap->size += 1;
}

// Precondition: `vertex` has an entry, and `key` is below its distance with
// a pattern at least `last`. Lowers its key and distance to `key`. Cannot
// fail.
inline void radix_lower(RadixHeap *heap, std::int32_t vertex, double key) {
  VertexSlot &slot = heap->slots[vertex];
  assert(slot.position >= 0 && key < slot.distance && radix_key_allowed(heap, key));
  const int from = radix_bucket_of(heap, slot.distance);
  const int to = radix_bucket_of(heap, key);
  slot.distance = key;
  if (from == to) {
    heap->entries[slot.position].key = key;
    return;
  }
  radix_remove(heap, from, slot.position);
  radix_append(heap, to, RadixEntry{key, vertex});
}

// Empties the lowest non-empty bucket into the buckets below it, under its
// least key as the new `last` (see the head of this file). Precondition:
// bucket 0 is empty and some bucket is not.
void radix_redistribute(RadixHeap *heap);

// Precondition: `vertex` has an entry whose key's pattern is `last`: one of
// bucket 0, a least key. Removes it as radix_pop_min would remove it;
// `last` stays. Cannot fail.
inline RadixEntry radix_pop_vertex(RadixHeap *heap, std::int32_t vertex) {
  VertexSlot &slot = heap->slots[vertex];
  assert(slot.position >= 0 && key_pattern(slot.distance) == heap->last);
  const RadixEntry taken = heap->entries[slot.position];
  radix_remove(heap, 0, slot.position);
  slot.position = position_settled;
  heap->size -= 1;
  return taken;
}

// Where the next pop takes its entry from (radix_find_least).
struct RadixLeast {
  std::int32_t at;  // pool index of an entry of least key
  int bucket;       // its bucket
  bool alone;       // no other entry holds that key
};

// Precondition: size > 0. Finds an entry of least key, and whether it is
// the only one with that key. When bucket 0 is not empty, its top entry
// (bucket 0 holds the least keys, all equal). Otherwise the least keys are
// in the lowest bucket that is not empty: one of at most
// radix_scan_entries entries is read through, its entries compared with
// each other, and `last` stays; a larger one is emptied into the buckets
// below it first (radix_redistribute), which changes no key, and then
// bucket 0 holds them. Equal patterns are equal keys and a lower pattern a
// lower key (invariant 1), so the entry found orders first, and `alone`
// answers for the comparator's order too. Cannot fail.
inline RadixLeast radix_find_least(RadixHeap *heap) {
  assert(heap->size > 0);
  if (heap->tail[0] < 0) {
    const int bucket = radix_lowest_occupied(heap);
    const std::int32_t chunk = heap->tail[bucket];
    const std::int32_t fill = heap->tail_fill[bucket];
    if (fill <= radix_scan_entries && heap->chunk_below[chunk] < 0) {
      const RadixEntry *const run = heap->entries + chunk * chunk_entries;
      std::int32_t least = 0;
      std::uint64_t least_pattern = key_pattern(run[0].key);
      bool alone = true;
      for (std::int32_t k = 1; k < fill; ++k) {
        const std::uint64_t pattern = key_pattern(run[k].key);
        alone = pattern < least_pattern || (alone && pattern != least_pattern);
        least = pattern < least_pattern ? k : least;
        least_pattern = pattern < least_pattern ? pattern : least_pattern;
      }
      if (alone) return RadixLeast{chunk * chunk_entries + least, bucket, true};
    }
    radix_redistribute(heap);
  }
  const std::int32_t chunk = heap->tail[0];
  const std::int32_t fill = heap->tail_fill[0];
  return RadixLeast{chunk * chunk_entries + fill - 1, 0, fill == 1 && heap->chunk_below[chunk] < 0};
}

// Precondition: `least` is what radix_find_least answered, with nothing
// changed since. Removes that entry and returns it; its vertex's position
// becomes position_settled and its distance stays the key. Cannot fail.
inline RadixEntry radix_pop_least(RadixHeap *heap, RadixLeast least) {
  const RadixEntry top = heap->entries[least.at];
  radix_remove(heap, least.bucket, least.at);
  heap->slots[top.vertex].position = position_settled;
  heap->size -= 1;
#ifdef QUILLOMAR_CHECK_EACH_EXTRACTION
  radix_check_after_pop(*heap);
#endif
  return top;
}

// Precondition: size > 0. Removes an entry of least key and returns it, as
// radix_pop_least(heap, radix_find_least(heap)). Cannot fail.
inline RadixEntry radix_pop_min(RadixHeap *heap) {
  return radix_pop_least(heap, radix_find_least(heap));
}

#endif
