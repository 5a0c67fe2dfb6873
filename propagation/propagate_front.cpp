// Dijkstra's front over the compressed-column graph of call_context, kept in
// a Fibonacci heap ordered by the priority rule (compare_priority.h).
//
// Each vertex has at most one node in the heap, so a lowered distance
// updates the node in place; the heap's order is told of it after the
// distance is lowered, by decrease-key. The loop is written once over where
// the front keeps its vertices: in one record per vertex, each the vertex's
// node in a compact heap (compact_front_store.h), or, when D and S overlap
// and so a write to one changes the other, in D and S themselves with a
// record heap (record_front_store.h). Both make the same comparisons, links
// and cuts and leave the same D and S.
#include "propagation/propagate_front.h"

#include <cassert>
#include <cstdint>

#include "heap/heap.h"
#include "host/allocation.h"
#include "propagation/call_context.h"
#include "propagation/compact_front_store.h"
#include "propagation/compare_priority.h"
#include "propagation/record_front_store.h"
#include "propagation/settle_all.h"
#include "propagation/vertex_state.h"

const Message message_duplicate_start = {"quillomar:duplicateStart",
                                         "start_points should not contain duplicates."};
const Message message_not_monotone = {"quillomar:notMonotone", "The update is not monotone"};
const Message message_heap_pool = {"quillomar:heapPool", "Error in heap pool allocation."};
const Message message_not_initial = {"quillomar:notInitial", "Distance must be initialized to Inf"};
const Message message_unknown_state = {"quillomar:unknownState", "Unkwnown state."};
const Message message_out_of_memory = {"quillomar:outOfMemory", "Out of memory."};

namespace {

bool is_end_point(const CallContext &cx, std::int32_t v) {
  for (std::int32_t i = 0; i < cx.end_count; ++i) {
    std::int32_t end;
    if (truncate_to_int32(cx.end_points[i], &end) && end == v) return true;
  }
  return false;
}

// The start phase and the main loop over `store` (a RecordFrontStore or a
// CompactFrontStore). Returns null when the front ran to its end, or the
// message of the error that stopped it; either way the store is left to the
// caller.
template <class Store>
const Message *grow_front(Store &store, std::int64_t *not_monotone) {
  const CallContext &cx = call_context;
  const std::int32_t n = cx.n;

  for (std::int32_t i = 0; i < cx.start_count; ++i) {
    std::int32_t v = 0;
    const bool in_range = truncate_to_int32(cx.start_points[i], &v);
    assert(in_range && v >= 0 && v < n);
    (void)in_range;
    if (store.distance(v) == 0.0) return &message_duplicate_start;
    // v's distance still holds initial_distance here, so v takes the minimum
    // only if that priority is strictly below the current minimum's. It then
    // drops to 0 without a decrease-key.
    if (!store.insert(v)) return &message_out_of_memory;
    store.set_distance(v, 0.0);
    store.set_state(v, StateRead::AsFrontier);
  }

  std::int32_t extracted = 0;
  bool stop = false;
  while (!store.empty()) {
    if (extracted >= cx.iteration_limit || stop) break;
    extracted += 1;
    const HeapExtraction taken = store.extract_min();
    if (!taken.ok) return &message_out_of_memory;  // no slot table
    const std::int32_t v = static_cast<std::int32_t>(taken.datum);
    // Above the largest distance asked for: v stays Frontier, unsettled.
    if (store.distance(v) > cx.max_distance) break;
    // The next extraction is most often of the minimum held now: start its
    // column's fetch while this vertex's edges are relaxed.
    if (!store.empty()) cache_hint(cx.W_jc + store.peek_min());
    store.set_state(v, StateRead::AsSettled);
    stop = is_end_point(cx, v);

    // An end point's edges are relaxed too; the loop stops at its next test.
    // Positions and rows in the host's own index type (signed in some hosts,
    // unsigned in others): the column's positions are compared as the host
    // gives them, and a row is a vertex only below n, whatever its width (a
    // negative one, seen as unsigned, is above n too).
    const mwIndex column_end = cx.W_jc[v + 1];
    for (mwIndex j = cx.W_jc[v]; j < column_end; ++j) {
      const mwIndex row = cx.W_ir[j];
      if (static_cast<std::uint64_t>(row) >= static_cast<std::uint64_t>(n)) continue;
      const auto u = static_cast<std::int32_t>(row);
      // v's distance afresh: an earlier edge of this column (a self-loop)
      // may have lowered it.
      const double candidate = cx.W_pr[j] + store.distance(v);
      switch (store.state(u)) {
        case StateRead::AsSettled:
          if (store.distance(u) > candidate) {
            *not_monotone += 1;
            store.set_distance(u, candidate);
          }
          break;
        case StateRead::AsFrontier:
          if (store.distance(u) > candidate) {
            store.set_distance(u, candidate);
            if (!store.has_node(u)) return &message_heap_pool;
            store.decrease_key(u);
          }
          break;
        case StateRead::AsUnvisited:
          if (store.distance(u) != initial_distance) return &message_not_initial;
          store.set_state(u, StateRead::AsFrontier);
          store.set_distance(u, candidate);  // taken whatever it is: NaN, huge, infinite
          if (!store.insert(u)) return &message_out_of_memory;
          break;
        case StateRead::AsNothing:
          return &message_unknown_state;
      }
    }
    // The minimum now is the next one extracted: start fetching its column
    // while the extraction runs.
    if (!store.empty()) {
      const mwIndex next_column = cx.W_jc[store.peek_min()];
      cache_hint(cx.W_ir + next_column);
      cache_hint(cx.W_pr + next_column);
      store.prefetch_extraction();
    }
  }
  return nullptr;
}

template <bool with_H>
const Message *run_compact(std::int64_t *not_monotone) {
  CompactFrontStore<with_H> store;
  if (!compact_front_open(&store)) return &message_out_of_memory;
  const Message *error = grow_front(store, not_monotone);
  compact_front_close(&store);
  return error;
}

template <class Order>
const Message *run_over_arrays(const Order &order, std::int64_t *not_monotone) {
  RecordFrontStore<Order> store;
  if (!record_front_open(&store, order)) return &message_out_of_memory;
  const Message *error = grow_front(store, not_monotone);
  record_front_close(&store);
  return error;
}

}  // namespace

PropagationOutcome propagate_fibonacci_front() {
  const CallContext &cx = call_context;
  PropagationOutcome outcome{nullptr, 0};
  const bool with_H = cx.H != nullptr;
  if (distances_and_states_overlap(cx)) {
    outcome.error = with_H ? run_over_arrays(OrderWithH{cx.D, cx.H}, &outcome.not_monotone)
                           : run_over_arrays(OrderWithoutH{cx.D}, &outcome.not_monotone);
  } else {
    outcome.error = with_H ? run_compact<true>(&outcome.not_monotone)
                           : run_compact<false>(&outcome.not_monotone);
  }
  return outcome;
}

// Where no order of tied vertices can show in the result, the radix
// heap's front gives the Fibonacci front's result bit for bit (the argument
// is in settle_all.h); it hands the call back on a weight that is not >= 0.
void front_workspace_release(FrontWorkspace *workspace) {
  module_delete_array(workspace->block);
  *workspace = FrontWorkspace{nullptr, 0};
}

PropagationOutcome propagate_front(const CallContext &cx, FrontWorkspace *workspace) {
  (void)workspace;
  if (&cx != &call_context) call_context = cx;
  return propagate_front();
}

PropagationOutcome propagate_front() {
  PropagationOutcome outcome{nullptr, 0};
  if (settle_all_applies(call_context) && settle_all(&outcome)) return outcome;
  return propagate_fibonacci_front();
}
