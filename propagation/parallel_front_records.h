// The records of the parallel settle-all front (parallel_front.h), shared
// by its rounds (parallel_rounds.cpp), the threads that leave
// (parallel_leaving.cpp), the run that lays them out (parallel_front.cpp)
// and its checker (parallel_front_check.h).
//
// Shared by the threads: each vertex's distance as the bit pattern of a
// non-negative double in one 64-bit atomic (non-negative doubles order as
// their patterns do as unsigned integers, so an atomic minimum on the
// pattern is the exact minimum), a one-byte mark that keeps a vertex once in
// the round's frontier, and the frontier itself. Each thread keeps its own
// bins (parallel_bins.h) of the vertices it lowered. A vertex's bucket is
// that of its distance now (bucket_of); an entry of a bin is valid while its
// vertex's bucket is the one of the bin it is in, stale once it has fallen
// below (its vertex was filed again there).
//
// Invariants, at every round's end (every thread waiting) while the front
// runs (`ended` Running), before the next bucket is chosen:
//  1. Every distance is `unreached` (above every non-negative double's
//     pattern) for a vertex never reached, or the pattern of a double in
//     [+0, +Inf] that is the rounded length of a walk from a start to it.
//  2. Every vertex whose distance has fallen since it was last relaxed (or
//     that was never relaxed) has a valid entry in some taking part
//     thread's bins: in the bin of its bucket's place against `base`
//     (parallel_bins.h). So every vertex u at or below max_distance with an
//     edge u -> x such that w + D[u] < D[x] has one.
//  3. Every entry's vertex lies in its bin's range or below it: distances
//     only fall, and each fall files the vertex again.
//  4. No valid entry lies in a bucket below `current`: a candidate is never
//     below the distance it is made from, and buckets are taken in
//     increasing order.
//  5. No vertex is marked `queued`: each round's frontier is relaxed whole.
//  6. The threads numbered from `threads` on have left and hold no entry.
// So when no bin holds an entry, no edge from a vertex at or below
// max_distance can lower a distance: the front has ended
// (front_dispatch.cpp, argument P).
#ifndef QUILLOMAR_PROPAGATION_PARALLEL_FRONT_RECORDS_H
#define QUILLOMAR_PROPAGATION_PARALLEL_FRONT_RECORDS_H

#include <atomic>
#include <bit>
#include <cstddef>
#include <cstdint>

#include "propagation/call_context.h"
#include "propagation/front_workspace.h"
#include "propagation/parallel_bins.h"
#include "propagation/round_wait.h"

using DistancePattern = std::uint64_t;
// Above the pattern of +Inf and of every non-negative double.
constexpr DistancePattern unreached = ~DistancePattern{0};

// The alignment of each part of the front's memory and of each thread's
// record: a cache line, so that no two threads write one line; the
// workspace's own alignment, so that parts laid out from its start keep it.
constexpr std::size_t parallel_line_bytes = workspace_alignment;

// How a round's work ended, shared by every thread (Running: still going).
// Set by any thread the moment it meets the cause; the threads stop at the
// end of the round it is set in.
enum class ParallelEnded : std::uint8_t {
  Running,
  BadWeight,    // a weight that is not >= 0 was read
  NoMemory,     // a bin could not grow
  HandBack,     // vertices relaxed again too often: the one-thread row is the faster
  Interrupted,  // the calling thread was asked to stop (CallContext::stop_requested)
};

// One thread's own part, on cache lines of its own.
struct alignas(parallel_line_bytes) ParallelWorker {
  ParallelBins bins;
  RoundWaitTimes waits;  // time in the waits, and asleep, since a round's end last counted them
  // Relaxations it made over the whole front: of a vertex for the first
  // time, and of one relaxed before.
  std::int64_t relaxed_first;
  std::int64_t relaxed_again;
  // Its CPU time (host/thread_cpu_clock.h) and the steady clock's when it
  // last arrived at a round's end, written by itself before it arrives; and
  // the two, and waits.asleep_all_ns, when the window of its time on a core
  // being weighed began (keep_threads_working). So each thread is weighed
  // from one arrival to another: its waits between them, asleep or not, lie
  // inside, and none of the round's end it waits in now. CPU time -1: the
  // system cannot tell.
  std::int64_t cpu_ns;
  std::int64_t arrived_ns;
  std::int64_t cpu_mark;
  std::int64_t arrived_mark;
  std::int64_t asleep_mark;
  bool left;               // set once by the round's end that sends it away (invariant 6)
};

struct ParallelFront {
  const CallContext *cx;
  std::atomic<DistancePattern> *distance;  // n; invariant 1
  std::atomic<std::uint8_t> *queued;       // n; 1 while the vertex is in the frontier
  std::atomic<std::uint8_t> *relaxed_once; // n; 1 once the vertex has been relaxed
  std::int32_t *frontier;                  // n
  std::atomic<std::size_t> frontier_size;
  std::atomic<std::size_t> next_chunk;
  std::atomic<ParallelEnded> ended;
  double inverse_width;  // 1 / the bucket width: positive and finite
  // Set by the round's end, read by every thread after the wait.
  std::uint64_t base;     // the window's first bucket: a multiple of 64
  std::uint64_t current;  // the bucket this round relaxes
  // 0: a round of relaxing follows. k >= 1: base has just moved to the
  // floor of level k's bin spread_bin, and every thread spreads that bin
  // over the levels below (parallel_bins.h, invariant 3) before the next
  // bucket is chosen.
  int spread_level;
  int spread_bin;
  // Set by a round's end that widens the buckets (parallel_span.h): every
  // thread then files its entries again under the new width against the
  // new base (parallel_rebin) before the next bucket is chosen; the
  // inverse width and the bucket that round relaxed, from before.
  bool rebin;
  double rebin_from_inverse;
  std::uint64_t rebin_from_current;
  std::int32_t widenings;  // how many times the buckets were widened
  // The pace (keep_pace, parallel_rounds.cpp): the threads' relaxations,
  // first and again, when the window of pace_window relaxations being
  // weighed began.
  std::int64_t pace_first;
  std::int64_t pace_again;
  std::int64_t pace_window;
  // The vertices relaxed at least once, summed over the threads by the last
  // round's end (keep_pace), for the calling thread's progress lines: it
  // is written only while every other thread waits.
  std::int64_t relaxed_first_so_far;
  bool declined;          // a start point listed twice
  bool finished;          // no round follows
  ParallelWorker *workers;  // laid_out of them
  std::int32_t laid_out;    // the threads started and the calling one
  std::int32_t threads;     // taking part; those numbered from here on have left
  RoundWait wait;
  // Kept by the round's end (keep_threads_working): when this round began,
  // and the rounds and their time since the threads' waits were last
  // counted.
  std::int64_t round_began;
  std::int64_t rounds_span;
  std::int32_t rounds_seen;
  // Kept by the round's end too: when the window over which the threads'
  // time on their cores is weighed began, and its rounds so far.
  std::int64_t run_began;
  std::int32_t run_rounds;
  std::int32_t starved_windows;  // windows in a row in which they were starved
  // The buckets a thread goes on through alone while a round is thin
  // (relax_own_bin, parallel_rounds.h), in [1, fused_buckets_most]; chosen
  // by the round's end (parallel_span.h) from the threads' waits and their
  // relaxations again, with the relaxations counted when it last chose.
  std::int32_t fused_span;
  std::int32_t span_rounds;  // rounds since it last chose
  std::int64_t span_began;   // when it last chose
  std::int64_t span_first;
  std::int64_t span_again;
  bool too_thin;  // set by the span's choice: the rounds are too thin for the threads
  bool widen;     // set by the span's choice: the buckets are far too fine for the graph
  bool go;  // under wait.lock: true once `threads` is set
};

// The bucket of distance d: floor(d / width), every distance from
// bucket_cap widths up in bucket_cap. Non-decreasing in d. Cannot fail.
inline std::uint64_t bucket_of(const ParallelFront &front, double d) {
  const double scaled = d * front.inverse_width;
  return scaled < static_cast<double>(bucket_cap) ? static_cast<std::uint64_t>(scaled) : bucket_cap;
}

// The relaxations of every thread laid out, over the whole front so far:
// of vertices for the first time, and of vertices relaxed before. Read at a
// round's end, every thread waiting (those that left relax no more).
// Cannot fail.
struct ParallelRelaxations {
  std::int64_t first;
  std::int64_t again;
};
inline ParallelRelaxations relaxations_so_far(const ParallelFront &front) {
  ParallelRelaxations sum{0, 0};
  for (std::int32_t t = 0; t < front.laid_out; ++t) {
    sum.first += front.workers[t].relaxed_first;
    sum.again += front.workers[t].relaxed_again;
  }
  return sum;
}

inline double distance_of(DistancePattern pattern) { return std::bit_cast<double>(pattern); }

// The thread's slice [first, last) of the n vertices, of those taking part.
// Cannot fail.
inline void slice_of(const ParallelFront &front, std::int32_t thread, std::int32_t *first,
                     std::int32_t *last) {
  const std::int64_t n = front.cx->n;
  *first = static_cast<std::int32_t>(n * thread / front.threads);
  *last = static_cast<std::int32_t>(n * (thread + 1) / front.threads);
}

// Sets the front's end to `why`, unless a cause is already set. Cannot fail.
inline void end_with(ParallelFront *front, ParallelEnded why) {
  ParallelEnded running = ParallelEnded::Running;
  front->ended.compare_exchange_strong(running, why);
}

inline bool front_running(const ParallelFront &front) {
  return front.ended.load(std::memory_order_relaxed) == ParallelEnded::Running;
}

#endif
