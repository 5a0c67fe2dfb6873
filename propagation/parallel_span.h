// How many buckets a thread of the parallel front goes on through alone
// while a round is thin (relax_own_bin, parallel_rounds.h): the span of a
// round, chosen as the front grows from what its threads spend. A wider
// span costs relaxations again (a vertex relaxed ahead of the other
// threads' lower buckets is lowered and relaxed once more), a narrower one
// costs waits (more rounds, each ending in two); both are time the threads
// do not spend on first relaxations, so the span moves toward the side
// that wastes less. Any span gives the same result (front_dispatch.cpp,
// argument P): it only orders the relaxations.
#ifndef QUILLOMAR_PROPAGATION_PARALLEL_SPAN_H
#define QUILLOMAR_PROPAGATION_PARALLEL_SPAN_H

#include <cstdint>

#include "propagation/parallel_front_records.h"

// The widest span: 16 buckets, counting the current one. Measured on grid8
// and grid8r 1000 x 1000 at 8 threads when every wait slept: 4, 16 and 32
// against 1 (README, "The parallel front"); past it a thin wave relaxes
// most vertices twice.
constexpr std::int32_t fused_buckets_most = 16;
// What a widening multiplies the bucket width by: one level of the bins
// (parallel_bins.h), a power of two, so that the new inverse width is the
// old one divided exactly.
constexpr double bucket_widening = 64.0;

// The rounds over which the span is weighed: as the threads' stalls are
// (parallel_leaving.h), enough that one odd round moves nothing, few
// enough that the span follows a front whose width changes as it grows.
constexpr std::int32_t span_window = 16;
// The most times a front widens its buckets, each time by bucket_widening:
// up to some 2.6e5 times the sampled width, past the six decades between a
// column's lightest weight and its others that the sample can be fooled by.
constexpr std::int32_t widenings_most = 3;

// What the span's choice asks of the round's end that made it.
enum class SpanVerdict : std::uint8_t {
  Keep,     // nothing more
  TooThin,  // the rounds are too thin for the threads: half of them leave (keep_threads_working)
  Widen,    // the buckets are far too fine for the graph (parallel_widen_buckets)
};

// Precondition: called by a round's end, every thread waiting, after the
// threads' waits of the round are counted. Every span_window rounds, from
// the share of the threads' time spent in the waits and the share of their
// relaxations that were of vertices relaxed before, doubles the span (up to
// fused_buckets_most) when the waits are more than twice the relaxations
// again, and halves it (down to 1) when the relaxations again are more than
// the waits; at the widest span, waits of more than half of their time
// make it TooThin. The tuning seam may force the span instead, up to the
// whole window (host/parallel_tuning.h). Alone, a thread needs no span: it
// goes through its whole window. Before all of that, when the window's
// rounds relaxed only a handful of vertices a thread at the widest span
// (alone: whatever the span), it returns Widen instead, at most
// widenings_most times a front. Keeps invariant 8. Cannot fail.
SpanVerdict choose_fused_span(ParallelFront *front);

#endif
