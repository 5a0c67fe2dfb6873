// The span of the parallel front's thin rounds (parallel_span.h).
#include "propagation/parallel_span.h"

#include <algorithm>
#include <cstdint>

#include "host/parallel_tuning.h"

namespace {

// The share of the threads' time in the waits past which, at the widest
// span, rounds are too thin for them: measured on the adversarial layout
// whose width is a millionth of its distances' steps (each column's first
// entry 1e-9), 8 threads waited 0.64 to 0.82 of their time at the widest
// span, and took 2 to 4 times one thread's time; the 1000 x 1000 grids
// waited 0.15 to 0.5 at a span of one or two buckets, on 2.4 times one
// thread's speed.
constexpr double thin_waiting_share = 0.5;
// The relaxations a thread makes in a round, on average over the window,
// below which the buckets are far too fine: a handful of vertices beside
// the two waits (and, alone, the window's move) each round costs.
constexpr double thin_round_relaxations = 16.0;

}  // namespace

SpanVerdict choose_fused_span(ParallelFront *front) {
  const std::int32_t forced = module_parallel_front_fused_span();
  if (forced > 0) {
    front->fused_span = std::min<std::int32_t>(forced, window_bins);
    return SpanVerdict::Keep;
  }
  front->span_rounds += 1;
  if (front->span_rounds < span_window) return SpanVerdict::Keep;
  const std::int64_t now = round_wait_now_ns();
  const std::int64_t elapsed = now - front->span_began;
  front->span_began = now;
  front->span_rounds = 0;
  // Only the threads taking part: one that has left may still be adding
  // its last wait to its own record (invariant 6).
  std::int64_t waiting = 0;
  for (std::int32_t t = 0; t < front->threads; ++t) {
    waiting += front->workers[t].waits.waiting_ns;
    front->workers[t].waits.waiting_ns = 0;
  }
  const ParallelRelaxations so_far = relaxations_so_far(*front);
  const std::int64_t first = so_far.first, again = so_far.again;
  const std::int64_t window_first = first - front->span_first;
  const std::int64_t window_again = again - front->span_again;
  front->span_first = first;
  front->span_again = again;
  // Rounds that relax a few vertices a thread at the widest span (alone: at
  // its whole window) have buckets far too fine for the graph: a width of
  // a millionth of its distances' steps crosses a bucket a vertex. They are
  // widened, at most widenings_most times.
  const double round_relaxations =
      static_cast<double>(window_first + window_again) /
      (static_cast<double>(span_window) * static_cast<double>(front->threads));
  if ((front->threads == 1 || front->fused_span == fused_buckets_most) &&
      round_relaxations < thin_round_relaxations && front->widenings < widenings_most)
    return SpanVerdict::Widen;
  if (front->threads == 1 || elapsed <= 0) return SpanVerdict::Keep;
  const double waiting_share =
      static_cast<double>(waiting) / (static_cast<double>(elapsed) * front->threads);
  const double again_share = static_cast<double>(window_again) /
                             static_cast<double>(std::max<std::int64_t>(1, window_first + window_again));
  // At its widest, rounds that still leave the threads waiting more than
  // half of their time are too thin for them: half of them leave.
  const bool too_thin =
      front->fused_span == fused_buckets_most && waiting_share > thin_waiting_share;
  if (waiting_share > 2.0 * again_share)
    front->fused_span = std::min(2 * front->fused_span, fused_buckets_most);
  else if (again_share > waiting_share)
    front->fused_span = std::max(front->fused_span / 2, std::int32_t{1});
  return too_thin ? SpanVerdict::TooThin : SpanVerdict::Keep;
}
