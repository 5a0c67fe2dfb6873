// The rounds of the parallel settle-all front (parallel_front_records.h),
// every thread taking part in each: the threads put the valid entries of
// their bins for the current bucket into one shared frontier, wait for each
// other, take chunks of the frontier from a shared counter and relax each
// vertex's edges by an atomic minimum on the target's distance, filing
// every target they lower in a bin of their own; then wait again, and the
// last to arrive chooses the next bucket: the least bucket any thread's
// window still holds, or, when the windows are empty, moves the window to
// the least bin of the least level that holds entries, which every thread
// then spreads over the levels below it in a round of its own
// (parallel_bins.h), so that moving the window costs the entries moved. The
// front ends when nothing is left in any bin (invariant 2), and hands the
// call back when its threads have relaxed more vertices than its budget. Before the second wait each thread also relaxes the
// few entries it filed itself under the current bucket, and, while the
// round's frontier is thin, under the next buckets in turn (relax_own_bin):
// a label-correcting front may relax a vertex ahead of its bucket as long
// as it relaxes it again whenever it falls (front_dispatch.cpp, argument P).
//
// Chunks are taken one at a time from a counter, so a thread that is
// descheduled holds up at most its chunk.
#ifndef QUILLOMAR_PROPAGATION_PARALLEL_ROUNDS_H
#define QUILLOMAR_PROPAGATION_PARALLEL_ROUNDS_H

#include <cstdint>

#include "propagation/call_context.h"
#include "propagation/parallel_front_records.h"

// The inverse of a bucket width for the call bound in `cx`: the width a
// multiple of the mean of a sample of its finite positive weights. Any
// width gives the same result; it only sets how much work a round has and
// how often a vertex is relaxed again. Positive and finite. Cannot fail.
double inverse_bucket_width_of(const CallContext &cx);

// Precondition: `front` laid out and counted by run_parallel_front
// (parallel_front.cpp), `thread` in [0, front->threads). What each thread
// runs, the calling thread as thread 0: its slice of the distances made
// unreached, the start points entered, then every round until the front
// has finished or the thread has left; at the end, while the front ended
// Running and did not decline, its slice of D and S written. Fails: a
// bad weight, a bin that cannot grow or a stop asked for sets
// front->ended, and the front finishes at that round's end, nothing written.
void grow_parallel_front(ParallelFront *front, std::int32_t thread);

#endif
