// A wait for every thread of a group, reused round after round: the last
// to arrive runs the round's end, alone, while the others wait, and then
// wakes them. A waiting thread spins a few microseconds and then sleeps in
// the kernel, so that on a machine whose cores are all busy it gives its
// core to the one still working. It knows nothing of what the threads do.
//
// Invariants, between two rounds (no thread inside round_wait_arrive):
//  1. `arrived` is 0 and `generation` counts the rounds ended (modulo 2^32).
//  2. `threads` is the number of threads that arrive at the next round.
// A thread woken from a round may still count itself in `sleepers` while
// the next round begins: `sleepers` only ever errs above the sleeping.
#ifndef QUILLOMAR_PROPAGATION_ROUND_WAIT_H
#define QUILLOMAR_PROPAGATION_ROUND_WAIT_H

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>

struct RoundWait {
  std::atomic<std::int32_t> arrived;
  std::atomic<std::uint32_t> generation;
  // Written only by the round's end (invariant 2): a thread reads it before
  // it arrives.
  std::int32_t threads;
  // Where a thread sleeps once it has spun: `sleepers` counts those that
  // may be asleep, so that the last to arrive takes the lock only then.
  std::atomic<std::int32_t> sleepers;
  std::mutex lock;
  std::condition_variable woken;
};

// Spins before a thread sleeps: some 200 pauses, a few microseconds, about
// what a round's end takes, so that short rounds never reach the kernel.
constexpr int round_wait_spins = 200;

// Nanoseconds of the steady clock. Cannot fail.
inline std::int64_t round_wait_now_ns() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// Precondition: nothing waits on `wait`. Makes it a wait for `threads`
// threads, invariants 1 and 2 holding. Cannot fail.
inline void round_wait_open(RoundWait *wait, std::int32_t threads) {
  wait->arrived.store(0);
  wait->generation.store(0);
  wait->sleepers.store(0);
  wait->threads = threads;
}

// Every thread of the round comes here; the last to arrive runs
// `round_end()` (which may change wait->threads for the next round,
// invariant 2) and wakes the others; every thread returns once it has run.
// Time a thread spends asleep is added to *waited. Cannot fail.
template <class RoundEnd>
void round_wait_arrive(RoundWait *wait, std::int64_t *waited, RoundEnd round_end) {
  const std::uint32_t generation = wait->generation.load(std::memory_order_acquire);
  // Read before arriving: the round's end may change it once every thread
  // has arrived.
  const std::int32_t threads = wait->threads;
  if (wait->arrived.fetch_add(1, std::memory_order_acq_rel) + 1 == threads) {
    round_end();
    wait->arrived.store(0, std::memory_order_relaxed);
    wait->generation.store(generation + 1, std::memory_order_seq_cst);
    if (wait->sleepers.load(std::memory_order_seq_cst) > 0) {
      std::lock_guard<std::mutex> guard(wait->lock);
      wait->woken.notify_all();
    }
    return;
  }
  for (int spin = 0; spin < round_wait_spins; ++spin) {
    if (wait->generation.load(std::memory_order_acquire) != generation) return;
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
  }
  // The count goes up before the generation is read again under the lock,
  // and the last thread moves the generation before it reads the count:
  // one of the two sees the other.
  const std::int64_t slept_at = round_wait_now_ns();
  wait->sleepers.fetch_add(1, std::memory_order_seq_cst);
  {
    std::unique_lock<std::mutex> guard(wait->lock);
    wait->woken.wait(
        guard, [&] { return wait->generation.load(std::memory_order_seq_cst) != generation; });
  }
  wait->sleepers.fetch_sub(1, std::memory_order_relaxed);
  *waited += round_wait_now_ns() - slept_at;
}

#endif
