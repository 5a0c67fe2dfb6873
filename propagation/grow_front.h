// Dijkstra's front, written once over the queue it is kept in.
//
// The start phase, the extraction loop with its stop tests, and the
// relaxation of each edge by its target's state (Unvisited, Frontier,
// Settled) with the consistency messages and the warning, are the same for
// every queue: the Fibonacci heap in its two storages and the queues that
// take its place where its order of ties cannot show (front_dispatch.cpp).
// A queue serves the loop as a front store (front_store.h), whose answers
// and writes are all the loop knows of it.
#ifndef QUILLOMAR_PROPAGATION_GROW_FRONT_H
#define QUILLOMAR_PROPAGATION_GROW_FRONT_H

#include <cassert>
#include <cstdint>

#include "graph/front_graph.h"
#include "host/mex_api.h"
#include "propagation/call_context.h"
#include "propagation/front_store.h"
#include "propagation/propagate_front.h"
#include "propagation/vertex_state.h"

// How a front ended: `ended` is Done when it ran to a stop (error null) or
// stopped at an error, GiveUpOnOrder or GiveUpOnWeight when its queue gave
// the call back (error null).
struct FrontRun {
  const Message *error;
  QueueStep ended;
};

// The candidate distance of an edge of weight w leaving a vertex at
// distance d: w + d in double arithmetic. When both are NaN, which NaN a
// sum gives back depends on the order in which the compiler puts its
// operands (x86 gives the first one's), so it differed from one build, and
// one queue, to another; here it is the weight's, as the sum is written,
// weight first. A NaN made from two numbers (+Inf + -Inf) is the sum's own.
// Cannot fail.
inline double candidate_of(double w, double d) {
  const double sum = w + d;
  if (sum == sum) return sum;
  if (w != w) return w + 0.0;  // w quieted, if it was a signalling NaN
  if (d != d) return d + 0.0;
  return sum;
}

// True when v is one of the end points, each truncated toward zero: a linear
// scan, made for every extracted vertex. Cannot fail.
inline bool is_end_point(const CallContext &cx, std::int32_t v) {
  for (std::int32_t i = 0; i < cx.end_count; ++i) {
    std::int32_t end;
    if (truncate_to_int32(cx.end_points[i], &end) && end == v) return true;
  }
  return false;
}

// Precondition: every field of `cx` is bound (propagate_front.h), `graph`
// is the call's graph over cx.n vertices (graph/front_graph.h: W's columns, or a
// grid's stencil over its costs), and `q` is open over the call: every
// vertex Unvisited at initial_distance, the queue empty.
// Grows the front: the start points enter in the order given; while the
// queue is not empty, fewer than iteration_limit vertices have come out and
// no end point has, the next vertex v comes out; above max_distance it stays
// Frontier and the front stops; otherwise it is Settled and each edge that
// leaves it is relaxed, in the graph's order for v (for W, the order of column v). Every edge that lowers a
// Settled vertex adds one to *not_monotone. After about every
// front_stop_poll_work extractions and edges it asks cx.stop,
// and ends with "Interrupted." when that answers true; else tells
// cx.progress, when set, how many it has settled.
// Returns {null, Done} when the front stopped; {error, Done} at an error
// (the queue holds what the front had written then); {null, GiveUpOnOrder
// or GiveUpOnWeight} when the queue gave the call back. The queue is left
// to the caller either way.
template <FrontGraph Graph, FrontStore Queue>
FrontRun grow_front(const CallContext &cx, const Graph &graph, Queue &q,
                    std::int64_t *not_monotone) {
  const auto failed = [](const Message &message) { return FrontRun{&message, QueueStep::Done}; };
  const auto stepped = [&](QueueStep step) {
    return step == QueueStep::OutOfMemory ? failed(message_out_of_memory) : FrontRun{nullptr, step};
  };
  [[maybe_unused]] const std::int32_t n = cx.n;  // the start points are asserted below it

  for (std::int32_t i = 0; i < cx.start_count; ++i) {
    std::int32_t v = 0;
    const bool in_range = truncate_to_int32(cx.start_points[i], &v);
    assert(in_range && v >= 0 && v < n);
    (void)in_range;
    if (q.distance(v) == 0.0) return failed(message_duplicate_start);
    // v's distance still holds initial_distance here, so v takes the first
    // extraction only if that priority is strictly below the one held to
    // come out first. It then drops to 0 without a decrease-key.
    const QueueStep entered = q.insert_start(v);
    if (entered != QueueStep::Done) return stepped(entered);
    q.set_state(v, StateRead::AsFrontier);
  }

  std::int32_t extracted = 0;
  bool stop = false;
  std::int64_t until_stop_poll = front_stop_poll_work;  // counts down extractions and edges
  while (!q.empty()) {
    if (extracted >= cx.iteration_limit || stop) break;
    if (until_stop_poll <= 0) {
      until_stop_poll = front_stop_poll_work;
      if (stop_asked(cx.stop)) return failed(message_front_interrupted);
      // Every vertex that came out was settled, but one above max_distance,
      // which ends the loop.
      if (cx.progress != nullptr) cx.progress(cx.progress_data, extracted);
    }
    extracted += 1;
    const QueueTake taken = q.extract_min();
    if (taken.step != QueueStep::Done) return stepped(taken.step);
    const std::int32_t v = taken.vertex;
    q.hint_after_extraction(cx);
    // Above the largest distance asked for: v stays Frontier, unsettled.
    if (q.distance(v) > cx.max_distance) break;
    q.set_state(v, StateRead::AsSettled);
    stop = is_end_point(cx, v);

    // An end point's edges are relaxed too; the loop stops at its next test.
    // The graph hands them over in its order for v, targets in [0, n).
    until_stop_poll -= 1 + static_cast<std::int64_t>(graph.out_work(v));
    // v's distance, read afresh for every edge: an earlier edge of this
    // column may have lowered it. In a queue that keeps distances of its
    // own, only the Settled rule below writes one of a Settled vertex, so
    // v's changes only there, through a self-loop, and is kept in hand; a
    // queue over the caller's D and S (`reads_back`) reads it again, since
    // there a write to S may be one to D.
    double distance_v = q.distance(v);
    FrontRun ended{nullptr, QueueStep::Done};
    const auto relax = [&](std::int32_t u, double weight) {
      if (!q.accepts_weight(weight)) {
        ended = FrontRun{nullptr, QueueStep::GiveUpOnWeight};
        return false;
      }
      if constexpr (Queue::reads_back) distance_v = q.distance(v);
      const double candidate = candidate_of(weight, distance_v);
      // By the target's state; the test for Settled and Frontier targets,
      // where most edges change nothing, is made once for both.
      const StateRead target = q.state(u);
      if (target == StateRead::AsUnvisited) {
        if (q.distance(u) != initial_distance) {
          ended = failed(message_not_initial);
          return false;
        }
        q.set_state(u, StateRead::AsFrontier);
        q.set_distance(u, candidate);  // taken whatever it is: NaN, huge, infinite
        const QueueStep entered = q.insert(u);
        if (entered != QueueStep::Done) {
          ended = stepped(entered);
          return false;
        }
      } else if (target == StateRead::AsNothing) {
        ended = failed(message_unknown_state);
        return false;
      } else if (q.distance(u) > candidate) {
        if (target == StateRead::AsSettled) {
          *not_monotone += 1;
          q.set_distance(u, candidate);
          if (u == v) distance_v = candidate;
        } else {
          q.set_distance(u, candidate);
          if (!q.has_node(u)) {
            ended = failed(message_heap_pool);
            return false;
          }
          const QueueStep lowered = q.decrease_key(u);
          if (lowered != QueueStep::Done) {
            ended = stepped(lowered);
            return false;
          }
        }
      }
      return true;
    };
    if (!graph.visit_out_edges(v, relax)) return ended;
    q.hint_after_relaxation(cx);
  }
  return FrontRun{nullptr, QueueStep::Done};
}

#endif
