// The radix heap's records, their invariants and the functions that read a
// key's pattern and bucket: what the heap's operations (radix_heap.h) and its
// checker (radix_heap_check.h) share. The heap itself is described in
// radix_heap.h.
//
// Invariants, true between any two operations:
//  1. Every key is in [+0, +Inf] and its pattern is at least `last`; an
//     entry of pattern k is in bucket radix_bucket_of(k) (below).
//  2. Bucket b is empty exactly when tail[b] is -1; else tail[b] is its top
//     chunk, holding tail_fill[b] entries (1 .. chunk_entries) at its start,
//     and each chunk below it (chunk_below) holds chunk_entries entries.
//     For b >= 1, bit b - 1 of `occupied` (word (b - 1) / 64, bit
//     (b - 1) % 64) is set exactly when bucket b is not empty.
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
// radix_heap.cpp) stay near 121 KB.
constexpr std::int32_t chunk_entries = 32;
// The most entries of the lowest bucket that a pop reads through for the
// least key, rather than emptying the bucket into the ones below it
// (radix_find_least): with real-valued keys that bucket most often holds a
// few, and reading them again at the next pop costs less than moving them.
constexpr std::int32_t radix_scan_entries = 8;
// Bits of a digit: a pattern is read as digits of this many bits, from bit 0
// up; the last digit may be narrower.
constexpr int radix_digit_bits = 4;
// Digits of a 64-bit pattern, and the values a digit can take above 0.
constexpr int radix_levels = (64 + radix_digit_bits - 1) / radix_digit_bits;
constexpr int radix_digit_values = (1 << radix_digit_bits) - 1;
// Bucket 0, and one bucket for each (level, digit value above 0).
constexpr int radix_buckets = 1 + radix_levels * radix_digit_values;
// Words of the bitset of non-empty buckets (bucket 0 has no bit).
constexpr int radix_occupied_words = (radix_buckets - 1 + 63) / 64;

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
  std::uint64_t last;                // least pattern of the last bucket emptied; 0 (+0) before any
  std::uint64_t occupied[radix_occupied_words];  // bit b - 1: bucket b >= 1 is not empty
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
// and not below `last` (which no key popped is below). -0 and NaN have
// patterns above +Inf's.
inline bool radix_key_allowed(const RadixHeap *heap, double key) {
  const std::uint64_t pattern = key_pattern(key);
  return pattern >= heap->last && pattern <= infinity_pattern;
}

// The bucket of a key allowed (invariant 1): 0 when its pattern is `last`;
// else, with L the highest digit in which the pattern differs from `last`
// and d its digit there (above `last`'s, so at least 1), 1 + L *
// radix_digit_values + d - 1.
inline int radix_bucket_of(const RadixHeap *heap, double key) {
  const std::uint64_t pattern = key_pattern(key);
  const std::uint64_t differ = pattern ^ heap->last;
  if (differ == 0) return 0;
  const int level = (63 - std::countl_zero(differ)) / radix_digit_bits;
  const auto digit =
      static_cast<int>((pattern >> (level * radix_digit_bits)) & radix_digit_values);
  return level * radix_digit_values + digit;
}

// Bucket b >= 1's bit of `occupied` (invariant 2): set, cleared, read.
inline void radix_mark_occupied(RadixHeap *heap, int bucket) {
  heap->occupied[(bucket - 1) >> 6] |= std::uint64_t{1} << ((bucket - 1) & 63);
}

inline void radix_mark_empty(RadixHeap *heap, int bucket) {
  heap->occupied[(bucket - 1) >> 6] &= ~(std::uint64_t{1} << ((bucket - 1) & 63));
}

inline bool radix_marked_occupied(const RadixHeap &heap, int bucket) {
  return ((heap.occupied[(bucket - 1) >> 6] >> ((bucket - 1) & 63)) & 1) != 0;
}

// The lowest bucket above 0 that is not empty; 0 when every one of them is.
inline int radix_lowest_occupied(const RadixHeap *heap) {
  for (int w = 0; w < radix_occupied_words; ++w)
    if (heap->occupied[w] != 0) return 1 + 64 * w + std::countr_zero(heap->occupied[w]);
  return 0;
}
#endif
