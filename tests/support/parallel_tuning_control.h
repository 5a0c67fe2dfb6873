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

// The threads' share of their wanted time on a core as measured (the
// shipped answer, and the seam's while no guard lives); and all of it, the
// guard's unless given: a test's calls are not to be judged by the load of
// the machine that runs the tests (a call handed back to the one-thread
// row is served by another row).
constexpr double run_share_measured = -2.0;
constexpr double run_share_given = 1.0;

// What the seam answers while the guard lives: `sizes`, a halving of the
// threads every `halving_every` rounds (0: by the times, as shipped),
// `width_scale` times the width the front chooses (1: as shipped), a span
// of `fused_span` buckets for thin rounds (0: chosen by the front, as
// shipped), the rule for one-thread calls `alone` (as shipped unless
// given), and the threads' share of their time on a core `run_share`
// (all of it unless given; run_share_measured: as measured; 0: starved,
// at every window's end however short).
// Guards nest; each puts back what was in force when it was made. Not to
// be made or ended while a front runs. Cannot fail.
class ParallelTuningGuard {
 public:
  explicit ParallelTuningGuard(ParallelFrontSizes sizes, std::int32_t halving_every = 0,
                               double width_scale = 1.0, std::int32_t fused_span = 0,
                               OneThreadBucketRule alone = one_thread_bucket_shipped_rule,
                               double run_share = run_share_given);
  ~ParallelTuningGuard();
  ParallelTuningGuard(const ParallelTuningGuard &) = delete;
  ParallelTuningGuard &operator=(const ParallelTuningGuard &) = delete;

 private:
  ParallelFrontSizes kept_sizes_;
  std::int32_t kept_halving_every_;
  double kept_width_scale_;
  std::int32_t kept_fused_span_;
  OneThreadBucketRule kept_alone_;
  double kept_run_share_;
};

// How many times the front has asked the seam for its threads' share of
// their time on a core, and the fewest threads it asked with (INT32_MAX
// when never), since the last reset. Read once the fronts have ended.
struct RunShareQuestions {
  std::int64_t asked;
  std::int32_t fewest_threads;
};
RunShareQuestions run_share_questions();
void run_share_questions_reset();

#endif
