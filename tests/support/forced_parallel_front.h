// The parallel front forced onto small graphs, for the fuzzer and the
// thread-sanitizer tests: while a ForcedParallelFront lives, every call the
// settle-all row takes is grown in the bucket front, from the smallest
// graph on: on as many threads as it is allowed, or on one (when its
// sample holds a finite positive weight, one_thread_bucket_always);
// (when asked) the threads taking part are halved every few rounds, as
// they are when they keep waiting for each other, a thin round's span is
// forced, and the threads' share of their time on a core is forced (0:
// starved, as beside busy loops on every core). These tests reach the front's tuning seam (host/parallel_tuning.h)
// through it, and it through the seam's one scoped guard.
#ifndef QUILLOMAR_TESTS_SUPPORT_FORCED_PARALLEL_FRONT_H
#define QUILLOMAR_TESTS_SUPPORT_FORCED_PARALLEL_FRONT_H

#include <cstdint>

#include "tests/support/parallel_tuning_control.h"

// Precondition: no front runs while one is made or ends. Made: sizes 0
// (every call the row takes may go parallel), every one-thread call the
// bucket front may take taken, the threads halved every `halve_every`
// rounds (0: only when they wait), a thin round's span `fused_span`
// buckets (0: chosen by the front), their share of their time on a core
// `run_share` (all of it unless given; run_share_measured: as measured). Ended: what was in force
// before.
// Cannot fail.
struct ForcedParallelFront {
  explicit ForcedParallelFront(std::int32_t halve_every = 0, std::int32_t fused_span = 0,
                               double run_share = run_share_given)
      : guard(parallel_front_any_size, halve_every, 1.0, fused_span, one_thread_bucket_always,
              run_share) {}

  ParallelTuningGuard guard;
};

#endif
