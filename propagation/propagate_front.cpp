// Dijkstra's front over the compressed-column graph of call_context, kept in
// a Fibonacci heap ordered by compare_priority.
//
// Each vertex has at most one node in the heap: heap_pool[v] is its handle
// while it is Frontier, so a lowered distance updates the node in place. The
// heap keeps no priorities; the comparator reads D and H live, which is why D
// is lowered before heap_decrease_key is called.
#include "propagation/propagate_front.h"

#include <cassert>

#include "heap/heap.h"
#include "host/allocation.h"
#include "propagation/call_context.h"
#include "propagation/compare_priority.h"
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

// A state as the front reads it back from `S`.
enum class StateRead {
  Settled,    // truncates to -1
  Frontier,   // truncates to 0
  Unvisited,  // truncates to 1
  None,       // anything else: another value, NaN, beyond the 32-bit range
};

// The state of `S[u]` read back by truncation toward zero. The exact values
// come first because they are the only ones the front writes.
StateRead read_state(double s) {
  if (s == Settled) return StateRead::Settled;
  if (s == Frontier) return StateRead::Frontier;  // also -0.0
  if (s == Unvisited) return StateRead::Unvisited;
  std::int32_t truncated;
  if (!truncate_to_int32(s, &truncated)) return StateRead::None;
  if (truncated == -1) return StateRead::Settled;
  if (truncated == 0) return StateRead::Frontier;
  if (truncated == 1) return StateRead::Unvisited;
  return StateRead::None;
}

// A hint to bring `address` into the cache; no effect on what the code does.
inline void prefetch(const void *address) {
#if defined(__GNUC__) || defined(__clang__)
  __builtin_prefetch(address);
#else
  (void)address;
#endif
}

bool is_end_point(const CallContext &cx, std::int32_t v) {
  for (std::int32_t i = 0; i < cx.end_count; ++i) {
    std::int32_t end;
    if (truncate_to_int32(cx.end_points[i], &end) && end == v) return true;
  }
  return false;
}

// The start phase and the main loop, with the comparisons made by `order`
// (compare_priority with the arrays at hand). Returns null when the front ran
// to its end, or the message of the error that stopped it; either way the
// heap and heap_pool are left to the caller.
template <class Order>
const Message *grow_front(FibonacciHeap *heap, HeapNode **heap_pool, const Order &order,
                       std::int64_t *not_monotone) {
  const CallContext &cx = call_context;
  const std::int32_t n = cx.n;
  double *const D = cx.D;
  double *const S = cx.S;

  for (std::int32_t i = 0; i < cx.start_count; ++i) {
    std::int32_t v = 0;
    const bool in_range = truncate_to_int32(cx.start_points[i], &v);
    assert(in_range && v >= 0 && v < n);
    (void)in_range;
    if (D[v] == 0.0) return &message_duplicate_start;
    // D[v] still holds initial_distance here, so v takes the minimum only if
    // that priority is strictly below the current minimum's.
    HeapNode *node = heap_insert_by(heap, v, order);
    if (node == nullptr) return &message_out_of_memory;
    heap_pool[v] = node;
    D[v] = 0.0;
    S[v] = Frontier;
  }

  std::int32_t extracted = 0;
  bool stop = false;
  while (!heap_is_empty(heap)) {
    if (extracted >= cx.iteration_limit || stop) break;
    extracted += 1;
    const HeapExtraction taken = heap_extract_min_by(heap, order);
    if (!taken.ok) return &message_out_of_memory;  // no slot table
    const std::int32_t v = static_cast<std::int32_t>(taken.datum);
    // The next extraction is most often of the minimum held now: start its
    // column's fetch while this vertex's edges are relaxed.
    if (!heap_is_empty(heap)) prefetch(cx.W_jc + heap_peek_min(heap));
    heap_pool[v] = nullptr;
    S[v] = Settled;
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
      // D[v] afresh: an earlier edge of this column (a self-loop) may have
      // lowered it.
      const double candidate = cx.W_pr[j] + D[v];
      switch (read_state(S[u])) {
        case StateRead::Settled:
          if (D[u] > candidate) {
            *not_monotone += 1;
            D[u] = candidate;
          }
          break;
        case StateRead::Frontier:
          if (D[u] > candidate) {
            D[u] = candidate;
            if (heap_pool[u] == nullptr) return &message_heap_pool;
            heap_decrease_key_by(heap, heap_pool[u], order);
          }
          break;
        case StateRead::Unvisited: {
          if (D[u] != initial_distance) return &message_not_initial;
          S[u] = Frontier;
          D[u] = candidate;  // taken whatever it is: NaN, huge, infinite
          HeapNode *node = heap_insert_by(heap, u, order);
          if (node == nullptr) return &message_out_of_memory;
          heap_pool[u] = node;
          break;
        }
        case StateRead::None:
          return &message_unknown_state;
      }
    }
  }
  return nullptr;
}

}  // namespace

PropagationOutcome propagate_fibonacci_front() {
  const CallContext &cx = call_context;
  PropagationOutcome outcome{nullptr, 0};
  const std::int32_t n = cx.n;

  FibonacciHeap *heap = heap_create();
  if (heap == nullptr) {
    outcome.error = &message_out_of_memory;
    return outcome;
  }
  heap_set_compare(heap, compare_priority);
  for (std::int32_t i = 0; i < n; ++i) {
    cx.D[i] = initial_distance;
    cx.S[i] = Unvisited;
  }
  HeapNode **heap_pool = module_new_array<HeapNode *>(n > 0 ? static_cast<std::size_t>(n) : 0);
  if (heap_pool == nullptr) {
    heap_discard(heap);
    outcome.error = &message_out_of_memory;
    return outcome;
  }
  for (std::int32_t i = 0; i < n; ++i) heap_pool[i] = nullptr;

  outcome.error = cx.H != nullptr
                      ? grow_front(heap, heap_pool, OrderWithH{cx.D, cx.H}, &outcome.not_monotone)
                      : grow_front(heap, heap_pool, OrderWithoutH{cx.D}, &outcome.not_monotone);
  // The vertices still in the heap stay Frontier with their tentative
  // distances. The heap is released without being drained: the extractions
  // of a drain would order nodes that nobody reads again.
  heap_discard(heap);
  module_delete_array(heap_pool);
  return outcome;
}

// Where no order of tied vertices can show in the result, the radix
// heap's front gives the Fibonacci front's result bit for bit (the argument
// is in settle_all.h); it hands the call back on a weight that is not >= 0.
PropagationOutcome propagate_front() {
  PropagationOutcome outcome{nullptr, 0};
  if (settle_all_applies(call_context) && settle_all(&outcome)) return outcome;
  return propagate_fibonacci_front();
}
