// The pace of the parallel front (parallel_front_records.h): how often its
// threads relax a vertex again for each first relaxation, and the call
// handed back to the one-thread row when that is far too often. A width
// far too coarse for the graph makes a front of buckets relax each vertex
// again and again, and the one-thread row relaxes each once. The hand-back
// gives the same result (front_dispatch.cpp, argument P): the front has
// written nothing.
#ifndef QUILLOMAR_PROPAGATION_PARALLEL_PACE_H
#define QUILLOMAR_PROPAGATION_PARALLEL_PACE_H

#include <algorithm>
#include <cstdint>

#include "propagation/parallel_front_records.h"

// The relaxations over which the pace is weighed: a sixteenth of the
// vertices, so that a front that relaxes again and again is handed back
// having spent a small part of the one-thread row's work, and at least
// 4096, so that a small graph's few rounds are not judged by a handful of
// vertices.
constexpr std::int64_t pace_window_parts = 16;
constexpr std::int64_t pace_window_least = 4096;
// The most relaxations of vertices relaxed before for each first one, over
// a window, before the front hands the call back. Measured (bench, the
// parallel section's adversarial table): the grids relax about once again
// for each first time, rand8 0.3 times, while a width that the weights'
// layout makes far too coarse relaxes 2.5 to 13 times, where 8 threads
// already take 1.5 to 3 times as long as one.
constexpr std::int64_t hand_back_again = 2;
// The most relaxations again over the whole front, for each vertex, before
// it hands the call back however far it has come: the bound that keeps a
// label-correcting front from relaxing a vertex once for each of its walks.
constexpr std::int64_t hand_back_total = 4;

// The window of relaxations over which the pace of a front of n vertices
// is weighed (ParallelFront::pace_window). Cannot fail.
inline std::int64_t pace_window_of(std::int64_t n) {
  return std::max(pace_window_least, n / pace_window_parts);
}

// Precondition: called by a round's end, every thread waiting. Sums the
// threads' relaxations into relaxed_first_so_far; once the window has
// seen pace_window relaxations, ends the front with HandBack when, over
// it, the threads relaxed vertices again more than hand_back_again times
// as often as for the first time while fewer than half of the vertices
// have been relaxed (past half, going on costs less than starting again),
// or when the relaxations again over the whole front pass hand_back_total
// a vertex; and opens the next window (invariant 10). The pace is weighed
// over windows so that a front that only starts badly is caught early.
// Cannot fail.
void keep_pace(ParallelFront *front);

#endif
