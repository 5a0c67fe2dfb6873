// The radix heap's records, their invariants and the functions that read a
// key's pattern and bucket: what the heap's operations (radix_heap.h) and its
// checker (radix_heap_check.h) share. The heap itself is described in
// radix_heap.h.
//
// Invariants, true between any two operations:
//  1. Every key is in [+0, +Inf] and its pattern is at least `last`; an
//     entry of pattern k is in bucket bit_width(k ^ last).
//  2. Bucket b is empty exactly when tail[b] is -1; else tail[b] is its top
//     chunk, holding tail_fill[b] entries (1 .. chunk_entries) at its start,
//     and each chunk below it (chunk_below) holds chunk_entries entries.
//     For b >= 1, bit b - 1 of `occupied` is set exactly when bucket b is
//     not empty.
//  3. For every entry, at pool index i, slots[entry.vertex] has position i
//     and distance entry.key: each vertex has at most one entry. `size` is
//     the number of entries.
//  4. A slot whose position is not >= 0 has no entry; its position is
//     position_unreached (never pushed; distance the one the heap was made
//     with, +Inf unless its user chose another) or position_settled
//     (popped; distance the key it was popped with).
//  5. A chunk is in exactly one of: a bucket, the free list (from
//     free_chunk through chunk_below), or the never-used chunks from
//     fresh_chunk to chunk_count - 1.
#ifndef QUILLOMAR_QUEUES_RADIX_HEAP_RECORDS_H
#define QUILLOMAR_QUEUES_RADIX_HEAP_RECORDS_H

#include <bit>
#include <cstdint>

// Position of a vertex that has never been pushed (invariant 4).
constexpr std::int32_t position_unreached = -2;
// Position of a vertex that has been popped. Its distance is the key it was
// popped with.
constexpr std::int32_t position_settled = -1;

// Entries per chunk: 512 bytes, so that a bucket's entries are read in runs
// of eight cache lines, while the pool's spare chunks (one per bucket, see
// radix_heap.cpp) stay near 34 KB.
constexpr std::int32_t chunk_entries = 32;
// bit_width of a 64-bit pattern difference: 0 .. 64.
constexpr int radix_buckets = 65;

struct VertexSlot {
  double distance;        // the key of its entry, or the key it was popped with
  std::int32_t position;  // pool index of its entry; position_unreached or position_settled
};

struct RadixEntry {
  double key;
  std::int32_t vertex;
};

struct RadixHeap {
  RadixEntry *entries;               // the pool: chunk c is entries[c * chunk_entries ...]
  std::int32_t *chunk_below;         // per chunk: the chunk under it, or the next free; -1: none
  VertexSlot *slots;                 // one per vertex (invariants 3, 4)
  double unreached_distance;         // the distance of a slot never pushed (invariant 4)
  std::uint64_t last;                // pattern of the last key popped; 0 (+0) before any
  std::uint64_t occupied;            // bit b - 1: bucket b >= 1 is not empty
  std::int32_t size;                 // entries held
  std::int32_t capacity;             // vertices
  std::int32_t free_chunk;           // first chunk of the free list; -1: none
  std::int32_t fresh_chunk;          // first chunk never used
  std::int32_t chunk_count;          // chunks in the pool
  std::int32_t tail[radix_buckets];  // top chunk of each bucket; -1: empty
  std::int32_t tail_fill[radix_buckets];  // entries in that chunk
  void *block;  // the one allocation behind all of the arrays; null: the user's
};
static_assert(sizeof(RadixEntry) == 16 && sizeof(VertexSlot) == 16,
              "radix entries and slots of 16 bytes, four to a cache line");

inline std::uint64_t key_pattern(double key) { return std::bit_cast<std::uint64_t>(key); }

// The pattern of +Inf, the largest of any key.
constexpr std::uint64_t infinity_pattern = 0x7FF0000000000000u;

// True when `key` may be pushed or lowered to (invariant 1): in [+0, +Inf],
// and not below the last key popped. -0 and NaN have patterns above +Inf's.
inline bool radix_key_allowed(const RadixHeap *heap, double key) {
  const std::uint64_t pattern = key_pattern(key);
  return pattern >= heap->last && pattern <= infinity_pattern;
}

inline int radix_bucket_of(const RadixHeap *heap, double key) {
  return static_cast<int>(std::bit_width(key_pattern(key) ^ heap->last));
}
#endif
