// The parallel front forced onto small graphs, for the fuzzer and the
// thread-sanitizer tests: while a ForcedParallelFront lives, every call the
// settle-all row takes is grown on as many threads as it is allowed, from
// the smallest graph on, and (when asked) the threads taking part are
// halved every few rounds, as they are when they keep waiting for each
// other. The one place these tests reach the front's test-only settings.
#ifndef QUILLOMAR_TESTS_SUPPORT_FORCED_PARALLEL_FRONT_H
#define QUILLOMAR_TESTS_SUPPORT_FORCED_PARALLEL_FRONT_H

#include <cstdint>

#include "propagation/parallel_front.h"

// Precondition: no front runs while one is made or ends; one lives at a
// time. Made: sizes 0 (every call the row takes may go parallel) and the
// threads halved every `halve_every` rounds (0: only when they wait).
// Ended: the sizes in force before, and halving only when they wait.
// Cannot fail.
struct ForcedParallelFront {
  explicit ForcedParallelFront(std::int32_t halve_every = 0) : kept(parallel_front_sizes()) {
    set_parallel_front_sizes(ParallelFrontSizes{0, 0, 0});
    halve_parallel_front_threads_every(halve_every);
  }
  ~ForcedParallelFront() {
    halve_parallel_front_threads_every(0);
    set_parallel_front_sizes(kept);
  }
  ForcedParallelFront(const ForcedParallelFront &) = delete;
  ForcedParallelFront &operator=(const ForcedParallelFront &) = delete;

  ParallelFrontSizes kept;
};

#endif
