// The records of the parallel settle-all front (parallel_front.h), shared
// by its rounds (parallel_rounds.h), the threads that leave
// (parallel_leaving.h), the span and the pace (parallel_span.h,
// parallel_pace.h), the run that lays them out (parallel_front.cpp)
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
// What a round is, and how the front ends, are two small state machines:
// the round's kind (ParallelRound), which only a round's end changes, and
// the end's cause (ParallelEnded), which any thread sets once. The front
// finishes at the end of the round in which a cause is set, or when no bin
// holds an entry.
//
// Invariants, at every round's end (every thread arrived, the round's end
// running alone, before it chooses what follows) while the front runs
// (`ended` Running). parallel_front_check.h checks each of them; the debug
// build runs it there when parallel_round_end_check is set.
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
//  6. The threads numbered from `threads` on, and only they, have left, and
//     they hold no entry; 1 <= threads <= laid_out.
//  7. The round: Relax, Spread or Rebin, as the round's end before chose
//     (Finished is never seen at a round's end). Spread: spread_level in
//     [1, bin_levels), spread_bin in [0, level_bins), and base the floor
//     of that bin (bin_floor). Rebin: the width was just widened
//     (rebin_from_inverse is bucket_widening times inverse_width).
//  8. The span: fused_span in [1, fused_buckets_most], or what the tuning
//     seam forces, in [1, window_bins]; span_rounds in [0, span_window);
//     span_first and span_again at most the threads' relaxations so far;
//     span_began not in the future.
//  9. The width: inverse_width positive and finite; widenings in
//     [0, widenings_most].
// 10. The pace: pace_window at least pace_window_least; pace_first <=
//     relaxed_first_so_far <= the threads' first relaxations so far, and
//     pace_again at most their relaxations again so far.
// 11. The waits: wait.threads is `threads` (round_wait.h, invariant 2);
//     for every thread taking part its waits' times are not negative,
//     asleep_ns <= asleep_all_ns, and each mark at most what it marks
//     (asleep_mark <= asleep_all_ns, arrived_mark <= arrived_ns, cpu_mark
//     <= cpu_ns when both are known); rounds_seen in [0, the stall window)
//     (parallel_leaving.h), starved_windows in [0, starved_windows_least),
//     and round_began, run_began not in the future.
// So when no bin holds an entry, no edge from a vertex at or below
// max_distance can lower a distance: the front has ended
// (front_dispatch.cpp, argument P).
#ifndef QUILLOMAR_PROPAGATION_PARALLEL_FRONT_RECORDS_H
#define QUILLOMAR_PROPAGATION_PARALLEL_FRONT_RECORDS_H

#include <atomic>
#include <bit>
#include <cassert>
#include <cstddef>
#include <cstdint>

#include "propagation/call_context.h"
#include "propagation/front_workspace.h"
#include "propagation/parallel_bins.h"
#include "propagation/round_wait.h"

struct WidthSampleParts;  // parallel_width.h

using DistancePattern = std::uint64_t;
// Above the pattern of +Inf and of every non-negative double.
constexpr DistancePattern unreached = ~DistancePattern{0};

// The most threads one front takes: more than any machine has cores.
constexpr std::int32_t most_front_threads = 256;

// The alignment of each part of the front's memory and of each thread's
// record: a cache line, so that no two threads write one line; the
// workspace's own alignment, so that parts laid out from its start keep it.
constexpr std::size_t parallel_line_bytes = workspace_alignment;

// How the front ended, shared by every thread (Running: it has not). Set
// once, by any thread the moment it meets the cause (end_with); the threads
// stop at the end of the round it is set in, and the front finishes there.
enum class ParallelEnded : std::uint8_t {
  Running,
  BadWeight,    // a weight that is not >= 0 was read
  NoMemory,     // a bin could not grow
  HandBack,     // vertices relaxed again too often: the one-thread row is the faster
  Interrupted,  // the calling thread was asked to stop (CallContext::stop)
  Declined,     // a start point listed twice: the call is the one-thread row's
};

// What the next round is, chosen by a round's end (invariant 7) and read by
// every thread once the wait lets it go.
enum class ParallelRound : std::uint8_t {
  Relax,     // the frontier of bucket `current` is relaxed
  Spread,    // base has just moved to the floor of level spread_level's bin
             // spread_bin: every thread spreads that bin over the levels below
             // (parallel_bins.h, invariant 3) before the next bucket is chosen
  Rebin,     // the buckets were widened (parallel_span.h): every thread files
             // its entries again under the new width against the new base
  Finished,  // no round follows: a cause of the end is set, or no bin holds an entry
};

// One thread's own part, on cache lines of its own.
struct alignas(parallel_line_bytes) ParallelWorker {
  ParallelBins bins;
  RoundWaitTimes waits;  // time in the waits, and asleep, since a round's end last counted them
  // Relaxations it made over the whole front: of a vertex for the first
  // time, and of one relaxed before.
  std::int64_t relaxed_first = 0;
  std::int64_t relaxed_again = 0;
  // Its CPU time (host/thread_cpu_clock.h) and the steady clock's when it
  // last arrived at a round's end, written by itself before it arrives; and
  // the two, and waits.asleep_all_ns, when the window of its time on a core
  // being weighed began (keep_threads_working). So each thread is weighed
  // from one arrival to another: its waits between them, asleep or not, lie
  // inside, and none of the round's end it waits in now. CPU time -1: the
  // system cannot tell (or has not been asked yet).
  std::int64_t cpu_ns = -1;
  std::int64_t arrived_ns = 0;
  std::int64_t cpu_mark = -1;
  std::int64_t arrived_mark = 0;
  std::int64_t asleep_mark = 0;
  bool left = false;  // set once by the round's end that sends it away (invariant 6)
  // The columns of its share of the width's sample that gave a weight
  // (width_sample_read), for the first round's end to join.
  std::int64_t sample_kept = 0;
};

// The front of one call. Every field but those the call gives (cx, the
// memory laid out in the caller's workspace, the width, the pace's window,
// the clock's start, and the threads once they are counted) starts as its
// initialiser says. Those set by a round's end are written only while every
// other thread waits, and read by them after the wait.
struct ParallelFront {
  const CallContext *cx = nullptr;
  std::atomic<DistancePattern> *distance = nullptr;   // n; invariant 1
  std::atomic<std::uint8_t> *queued = nullptr;        // n; 1 while the vertex is in the frontier
  std::atomic<std::uint8_t> *relaxed_once = nullptr;  // n; 1 once the vertex has been relaxed
  std::int32_t *frontier = nullptr;                   // n
  std::atomic<std::size_t> frontier_size{0};
  std::atomic<std::size_t> next_chunk{0};
  std::atomic<ParallelEnded> ended{ParallelEnded::Running};
  double inverse_width = 1.0;  // 1 / the bucket width: positive and finite (invariant 9)
  // The width's sample (parallel_width.h): its columns, chosen by the run,
  // read by every thread, each its share, before the first round's end,
  // which joins them into inverse_width for width_threads threads (the
  // threads wanted, however many started). Unread after that round.
  WidthSampleParts *sample = nullptr;
  std::int64_t sample_columns = 0;
  std::int32_t width_threads = 1;
  // Set by the round's end.
  ParallelRound round = ParallelRound::Relax;  // the next round (invariant 7)
  std::uint64_t base = 0;                      // the window's first bucket: a multiple of 64
  std::uint64_t current = 0;                   // the bucket a Relax round relaxes
  int spread_level = 0;                        // a Spread round's bin; 0 in any other round
  int spread_bin = 0;
  // A Rebin round's inverse width and the bucket the round before it
  // relaxed, both from before the widening.
  double rebin_from_inverse = 0.0;
  std::uint64_t rebin_from_current = 0;
  std::int32_t widenings = 0;  // how many times the buckets were widened (invariant 9)
  // The pace (parallel_pace.h): the threads' relaxations, first and again,
  // when the window of pace_window relaxations being weighed began
  // (invariant 10).
  std::int64_t pace_first = 0;
  std::int64_t pace_again = 0;
  std::int64_t pace_window = 0;
  // The vertices relaxed at least once, summed over the threads by the last
  // round's end (keep_pace), for the calling thread's progress lines.
  std::int64_t relaxed_first_so_far = 0;
  ParallelWorker *workers = nullptr;  // laid_out of them
  std::int32_t laid_out = 0;          // the threads started and the calling one
  std::int32_t threads = 0;  // taking part; those numbered from here on have left (invariant 6)
  RoundWait wait{};
  // Kept by the round's end (keep_threads_working): when this round began,
  // and the rounds and their time since the threads' waits were last
  // counted (invariant 11).
  std::int64_t round_began = 0;
  std::int64_t rounds_span = 0;
  std::int32_t rounds_seen = 0;
  // Kept by the round's end too: when the window over which the threads'
  // time on their cores is weighed began, and its rounds so far.
  std::int64_t run_began = 0;
  std::int32_t run_rounds = 0;
  std::int32_t starved_windows = 0;  // windows in a row in which they were starved
  // The buckets a thread goes on through alone while a round is thin
  // (relax_own_bin, parallel_rounds.h); chosen by the round's end
  // (parallel_span.h) from the threads' waits and their relaxations again,
  // with the relaxations counted when it last chose (invariant 8).
  std::int32_t fused_span = 1;
  std::int32_t span_rounds = 0;  // rounds since it last chose
  std::int64_t span_began = 0;   // when it last chose
  std::int64_t span_first = 0;
  std::int64_t span_again = 0;
  bool go = false;  // under wait.lock: true once `threads` is set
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
  assert(thread >= 0 && thread < front.threads);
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
