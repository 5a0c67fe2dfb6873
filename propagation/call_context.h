// The record through which the entry hands one call's arrays to the front.
//
// The heap hands its comparator nothing but two vertex indices, so the
// comparator reaches the distances and `H` through this one module-level
// record. The entry fills every field before propagate_front starts; the
// propagation writes the contents of `D` and `S` and nothing else here.
#ifndef QUILLOMAR_PROPAGATION_CALL_CONTEXT_H
#define QUILLOMAR_PROPAGATION_CALL_CONTEXT_H

#include <cstdint>

#include "graph/any_graph.h"
#include "host/stop_question.h"

struct CallContext {
  // The graph the front is grown over: W's columns, read in place in the
  // host's own index width (64-bit on every current host), so that nothing
  // of W is copied; or a cost array's grid (any_graph.h). Its n is n.
  AnyGraph graph;
  std::int32_t n;  // vertices are 0 .. n - 1
  const double *start_points;
  std::int32_t start_count;
  const double *end_points;
  std::int32_t end_count;
  std::int32_t iteration_limit;  // the most extractions of one call
  // The front stops, before settling the vertex it has just extracted, when
  // that vertex's distance is above this (an ordered test: never for NaN);
  // the vertex stays Frontier. +Inf, which never stops it, for the single
  // entry; the batch's 'MaxDistance'.
  double max_distance;
  const double *H;  // per-vertex term of the priority; null: none
  double *D;        // n distances, written by the front
  double *S;        // n states, written by the front
  // The most threads the front may be grown on, the calling thread among
  // them; 1: the calling thread alone. Only the settle-all row's largest
  // calls take more than one (parallel_front.h); the result is the same.
  std::int32_t threads = 1;
  // Asked, on the thread that grows the front (host/stop_question.h), after
  // about every front_stop_poll_work units of work (an extraction, or an
  // edge read) whether to stop; true ends the front with "Interrupted.".
  // Never asked unless set.
  StopQuestion stop;
  // Told, on the calling thread, after each question to stop
  // that it answered no, how many vertices the front has settled so far
  // (on several threads: relaxed, as counted at the last round's end), for
  // the entry's progress lines; it may call the host. Null: never told,
  // which is every call but one asking for progress. It changes nothing
  // the front does, and must not throw.
  void (*progress)(void *progress_data, std::int64_t settled) = nullptr;
  void *progress_data = nullptr;
};

// The work between two questions to stop: at some 10 ns an edge,
// well under a millisecond, so that a Ctrl-C is answered at once, and a
// countdown whose cost does not show beside the extraction it follows.
constexpr std::int64_t front_stop_poll_work = 1 << 16;

// The one instance. Between calls its pointers may refer to released arrays;
// every call writes all fields before anything reads them.
extern CallContext call_context;

// True when D and S, n doubles each, share a byte: then a write to one is
// read back from the other, and a front must keep its bookkeeping in them
// (only tests bind them so; a host's outputs are new arrays). Cannot fail.
inline bool distances_and_states_overlap(const CallContext &cx) {
  if (cx.n <= 0) return false;
  const auto first_D = reinterpret_cast<std::uintptr_t>(cx.D);
  const auto first_S = reinterpret_cast<std::uintptr_t>(cx.S);
  const std::uintptr_t bytes = static_cast<std::uintptr_t>(cx.n) * sizeof(double);
  return first_D < first_S + bytes && first_S < first_D + bytes;
}

#endif
