// The tests' twin of host/shipped/parallel_tuning_shipped.cpp.
#include "tests/support/parallel_tuning_control.h"

#include <atomic>
#include <cstdint>

namespace {

// The seam's answers are plain variables: the module_ functions read them and only
// ParallelTuningGuard writes them. No lock protects them, so a guard made or ended during a front
// would race with its reads.
ParallelFrontSizes sizes_in_force = parallel_front_shipped_sizes;
std::int32_t halving_every_in_force = 0;
double width_scale_in_force = 1.0;
std::int32_t fused_span_in_force = 0;
OneThreadBucketRule alone_in_force = one_thread_bucket_shipped_rule;
double run_share_in_force = run_share_measured;
// Asked by whichever thread ends a round, of fronts that may run at once
// (a batch's): atomics.
std::atomic<std::int64_t> run_share_asked{0};
std::atomic<std::int32_t> run_share_fewest{INT32_MAX};

}  // namespace

ParallelFrontSizes module_parallel_front_sizes() { return sizes_in_force; }

std::int32_t module_parallel_front_halving_every() { return halving_every_in_force; }

double module_parallel_front_run_share(double measured, std::int32_t threads) {
  // Counted before the answer is chosen, so a question is recorded even when a guard fixes the
  // share.
  run_share_asked.fetch_add(1);
  std::int32_t fewest = run_share_fewest.load();
  // An atomic minimum: a failed exchange reloads `fewest` and the test runs again. With 4 threads
  // against 8, if another thread stores 2 first, the exchange fails, 4 < 2 is false and 2 stays.
  while (threads < fewest && !run_share_fewest.compare_exchange_weak(fewest, threads)) {
  }
  return run_share_in_force == run_share_measured ? measured : run_share_in_force;
}

RunShareQuestions run_share_questions() {
  // Two separate loads, not one snapshot: a question asked meanwhile could show in one and not the
  // other.
  return RunShareQuestions{run_share_asked.load(), run_share_fewest.load()};
}

void run_share_questions_reset() {
  run_share_asked.store(0);
  run_share_fewest.store(INT32_MAX);
}

double module_parallel_front_width_scale() { return width_scale_in_force; }

std::int32_t module_parallel_front_fused_span() { return fused_span_in_force; }

OneThreadBucketRule module_one_thread_bucket_rule() { return alone_in_force; }

ParallelTuningGuard::ParallelTuningGuard(ParallelFrontSizes sizes, std::int32_t halving_every,
                                         double width_scale, std::int32_t fused_span,
                                         OneThreadBucketRule alone, double run_share)
    : kept_sizes_(sizes_in_force),
      kept_halving_every_(halving_every_in_force),
      kept_width_scale_(width_scale_in_force),
      kept_fused_span_(fused_span_in_force),
      kept_alone_(alone_in_force),
      kept_run_share_(run_share_in_force) {
  // The initializers have already copied the old values, so overwriting them here loses nothing.
  sizes_in_force = sizes;
  halving_every_in_force = halving_every;
  width_scale_in_force = width_scale;
  fused_span_in_force = fused_span;
  alone_in_force = alone;
  run_share_in_force = run_share;
}

ParallelTuningGuard::~ParallelTuningGuard() {
  // Guards must end in reverse order of making: with run shares 1.0 outside and 0 inside, the
  // inner end restores 1.0, the outer run_share_measured.
  sizes_in_force = kept_sizes_;
  halving_every_in_force = kept_halving_every_;
  width_scale_in_force = kept_width_scale_;
  fused_span_in_force = kept_fused_span_;
  alone_in_force = kept_alone_;
  run_share_in_force = kept_run_share_;
}
