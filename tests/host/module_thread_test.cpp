// The module's one launcher of threads (host/module_thread.h,
// run_module_threads), which the batch's workers and the parallel front
// start through: each started thread runs the body once with its own
// number, the calling thread's part is told how many started and runs on
// the calling thread, and a refused start ends the starting there, the
// threads before it joined as the others.
#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "host/module_thread.h"
#include "tests/support/allocation_control.h"

namespace {

struct LaunchCase {
  std::size_t count;  // threads asked for
  long refused;       // the start refused (1-based); 0: none
  std::size_t started;
};

const LaunchCase launch_cases[] = {
    {0, 0, 0}, {1, 0, 1}, {5, 0, 5}, {5, 1, 0}, {5, 3, 2}, {5, 5, 4}, {5, 6, 5},
};

// Each thread marks its number in `ran` (once: a second run would show 2).
struct MarkRun {
  std::atomic<int> *ran;
  void operator()(std::size_t i) const { ran[i].fetch_add(1); }
};

TEST(ModuleThreads, StartsUntilOneIsRefusedTellsTheCallerAndJoinsThemAll) {
  for (const LaunchCase &c : launch_cases) {
    SCOPED_TRACE(std::to_string(c.count) + " asked, start " + std::to_string(c.refused) +
                 " refused");
    allocation_reset();
    thread_start_refuse_at(c.refused);
    std::vector<std::atomic<int>> ran(c.count + 1);
    std::vector<unsigned char> memory(sizeof(std::thread) * (c.count + 1));
    auto *slots = reinterpret_cast<std::thread *>(
        (reinterpret_cast<std::uintptr_t>(memory.data()) + alignof(std::thread) - 1) /
        alignof(std::thread) * alignof(std::thread));
    std::size_t told = c.count + 1;
    int parts = 0;
    std::thread::id part_on;
    const std::size_t started =
        run_module_threads(slots, c.count, MarkRun{ran.data()}, [&](std::size_t n) {
          told = n;
          parts += 1;
          part_on = std::this_thread::get_id();
        });
    EXPECT_EQ(started, c.started);
    EXPECT_EQ(told, c.started);
    EXPECT_EQ(parts, 1);
    EXPECT_EQ(part_on, std::this_thread::get_id());
    // Joined on return: every started thread has run its body, once; no
    // other has.
    for (std::size_t i = 0; i <= c.count; ++i) EXPECT_EQ(ran[i].load(), i < c.started ? 1 : 0) << i;
    // No start is tried after the refused one.
    const std::size_t tried = c.refused > 0 ? std::min<std::size_t>(c.refused, c.count) : c.count;
    EXPECT_EQ(thread_starts_made(), static_cast<long>(tried));
  }
  allocation_reset();
}

}  // namespace
