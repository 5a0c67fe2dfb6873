// The 4-ary heap's records and their invariants: what its operations
// (quad_heap.h) and its checker (quad_heap_check.h) share. The heap itself
// is described in quad_heap.h.
//
// Invariants, true between any two operations:
//  1. For every entry i > 0, the key of its parent (i - 1) / 4 is not above
//     its own (!(key[i] < key[parent])).
//  2. For every entry i < size, slots[entries[i].vertex].position is i: a
//     vertex has at most one entry. A slot whose vertex has no entry has
//     position quad_none.
//  3. 0 <= size <= capacity, every key held is not NaN, and every entry
//     names a vertex in [0, capacity) (a slot a vertex).
// By 1, an entry whose key ties with the least has ancestors that all tie
// with it too, so one of the root's children ties with the root whenever
// any entry does (quad_least_is_alone).
#ifndef QUILLOMAR_QUEUES_QUAD_HEAP_RECORDS_H
#define QUILLOMAR_QUEUES_QUAD_HEAP_RECORDS_H

#include <cstdint>

// The position of a vertex without an entry.
constexpr std::int32_t quad_none = -1;

struct QuadEntry {
  double key;
  std::int32_t vertex;
};

struct QuadSlot {
  double distance;        // what D holds for the vertex
  std::int32_t position;  // of its entry; quad_none: none
  std::uint8_t mark;      // its user's: the heap never reads it (the front keeps S there)
};

struct QuadHeap {
  QuadEntry *entries;  // capacity of them; the first `size` hold the heap
  QuadSlot *slots;     // one per vertex
  std::int32_t size;
  std::int32_t capacity;
};

static_assert(sizeof(QuadEntry) == 16 && sizeof(QuadSlot) == 16,
              "4-ary entries and slots of 16 bytes, four to a cache line");

#endif
