// The steps of the parallel front's rounds that read no graph
// (parallel_rounds.h).
#include "propagation/parallel_rounds.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "propagation/parallel_leaving.h"
#include "propagation/parallel_pace.h"
#include "propagation/parallel_span.h"
#include "propagation/vertex_state.h"

void parallel_choose_next_bucket(ParallelFront *front) {
  front->frontier_size.store(0, std::memory_order_relaxed);
  front->next_chunk.store(0, std::memory_order_relaxed);
  front->round = ParallelRound::Relax;
  front->spread_level = 0;
  if (!front_running(*front)) {
    front->round = ParallelRound::Finished;
    return;
  }
  const BinPlace least = bins_least_held(
      front->threads,
      [front](std::int32_t t) -> const ParallelBins & { return front->workers[t].bins; });
  if (least.level < 0) {
    front->round = ParallelRound::Finished;
  } else if (least.level == 0) {
    front->current = front->base + static_cast<std::uint64_t>(least.bin);
  } else {
    front->base = bin_floor(front->base, least.level, least.bin);
    front->current = front->base;
    front->round = ParallelRound::Spread;
    front->spread_level = least.level;
    front->spread_bin = least.bin;
  }
}

void parallel_end_round(ParallelFront *front) {
  keep_pace(front);
  const SpanVerdict verdict = choose_fused_span(front);
  if (!keep_threads_working(front, verdict == SpanVerdict::TooThin))
    end_with(front, ParallelEnded::NoMemory);
  if (verdict == SpanVerdict::Widen && front_running(*front)) {
    parallel_widen_buckets(front);
    return;
  }
  parallel_choose_next_bucket(front);
}

void parallel_widen_buckets(ParallelFront *front) {
  assert(front->round == ParallelRound::Relax && front_running(*front));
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
  // The frontier is left as this round left it: the Rebin round reads
  // none of it, and its end chooses the next bucket
  // (parallel_choose_next_bucket), which empties it.
  front->round = ParallelRound::Rebin;
}

bool parallel_rebin(ParallelFront *front, ParallelWorker *worker) {
  assert(front->round == ParallelRound::Rebin);
  return bins_refile(&worker->bins, front->base, [front](std::int32_t v) {
    const double distance = distance_of(front->distance[v].load(std::memory_order_relaxed));
    // An entry whose vertex lies below the bucket that was relaxed is
    // stale (invariants 2 and 4: it was relaxed at that distance).
    const double scaled = distance * front->rebin_from_inverse;
    if (scaled < static_cast<double>(bucket_cap) &&
        static_cast<std::uint64_t>(scaled) < front->rebin_from_current)
      return stale_bucket;
    return bucket_of(*front, distance);
  });
}

void parallel_choose_width(ParallelFront *front) {
  std::int64_t first[most_front_threads];
  std::int64_t kept[most_front_threads];
  const std::int32_t threads = front->threads;
  for (std::int32_t t = 0; t < threads; ++t) {
    first[t] = front->sample_columns * t / threads;
    kept[t] = front->workers[t].sample_kept;
  }
  const WidthSample sample = width_sample_join(front->sample, first, kept, threads);
  front->inverse_width =
      inverse_bucket_width_of_sample(sample, front->cx->n, front->width_threads);
}

void parallel_enter_start_points(ParallelFront *front) {
  const CallContext &cx = *front->cx;
  ParallelWorker *first = &front->workers[0];
  for (std::int32_t i = 0; i < cx.start_count; ++i) {
    std::int32_t v = 0;
    truncate_to_int32(cx.start_points[i], &v);
    if (front->distance[v].load(std::memory_order_relaxed) == 0) {
      end_with(front, ParallelEnded::Declined);
      break;
    }
    front->distance[v].store(0, std::memory_order_relaxed);
    if (!parallel_file_vertex(*front, first, v, 0.0)) end_with(front, ParallelEnded::NoMemory);
  }
  parallel_choose_next_bucket(front);
}

bool parallel_spread_bin(ParallelFront *front, ParallelWorker *worker) {
  assert(front->round == ParallelRound::Spread);
  const std::uint64_t base = front->base;
  return bins_spread(&worker->bins, BinPlace{front->spread_level, front->spread_bin}, base,
                     [front, base](std::int32_t v) {
                       const double d =
                           distance_of(front->distance[v].load(std::memory_order_relaxed));
                       const std::uint64_t bucket = bucket_of(*front, d);
                       return bucket < base ? stale_bucket : bucket;
                     });
}

void parallel_enter_frontier(ParallelFront *front, ParallelWorker *worker) {
  assert(front->round == ParallelRound::Relax && front->current >= front->base &&
         front->current - front->base < window_bins);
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
