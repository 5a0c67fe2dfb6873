#ifndef QUILLOMAR_PROPAGATION_PROPAGATE_FRONT_H
#define QUILLOMAR_PROPAGATION_PROPAGATE_FRONT_H

#include <cstdint>

#include "graph/front_graph.h"
#include "propagation/call_context.h"
#include "propagation/front_messages.h"
#include "propagation/front_workspace.h"
#include "propagation/message.h"
#include "propagation/vertex_state.h"

// The queues the front can run on: the rows of the dispatch's table, in the
// order it tries them. The table, which row takes which call and what
// happens when a row hands a call back, is the comment of
// front_queue_takes in front_dispatch.cpp; why each row gives the Fibonacci
// front's result is at the head of that file.
enum class FrontQueue : std::uint8_t {
  Arrays,             // the Fibonacci heap of records over D and S themselves
  BucketSettleAll,    // the settle-all front of buckets: on several threads, or on one where it pays
  SettleAll,          // the radix heap, for calls no order of ties can change
  CertifiedRadix,     // the radix heap, while the least key is never tied
  CertifiedQuad,      // the 4-ary heap, while the least priority is never tied
  Fibonacci,          // the Fibonacci heap of compact records
};

// How a front ended. The propagation raises nothing itself: it hands its
// messages to the entry after it has released all of its storage, so that a
// host that ends the call at a message, or turns the warning into an error,
// finds nothing of the call's left to free.
struct PropagationOutcome {
  // Null when the front ran to its end; otherwise the error that stopped it.
  const Message *error;
  // How many times "The update is not monotone" is owed, one per edge that
  // lowered a Settled vertex, all before the error if there is one.
  std::int64_t not_monotone;
  // The row of the dispatch that served the call: the one whose front
  // ended it (with its result or an error, "Out of memory." from its
  // memory included), after any rows that handed it back. It changes nothing
  // of D, S or the messages; it says which queue a call ran in.
  FrontQueue served = FrontQueue::Fibonacci;
};

// propagate_front (call_front.h) over `graph`, cx.graph's member of its
// kind: the rows of the dispatch's table from the top, each over `graph`
// (front_dispatch.cpp). Same contract. Instantiated there for ColumnGraph
// and CostGridGraph (any_graph.h's two kinds).
template <FrontGraph Graph>
PropagationOutcome propagate_front_over(const Graph &graph, const CallContext &cx,
                                        FrontWorkspace *workspace);

// propagate_front (call_front.h) over call_context and its graph, as grown
// in the Fibonacci heap alone, whatever the call (in its record storage
// when D and S overlap, else in its compact one), in a workspace of its
// own, released before it returns: the result every other queue must give,
// and the tests' measure of them. Same contract.
PropagationOutcome propagate_fibonacci_front();

// The dispatch's two questions of a call, answered in one place for the
// dispatch's table, the parallel front and the entries (precondition as
// propagate_front's for both; neither reads D, S or cx.threads).
//
// Whether the call bound in `cx` settles every vertex it reaches: no H, an
// iteration limit of at least n, and no end point that names a vertex of
// [0, n) after truncation, so that nothing stops it before its queue is
// empty (or max_distance). Defined here, in the header the parallel front
// includes, so that it asks the same rule without reaching the dispatch,
// which calls it. Cannot fail.
inline bool front_settles_all(const CallContext &cx) {
  if (cx.H != nullptr || cx.iteration_limit < cx.n) return false;
  for (std::int32_t i = 0; i < cx.end_count; ++i) {
    std::int32_t end;
    if (truncate_to_int32(cx.end_points[i], &end) && end >= 0 && end < cx.n) return false;
  }
  return true;
}
// Whether the call bound in `cx` may be grown on several threads, should
// cx.threads allow more than one: it settles all, and it is large enough to
// pay for them (the parallel front's sizes: parallel_front_may_take,
// parallel_front.h, answers). An entry asks the host how many threads it
// allows only then. Cannot fail.
bool front_may_use_threads(const CallContext &cx);

// True when `queue`'s row of the dispatch takes the call bound in `cx`
// (precondition as propagate_front's): the conditions of the table in
// front_dispatch.cpp. Cannot fail.
bool front_queue_takes(FrontQueue queue, const CallContext &cx);

// Runs the call bound in `cx` on `queue` alone, whether its row takes the
// call or not (the rows' conditions are what make the result the Fibonacci
// front's; the tests run queues outside them too). Returns true with the
// result in *outcome, as propagate_front's. Gives up: returns false, having
// written nothing (*outcome included), when the queue cannot serve the call:
// a tie or a NaN priority (certified queues), or a weight that is not >= 0
// (radix queues). Memory that cannot be had ends the call with "Out of
// memory.", as in propagate_front.
bool run_front_queue(FrontQueue queue, const CallContext &cx, FrontWorkspace *workspace,
                     PropagationOutcome *outcome);

#endif
