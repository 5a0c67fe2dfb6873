// A 4-ary min-heap of (key, vertex) entries over a fixed set of vertices,
// with a record per vertex: the queue of the front that settles every
// vertex it reaches (settle_all.h).
//
// `entries[0 .. size)` is an implicit 4-ary tree: the children of entry i
// are 4i + 1 .. 4i + 4 and its parent is (i - 1) / 4. Each entry carries its
// key inline, so that a sift compares keys without reaching into per-vertex
// memory. `slots[v]` holds v's distance and where v's entry stands, so that
// lowering a distance finds the entry at once, and the front reads a
// target's distance and state in one place. The heap orders tied keys in no
// particular way: its user must be one whose result ties cannot change.
//
// Invariants, true between any two operations:
//  1. 0 <= size <= capacity; `entries` and `slots` hold capacity elements.
//  2. No key is NaN, and no entry's key is below its parent's:
//     entries[(i - 1) / 4].key <= entries[i].key for 0 < i < size.
//  3. For 0 <= i < size, slots[entries[i].vertex] has position i and
//     distance entries[i].key: each vertex has at most one entry.
//  4. A slot whose position is not >= 0 has no entry; its position is
//     position_unreached (never pushed) or position_settled (popped).
//  5. The children 4i + 1 .. 4i + 4 of any entry lie in one 64-byte line,
//     so that choosing the least of them costs one cache line.
#ifndef QUILLOMAR_PROPAGATION_QUATERNARY_HEAP_H
#define QUILLOMAR_PROPAGATION_QUATERNARY_HEAP_H

#include <cassert>
#include <cstdint>

// Position of a vertex that has never been pushed. Its distance is unset.
constexpr std::int32_t position_unreached = -2;
// Position of a vertex that has been popped. Its distance is the key it was
// popped with.
constexpr std::int32_t position_settled = -1;

struct VertexSlot {
  double distance;        // the key of its entry, or the key it was popped with
  std::int32_t position;  // index of its entry; position_unreached or position_settled
};

struct QueueEntry {
  double key;
  std::int32_t vertex;
};

struct QuaternaryHeap {
  QueueEntry *entries;    // the tree (invariants 2, 5)
  VertexSlot *slots;      // one per vertex (invariants 3, 4)
  std::int32_t size;      // entries in the tree
  std::int32_t capacity;  // vertices, and the most entries
  void *block;            // the one allocation behind entries and slots
};

// Precondition: capacity >= 0. Makes an empty heap over vertices
// 0 .. capacity - 1, every slot at position_unreached, in one allocation
// through the module's seam. Returns true.
// Fails: returns false when the memory cannot be had (or its size cannot be
// expressed); nothing is then held and *heap is not usable.
bool quaternary_heap_create(QuaternaryHeap *heap, std::int32_t capacity);

// Gives back the heap's allocation, whatever it holds. Cannot fail.
void quaternary_heap_release(QuaternaryHeap *heap);

// Moves `entry` up from the hole at index `hole` past every ancestor whose key
// is above its own, and places it. The internal half of push and lower.
inline void quaternary_sift_up(QuaternaryHeap *heap, std::int32_t hole, QueueEntry entry) {
  QueueEntry *const entries = heap->entries;
  VertexSlot *const slots = heap->slots;
  while (hole > 0) {
    const std::int32_t parent = (hole - 1) >> 2;
    if (!(entry.key < entries[parent].key)) break;
    entries[hole] = entries[parent];
    slots[entries[hole].vertex].position = hole;
    hole = parent;
  }
  entries[hole] = entry;
  slots[entry.vertex].position = hole;
}

// Precondition: `vertex` has no entry, size < capacity, `key` is not NaN.
// Gives it the entry (key, vertex) and distance `key`. Cannot fail.
inline void quaternary_push(QuaternaryHeap *heap, std::int32_t vertex, double key) {
  assert(heap->slots[vertex].position < 0 && heap->size < heap->capacity && key == key);
  heap->slots[vertex].distance = key;
  const std::int32_t hole = heap->size++;
  quaternary_sift_up(heap, hole, QueueEntry{key, vertex});
}

// Precondition: `vertex` has an entry and `key` is below its distance.
// Lowers its key and distance to `key`. Cannot fail.
inline void quaternary_lower(QuaternaryHeap *heap, std::int32_t vertex, double key) {
  VertexSlot &slot = heap->slots[vertex];
  assert(slot.position >= 0 && key < slot.distance);
  slot.distance = key;
  quaternary_sift_up(heap, slot.position, QueueEntry{key, vertex});
}

// Precondition: size > 0. Removes an entry of least key and returns it; its
// vertex's position becomes position_settled, its distance stays the key.
// Cannot fail.
//
// The hole left at the root sinks along the least child of each level to a
// leaf, and the last entry then rises from there: in a front the last entry
// is among the farthest, so it would sink almost to the bottom anyway, and
// this way each level costs the choice among the children and no comparison
// with it.
inline QueueEntry quaternary_pop_min(QuaternaryHeap *heap) {
  assert(heap->size > 0);
  QueueEntry *const entries = heap->entries;
  VertexSlot *const slots = heap->slots;
  const QueueEntry top = entries[0];
  slots[top.vertex].position = position_settled;
  const std::int32_t size = --heap->size;
  if (size == 0) return top;
  const QueueEntry last = entries[size];
  std::int32_t hole = 0;
  for (;;) {
    const std::int32_t first = 4 * hole + 1;
    std::int32_t least;
    if (first + 3 < size) {
      // Four children: a tournament, each choice a conditional move.
      const std::int32_t a = entries[first + 1].key < entries[first].key ? first + 1 : first;
      const std::int32_t b =
          entries[first + 3].key < entries[first + 2].key ? first + 3 : first + 2;
      least = entries[b].key < entries[a].key ? b : a;
    } else if (first < size) {
      least = first;
      for (std::int32_t c = first + 1; c < size; ++c)
        if (entries[c].key < entries[least].key) least = c;
    } else {
      break;
    }
    entries[hole] = entries[least];
    slots[entries[hole].vertex].position = hole;
    hole = least;
  }
  quaternary_sift_up(heap, hole, last);
  return top;
}

// Invariants 1 to 4 checked in full, for tests: O(capacity). Returns null
// when all hold, otherwise a text naming the first one found broken.
inline const char *quaternary_heap_check(const QuaternaryHeap &heap) {
  if (heap.size < 0 || heap.size > heap.capacity) return "invariant 1: size out of range";
  for (std::int32_t i = 0; i < heap.size; ++i) {
    const QueueEntry &entry = heap.entries[i];
    if (entry.key != entry.key) return "invariant 2: a key is NaN";
    if (i > 0 && entry.key < heap.entries[(i - 1) / 4].key)
      return "invariant 2: an entry's key is below its parent's";
    if (entry.vertex < 0 || entry.vertex >= heap.capacity)
      return "invariant 3: an entry names no vertex";
    const VertexSlot &slot = heap.slots[entry.vertex];
    if (slot.position != i) return "invariant 3: a slot does not point at its entry";
    if (!(slot.distance == entry.key)) return "invariant 3: a slot's distance is not its key";
  }
  std::int32_t queued = 0;
  for (std::int32_t v = 0; v < heap.capacity; ++v) {
    const std::int32_t position = heap.slots[v].position;
    if (position >= 0)
      queued += 1;
    else if (position != position_unreached && position != position_settled)
      return "invariant 4: a position is neither an index nor a mark";
  }
  if (queued != heap.size) return "invariant 4: a slot has a position but no entry";
  return nullptr;
}

#endif
