// The tests' (and the benchmarks') side of the parallel front's tuning seam
// (host/parallel_tuning.h): the answers start as shipped, and one scoped
// guard sets them and puts back what it found.
#ifndef QUILLOMAR_TESTS_SUPPORT_PARALLEL_TUNING_CONTROL_H
#define QUILLOMAR_TESTS_SUPPORT_PARALLEL_TUNING_CONTROL_H

#include <cstdint>
#include <limits>

#include "host/parallel_tuning.h"

// Every size 0: a call of any size is grown on as many threads as it asks for.
constexpr ParallelFrontSizes parallel_front_any_size{0, 0, 0};

// Every bound 0 or infinite: every settle-all call on one thread whose
// sample holds a finite positive weight is grown in the bucket front.
constexpr OneThreadBucketRule one_thread_bucket_always{
    0, std::numeric_limits<double>::infinity(), 0, 1};

// No settle-all call on one thread is grown in the bucket front.
constexpr OneThreadBucketRule one_thread_bucket_never{
    std::numeric_limits<std::int64_t>::max(), 0.0, 0, 1};

// What the seam answers while the guard lives: `sizes`, a halving of the
// threads every `halving_every` rounds (0: by the times, as shipped),
// `width_scale` times the width the front chooses (1: as shipped), a span
// of `fused_span` buckets for thin rounds (0: chosen by the front, as
// shipped), and the rule for one-thread calls `alone` (as shipped unless
// given).
// Guards nest; each puts back what was in force when it was made. Not to
// be made or ended while a front runs. Cannot fail.
class ParallelTuningGuard {
 public:
  explicit ParallelTuningGuard(ParallelFrontSizes sizes, std::int32_t halving_every = 0,
                               double width_scale = 1.0, std::int32_t fused_span = 0,
                               OneThreadBucketRule alone = one_thread_bucket_shipped_rule);
  ~ParallelTuningGuard();
  ParallelTuningGuard(const ParallelTuningGuard &) = delete;
  ParallelTuningGuard &operator=(const ParallelTuningGuard &) = delete;

 private:
  ParallelFrontSizes kept_sizes_;
  std::int32_t kept_halving_every_;
  double kept_width_scale_;
  std::int32_t kept_fused_span_;
  OneThreadBucketRule kept_alone_;
};

#endif
