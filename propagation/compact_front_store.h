// The front's vertices kept in one array of 32-byte records, one per
// vertex, each the vertex's node in a compact heap (heap.h) with its state
// and its priority beside the links. Without H the priority is the distance
// itself; with H the record caches D[v] + H[v] and the distance stays in D,
// written as it changes (a record with both would not fit 32 bytes). The
// array lies in the front's workspace (front_workspace.h); S, and D without
// H, are written from it once, when the front ends, whatever the reason.
//
// Invariants, true between any two steps of the front:
//  1. vertices[v].state is what S would hold for v at that moment; without
//     H, vertices[v].distance is what D would hold; with H, D[v] holds it.
//  2. With H, a vertex that has a node has cached_priority exactly what the
//     rule computes (priority_of: D[v] + H[v], in double arithmetic),
//     refreshed at every change of its distance and before its insertion.
//  3. A vertex has a node exactly while it is Frontier (has_node), but for
//     the one that came out above max_distance and stopped the front, which
//     stays Frontier without one.
// By 1 and 2 every comparison the heap makes is the comparison that an
// order reading D and H afresh would make, and every reading of a state or
// a distance is the reading of S or D: the front does the same as over the
// arrays (record_front_store.h), as long as nothing else writes D or S
// while it runs, which the dispatch (front_dispatch.cpp) ensures by using
// this store only when D and S do not overlap.
#ifndef QUILLOMAR_PROPAGATION_COMPACT_FRONT_STORE_H
#define QUILLOMAR_PROPAGATION_COMPACT_FRONT_STORE_H

#include <cassert>
#include <cstddef>
#include <cstdint>

#include "heap/heap.h"
#include "host/cache_hint.h"
#include "propagation/call_context.h"
#include "propagation/column_hint.h"
#include "propagation/compare_priority.h"
#include "propagation/front_store.h"
#include "propagation/front_workspace.h"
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
              "a vertex's record is 32 bytes: two to a cache line, none straddling two");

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
  FrontVertex<with_H> *vertices;  // n records, in the workspace, from a line boundary
  const double *H;                // null without H
  double *D;                      // with H, the distances themselves

  CompactStore<FrontVertex<with_H>> nodes() { return {&heap, vertices}; }
  CachedPriorityOrder<with_H> cached_order() const { return {vertices}; }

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
  QueueStep insert(std::int32_t v) {
    if constexpr (with_H) vertices[v].cached_priority = priority_of<true>(D[v], H[v]);
    compact_heap_insert_by(nodes(), static_cast<std::uint32_t>(v), cached_order());
    return QueueStep::Done;
  }
  QueueStep insert_start(std::int32_t v) {
    insert(v);
    set_distance(v, 0.0);
    return QueueStep::Done;
  }
  QueueStep decrease_key(std::int32_t v) {
    compact_heap_decrease_key_by(nodes(), static_cast<std::uint32_t>(v), cached_order());
    return QueueStep::Done;
  }
  static constexpr bool accepts_weight(double) { return true; }
  static constexpr bool reads_back = false;  // its own records hold D and S
  bool empty() const { return compact_heap_is_empty(&heap); }
  QueueTake extract_min() {
    const HeapExtraction taken = compact_heap_extract_min_by(nodes(), cached_order());
    assert(taken.ok);  // the compact heap's table is never short
    return QueueTake{static_cast<std::int32_t>(taken.datum), QueueStep::Done};
  }
  // The next extraction is most often of the minimum held now: start its
  // column's fetch while this vertex's edges are relaxed.
  void hint_after_extraction(const CallContext &cx) const {
    if (!empty()) hint_column_start(cx, static_cast<std::int32_t>(heap.min));
  }
  // The minimum now is the next one extracted: start fetching its column,
  // and the nodes its extraction walks first (its first child and its right
  // neighbour), while the extraction runs.
  void hint_after_relaxation(const CallContext &cx) const {
    if (empty()) return;
    hint_column(cx, static_cast<std::int32_t>(heap.min));
    const CompactLinks &min = vertices[heap.min];
    if (min.child != compact_none) cache_hint(vertices, min.child);
    cache_hint(vertices, min.right);
  }
};

// Makes the store for `cx` in `workspace`: the array of records, every
// vertex Unvisited at initial_distance (with H, D holds the distances and is
// set here), and an empty heap over it. S is not written, nor D without H.
// The array starts on a line boundary, so that a 32-byte record never
// straddles two cache lines.
// Fails: returns false when the workspace cannot be had, having written
// nothing (the workspace comes first).
template <bool with_H>
bool front_store_open(CompactFrontStore<with_H> *store, const CallContext &cx,
                      FrontWorkspace *workspace) {
  const std::int32_t n = cx.n;
  using Vertex = FrontVertex<with_H>;
  unsigned char *records =
      front_workspace_reserve(workspace, sizeof(Vertex) * static_cast<std::size_t>(n > 0 ? n : 0));
  if (records == nullptr) return false;
  static_assert(alignof(Vertex) <= workspace_alignment, "the workspace aligns a record");
  store->vertices = reinterpret_cast<Vertex *>(records);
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
// (with H, D already holds it); the workspace stays the caller's. The
// vertices still in the heap stay Frontier with their tentative distances.
// Cannot fail.
template <bool with_H>
void front_store_close(CompactFrontStore<with_H> *store, const CallContext &cx) {
  for (std::int32_t i = 0; i < cx.n; ++i) {
    if constexpr (!with_H) cx.D[i] = store->vertices[i].distance;
    cx.S[i] = state_value(store->vertices[i].state);
  }
}

#endif
