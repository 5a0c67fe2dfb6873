// The steps of the parallel front's rounds that read no graph
// (parallel_rounds.h).
#include "propagation/parallel_rounds.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "propagation/parallel_leaving.h"
#include "propagation/parallel_span.h"
#include "propagation/vertex_state.h"

namespace {

// The most relaxations of vertices relaxed before for each first one, over
// a window, before the front hands the call back (keep_pace). Measured
// (bench, the parallel section's adversarial table): the grids relax about
// once again for each first time, rand8 0.3 times, while a width that the
// weights' layout makes far too coarse relaxes 2.5 to 13 times, where 8
// threads already take 1.5 to 3 times as long as one.
constexpr std::int64_t hand_back_again = 2;
// The most relaxations again over the whole front, for each vertex, before
// it hands the call back however far it has come: the bound that keeps a
// label-correcting front from relaxing a vertex once for each of its walks.
constexpr std::int64_t hand_back_total = 4;

// Hands the call back (HandBack) when, over the last pace_window
// relaxations, the threads relaxed vertices again more than
// hand_back_again times as often as for the first time: a width far too
// coarse for the graph makes a front of buckets relax each vertex again and
// again, and the one-thread row relaxes each once. The pace is weighed over
// windows so that a front that only starts badly is caught early, having
// spent a fraction of the one-thread row's work. Cannot fail.
void keep_pace(ParallelFront *front) {
  const ParallelRelaxations so_far = relaxations_so_far(*front);
  const std::int64_t first = so_far.first, again = so_far.again;
  front->relaxed_first_so_far = first;
  const std::int64_t window_first = first - front->pace_first;
  const std::int64_t window_again = again - front->pace_again;
  if (window_first + window_again < front->pace_window) return;
  // Past half of the vertices, going on costs less than starting again; but
  // never beyond hand_back_total relaxations again a vertex.
  const bool early = 2 * first < front->cx->n;
  if ((early && window_again > hand_back_again * window_first) ||
      again > hand_back_total * front->cx->n)
    end_with(front, ParallelEnded::HandBack);
  front->pace_first = first;
  front->pace_again = again;
}

}  // namespace

// Round's end, on the last thread to arrive: chooses the next bucket, the
// least window bin that any thread's bins hold (invariant 4); when the
// window is empty, moves base to the floor of the least bin of the least
// level that holds entries, for every thread to spread it (spread_level);
// finishes the front when no bin holds an entry (invariant 2) or the front
// has ended. Cannot fail.
void parallel_choose_next_bucket(ParallelFront *front) {
  front->frontier_size.store(0, std::memory_order_relaxed);
  front->next_chunk.store(0, std::memory_order_relaxed);
  front->spread_level = 0;
  if (!front_running(*front)) {
    front->finished = true;
    return;
  }
  for (int k = 0; k < bin_levels; ++k) {
    std::uint64_t occupied = 0;
    for (std::int32_t t = 0; t < front->threads; ++t)
      occupied |= front->workers[t].bins.occupied[k];  // parallel_bins.h, invariant 2
    if (occupied == 0) continue;
    const int bin = std::countr_zero(occupied);
    if (k == 0) {
      front->current = front->base + static_cast<std::uint64_t>(bin);
      return;
    }
    // Every level below k is empty, and so is every bin of level k below
    // this one: base may move to its floor (parallel_bins.h, invariant 3).
    front->base = bin_floor(front->base, k, bin);
    front->current = front->base;
    front->spread_level = k;
    front->spread_bin = bin;
    return;
  }
  front->finished = true;
}

// The round's end after every round: the pace, the threads that leave,
// and the next bucket. Cannot fail (a cause of the front's end is set).
void parallel_end_round(ParallelFront *front) {
  keep_pace(front);
  choose_fused_span(front);
  if (!keep_threads_working(front)) end_with(front, ParallelEnded::NoMemory);
  if (front->widen && front_running(*front)) {
    front->widen = false;
    parallel_widen_buckets(front);
    return;
  }
  parallel_choose_next_bucket(front);
}

// The round's end that widens the buckets: the width bucket_widening times
// what it was (the inverse divided exactly: a power of two), and base the
// floor of the 64 new buckets that hold the bucket this round relaxed, for
// every thread to file its entries again (parallel_rebin). Cannot fail.
void parallel_widen_buckets(ParallelFront *front) {
  front->rebin_from_inverse = front->inverse_width;
  front->rebin_from_current = front->current;
  front->inverse_width /= bucket_widening;
  front->widenings += 1;
  // Every valid entry's bucket was at least current (invariant 4); under
  // the new width it is at least current / 64, rounded down, since
  // d * (inverse / 64) is (d * inverse) / 64 exactly.
  const std::uint64_t lowest = front->current / static_cast<std::uint64_t>(bucket_widening);
  front->base = lowest / window_bins * window_bins;
  front->current = front->base;
  // The frontier and the spread are left as this round left them: the
  // round of filing anew reads neither, and its end chooses the next
  // bucket (parallel_choose_next_bucket), which sets both.
  front->rebin = true;
}

bool parallel_rebin(ParallelFront *front, ParallelWorker *worker) {
  // The bins as they were, and the thread's own made empty: every entry is
  // filed anew (their memory given back once all are).
  ParallelBins before = worker->bins;
  bins_open(&worker->bins);
  bool filed = true;
  for (int k = 0; k < bin_levels && filed; ++k) {
    for (int d = 0; d < level_bins && filed; ++d) {
      const FrontBin &bin = before.level[k][d];
      for (std::size_t i = 0; i < bin.size; ++i) {
        const std::int32_t v = bin.entries[i];
        const double distance = distance_of(front->distance[v].load(std::memory_order_relaxed));
        // An entry whose vertex lies below the bucket that was relaxed is
        // stale (invariants 2 and 4: it was relaxed at that distance).
        const double scaled = distance * front->rebin_from_inverse;
        if (scaled < static_cast<double>(bucket_cap) &&
            static_cast<std::uint64_t>(scaled) < front->rebin_from_current)
          continue;
        if (!bins_file(&worker->bins, v, bucket_of(*front, distance), front->base)) {
          filed = false;
          break;
        }
      }
    }
  }
  bins_release(&before);
  return filed;
}

// The first round's end: the start points enter, in thread 0's bins.
void parallel_enter_start_points(ParallelFront *front) {
  const CallContext &cx = *front->cx;
  ParallelWorker *first = &front->workers[0];
  for (std::int32_t i = 0; i < cx.start_count; ++i) {
    std::int32_t v = 0;
    truncate_to_int32(cx.start_points[i], &v);
    if (front->distance[v].load(std::memory_order_relaxed) == 0) {
      front->declined = true;
      front->finished = true;
      return;
    }
    front->distance[v].store(0, std::memory_order_relaxed);
    if (!parallel_file_vertex(*front, first, v, 0.0)) end_with(front, ParallelEnded::NoMemory);
  }
  parallel_choose_next_bucket(front);
}

// Spreads the thread's bin of level spread_level, spread_bin, whose floor
// base has just moved to, over the levels below it (parallel_bins.h,
// invariant 3); drops the entries whose vertex has fallen below base, which
// are stale (invariant 4: the vertex was filed again lower, and that bin
// was empty when base moved). Costs the bin's entries alone. Fails: false
// when a bin cannot grow (the entries not yet spread are then dropped: the
// front ends).
bool parallel_spread_bin(ParallelFront *front, ParallelWorker *worker) {
  ParallelBins &bins = worker->bins;
  FrontBin &bin = bins.level[front->spread_level][front->spread_bin];
  const std::size_t size = bin.size;
  bin.size = 0;
  bins.occupied[front->spread_level] &= ~(std::uint64_t{1} << front->spread_bin);
  for (std::size_t i = 0; i < size; ++i) {
    const std::int32_t v = bin.entries[i];
    const double d = distance_of(front->distance[v].load(std::memory_order_relaxed));
    const std::uint64_t bucket = bucket_of(*front, d);
    if (bucket < front->base) continue;
    if (!bins_file(&bins, v, bucket, front->base)) return false;
  }
  return true;
}

// Puts the entries of the thread's bin for the current bucket whose vertex
// is still in that bucket (valid) and not yet in the frontier into the
// frontier, and empties the bin. Cannot fail.
void parallel_enter_frontier(ParallelFront *front, ParallelWorker *worker) {
  const auto index = static_cast<int>(front->current - front->base);
  FrontBin &bin = worker->bins.level[0][index];
  std::size_t kept = 0;
  for (std::size_t i = 0; i < bin.size; ++i) {
    const std::int32_t v = bin.entries[i];
    const double d = distance_of(front->distance[v].load(std::memory_order_relaxed));
    if (bucket_of(*front, d) != front->current) continue;
    if (front->queued[v].exchange(1, std::memory_order_relaxed) != 0) continue;
    bin.entries[kept++] = v;
  }
  // In the order of their numbers, so that a chunk of the frontier reads
  // W's columns (or the grid's cells) and its targets' distances in one
  // sweep of memory rather than in the order the vertices were lowered.
  // Measured (bench, 8 cores, two runs): the random graph's front on one
  // thread 990 -> 571 ms and on two 516 -> 385, the grids' on two 135-140
  // -> 75-91 and on eight 68-69 -> 45-50; the sort costs O(k log k) for
  // the k vertices a thread enters, each once a round.
  std::sort(bin.entries, bin.entries + kept);
  if (kept > 0) {
    const std::size_t at = front->frontier_size.fetch_add(kept, std::memory_order_relaxed);
    std::memcpy(front->frontier + at, bin.entries, kept * sizeof(std::int32_t));
  }
  bin.size = 0;
  worker->bins.occupied[0] &= ~(std::uint64_t{1} << index);  // parallel_bins.h, invariant 2
}

// Writes D and S for the thread's slice: the distance and Settled for a
// vertex reached at or below max_distance, Frontier above it, and
// initial_distance and Unvisited for the rest (argument P.b). Cannot fail.
void parallel_write_results(const ParallelFront &front, std::int32_t thread) {
  const CallContext &cx = *front.cx;
  std::int32_t first, last;
  slice_of(front, thread, &first, &last);
  for (std::int32_t v = first; v < last; ++v) {
    const DistancePattern pattern = front.distance[v].load(std::memory_order_relaxed);
    if (pattern == unreached) {
      cx.D[v] = initial_distance;
      cx.S[v] = Unvisited;
    } else {
      const double d = distance_of(pattern);
      cx.D[v] = d;
      cx.S[v] = d > cx.max_distance ? Frontier : Settled;
    }
  }
}
