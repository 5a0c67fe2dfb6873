// The parallel front's invariants (parallel_front_records.h) and its bins'
// (parallel_bins.h), checked in full at a round's end. A debug checker,
// header-only beside the records: the tests call it, on fronts laid out by
// hand and, through the debug build's hook (parallel_round_end_check,
// parallel_rounds.h), at every round's end of the fronts they grow; the
// fuzz build calls it at every round's end. Like every *_check.h it is not
// part of the module: the module's code includes it only in the fuzz
// build, and the package leaves it out. It reads every distance, edge and
// entry, so it costs O(n + stored entries + bin entries).
#ifndef QUILLOMAR_PROPAGATION_PARALLEL_FRONT_CHECK_H
#define QUILLOMAR_PROPAGATION_PARALLEL_FRONT_CHECK_H

#include <bit>
#include <cstdint>
#include <limits>
#include <vector>

#include "graph/front_graph.h"
#include "host/check_or_abort.h"
#include "host/parallel_tuning.h"
#include "propagation/parallel_front_records.h"
#include "propagation/parallel_leaving.h"
#include "propagation/parallel_pace.h"
#include "propagation/parallel_span.h"

namespace parallel_front_check_detail {

inline const char *check_bin(const FrontBin &bin) {
  if (bin.size > bin.capacity) return "bins' invariant 1: a bin holds more than its capacity";
  if ((bin.entries == nullptr) != (bin.capacity == 0))
    return "bins' invariant 1: a bin's entries are null but for capacity 0";
  return nullptr;
}

// Invariants 7 to 11: the round, the span, the width, the pace and the
// waits, read from the record alone. Null when they hold.
inline const char *check_round_records(const ParallelFront &front) {
  switch (front.round) {
    case ParallelRound::Relax: break;
    case ParallelRound::Spread:
      if (front.spread_level < 1 || front.spread_level >= bin_levels || front.spread_bin < 0 ||
          front.spread_bin >= level_bins)
        return "invariant 7: a Spread round's bin is not above the window";
      if (front.base != bin_floor(front.base, front.spread_level, front.spread_bin))
        return "invariant 7: base is not the floor of the bin a Spread round spreads";
      break;
    case ParallelRound::Rebin:
      if (front.widenings < 1 || front.rebin_from_inverse != bucket_widening * front.inverse_width)
        return "invariant 7: a Rebin round follows no widening";
      break;
    case ParallelRound::Finished: return "invariant 7: a round's end after the front finished";
  }
  const std::int32_t forced_span = module_parallel_front_fused_span();
  const std::int32_t most_span = forced_span > 0 ? window_bins : fused_buckets_most;
  if (front.fused_span < 1 || front.fused_span > most_span)
    return "invariant 8: the span is outside [1, its widest]";
  if (front.span_rounds < 0 || front.span_rounds >= span_window)
    return "invariant 8: the span's rounds are outside its window";
  const ParallelRelaxations so_far = relaxations_so_far(front);
  if (front.span_first > so_far.first || front.span_again > so_far.again)
    return "invariant 8: the span's counts are above the threads' relaxations";
  const std::int64_t now = round_wait_now_ns();
  if (front.span_began > now) return "invariant 8: the span's window began in the future";
  if (!(front.inverse_width > 0.0 && front.inverse_width < std::numeric_limits<double>::infinity()))
    return "invariant 9: the inverse width is not positive and finite";
  if (front.widenings < 0 || front.widenings > widenings_most)
    return "invariant 9: the buckets were widened more often than allowed";
  if (front.pace_window < pace_window_least) return "invariant 10: the pace's window is too short";
  if (front.pace_first > front.relaxed_first_so_far || front.relaxed_first_so_far > so_far.first ||
      front.pace_again > so_far.again)
    return "invariant 10: the pace's counts are above the threads' relaxations";
  if (front.wait.threads != front.threads)
    return "invariant 11: the wait counts other threads than those taking part";
  for (std::int32_t t = 0; t < front.threads; ++t) {
    const ParallelWorker &worker = front.workers[t];
    const RoundWaitTimes &waits = worker.waits;
    if (waits.waiting_ns < 0 || waits.asleep_ns < 0 || waits.asleep_ns > waits.asleep_all_ns)
      return "invariant 11: a thread's times in the waits do not add up";
    if (worker.asleep_mark > waits.asleep_all_ns || worker.arrived_mark > worker.arrived_ns ||
        (worker.cpu_mark >= 0 && worker.cpu_ns >= 0 && worker.cpu_mark > worker.cpu_ns))
      return "invariant 11: a thread's mark lies past what it marks";
  }
  const std::int32_t stall_rounds = stall_window_rounds(module_parallel_front_halving_every());
  if (front.rounds_seen < 0 || front.rounds_seen >= stall_rounds || front.rounds_span < 0)
    return "invariant 11: the stall window's rounds are outside it";
  if (front.starved_windows < 0 || front.starved_windows >= starved_windows_least)
    return "invariant 11: the starved windows are outside [0, starved_windows_least)";
  if (front.round_began > now || front.run_began > now || front.run_rounds < 0)
    return "invariant 11: a window of the waits began in the future";
  return nullptr;
}

}  // namespace parallel_front_check_detail

// Precondition: every thread of the front waits at a round's end, before
// the next round is chosen (or none runs); `graph` is the one it grows
// over. Returns null when every invariant holds, or when the front no
// longer runs (`ended` set: its state is then dropped, not kept);
// otherwise a text naming the first one found broken. Changes nothing.
template <FrontGraph G>
const char *parallel_front_check(const ParallelFront &front, const G &graph) {
  using parallel_front_check_detail::check_bin;
  using parallel_front_check_detail::check_round_records;
  if (!front_running(front)) return nullptr;
  const CallContext &cx = *front.cx;
  const auto n = static_cast<std::size_t>(cx.n);
  const DistancePattern infinite = std::bit_cast<DistancePattern>(
      std::numeric_limits<double>::infinity());
  for (std::size_t v = 0; v < n; ++v) {
    const DistancePattern d = front.distance[v].load(std::memory_order_relaxed);
    if (d != unreached && d > infinite) return "invariant 1: a distance is not in [+0, +Inf]";
    if (front.queued[v].load(std::memory_order_relaxed) != 0)
      return "invariant 5: a vertex is still marked as in the frontier";
  }
  if (front.threads < 1 || front.threads > front.laid_out)
    return "invariant 6: the threads taking part are not within those laid out";
  if (const char *broken = check_round_records(front)) return broken;
  const auto bucket_now = [&](std::int32_t v) {
    return bucket_of(front, distance_of(front.distance[v].load(std::memory_order_relaxed)));
  };
  if (front.base % window_bins != 0) return "bins' invariant 3: base is not a multiple of 64";
  // has_entry[v]: v has a valid entry in the bins of a thread taking part.
  std::vector<char> has_entry(n, 0);
  for (std::int32_t t = 0; t < front.laid_out; ++t) {
    const ParallelWorker &worker = front.workers[t];
    const ParallelBins &bins = worker.bins;
    const bool taking_part = t < front.threads;
    if (taking_part == worker.left) return "invariant 6: a thread's mark of leaving is wrong";
    for (int k = 0; k < bin_levels; ++k) {
      for (int d = 0; d < level_bins; ++d) {
        const FrontBin &bin = bins.level[k][d];
        if (const char *broken = check_bin(bin)) return broken;
        if ((bin.size > 0) != (((bins.occupied[k] >> d) & 1) != 0))
          return "bins' invariant 2: a bit of occupied does not match its bin";
        if (bin.size == 0) continue;
        if (!taking_part) return "invariant 6: a thread that left holds entries";
        // The bin's range of buckets against base (parallel_bins.h).
        const std::uint64_t lo = bin_floor(front.base, k, d);
        const std::uint64_t hi = lo + (std::uint64_t{1} << (digit_bits * k));
        for (std::size_t i = 0; i < bin.size; ++i) {
          const std::int32_t v = bin.entries[i];
          if (v < 0 || static_cast<std::size_t>(v) >= n) return "an entry names no vertex";
          const std::uint64_t now = bucket_now(v);
          if (now >= hi) return "invariant 3: an entry's vertex lies above its bin's range";
          if (now < lo) continue;  // stale
          if (now < front.current) return "invariant 4: a valid entry lies below the current bucket";
          has_entry[static_cast<std::size_t>(v)] = 1;
        }
      }
    }
  }
  for (std::size_t u = 0; u < n; ++u) {
    const DistancePattern pattern = front.distance[u].load(std::memory_order_relaxed);
    if (pattern == unreached || has_entry[u] != 0) continue;
    const double d = distance_of(pattern);
    if (d > cx.max_distance) continue;
    bool lowers = false;
    graph.visit_out_edges(static_cast<std::int32_t>(u), [&](std::int32_t x, double w) {
      if (!(w >= 0.0)) return true;
      lowers = std::bit_cast<DistancePattern>(w + d) <
               front.distance[x].load(std::memory_order_relaxed);
      return !lowers;
    });
    if (lowers) return "invariant 2: a vertex that can still lower a distance has no valid entry";
  }
  return nullptr;
}

// The fuzz build's check at every round's end (QUILLOMAR_CHECK_EACH_EXTRACTION,
// check_round_end in parallel_rounds.h): the whole front, while it has at most
// check_each_step_limit vertices (host/check_or_abort.h). A broken
// invariant is reported on stderr and ends the process, which the fuzzer
// records as a crash.
template <FrontGraph G>
void parallel_front_check_at_round_end(const ParallelFront &front, const G &graph) {
  check_or_abort(front.cx->n, "parallel_front_check at a round's end",
                 [&] { return parallel_front_check(front, graph); });
}

#endif
