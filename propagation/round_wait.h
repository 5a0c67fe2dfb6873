// A wait for every thread of a group, reused round after round: the last
// to arrive runs the round's end, alone, while the others wait, and then
// wakes them. A waiting thread looks at the round's count for a while,
// first pausing between looks and then yielding its core between them, and
// only then sleeps in the kernel: so that a round that waits for another
// thread's last chunk never pays a wake-up, while on a machine whose cores
// are all busy a waiting thread gives its core to the one still working
// and, past the yielding, sleeps. It knows nothing of what the threads do.
//
// Invariants, between two rounds (no thread inside round_wait_arrive):
//  1. `arrived` is 0 and `generation` counts the rounds ended (modulo 2^32).
//  2. `threads` is the number of threads that arrive at the next round.
// A thread woken from a round may still count itself in `sleepers` while
// the next round begins: `sleepers` only ever errs above the sleeping.
#ifndef QUILLOMAR_PROPAGATION_ROUND_WAIT_H
#define QUILLOMAR_PROPAGATION_ROUND_WAIT_H

#include <atomic>
#include <cassert>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

#include "host/steady_clock.h"

struct RoundWait {
  std::atomic<std::int32_t> arrived{0};
  std::atomic<std::uint32_t> generation{0};
  // Written only by the round's end (invariant 2): a thread reads it before
  // it arrives.
  std::int32_t threads = 0;
  // Where a thread sleeps once it has spun: `sleepers` counts those that
  // may be asleep, so that the last to arrive takes the lock only then.
  std::atomic<std::int32_t> sleepers{0};
  std::mutex lock;
  std::condition_variable woken;
};

// How long a waiting thread looks before it sleeps, in nanoseconds: it
// pauses between looks for the first round_wait_pausing_ns, then yields its
// core between them until round_wait_looking_ns. Measured on a 15-core
// virtual machine, eight threads on a 1000 x 1000 grid, about a thousand
// vertices a round: a wait that slept after some 6 us (200 pauses) slept
// in nearly every wait, and each wake-up cost more than the round, so that
// eight threads took twice one thread's time; after 64 us it still slept in
// three waits of four; after some 600 us it slept in one wait of a hundred
// and the front took 0.27 of that time. A wait among 8 spinning threads
// costs 5 us there, so 20 us of pausing covers one that waits for a chunk;
// yielding beyond it lets a thread descheduled in its part run on a busy
// core, and a wait that still lasts half a millisecond sleeps, which the
// front counts as a stall (parallel_leaving.h).
constexpr std::int64_t round_wait_pausing_ns = 20000;
constexpr std::int64_t round_wait_looking_ns = 500000;
// Looks between two readings of the clock: some 2 us of pauses, so that the
// clock (some 30 ns a reading) costs little beside them.
constexpr int round_wait_looks = 64;

// What a thread's waits cost it, added up by round_wait_arrive: all of its
// time in them, and the part of it spent asleep, which their readers take
// and set back to 0; and all of its time asleep, which no reader resets.
struct RoundWaitTimes {
  std::int64_t waiting_ns = 0;
  std::int64_t asleep_ns = 0;
  std::int64_t asleep_all_ns = 0;
};

// Nanoseconds of the steady clock, through the host's seam
// (host/steady_clock.h): one call, as std::chrono's clock is. Cannot fail.
inline std::int64_t round_wait_now_ns() { return host_steady_now_ns(); }

// Precondition: nothing waits on `wait`. Makes it a wait for `threads`
// threads, invariants 1 and 2 holding. Cannot fail.
inline void round_wait_open(RoundWait *wait, std::int32_t threads) {
  assert(threads >= 1);
  wait->arrived.store(0);
  wait->generation.store(0);
  wait->sleepers.store(0);
  wait->threads = threads;
}

// Every thread of the round comes here; the last to arrive runs
// `round_end()` (which may change wait->threads for the next round,
// invariant 2) and wakes the others; every thread returns once it has run.
// The time a thread spends in the wait, and the part of it asleep, are
// added to *times. Cannot fail.
template <class RoundEnd>
void round_wait_arrive(RoundWait *wait, RoundWaitTimes *times, RoundEnd round_end) {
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
  const std::int64_t arrived_at = round_wait_now_ns();
  for (;;) {
    for (int look = 0; look < round_wait_looks; ++look) {
      if (wait->generation.load(std::memory_order_acquire) != generation) {
        times->waiting_ns += round_wait_now_ns() - arrived_at;
        return;
      }
#if defined(__x86_64__) || defined(__i386__)
      __builtin_ia32_pause();
#endif
    }
    const std::int64_t looked = round_wait_now_ns() - arrived_at;
    if (looked >= round_wait_looking_ns) break;
    if (looked >= round_wait_pausing_ns) std::this_thread::yield();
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
  const std::int64_t woke_at = round_wait_now_ns();
  times->asleep_ns += woke_at - slept_at;
  times->asleep_all_ns += woke_at - slept_at;
  times->waiting_ns += woke_at - arrived_at;
}

#endif
