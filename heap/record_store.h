// The record storage: HeapNode records linked by pointers, carved from the
// heap's own blocks (node_pool.h), each holding its user's datum. What the
// heap's public operations use (heap.h).
//
// A storage as heap_storage.h states the contract (compact_store.h has the
// other one), with FibonacciHeap as its heap record.
#ifndef QUILLOMAR_HEAP_RECORD_STORE_H
#define QUILLOMAR_HEAP_RECORD_STORE_H

#include <cstdint>

#include "host/cache_hint.h"
#include "heap/fibonacci_heap.h"
#include "heap/heap_storage.h"
#include "heap/slot_table.h"

struct RecordStore {
  using Ref = HeapNode *;
  static constexpr HeapNode *none = nullptr;
  FibonacciHeap *heap;

  // Whether x names a node (for the checker).
  static bool valid(Ref x) { return x != nullptr; }
  static Ref &parent(Ref x) { return x->parent; }
  static Ref &child(Ref x) { return x->child; }
  static Ref &right(Ref x) { return x->right; }
  static Ref &left(Ref x) { return x->left; }
  static std::int32_t degree(Ref x) { return x->degree; }
  static void set_degree(Ref x, std::int32_t d) { x->degree = d; }
  static std::int32_t marked(Ref x) { return x->marked; }
  static void set_marked(Ref x, std::int32_t m) { x->marked = m; }
  static HeapDatum datum(Ref x) { return x->data; }
  // A hint to bring node x into the cache; no effect on what the code does.
  static void prefetch(Ref x) { cache_hint(x, 0); }

  Ref *slots() const { return heap->slots; }
  // Makes the slot table room for `count` nodes; false when it cannot grow.
  bool reserve_slots(std::int32_t count) const { return ensure_slots(heap, count); }
};

static_assert(HeapStorage<RecordStore>, "the record storage meets the contract");

#endif
