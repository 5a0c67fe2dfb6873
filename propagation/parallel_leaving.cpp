// Threads that leave the parallel front (parallel_leaving.h).
#include "propagation/parallel_leaving.h"

#include <cassert>
#include <cstdint>

#include "host/parallel_tuning.h"
#include "propagation/parallel_front.h"

namespace {

// Keeps the first `kept` (>= 1) of the threads taking part: the others
// leave after this round's end, their entries handed to those that stay
// (invariants 2 and 6). Fails: false when a bin cannot grow.
bool leave_threads(ParallelFront *front, std::int32_t kept) {
  assert(kept >= 1 && kept <= front->threads);
  for (std::int32_t t = kept; t < front->threads; ++t) {
    ParallelWorker *leaving = &front->workers[t];
    if (!bins_hand_over(&front->workers[t % kept].bins, &leaving->bins)) return false;
    leaving->left = true;
  }
  front->threads = kept;
  front->wait.threads = kept;  // round_wait.h, invariant 2
  return true;
}

// The share of the window's wanted time the threads taking part ran on a
// core: their CPU time over their time between their arrivals at the
// window's first and last round's ends, less their sleep in the waits
// between; -1 when a thread's clock cannot tell or none wanted a core.
double run_share(const ParallelFront &front) {
  std::int64_t ran = 0, wanted = 0;
  for (std::int32_t t = 0; t < front.threads; ++t) {
    const ParallelWorker &worker = front.workers[t];
    if (worker.cpu_ns < 0 || worker.cpu_mark < 0) return -1.0;
    ran += worker.cpu_ns - worker.cpu_mark;
    wanted += worker.arrived_ns - worker.arrived_mark -
              (worker.waits.asleep_all_ns - worker.asleep_mark);
  }
  if (wanted <= 0) return -1.0;
  const double share = static_cast<double>(ran) / static_cast<double>(wanted);
  return share < 1.0 ? share : 1.0;
}

// The window's end, every run_window_rounds rounds: the share asked of the
// seam, and the threads that stay. Returns whether the threads were
// starved (then some left, or the front ends with HandBack). Fails: false
// in *grown when a bin cannot grow.
bool leave_starved_cores(ParallelFront *front, std::int64_t now, bool *grown) {
  *grown = true;
  front->run_rounds += 1;
  if (front->run_rounds < run_window_rounds) return false;
  const std::int64_t elapsed = now - front->run_began;
  const double measured = elapsed >= run_window_ns ? run_share(*front) : -1.0;
  const double share = module_parallel_front_run_share(measured, front->threads);
  if (share < 0.0) return false;  // too short to tell: the window goes on
  open_run_window(front);
  const std::int32_t kept = threads_given_cores(front->threads, share);
  if (kept == front->threads) {
    front->starved_windows = 0;
    return false;
  }
  front->starved_windows += 1;
  if (front->starved_windows < starved_windows_least && share >= starved_at_once_share)
    return false;
  front->starved_windows = 0;
  const ParallelRelaxations so_far = relaxations_so_far(*front);
  if (kept == 1 && 2 * so_far.first < front->cx->n && !parallel_front_alone_pays(*front->cx)) {
    end_with(front, ParallelEnded::HandBack);
    return true;
  }
  // Counted on more threads: the other rules weigh the fewer afresh (and
  // rounds too thin for the many are not judged so for the fewer).
  front->rounds_seen = 0;
  front->rounds_span = 0;
  *grown = leave_threads(front, kept);
  return true;
}

}  // namespace

void open_run_window(ParallelFront *front) {
  front->run_began = round_wait_now_ns();
  front->run_rounds = 0;
  for (std::int32_t t = 0; t < front->threads; ++t) {
    ParallelWorker *worker = &front->workers[t];
    worker->cpu_mark = worker->cpu_ns;
    worker->arrived_mark = worker->arrived_ns;
    worker->asleep_mark = worker->waits.asleep_all_ns;
  }
}

std::int32_t threads_given_cores(std::int32_t threads, double share) {
  if (share < 0.0 || share >= starved_share) return threads;
  const auto worth = static_cast<std::int32_t>(static_cast<double>(threads) * share);
  return worth > 1 ? worth : 1;
}

bool keep_threads_working(ParallelFront *front, bool too_thin) {
  const std::int64_t now = round_wait_now_ns();
  front->rounds_span += now - front->round_began;
  front->round_began = now;
  if (front->threads == 1) return true;
  bool grown = true;
  if (leave_starved_cores(front, now, &grown)) return grown;
  // Rounds too thin for the threads at the widest span (parallel_span.h).
  if (too_thin) return leave_threads(front, front->threads / 2);
  front->rounds_seen += 1;
  const std::int32_t forced_every = module_parallel_front_halving_every();
  const std::int32_t window = stall_window_rounds(forced_every);
  if (front->rounds_seen < window) return true;
  std::int64_t waited = 0;
  for (std::int32_t t = 0; t < front->threads; ++t) {
    waited += front->workers[t].waits.asleep_ns;
    front->workers[t].waits.asleep_ns = 0;
  }
  const bool halve = forced_every > 0 || 2 * waited > front->rounds_span * front->threads;
  front->rounds_seen = 0;
  front->rounds_span = 0;
  return !halve || leave_threads(front, front->threads / 2);
}
