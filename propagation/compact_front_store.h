// The front's vertices kept in one array of 32-byte records, one per
// vertex, each the vertex's node in a compact heap (heap.h) with its state
// and its priority beside the links. Without H the priority is the distance
// itself; with H the record caches D[v] + H[v] and the distance stays in D,
// written as it changes (a record with both would not fit 32 bytes). The
// array is allocated once per call; S, and D without H, are written from it
// once, when the front ends, whatever the reason.
//
// Each record holds exactly what S (and D) would hold for its vertex at
// that moment, and the priority exactly what the rule computes from them
// (priority_of: D[v] + H[v], in double arithmetic, or D[v]), refreshed at
// every change of the distance of a vertex that has a node and before every
// insertion. So every comparison the heap makes is the comparison that an
// order reading D and H afresh would make, and every reading of a state or
// a distance is the reading of S or D: the front does the same as over the
// arrays (record_front_store.h), as long as nothing else writes D or S
// while it runs, which propagate_front ensures by using this store only when
// D and S do not overlap.
#ifndef QUILLOMAR_PROPAGATION_COMPACT_FRONT_STORE_H
#define QUILLOMAR_PROPAGATION_COMPACT_FRONT_STORE_H

#include <cassert>
#include <cstddef>
#include <cstdint>

#include "heap/heap.h"
#include "host/allocation.h"
#include "propagation/call_context.h"
#include "propagation/compare_priority.h"
#include "propagation/vertex_state.h"

// A vertex's record: 32 bytes, so two to a cache line.
template <bool with_H>
struct FrontVertex;

template <>
struct FrontVertex<false> : CompactLinks {
  StateRead state;  // AsSettled, AsFrontier or AsUnvisited: what S holds for the vertex
  double distance;  // what D holds for it, and its priority
  double priority() const { return distance; }
};

template <>
struct FrontVertex<true> : CompactLinks {
  StateRead state;
  double cached_priority;  // priority_of(D[v], H[v]) while v has a node
  double priority() const { return cached_priority; }
};

static_assert(sizeof(FrontVertex<false>) == 32 && sizeof(FrontVertex<true>) == 32,
              "a vertex's record fits the budget of 64 bytes a vertex");

// The rule over the cached priorities: order_of_priorities, as
// priority_order would answer over D and H.
template <bool with_H>
struct CachedPriorityOrder {
  const FrontVertex<with_H> *vertices;
  std::int32_t operator()(HeapDatum a, HeapDatum b) const {
    return order_of_priorities(vertices[a].priority(), vertices[b].priority());
  }
};

template <bool with_H>
struct CompactFrontStore {
  CompactHeap heap;
  FrontVertex<with_H> *vertices;  // n records, from a 32-byte boundary
  unsigned char *block;           // the allocation that holds them
  const double *H;                // null without H
  double *D;                      // with H, the distances themselves

  CompactStore<FrontVertex<with_H>> nodes() { return {&heap, vertices}; }
  CachedPriorityOrder<with_H> order() const { return {vertices}; }

  double distance(std::int32_t v) const {
    if constexpr (with_H)
      return D[v];
    else
      return vertices[v].distance;
  }
  void set_distance(std::int32_t v, double d) {
    if constexpr (with_H) {
      D[v] = d;
      vertices[v].cached_priority = priority_of<true>(d, H[v]);
    } else {
      vertices[v].distance = d;
    }
  }
  StateRead state(std::int32_t v) const { return vertices[v].state; }
  void set_state(std::int32_t v, StateRead s) { vertices[v].state = s; }
  // A Frontier vertex has its node from the moment it became Frontier.
  bool has_node(std::int32_t v) const {
    assert(vertices[v].state == StateRead::AsFrontier);
    (void)v;
    return true;
  }

  // Gives v its node at the priority of its distance now. Cannot fail.
  bool insert(std::int32_t v) {
    if constexpr (with_H)
      vertices[v].cached_priority = priority_of<true>(D[v], H[v]);
    compact_heap_insert_by(nodes(), static_cast<std::uint32_t>(v), order());
    return true;
  }
  void decrease_key(std::int32_t v) {
    compact_heap_decrease_key_by(nodes(), static_cast<std::uint32_t>(v), order());
  }
  // A hint that brings into the cache the nodes that the next extraction
  // walks first: the minimum's first child and its right neighbour.
  // Precondition: the heap is not empty. No effect on what the code does.
  void prefetch_extraction() const {
    const CompactLinks &min = vertices[heap.min];
    if (min.child != compact_none) cache_hint(vertices + min.child);
    cache_hint(vertices + min.right);
  }
  bool empty() const { return compact_heap_is_empty(&heap); }
  HeapDatum peek_min() const { return compact_heap_peek_min(&heap); }
  HeapExtraction extract_min() { return compact_heap_extract_min_by(nodes(), order()); }
};

// Makes the store for call_context: the array of records, every vertex
// Unvisited at initial_distance (with H, D holds the distances and is set
// here), and an empty heap over it. S is not written, nor D without H. The
// array starts at a multiple of 32 bytes, so that a 32-byte record never
// straddles two cache lines; the block takes 32 bytes more for that.
// Fails: returns false when memory is exhausted, having taken and written
// nothing (the allocation comes first).
template <bool with_H>
bool compact_front_open(CompactFrontStore<with_H> *store) {
  const CallContext &cx = call_context;
  const std::int32_t n = cx.n;
  using Vertex = FrontVertex<with_H>;
  constexpr std::size_t boundary = 32;
  store->block = module_new_array<unsigned char>(
      sizeof(Vertex) * static_cast<std::size_t>(n > 0 ? n : 0) + boundary);
  if (store->block == nullptr) return false;
  // The records are created in the block's bytes; new[] aligns the block for
  // any record, so the shift keeps that alignment.
  const std::uintptr_t at = reinterpret_cast<std::uintptr_t>(store->block);
  const std::size_t shift = static_cast<std::size_t>(((at + boundary - 1) & ~(boundary - 1)) - at);
  static_assert(alignof(Vertex) <= alignof(std::max_align_t), "new[] aligns a record");
  store->vertices = reinterpret_cast<Vertex *>(store->block + shift);
  for (std::int32_t i = 0; i < n; ++i) {
    store->vertices[i].state = StateRead::AsUnvisited;
    if constexpr (with_H)
      cx.D[i] = initial_distance;
    else
      store->vertices[i].distance = initial_distance;
  }
  compact_heap_init(&store->heap, static_cast<std::uint32_t>(n > 0 ? n : 0));
  store->H = cx.H;
  store->D = cx.D;
  return true;
}

// Writes every vertex's state into S and, without H, its distance into D
// (with H, D already holds it), then releases the array. The vertices still in the heap stay Frontier with their
// tentative distances. Cannot fail.
template <bool with_H>
void compact_front_close(CompactFrontStore<with_H> *store) {
  const CallContext &cx = call_context;
  for (std::int32_t i = 0; i < cx.n; ++i) {
    if constexpr (!with_H) cx.D[i] = store->vertices[i].distance;
    cx.S[i] = state_value(store->vertices[i].state);
  }
  module_delete_array(store->block);
}

#endif
