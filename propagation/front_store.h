// What a queue gives the front's one loop (grow_front.h): the contract of a
// "front store", the queue together with where it keeps each vertex's
// distance and state, stated once as the concept FrontStore, which every
// store meets (record_front_store.h, compact_front_store.h,
// radix_front_store.h, quad_front_store.h) and grow_front requires.
//
// A store `q` of type Q, for the call bound in a CallContext `cx`:
//
//   front_store_open(&q, cx, workspace)  makes it: every vertex Unvisited at
//                                    initial_distance, the queue empty; its
//                                    memory from `workspace` (or its own);
//                                    false when memory cannot be had
//   front_store_close(&q, cx)        once the front has ended, leaves every
//                                    distance in D and state in S and gives
//                                    back what the store took of its own;
//                                    not called after a give-up (only stores
//                                    whose memory is the workspace's give up)
//   q.distance(v), q.set_distance(v, d)  what D holds for v, and writing it
//   q.state(v), q.set_state(v, s)    what S holds for v, read back as a StateRead
//   q.has_node(v)                    whether a Frontier vertex has its entry
//   q.insert_start(v)                v enters as a start point: compared at the
//                                    priority it has now (its distance still
//                                    initial_distance), then its distance is 0
//   q.insert(v), q.decrease_key(v)   v enters at, or is reordered by, its
//                                    priority now
//   q.extract_min()                  takes the vertex that comes out next
//   q.accepts_weight(w)              false when the queue cannot go on past
//                                    reading weight w
//   q.empty()
//   Q::reads_back                    a constant: true when its distances and
//                                    states are the caller's D and S, read
//                                    back at every step (they may overlap)
//   q.hint_after_extraction(cx), q.hint_after_relaxation(cx)
//                                    cache hints for what comes next; they
//                                    change nothing the front does
//
// Each step that can fail answers a QueueStep (below); none raises anything.
#ifndef QUILLOMAR_PROPAGATION_FRONT_STORE_H
#define QUILLOMAR_PROPAGATION_FRONT_STORE_H

#include <concepts>
#include <cstdint>
#include <type_traits>

#include "propagation/call_context.h"
#include "propagation/front_workspace.h"
#include "propagation/vertex_state.h"

// How a step of a store, or a whole run of the front over one, ended: the
// one account of it from the store up to the dispatch.
enum class QueueStep : std::uint8_t {
  Done,            // the step was made; a run: the front ended (its error, if any, beside)
  OutOfMemory,     // a step could not have its memory; the call ends with "Out of memory."
  GiveUpOnOrder,   // a tie for the least priority, or a NaN priority, could show
  GiveUpOnWeight,  // the front read a weight the queue cannot take
  Declined,        // a run only: the call is the next row's (front_dispatch.cpp), nothing written
};
// By either give-up a queue that serves a call only while no order of ties
// can show hands it back, having written nothing outside its own memory,
// for the next queue to run from the start (front_dispatch.cpp).

// What extract_min hands back: the vertex, when `step` is Done.
struct QueueTake {
  std::int32_t vertex;
  QueueStep step;
};

template <class Q>
concept FrontStore = requires(Q &q, const Q &reading, const CallContext &cx,
                              FrontWorkspace *workspace, std::int32_t v, double d, StateRead s) {
  { front_store_open(&q, cx, workspace) } -> std::same_as<bool>;
  front_store_close(&q, cx);
  { reading.distance(v) } -> std::same_as<double>;
  q.set_distance(v, d);
  { reading.state(v) } -> std::same_as<StateRead>;
  q.set_state(v, s);
  { reading.has_node(v) } -> std::same_as<bool>;
  { q.insert_start(v) } -> std::same_as<QueueStep>;
  { q.insert(v) } -> std::same_as<QueueStep>;
  { q.decrease_key(v) } -> std::same_as<QueueStep>;
  { q.extract_min() } -> std::same_as<QueueTake>;
  { q.accepts_weight(d) } -> std::same_as<bool>;
  { reading.empty() } -> std::same_as<bool>;
  typename std::bool_constant<Q::reads_back>;
  reading.hint_after_extraction(cx);
  reading.hint_after_relaxation(cx);
};

#endif
