// The settle-all front of buckets on the calling thread alone: the bucket
// row's front (front_dispatch.cpp, row 2) when the call has one thread,
// written for one thread. It is the label-correcting front of argument P
// with nothing shared: no atomics, no rounds, no waits, no frontier. Each
// vertex's distance is the bit pattern of a non-negative double (they
// order as their patterns do), and the vertices whose distance fell are
// filed by bucket of distance in bins laid out as the parallel front's
// (parallel_bins.h: a window of 64 buckets against `base`, and ten levels
// above it), so that buckets far apart cost the entries moved, never the
// empty buckets between.
//
// The front takes the least bucket that holds entries and relaxes them in
// passes: a pass takes the bin's entries where they lie, leaving the bin
// empty for those that the pass files there, and relaxes, in the order they
// were filed, each whose distance is still in the bucket, fetching the
// columns of the next few ahead (they come in no order of memory: sorting
// them instead cost more than it saved, on the grids and on rand8 alike).
// When a pass leaves the bin empty, the bucket is done: no valid entry is
// left in it or below it.
//
// Invariants, between two passes:
//  1. distance[v] is `unreached` for a vertex never reached, else the
//     pattern of a double in [+0, +Inf] that is the rounded length of a walk
//     from a start to v (never -0: starts are +0 and weights >= -0 add to
//     it).
//  2. Every vertex at or below max_distance whose distance has fallen since
//     it was last relaxed (or that was never relaxed) has an entry in the
//     bin of its bucket's place against `base` (parallel_bins.h); a vertex
//     above max_distance has none and is never relaxed.
//  3. No vertex's bucket is below `current`, the bucket being relaxed: a
//     candidate is never below the distance it is made from.
//  4. relaxed[v] is 1 once v has been relaxed, else 0.
// So when no bin holds an entry no edge from a vertex at or below
// max_distance can lower a distance, and the front has ended: every
// vertex holds what argument P.b says.
//
// Memory: 8 bytes a vertex for its distance and 1 for its mark, in the
// caller's workspace, and the bins' entries, 4 bytes each, through the
// module's seam: at most one entry for each lowering not yet relaxed.
#ifndef QUILLOMAR_PROPAGATION_BUCKET_FRONT_H
#define QUILLOMAR_PROPAGATION_BUCKET_FRONT_H

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>

#include "graph/cost_grid_graph.h"
#include "graph/front_graph.h"
#include "grid/grid_costs.h"
#include "grid/grid_stencil.h"
#include "host/allocation.h"
#include "host/cache_hint.h"
#include "propagation/call_context.h"
#include "propagation/column_hint.h"
#include "propagation/front_store.h"
#include "propagation/front_workspace.h"
#include "propagation/parallel_bins.h"
#include "propagation/parallel_width.h"
#include "propagation/propagate_front.h"
#include "propagation/vertex_state.h"

// The cells a grid cell's edges reach that lie on other cache lines than
// its own: the moves' changes of the vertex number that are not a step
// along the first dimension, one for each run of nearby ones (a line of
// 8 doubles holds three cells of a row of moves). Two for a plane's 4 or 8
// neighbours, up to 8 for a cube's 26.
struct CellHints {
  std::ptrdiff_t offset[grid_most_moves];
  int count;
};

inline CellHints cell_hints_of(const CostGridGraph &graph) {
  CellHints hints{{}, 0};
  const GridStencil &s = *graph.stencil;
  for (int o = 0; o < s.count; ++o) {
    const std::ptrdiff_t delta = s.delta[o];
    if (delta >= -2 && delta <= 2) continue;
    if (hints.count > 0 && delta - hints.offset[hints.count - 1] <= 2) continue;
    hints.offset[hints.count++] = delta;
  }
  return hints;
}

// Starts fetching what relaxing vertex v will read first: over W its
// column start and distance; over a grid the costs and distances of the
// cells its moves reach on other lines (its own line is near the last
// cell's). Changes nothing the front does. Cannot fail.
inline void bucket_front_hint_early(const CallContext &cx, const ColumnGraph &,
                                    const CellHints &, const std::uint64_t *distance,
                                    std::int32_t v) {
  hint_column_start(cx, v);
  cache_hint(distance, static_cast<std::uint64_t>(v));
}
inline void bucket_front_hint_early(const CallContext &, const CostGridGraph &graph,
                                    const CellHints &hints, const std::uint64_t *distance,
                                    std::int32_t v) {
  with_grid_costs(graph.cost, [&](const auto *cost) {
    for (int k = 0; k < hints.count; ++k) {
      const auto cell = static_cast<std::uint64_t>(v + hints.offset[k]);
      cache_hint(cost, cell);
      cache_hint(distance, cell);
    }
  });
}

// The second hint, nearer v's turn: over W its column's first and last
// rows and weights (the column start fetched by the first); over a grid
// nothing more.
inline void bucket_front_hint_late(const CallContext &cx, const ColumnGraph &, std::int32_t v) {
  hint_column(cx, v);
  hint_column_end(cx, v);
}
inline void bucket_front_hint_late(const CallContext &, const CostGridGraph &, std::int32_t) {}

// How far ahead in a pass the front fetches a vertex's column start and
// distance, and its column: far enough for a miss to memory to be served
// by the time the vertex's turn comes, near enough to stay in the caches.
constexpr std::size_t bucket_ahead_start = 8;
constexpr std::size_t bucket_ahead_column = 4;

// The pace of the front alone, as the parallel front's (parallel_rounds.cpp):
// over windows of max(bucket_pace_least, n / bucket_pace_parts)
// relaxations, while fewer than half of the vertices were relaxed, more
// than bucket_hand_back_again relaxations again for each first one hand the
// call to the radix row; and so does a total of relaxations again above
// bucket_hand_back_total a vertex, however far it has come.
constexpr std::int64_t bucket_pace_parts = 16;
constexpr std::int64_t bucket_pace_least = 4096;
constexpr std::int64_t bucket_hand_back_again = 2;
constexpr std::int64_t bucket_hand_back_total = 4;

struct BucketFront {
  std::uint64_t *distance;  // n patterns; invariant 1
  std::uint8_t *relaxed;    // n marks; invariant 4
  ParallelBins bins;        // invariant 2
  FrontBin pass;            // the entries of the pass being relaxed; its memory kept between passes
  double inverse_width;     // 1 / the bucket width: positive and finite
  double max_distance;
  std::uint64_t base;     // the window's first bucket: a multiple of 64
  std::uint64_t current;  // the bucket being relaxed
  std::int64_t relaxed_first;
  std::int64_t relaxed_again;
  std::int64_t pace_first;  // relaxed_first and relaxed_again when the pace's window began
  std::int64_t pace_again;
  std::int64_t pace_window;
  std::int64_t until_stop_poll;  // work left before the next question to stop
};

// Above the pattern of +Inf and of every non-negative double.
constexpr std::uint64_t bucket_unreached = ~std::uint64_t{0};

// How the front alone ended.
enum class BucketEnded : std::uint8_t { Done, BadWeight, NoMemory, HandBack, Interrupted };

// The bucket of distance d: floor(d / width), every distance from
// bucket_cap widths up in bucket_cap, as the parallel front's bucket_of.
// Non-decreasing in d. Cannot fail.
inline std::uint64_t bucket_front_bucket(const BucketFront &front, double d) {
  const double scaled = d * front.inverse_width;
  return scaled < static_cast<double>(bucket_cap) ? static_cast<std::uint64_t>(scaled) : bucket_cap;
}

// Files v under its bucket `bucket` (invariant 2): in the window straight
// into its bin while the bin has room, else through bins_file. Fails:
// false when a bin cannot grow.
inline bool bucket_front_file(BucketFront *front, std::int32_t v, std::uint64_t bucket) {
  if (((bucket ^ front->base) >> digit_bits) == 0) {
    const auto index = static_cast<int>(bucket & (level_bins - 1));
    FrontBin &bin = front->bins.level[0][index];
    if (bin.size < bin.capacity) {
      bin.entries[bin.size++] = v;
      front->bins.occupied[0] |= std::uint64_t{1} << index;
      return true;
    }
  }
  return bins_file(&front->bins, v, bucket, front->base);
}

// Relaxes every edge leaving v, at distance d, filing every target it
// lowers to max_distance or below (invariant 2). Returns Done, or BadWeight
// on a weight that is not >= 0, NoMemory when a bin cannot grow.
template <FrontGraph G>
BucketEnded bucket_front_relax(BucketFront *front, const G &graph, std::int32_t v, double d) {
  BucketEnded ended = BucketEnded::Done;
  std::uint64_t *const distance = front->distance;
  const double most = front->max_distance;
  graph.visit_out_edges(v, [&](std::int32_t u, double weight) {
    if (!(weight >= 0.0)) {
      ended = BucketEnded::BadWeight;
      return false;
    }
    // In [+0, +Inf], never -0 (invariant 1).
    const double candidate = weight + d;
    const std::uint64_t pattern = std::bit_cast<std::uint64_t>(candidate);
    if (pattern >= distance[u]) return true;
    distance[u] = pattern;
    // Above max_distance u is never relaxed: its distance is final once
    // every vertex at or below it is (argument P.b).
    if (candidate > most) return true;
    if (!bucket_front_file(front, u, bucket_front_bucket(*front, candidate))) {
      ended = BucketEnded::NoMemory;
      return false;
    }
    return true;
  });
  return ended;
}

// The pace, at a window's end: HandBack when the front relaxes vertices
// again far more often than for the first time (see the constants above).
inline bool bucket_front_keeps_pace(BucketFront *front, std::int64_t n) {
  const std::int64_t window_first = front->relaxed_first - front->pace_first;
  const std::int64_t window_again = front->relaxed_again - front->pace_again;
  if (window_first + window_again < front->pace_window) return true;
  const bool early = 2 * front->relaxed_first < n;
  if ((early && window_again > bucket_hand_back_again * window_first) ||
      front->relaxed_again > bucket_hand_back_total * n)
    return false;
  front->pace_first = front->relaxed_first;
  front->pace_again = front->relaxed_again;
  return true;
}

// Relaxes the vertices of the window's bin `index` (the bucket base +
// index), pass after pass, until the bin is empty: the bucket is done.
template <FrontGraph G>
BucketEnded bucket_front_relax_bucket(BucketFront *front, const CallContext &cx, const G &graph,
                                      const CellHints &hints, int index) {
  FrontBin &bin = front->bins.level[0][index];
  const std::uint64_t bucket = front->current;
  while (bin.size > 0) {
    // The pass takes the bin's entries where they lie, and the bin the
    // pass's old memory, empty: nothing is copied.
    std::swap(bin, front->pass);
    bin.size = 0;
    front->bins.occupied[0] &= ~(std::uint64_t{1} << index);  // parallel_bins.h, invariant 2
    std::int32_t *const entries = front->pass.entries;
    const std::size_t size = front->pass.size;
    for (std::size_t i = 0; i < size; ++i) {
      // The vertices of the pass come in no order of memory: their columns
      // (and distances) are fetched ahead, the column starts first.
      if (i + bucket_ahead_start < size)
        bucket_front_hint_early(cx, graph, hints, front->distance, entries[i + bucket_ahead_start]);
      if (i + bucket_ahead_column < size)
        bucket_front_hint_late(cx, graph, entries[i + bucket_ahead_column]);
      const std::int32_t v = entries[i];
      const double d = std::bit_cast<double>(front->distance[v]);
      if (bucket_front_bucket(*front, d) != bucket) continue;  // stale: filed again lower
      if (front->relaxed[v] != 0) {
        front->relaxed_again += 1;
      } else {
        front->relaxed[v] = 1;
        front->relaxed_first += 1;
      }
      const BucketEnded ended = bucket_front_relax(front, graph, v, d);
      if (ended != BucketEnded::Done) return ended;
      front->until_stop_poll -= 1 + static_cast<std::int64_t>(graph.out_work(v));
      if (front->until_stop_poll <= 0) {
        front->until_stop_poll = front_stop_poll_work;
        if (stop_asked(cx.stop)) return BucketEnded::Interrupted;
        if (cx.progress != nullptr) cx.progress(cx.progress_data, front->relaxed_first);
        if (!bucket_front_keeps_pace(front, cx.n)) return BucketEnded::HandBack;
      }
    }
    front->pass.size = 0;
  }
  return BucketEnded::Done;
}

// Spreads the bin of level `level`, `index`, whose floor base has just
// moved to, over the levels below it, dropping the entries whose vertex has
// fallen below base (stale: filed again lower, and relaxed there). Fails:
// false when a bin cannot grow.
inline bool bucket_front_spread(BucketFront *front, int level, int index) {
  FrontBin &bin = front->bins.level[level][index];
  std::swap(bin, front->pass);
  bin.size = 0;
  front->bins.occupied[level] &= ~(std::uint64_t{1} << index);
  const std::int32_t *const entries = front->pass.entries;
  const std::size_t size = front->pass.size;
  front->pass.size = 0;
  for (std::size_t i = 0; i < size; ++i) {
    const std::int32_t v = entries[i];
    const std::uint64_t bucket =
        bucket_front_bucket(*front, std::bit_cast<double>(front->distance[v]));
    if (bucket < front->base) continue;
    if (!bucket_front_file(front, v, bucket)) return false;
  }
  return true;
}

// Precondition: the call bound in `cx` settles all (front_settles_all), its
// start points vertices of [0, n) after truncation, and `graph` is its
// graph (front_graph.h). Grows the front alone on the calling thread, and
// writes D and S once at its end as argument P.b says: the distance and
// Settled for a vertex reached at or below max_distance, Frontier above
// it, initial_distance and Unvisited for the rest. Returns Done with
// *outcome set (served left to the caller); GiveUpOnWeight on a weight that
// is not >= 0, and Declined on a start point listed twice or when the front
// cannot keep its pace, having written nothing, *outcome included. Asks
// cx.stop about every front_stop_poll_work units of work, and
// tells cx.progress how many vertices it has relaxed. Fails: returns Done
// with "Out of memory." (or "Interrupted.") in *outcome, nothing written
// of D and S, when its memory cannot be had (or it was asked to stop).
template <FrontGraph G>
QueueStep run_bucket_front_over(const CallContext &cx, const G &graph, FrontWorkspace *workspace,
                                PropagationOutcome *outcome) {
  const auto n = static_cast<std::size_t>(cx.n);
  const std::size_t distance_bytes =
      (n * sizeof(std::uint64_t) + workspace_alignment - 1) / workspace_alignment *
      workspace_alignment;
  unsigned char *memory = front_workspace_reserve(workspace, distance_bytes + n);
  if (memory == nullptr) {
    *outcome = PropagationOutcome{&message_out_of_memory, 0};
    return QueueStep::Done;
  }
  BucketFront front;
  front.distance = reinterpret_cast<std::uint64_t *>(memory);
  front.relaxed = memory + distance_bytes;
  std::fill(front.distance, front.distance + n, bucket_unreached);
  std::fill(front.relaxed, front.relaxed + n, std::uint8_t{0});
  bins_open(&front.bins);
  front.pass = FrontBin{nullptr, 0, 0};
  front.inverse_width = inverse_bucket_width_of(graph, 1);
  front.max_distance = cx.max_distance;
  front.base = 0;
  front.current = 0;
  front.relaxed_first = 0;
  front.relaxed_again = 0;
  front.pace_first = 0;
  front.pace_again = 0;
  front.pace_window = std::max<std::int64_t>(bucket_pace_least, cx.n / bucket_pace_parts);
  front.until_stop_poll = front_stop_poll_work;

  CellHints hints{{}, 0};
  if constexpr (std::is_same_v<G, CostGridGraph>) hints = cell_hints_of(graph);
  BucketEnded ended = BucketEnded::Done;
  bool declined = false;
  for (std::int32_t i = 0; i < cx.start_count && ended == BucketEnded::Done; ++i) {
    std::int32_t v = 0;
    truncate_to_int32(cx.start_points[i], &v);
    if (front.distance[v] == 0) {
      declined = true;
      break;
    }
    front.distance[v] = 0;
    if (!(0.0 > front.max_distance) && !bucket_front_file(&front, v, 0))
      ended = BucketEnded::NoMemory;
  }
  while (!declined && ended == BucketEnded::Done) {
    if (front.bins.occupied[0] != 0) {
      const int index = std::countr_zero(front.bins.occupied[0]);
      front.current = front.base + static_cast<std::uint64_t>(index);
      ended = bucket_front_relax_bucket(&front, cx, graph, hints, index);
      continue;
    }
    // The window is empty: base moves to the floor of the least bin of the
    // least level that holds entries, which is spread below it.
    int level = 1;
    while (level < bin_levels && front.bins.occupied[level] == 0) ++level;
    if (level == bin_levels) break;  // no entry left: the front has ended
    const int index = std::countr_zero(front.bins.occupied[level]);
    front.base = bin_floor(front.base, level, index);
    if (!bucket_front_spread(&front, level, index)) ended = BucketEnded::NoMemory;
  }
  bins_release(&front.bins);
  module_release(front.pass.entries);

  if (declined || ended == BucketEnded::HandBack) return QueueStep::Declined;
  switch (ended) {
    case BucketEnded::BadWeight: return QueueStep::GiveUpOnWeight;
    case BucketEnded::NoMemory:
      *outcome = PropagationOutcome{&message_out_of_memory, 0};
      return QueueStep::Done;
    case BucketEnded::Interrupted:
      *outcome = PropagationOutcome{&message_front_interrupted, 0};
      return QueueStep::Done;
    case BucketEnded::Done:
    case BucketEnded::HandBack: break;
  }
  for (std::size_t v = 0; v < n; ++v) {
    const std::uint64_t pattern = front.distance[v];
    if (pattern == bucket_unreached) {
      cx.D[v] = initial_distance;
      cx.S[v] = Unvisited;
    } else {
      const double d = std::bit_cast<double>(pattern);
      cx.D[v] = d;
      cx.S[v] = d > cx.max_distance ? Frontier : Settled;
    }
  }
  *outcome = PropagationOutcome{nullptr, 0};
  return QueueStep::Done;
}

#endif
