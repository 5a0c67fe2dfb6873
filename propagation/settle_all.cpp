// The settle-all front (settle_all.h): Dijkstra's front in a radix heap,
// whose slots hold every distance and state while it grows; D and S are
// written once, at the end (or, on a duplicate start, as the Fibonacci front
// leaves them), so that a front that gives up has written nothing.
#include "propagation/settle_all.h"

#include <cassert>
#include <cmath>
#include <cstdint>

#include "heap/heap.h"  // cache_hint
#include "propagation/radix_heap.h"
#include "propagation/vertex_state.h"

namespace {

// A cache hint (heap.h) for element `index` of `array`, whatever the
// index: a column start read ahead of its turn may lie anywhere when the
// host's column starts are not well formed (the Fibonacci front reads no
// such column), so the address is formed as an integer, and a prefetch
// never faults.
template <class T>
inline void prefetch_element(const T *array, mwIndex index) {
  cache_hint(reinterpret_cast<const void *>(reinterpret_cast<std::uintptr_t>(array) +
                                            static_cast<std::uintptr_t>(index) * sizeof(T)));
}

// D and S as the Fibonacci front leaves them when start `duplicate` (an
// index into start_points) repeats an earlier one: every vertex at its
// initial values, then each earlier start at 0 and Frontier.
void write_up_to_duplicate(const CallContext &cx, std::int32_t duplicate) {
  for (std::int32_t v = 0; v < cx.n; ++v) {
    cx.D[v] = initial_distance;
    cx.S[v] = Unvisited;
  }
  for (std::int32_t i = 0; i < duplicate; ++i) {
    std::int32_t v = 0;
    truncate_to_int32(cx.start_points[i], &v);
    cx.D[v] = 0.0;
    cx.S[v] = Frontier;
  }
}

}  // namespace

bool settle_all_applies(const CallContext &cx) {
  if (cx.H != nullptr) return false;
  if (!(cx.max_distance == HUGE_VAL)) return false;
  if (cx.iteration_limit < cx.n) return false;
  if (cx.n > radix_heap_largest_capacity()) return false;
  for (std::int32_t i = 0; i < cx.end_count; ++i) {
    std::int32_t end;
    if (truncate_to_int32(cx.end_points[i], &end) && end >= 0 && end < cx.n) return false;
  }
  // The Fibonacci front reads D and S back as it writes them; only when
  // they are apart is what it reads the bookkeeping this front keeps in its
  // slots.
  return !distances_and_states_overlap(cx);
}

bool settle_all(PropagationOutcome *outcome) {
  const CallContext &cx = call_context;
  assert(settle_all_applies(cx));
  const std::int32_t n = cx.n;
  RadixHeap heap;
  if (!radix_heap_create(&heap, n)) return false;  // the Fibonacci front needs less
  VertexSlot *const slots = heap.slots;

  for (std::int32_t i = 0; i < cx.start_count; ++i) {
    std::int32_t v = 0;
    const bool in_range = truncate_to_int32(cx.start_points[i], &v);
    assert(in_range && v >= 0 && v < n);
    (void)in_range;
    if (slots[v].position != position_unreached) {
      radix_heap_release(&heap);
      write_up_to_duplicate(cx, i);
      *outcome = {&message_duplicate_start, 0};
      return true;
    }
    radix_push(&heap, v, 0.0);
  }

  const mwIndex *const jc = cx.W_jc;
  const mwIndex *const ir = cx.W_ir;
  const double *const pr = cx.W_pr;
  while (heap.size > 0) {
    const RadixEntry top = radix_pop_min(&heap);
    // The next extractions are most often of the entries under this one in
    // bucket 0, a stack: start fetching the columns of the next two, whose
    // column starts were asked for one and two extractions ago, and the
    // column start of the third.
    if (heap.tail[0] >= 0) {
      const std::int32_t fill = heap.tail_fill[0];
      const RadixEntry *below = heap.entries + heap.tail[0] * chunk_entries + fill;
      const mwIndex column = jc[below[-1].vertex];
      prefetch_element(ir, column);
      prefetch_element(pr, column);
      if (fill >= 2) {
        const mwIndex second = jc[below[-2].vertex];
        prefetch_element(ir, second);
        prefetch_element(pr, second);
        if (fill >= 3) cache_hint(jc + below[-3].vertex);
      }
    }
    const std::int32_t v = top.vertex;
    const double distance = top.key;
    const mwIndex column_end = jc[v + 1];
    for (mwIndex j = jc[v]; j < column_end; ++j) {
      const mwIndex row = ir[j];
      // Rows are skipped exactly as the Fibonacci front skips them.
      if (static_cast<std::uint64_t>(row) >= static_cast<std::uint64_t>(n)) continue;
      const double weight = pr[j];
      if (!(weight >= 0.0)) {
        radix_heap_release(&heap);
        return false;
      }
      const auto u = static_cast<std::int32_t>(row);
      // The Fibonacci front's sum, W + D[v], with D[v] as it was extracted:
      // a self-loop of weight >= 0 cannot lower it.
      const double candidate = weight + distance;
      VertexSlot &slot = slots[u];
      // One test for the common case, an edge that changes nothing. An
      // unreached slot's distance is +Inf, which the candidate passes
      // unless it is +Inf itself; a settled slot's distance is at most this
      // vertex's, so at most the candidate (settle_all.h, b).
      if ((candidate < slot.distance) | (slot.position == position_unreached)) {
        if (slot.position >= 0) {
          radix_lower(&heap, u, candidate);
        } else if (slot.position == position_unreached) {
          radix_push(&heap, u, candidate);  // taken whatever it is, as Unvisited
        } else {
          // A settled vertex lowered: where the Fibonacci front would owe
          // "The update is not monotone". Ruled out by settle_all.h, b.
          assert(false);
        }
      }
    }
  }

  double *const D = cx.D;
  double *const S = cx.S;
  for (std::int32_t v = 0; v < n; ++v) {
    // The queue is empty: every slot is settled or unreached.
    const bool settled = slots[v].position == position_settled;
    D[v] = settled ? slots[v].distance : initial_distance;
    S[v] = settled ? Settled : Unvisited;
  }
  radix_heap_release(&heap);
  *outcome = {nullptr, 0};
  return true;
}
