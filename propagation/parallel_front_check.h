// The parallel front's invariants (parallel_front_records.h) and its bins'
// (parallel_bins.h), checked in full at a round's end. A debug checker,
// header-only beside the records: the tests call it, and the fuzz build
// calls it at every round's end (parallel_rounds.cpp). Like every *_check.h
// it is not part of the module: the module's code includes it only in the
// fuzz build, and the package leaves it out. It reads every distance, edge
// and entry, so it costs O(n + stored entries + bin entries).
#ifndef QUILLOMAR_PROPAGATION_PARALLEL_FRONT_CHECK_H
#define QUILLOMAR_PROPAGATION_PARALLEL_FRONT_CHECK_H

#include <bit>
#include <cstdint>
#include <limits>
#include <vector>

#include "host/check_or_abort.h"
#include "propagation/front_graph.h"
#include "propagation/parallel_front_records.h"

namespace parallel_front_check_detail {

inline const char *check_bin(const FrontBin &bin) {
  if (bin.size > bin.capacity) return "bins' invariant 1: a bin holds more than its capacity";
  if ((bin.entries == nullptr) != (bin.capacity == 0))
    return "bins' invariant 1: a bin's entries are null but for capacity 0";
  return nullptr;
}

}  // namespace parallel_front_check_detail

// Precondition: every thread of the front waits at a round's end, before
// the next bucket is chosen (or none runs); `graph` is the one it grows over. Returns null when every
// invariant holds, or when the front no longer runs (`ended` set: its
// state is then dropped, not kept); otherwise a text naming the first one
// found broken. Changes nothing.
template <FrontGraph G>
const char *parallel_front_check(const ParallelFront &front, const G &graph) {
  using parallel_front_check_detail::check_bin;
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
// parallel_rounds.cpp): the whole front, while it has at most
// check_each_step_limit vertices (host/check_or_abort.h). A broken
// invariant is reported on stderr and ends the process, which the fuzzer
// records as a crash.
template <FrontGraph G>
void parallel_front_check_at_round_end(const ParallelFront &front, const G &graph) {
  check_or_abort(front.cx->n, "parallel_front_check at a round's end",
                 [&] { return parallel_front_check(front, graph); });
}

#endif
