// The parallel front's tuning as shipped: the measured defaults, fixed.
#include "host/parallel_tuning.h"

ParallelFrontSizes module_parallel_front_sizes() { return parallel_front_shipped_sizes; }

std::int32_t module_parallel_front_halving_every() { return 0; }

// The measured share comes back unchanged, whatever the unnamed second argument holds: 0.25 in
// gives 0.25 out.
double module_parallel_front_run_share(double measured, std::int32_t) { return measured; }

// With no argument and no state read, the scale cannot differ between calls.
double module_parallel_front_width_scale() { return 1.0; }

std::int32_t module_parallel_front_fused_span() { return 0; }

OneThreadBucketRule module_one_thread_bucket_rule() { return one_thread_bucket_shipped_rule; }
