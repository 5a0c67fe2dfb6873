// The host layer's two clocks (host/steady_clock.h, host/thread_cpu_clock.h),
// which the parallel front weighs against each other: the steady clock is
// std::chrono's steady clock in nanoseconds, read from any thread; a
// thread's CPU time is its own, moving while it works and not while it
// sleeps. Every check holds on a loaded machine: each is an order between
// readings, never a bound on how long anything takes.
#include <chrono>
#include <cstdint>
#include <thread>

#include <gtest/gtest.h>

#include "host/steady_clock.h"
#include "host/thread_cpu_clock.h"

namespace {

std::int64_t chrono_now_ns() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// Each reading lies between std::chrono's readings taken around it, so it
// is the same clock in the same unit; on another thread as well.
TEST(SteadyClock, ReadsAsStdChronoSteadyClockInNanoseconds) {
  for (int round = 0; round < 1000; ++round) {
    const std::int64_t before = chrono_now_ns();
    const std::int64_t now = host_steady_now_ns();
    const std::int64_t after = chrono_now_ns();
    ASSERT_LE(before, now);
    ASSERT_LE(now, after);
  }
  std::int64_t before = 0, now = 0, after = 0;
  std::thread other([&] {
    before = chrono_now_ns();
    now = host_steady_now_ns();
    after = chrono_now_ns();
  });
  other.join();
  EXPECT_LE(before, now);
  EXPECT_LE(now, after);
  EXPECT_LE(after, host_steady_now_ns()) << "a reading of another thread is ahead";
}

// Over a stretch of work the thread's CPU time grows, and over a sleep of
// 20 ms by far less than the sleep.
TEST(ThreadCpuClock, MovesWithTheThreadsWorkAlone) {
  const std::int64_t cpu_start = thread_cpu_now_ns();
  if (cpu_start < 0) GTEST_SKIP() << "no per-thread clock here";
  const std::int64_t wall_start = host_steady_now_ns();
  volatile std::uint64_t sink = 0;
  // Works until the steady clock has moved 2 ms: on a loaded machine the
  // thread may run for only part of them, never for none (a pass runs).
  do {
    for (int i = 0; i < 10000; ++i) sink = sink + static_cast<std::uint64_t>(i);
  } while (host_steady_now_ns() - wall_start < 2000000);
  EXPECT_GT(thread_cpu_now_ns(), cpu_start);

  const std::int64_t asleep_from = thread_cpu_now_ns();
  const std::int64_t slept_from = host_steady_now_ns();
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  const std::int64_t asleep_cpu = thread_cpu_now_ns() - asleep_from;
  const std::int64_t slept = host_steady_now_ns() - slept_from;
  EXPECT_GE(slept, 20000000);
  // A sleeping thread takes some microseconds of a core; half the sleep
  // would be the clock reading the time, not the thread's work.
  EXPECT_LT(asleep_cpu, slept / 2);
}

}  // namespace
