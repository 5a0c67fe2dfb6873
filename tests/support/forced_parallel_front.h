// The parallel front forced onto small graphs, for the fuzzer and the
// thread-sanitizer tests: while a ForcedParallelFront lives, every call the
// settle-all row takes is grown in the bucket front, from the smallest
// graph on: on as many threads as it is allowed, or on one (when its
// sample holds a finite positive weight, one_thread_bucket_always), and
// (when asked) the threads taking part are halved every few rounds, as
// they are when they keep waiting for each other. These tests reach the front's tuning seam (host/parallel_tuning.h)
// through it, and it through the seam's one scoped guard.
#ifndef QUILLOMAR_TESTS_SUPPORT_FORCED_PARALLEL_FRONT_H
#define QUILLOMAR_TESTS_SUPPORT_FORCED_PARALLEL_FRONT_H

#include <cstdint>

#include "tests/support/parallel_tuning_control.h"

// Precondition: no front runs while one is made or ends. Made: sizes 0
// (every call the row takes may go parallel), every one-thread call the
// bucket front may take taken, and the threads halved every `halve_every`
// rounds (0: only when they wait). Ended: what was in force before. Cannot
// fail.
struct ForcedParallelFront {
  explicit ForcedParallelFront(std::int32_t halve_every = 0)
      : guard(parallel_front_any_size, halve_every, 1.0, one_thread_bucket_always) {}

  ParallelTuningGuard guard;
};

#endif
