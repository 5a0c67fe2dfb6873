// The settle-all front grown by several threads at once: a label-correcting
// front over buckets of distance, whose result does not depend on how many
// threads grow it or in which order they lower a vertex (front_dispatch.cpp,
// argument P).
//
// Shared by the threads: each vertex's distance as the bit pattern of a
// non-negative double in one 64-bit atomic (non-negative doubles order as
// their patterns do as unsigned integers, so an atomic minimum on the
// pattern is the exact minimum), a one-byte mark that keeps a vertex once
// in the round's frontier, and the frontier itself: 13 bytes a vertex, in
// the caller's workspace. Each thread keeps besides its own bins of vertex
// numbers (64 bins over the next 64 buckets and one for the rest), 4 bytes
// an entry, grown as it needs them: together they hold at most one entry
// for each lowering of a distance not yet taken into a frontier.
//
// Invariants, at every round's end (every thread waiting):
//  1. Every distance is `unreached` (above every non-negative double's
//     pattern) for a vertex never reached, or the pattern of a double in
//     [+0, +Inf] that is the rounded length of a walk from a start to it.
//  2. Every vertex whose distance has fallen since it was last relaxed (or
//     that was never relaxed) has an entry in some thread's bin for the
//     bucket of its distance now: a window bin when that bucket lies in the
//     window, else the thread's far bin.
//  3. No distance lies in a bucket below the current one: a candidate is
//     never below the distance it is made from, and buckets are taken in
//     increasing order.
// So when no bin holds an entry, no edge from a vertex at or below
// max_distance can lower a distance: the front has ended (front_dispatch.cpp,
// argument P).
#ifndef QUILLOMAR_PROPAGATION_PARALLEL_FRONT_H
#define QUILLOMAR_PROPAGATION_PARALLEL_FRONT_H

#include <cstdint>

#include "propagation/call_context.h"
#include "propagation/front_workspace.h"
#include "propagation/propagate_front.h"

// How a parallel front ended.
enum class ParallelRun : std::uint8_t {
  Done,            // *outcome holds the result; D and S are written (or it is "Out of memory.")
  GaveUpOnWeight,  // a weight that is not >= 0 was read; nothing written
  Declined,  // a start point listed twice: the call is the sequential front's; nothing written
};

// The sizes from which a call is grown on several threads: below
// `least_vertices` vertices or `least_entries` stored entries it runs on
// one, and it takes at most one thread for every `vertices_per_thread`
// vertices. Measured (README, "The parallel front"): see
// parallel_front.cpp beside the defaults.
struct ParallelFrontSizes {
  std::int64_t least_vertices;
  std::int64_t least_entries;
  std::int64_t vertices_per_thread;
};

// The sizes in force. Cannot fail.
ParallelFrontSizes parallel_front_sizes();
// Sets the sizes in force, for every later call: the tests set them to 0 to
// run small graphs on many threads. Not to be called while a front runs.
// Cannot fail.
void set_parallel_front_sizes(ParallelFrontSizes sizes);

// From now on, every front halves the threads taking part every `rounds`
// rounds, as it does by itself when they keep waiting for each other (a
// machine whose cores are all busy); 0: only then. For the tests of a front
// whose threads leave as it grows. Not to be called while a front runs.
// Cannot fail.
void halve_parallel_front_threads_every(std::int32_t rounds);

// How many threads the call bound in `cx` would be grown on if cx.threads
// allowed any number: 1 when it is too small. Reads n and W_jc only.
// Cannot fail.
std::int32_t parallel_front_threads_for(const CallContext &cx);

// Whether the call bound in `cx` is one the settle-all row may grow on
// several threads when cx.threads allows them: no H, a limit of at least n,
// no end point naming a vertex, and the sizes above. For the entry, which
// asks the host how many threads it allows only then. Reads neither D nor
// S. Cannot fail.
bool parallel_front_may_take(const CallContext &cx);

// Whether the settle-all call bound in `cx` is grown on several threads:
// cx.threads and its size both allow more than one. Cannot fail.
bool parallel_front_takes(const CallContext &cx);

// Precondition: the settle-all row takes the call bound in `cx`
// (front_dispatch.cpp) and parallel_front_takes(cx). Grows its front on
// up to min(cx.threads, parallel_front_threads_for(cx)) threads, the
// calling thread among them, and writes D and S once at the end, as the
// settle-all front would. Threads that cannot be started are done without:
// the front is grown by those that started, with the same result.
// Returns Done with *outcome set; GaveUpOnWeight or Declined having written
// nothing (*outcome included). Between two rounds the calling thread asks
// cx.stop_requested (when set); answered true, the front ends as below
// with "Interrupted.". Fails: when its memory cannot be had it returns
// Done with "Out of memory." in *outcome, having written nothing of D and
// S and released everything but the workspace; the same at "Interrupted.".
ParallelRun run_parallel_front(const CallContext &cx, FrontWorkspace *workspace,
                               PropagationOutcome *outcome);

#endif
