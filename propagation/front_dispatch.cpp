// Which queue grows which call's front, and why every one of them gives the
// result of the Fibonacci front: the same D, S, warnings and error, bit for
// bit.
//
// The front is one loop (grow_front.h) over a queue. The Fibonacci heap is
// the queue whose behaviour defines the result: where vertices tie for the
// least priority, the one it extracts first follows from how its trees were
// linked, and that can show in D and S (through which vertex an end point
// or the limit stops after, which neighbour a later relaxation reaches
// first, which Settled vertex a negative weight lowers). The other queues
// are faster, and each serves only calls where no such order can show, or
// gives the call back, having written nothing, the moment it could.
//
// The table, tried from the top; a row whose conditions hold takes the call:
//
//  1. Arrays (record_front_store.h): D and S overlap. The Fibonacci heap of
//     records through its public operations, compare_priority installed and
//     reading D and H afresh, D and S read back at every step: the front as
//     its rules state it, which needs nothing of D and S. Only tests bind D
//     and S so; a host's outputs are new arrays. Never gives up.
//  2. Settle-all (radix_front_store.h, `certify` false): no H, an
//     iteration_limit of at least n, no end point that names a vertex.
//     Gives up on the first weight it reads that is not >= 0. Argument S.
//  3. Certified radix (radix_front_store.h, `certify` true): no H, fewer
//     than three start points. Gives up on a weight that is not >= 0, and on
//     the first tie for the least key. Argument C, with monotone keys.
//  4. Certified quad (quad_front_store.h): H, or fewer than three start
//     points. Gives up on the first tie for the least priority and on the
//     first NaN priority. Argument C.
//  5. Fibonacci (compact_front_store.h): every call. The Fibonacci heap in
//     its compact storage: the same algorithms over one record per vertex,
//     so the same comparisons, links and cuts as row 1, over priorities
//     cached exactly as the rule computes them. Never gives up.
//
// A row that gives up on a weight hands the call to the next row that
// takes it and does not need weights >= 0; one that gives up on a tie or a
// NaN hands it to row 5 at once (row 3 and row 4 extract the same vertices
// up to that point, so row 4 would meet the same tie). Every row but the
// first lays its records out in the caller's workspace, and none needs more
// than the one before it in the table (settle-all and certified radix 32
// bytes a vertex and up to 121 KB, the others 32), so a call allocates at most
// once, before it writes anything; refused, the call ends with "Out of
// memory.". Without H, three or more start points all tie at 0 at the
// second extraction, so rows 3 and 4 are not tried.
//
// Argument S (settle-all). Suppose every weight the front reads (of an edge
// leaving a vertex it settles, with its row in [0, n)) is >= 0: neither
// negative nor NaN (+Inf and -0 are >= 0).
//  a. Each start, and each vertex met Unvisited, enters the queue once, so
//     at most n vertices come out: the limit never stops the front, and no
//     vertex that comes out is an end point.
//  b. No key is NaN or -0: starts enter at +0, and a candidate w + D[v] of
//     w >= 0 and D[v] in [+0, +Inf] is again in [+0, +Inf]. So every
//     extraction takes a true least key, and keys come out in non-decreasing
//     order, because d -> w + d in double arithmetic is non-decreasing in d
//     and never below d for w >= 0.
//  c. Let delta(u) be the least, over walks from a start to u along edges
//     with rows in [0, n), of the walk's length summed in double arithmetic
//     from the start, edge by edge. Dijkstra's argument needs of the rounded
//     sums only the two properties of b: every D is the length of some walk,
//     so never below delta, and a vertex extracted with D above delta would
//     have left a vertex of a least walk waiting with a key strictly below
//     its own. So every vertex comes out with D = delta, and a Settled vertex
//     is never lowered after (no warning is owed).
//  d. With max_distance M: the front stops at the first vertex that comes out
//     above M, which stays Frontier with its D. By c every vertex with delta
//     <= M came out before it and is Settled with D = delta; every other
//     vertex with an edge from one of those is Frontier, with D the least
//     candidate over those edges (a least of numbers, whatever order they
//     came in); the rest are Unvisited at initial_distance. Which vertex
//     stopped the front does not matter: of those tied above M, each is
//     Frontier with the same D whether it came out or not.
//  e. So for any queue that extracts a least key, however it breaks ties,
//     D and S are the same: the Fibonacci heap's among them. Whether a weight
//     that is not >= 0 is read depends only on the set of vertices settled,
//     not on the order, so this row gives up exactly when the Fibonacci
//     front would read such a weight. A start listed twice ends the call
//     before any extraction, with the earlier starts at 0 and Frontier, as
//     in every row.
//
// Argument C (certified). Suppose that at every extraction but the first,
// the least priority in the queue belongs to exactly one vertex, by the
// comparator's order (+0 and -0 tie, equal infinities tie) and with no NaN
// priority held: this is what rows 3 and 4 check, and they give up the
// moment it fails. The Fibonacci heap extracts a root that no root orders
// before (invariant 5), and no child orders before its parent (invariant
// 6); with no NaN the comparator is a total order up to ties, so its
// minimum has a least priority, and only one vertex has it: every exact
// priority queue extracts that vertex. The first extraction is the one the
// start phase leaves as the heap's minimum: each later start enters at
// initial_distance (plus H) and takes the minimum only when that is strictly
// below the priority of the one held (0, plus its H), which rows 3 and 4
// reproduce; from the second extraction on the heap has consolidated, and
// holds every vertex at its true priority. So the two fronts extract the
// same vertices in the same order; the loop around the queue is the same
// code, and reads only D, S, the inputs and which vertex came out, so every
// relaxation, every warning, every write and every stop (end point, limit,
// max_distance) is the same. Each of these rows writes D and S only at the
// end, so one that gives up has written nothing. In row 3 keys cannot fall
// (every weight >= 0, no H), as the radix heap needs; row 4 takes any order.
#include "propagation/propagate_front.h"

#include <cstdint>

#include "propagation/call_context.h"
#include "propagation/compact_front_store.h"
#include "propagation/front_workspace.h"
#include "propagation/grow_front.h"
#include "propagation/quad_front_store.h"
#include "propagation/radix_front_store.h"
#include "propagation/radix_heap.h"
#include "propagation/record_front_store.h"

namespace {

// How one row's attempt ended.
enum class Attempt : std::uint8_t {
  Done,            // *outcome holds the result; D and S are written
  GaveUpOnWeight,  // a weight the queue cannot take; nothing written
  GaveUpOnOrder,   // a tie or a NaN priority; nothing written
};

// The end of a call whose memory could not be had, before anything was
// written.
Attempt out_of_memory(PropagationOutcome *outcome) {
  *outcome = PropagationOutcome{&message_out_of_memory, 0};
  return Attempt::Done;
}

// Opens `store` with `open`, runs grow_front over it and closes it with
// `close`, unless the store gave the call back (nothing is then written, so
// nothing is closed: a store's memory is the workspace's).
template <class Store, class Open, class Close>
Attempt run_store(const CallContext &cx, Store &store, Open open, Close close,
                  PropagationOutcome *outcome) {
  if (!open()) return out_of_memory(outcome);
  std::int64_t not_monotone = 0;
  const FrontRun run = grow_front(cx, store, &not_monotone);
  if (run.gave_up == GiveUp::Weight) return Attempt::GaveUpOnWeight;
  if (run.gave_up == GiveUp::Order) return Attempt::GaveUpOnOrder;
  close();
  *outcome = PropagationOutcome{run.error, not_monotone};
  return Attempt::Done;
}

Attempt run_arrays(const CallContext &cx, PropagationOutcome *outcome) {
  // compare_priority reads call_context.
  if (&cx != &call_context) call_context = cx;
  RecordFrontStore store;
  return run_store(
      call_context, store, [&] { return record_front_open(&store, call_context); },
      [&] { record_front_close(&store); }, outcome);
}

// The queues that lay their records out in the workspace, each opened by
// its front_store_open and closed by its front_store_close.
template <class Store>
Attempt run_in_workspace(const CallContext &cx, FrontWorkspace *workspace,
                         PropagationOutcome *outcome) {
  Store store;
  return run_store(
      cx, store, [&] { return front_store_open(&store, cx, workspace); },
      [&] { front_store_close(&store, cx); }, outcome);
}

Attempt run_on(FrontQueue queue, const CallContext &cx, FrontWorkspace *workspace,
               PropagationOutcome *outcome) {
  const bool with_H = cx.H != nullptr;
  switch (queue) {
    case FrontQueue::Arrays: return run_arrays(cx, outcome);
    case FrontQueue::SettleAll:
      return run_in_workspace<RadixFrontStore<false>>(cx, workspace, outcome);
    case FrontQueue::CertifiedRadix:
      return run_in_workspace<RadixFrontStore<true>>(cx, workspace, outcome);
    case FrontQueue::CertifiedQuad:
      return with_H ? run_in_workspace<QuadFrontStore<true>>(cx, workspace, outcome)
                    : run_in_workspace<QuadFrontStore<false>>(cx, workspace, outcome);
    case FrontQueue::Fibonacci: break;
  }
  return with_H ? run_in_workspace<CompactFrontStore<true>>(cx, workspace, outcome)
                : run_in_workspace<CompactFrontStore<false>>(cx, workspace, outcome);
}

bool no_end_point_names_a_vertex(const CallContext &cx) {
  for (std::int32_t i = 0; i < cx.end_count; ++i) {
    std::int32_t end;
    if (truncate_to_int32(cx.end_points[i], &end) && end >= 0 && end < cx.n) return false;
  }
  return true;
}

// Whether a row needs every weight it reads to be >= 0.
bool needs_nonnegative_weights(FrontQueue queue) {
  return queue == FrontQueue::SettleAll || queue == FrontQueue::CertifiedRadix;
}

constexpr FrontQueue table_order[] = {FrontQueue::Arrays, FrontQueue::SettleAll,
                                      FrontQueue::CertifiedRadix, FrontQueue::CertifiedQuad,
                                      FrontQueue::Fibonacci};

}  // namespace

bool front_queue_takes(FrontQueue queue, const CallContext &cx) {
  const bool overlap = distances_and_states_overlap(cx);
  if (queue == FrontQueue::Arrays) return overlap;
  if (overlap) return false;
  const bool with_H = cx.H != nullptr;
  const bool radix_fits = cx.n <= radix_heap_largest_capacity();
  const bool settles_all = !with_H && cx.iteration_limit >= cx.n && no_end_point_names_a_vertex(cx);
  switch (queue) {
    case FrontQueue::Arrays: break;
    case FrontQueue::SettleAll: return radix_fits && settles_all;
    case FrontQueue::CertifiedRadix:
      return radix_fits && !with_H && cx.start_count < 3 && !settles_all;
    case FrontQueue::CertifiedQuad: return with_H || cx.start_count < 3;
    case FrontQueue::Fibonacci: return true;
  }
  return false;
}

bool run_front_queue(FrontQueue queue, const CallContext &cx, FrontWorkspace *workspace,
                     PropagationOutcome *outcome) {
  return run_on(queue, cx, workspace, outcome) == Attempt::Done;
}

PropagationOutcome propagate_front(const CallContext &cx, FrontWorkspace *workspace) {
  PropagationOutcome outcome{nullptr, 0};
  bool weights_refused = false;
  for (const FrontQueue queue : table_order) {
    if (!front_queue_takes(queue, cx)) continue;
    if (weights_refused && needs_nonnegative_weights(queue)) continue;
    const Attempt attempt = run_on(queue, cx, workspace, &outcome);
    if (attempt == Attempt::Done) return outcome;
    if (attempt == Attempt::GaveUpOnOrder) break;
    weights_refused = true;
  }
  run_on(FrontQueue::Fibonacci, cx, workspace, &outcome);
  return outcome;
}

PropagationOutcome propagate_front() {
  FrontWorkspace workspace{nullptr, 0};
  const PropagationOutcome outcome = propagate_front(call_context, &workspace);
  front_workspace_release(&workspace);
  return outcome;
}

PropagationOutcome propagate_fibonacci_front() {
  FrontWorkspace workspace{nullptr, 0};
  PropagationOutcome outcome{nullptr, 0};
  const FrontQueue queue = front_queue_takes(FrontQueue::Arrays, call_context)
                               ? FrontQueue::Arrays
                               : FrontQueue::Fibonacci;
  run_on(queue, call_context, &workspace, &outcome);
  front_workspace_release(&workspace);
  return outcome;
}
