// Threads that leave the parallel front (parallel_leaving.h).
#include "propagation/parallel_leaving.h"

#include <cstdint>

#include "host/parallel_tuning.h"

namespace {

// The rounds over which the threads' sleep in the waits is weighed against
// their time: enough that one slow round does not send half of them away,
// few enough that a busy machine is noticed within a few milliseconds.
constexpr std::int32_t stall_window = 16;

// Halves the threads taking part: those of the upper half leave after this
// round's end, their entries handed to the lower half (invariants 2 and 6).
// Fails: false when a bin cannot grow.
bool halve_threads(ParallelFront *front) {
  const std::int32_t kept = front->threads / 2;
  for (std::int32_t t = kept; t < front->threads; ++t) {
    ParallelWorker *leaving = &front->workers[t];
    if (!bins_hand_over(&front->workers[t % kept].bins, &leaving->bins)) return false;
    leaving->left = true;
  }
  front->threads = kept;
  front->wait.threads = kept;  // round_wait.h, invariant 2
  return true;
}

}  // namespace

bool keep_threads_working(ParallelFront *front) {
  const std::int64_t now = round_wait_now_ns();
  front->rounds_span += now - front->round_began;
  front->round_began = now;
  if (front->threads == 1) return true;
  // Rounds too thin for the threads at the widest span (parallel_span.h).
  if (front->too_thin) {
    front->too_thin = false;
    return halve_threads(front);
  }
  front->rounds_seen += 1;
  const std::int32_t forced_every = module_parallel_front_halving_every();
  const std::int32_t window = forced_every > 0 ? forced_every : stall_window;
  if (front->rounds_seen < window) return true;
  std::int64_t waited = 0;
  for (std::int32_t t = 0; t < front->threads; ++t) {
    waited += front->workers[t].waits.asleep_ns;
    front->workers[t].waits.asleep_ns = 0;
  }
  const bool halve = forced_every > 0 || 2 * waited > front->rounds_span * front->threads;
  front->rounds_seen = 0;
  front->rounds_span = 0;
  return !halve || halve_threads(front);
}
