// The parallel front's checker (parallel_front_check.h) against a front
// laid out by hand at a round's end: the state as the rounds leave it
// passes, and each row of a table of broken states is named by the
// invariant it breaks. The rounds themselves are checked at every round's
// end by the parallel front's tests (tests/support/checked_parallel_rounds.h)
// and by the fuzz build.
#include <atomic>
#include <bit>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "graph/column_graph.h"
#include "propagation/parallel_front_check.h"
#include "propagation/parallel_front_records.h"
#include "propagation/parallel_leaving.h"
#include "propagation/parallel_pace.h"
#include "propagation/parallel_span.h"
#include "tests/support/allocation_control.h"

namespace {

const double inf = std::numeric_limits<double>::infinity();

// Five vertices, bucket width 1, at the end of the first round over bucket
// 0 on two threads: 0 (a start) and 1 relaxed; 2 lowered to 1.5 and filed
// by thread 0 under bucket 1, in its window; 4 lowered to 100 and filed by
// thread 1 under bucket 100, at level 1 (bin 1: buckets 64 to 127); 3
// never reached.
//   0 -> 1 (0.5), 0 -> 4 (100), 1 -> 2 (1), 2 -> 3 (70), 3 -> 4 (1)
struct HandFront {
  std::vector<mwIndex> jc{0, 2, 3, 4, 5, 5};
  std::vector<mwIndex> ir{1, 4, 2, 3, 4};
  std::vector<double> pr{0.5, 100, 1, 70, 1};
  CallContext cx{};
  std::vector<std::atomic<DistancePattern>> distance;
  std::vector<std::atomic<std::uint8_t>> queued;
  std::vector<ParallelWorker> workers;
  ParallelFront front;

  HandFront() : distance(5), queued(5), workers(2) {
    cx.graph = graph_of_columns(ColumnGraph{jc.data(), ir.data(), pr.data(), 5});
    cx.n = 5;
    cx.max_distance = inf;
    const double d[] = {0.0, 0.5, 1.5, -1.0, 100.0};
    for (int v = 0; v < 5; ++v) {
      distance[v].store(d[v] < 0 ? unreached : std::bit_cast<DistancePattern>(d[v]));
      queued[v].store(0);
    }
    // Each thread relaxed one vertex for the first time, thread 0 one again.
    workers[0].relaxed_first = 1;
    workers[0].relaxed_again = 1;
    workers[1].relaxed_first = 1;
    front.cx = &cx;
    front.distance = distance.data();
    front.queued = queued.data();
    front.pace_window = pace_window_of(cx.n);
    front.relaxed_first_so_far = 2;
    front.workers = workers.data();
    front.laid_out = 2;
    front.threads = 2;
    front.wait.threads = 2;
    EXPECT_TRUE(bins_file(&workers[0].bins, 2, 1, 0));
    EXPECT_TRUE(bins_file(&workers[1].bins, 4, 100, 0));
  }
  ~HandFront() {
    for (ParallelWorker &worker : workers) bins_release(&worker.bins);
  }
  ColumnGraph graph() const { return ColumnGraph{jc.data(), ir.data(), pr.data(), 5}; }
  void set_distance(std::int32_t v, double d) {
    distance[v].store(std::bit_cast<DistancePattern>(d));
  }
};

struct BrokenState {
  const char *name;
  std::function<void(HandFront *)> apply;
  const char *named;  // the start of the checker's text
};

const BrokenState broken_states[] = {
    {"a distance of -1", [](HandFront *h) { h->set_distance(1, -1.0); }, "invariant 1"},
    {"a distance of NaN",
     [](HandFront *h) { h->set_distance(1, std::numeric_limits<double>::quiet_NaN()); },
     "invariant 1"},
    {"a vertex left marked in the frontier", [](HandFront *h) { h->queued[1].store(1); },
     "invariant 5"},
    {"a bin's size above its capacity",
     [](HandFront *h) { h->workers[0].bins.level[0][1].size = 1000; }, "bins' invariant 1"},
    {"a bit of occupied clear over a window bin with entries",
     [](HandFront *h) { h->workers[0].bins.occupied[0] = 0; }, "bins' invariant 2"},
    {"a bit of occupied clear over a bin of level 1 with entries",
     [](HandFront *h) { h->workers[1].bins.occupied[1] = 0; }, "bins' invariant 2"},
    {"a bit of occupied set over an empty bin",
     [](HandFront *h) { h->workers[1].bins.occupied[0] |= std::uint64_t{1} << 5; },
     "bins' invariant 2"},
    {"a base that is not a multiple of 64", [](HandFront *h) { h->front.base = 1; },
     "bins' invariant 3"},
    {"a window entry above its bin",
     [](HandFront *h) { EXPECT_TRUE(bins_file(&h->workers[1].bins, 2, 0, 0)); }, "invariant 3"},
    {"an entry of level 1 above its bin's range",
     [](HandFront *h) {
       EXPECT_TRUE(bin_push(&h->workers[1].bins.level[1][0], 4));
       h->workers[1].bins.occupied[1] |= 1;
     },
     "invariant 3"},
    {"a valid entry below the current bucket", [](HandFront *h) { h->front.current = 2; },
     "invariant 4"},
    {"a lowered vertex with no entry",
     [](HandFront *h) {
       h->workers[0].bins.level[0][1].size = 0;
       h->workers[0].bins.occupied[0] = 0;
     },
     "invariant 2"},
    {"a relaxed vertex lowered again with no entry", [](HandFront *h) { h->set_distance(1, 0.25); },
     "invariant 2"},
    {"a thread taking part marked as left", [](HandFront *h) { h->workers[1].left = true; },
     "invariant 6"},
    {"a thread that left holding entries",
     [](HandFront *h) {
       h->workers[1].left = true;
       h->front.threads = 1;
       h->front.wait.threads = 1;
     },
     "invariant 6"},
    {"more threads taking part than laid out", [](HandFront *h) { h->front.threads = 3; },
     "invariant 6"},
    {"a Spread round of the window",
     [](HandFront *h) {
       h->front.round = ParallelRound::Spread;
       h->front.spread_level = 0;
     },
     "invariant 7"},
    {"a Spread round whose bin's floor is not base",
     [](HandFront *h) {
       h->front.round = ParallelRound::Spread;
       h->front.spread_level = 1;
       h->front.spread_bin = 1;
     },
     "invariant 7"},
    {"a Rebin round that follows no widening",
     [](HandFront *h) { h->front.round = ParallelRound::Rebin; }, "invariant 7"},
    {"a round's end once the front finished",
     [](HandFront *h) { h->front.round = ParallelRound::Finished; }, "invariant 7"},
    {"a span of no bucket", [](HandFront *h) { h->front.fused_span = 0; }, "invariant 8"},
    {"a span past the widest", [](HandFront *h) { h->front.fused_span = fused_buckets_most + 1; },
     "invariant 8"},
    {"the span's rounds a whole window", [](HandFront *h) { h->front.span_rounds = span_window; },
     "invariant 8"},
    {"the span's count of relaxations again above the threads'",
     [](HandFront *h) { h->front.span_again = 2; }, "invariant 8"},
    {"an infinite inverse width", [](HandFront *h) { h->front.inverse_width = inf; },
     "invariant 9"},
    {"the buckets widened once too often",
     [](HandFront *h) { h->front.widenings = widenings_most + 1; }, "invariant 9"},
    {"a pace window below its least", [](HandFront *h) { h->front.pace_window = 16; },
     "invariant 10"},
    {"the pace's first count above the threads' so far",
     [](HandFront *h) { h->front.pace_first = 3; }, "invariant 10"},
    {"the relaxations so far above the threads' own",
     [](HandFront *h) { h->front.relaxed_first_so_far = 3; }, "invariant 10"},
    {"the wait counting a thread that left", [](HandFront *h) { h->front.wait.threads = 3; },
     "invariant 11"},
    {"more time asleep since the last count than in all",
     [](HandFront *h) { h->workers[1].waits.asleep_ns = 5; }, "invariant 11"},
    {"a CPU mark past the CPU time it marks",
     [](HandFront *h) {
       h->workers[0].cpu_mark = 10;
       h->workers[0].cpu_ns = 5;
     },
     "invariant 11"},
    {"the stall window's rounds a whole window",
     [](HandFront *h) { h->front.rounds_seen = stall_window; }, "invariant 11"},
    {"starved windows enough to have acted",
     [](HandFront *h) { h->front.starved_windows = starved_windows_least; }, "invariant 11"},
    {"an entry naming no vertex",
     [](HandFront *h) { EXPECT_TRUE(bins_file(&h->workers[0].bins, 7, 1, 0)); },
     "an entry names no vertex"},
};

TEST(ParallelFrontCheck, TheStateAsTheRoundsLeaveItPasses) {
  const long live_before = allocations_live();
  {
    HandFront h;
    EXPECT_EQ(parallel_front_check(h.front, h.graph()), nullptr) << parallel_front_check(h.front, h.graph());
    // Thread 1's entries handed to thread 0, as when thread 1 leaves.
    ASSERT_TRUE(bins_hand_over(&h.workers[0].bins, &h.workers[1].bins));
    h.workers[1].left = true;
    h.front.threads = 1;
    h.front.wait.threads = 1;
    const char *after = parallel_front_check(h.front, h.graph());
    EXPECT_EQ(after, nullptr) << after;
    // A stale entry: 2 fell to bucket 0 and was filed again there; the
    // entry under bucket 1 is stale and 2's valid one is under bucket 0.
    h.set_distance(2, 0.75);
    EXPECT_TRUE(bins_file(&h.workers[0].bins, 2, 0, 0));
    after = parallel_front_check(h.front, h.graph());
    EXPECT_EQ(after, nullptr) << after;
    // Widened once, as a Relax round's end does, and filed anew: a Rebin
    // round's end (the width 64, base 0 still).
    h.front.rebin_from_inverse = h.front.inverse_width;
    h.front.inverse_width /= bucket_widening;
    h.front.widenings = 1;
    h.front.round = ParallelRound::Rebin;
    ASSERT_TRUE(bins_refile(&h.workers[0].bins, 0, [&](std::int32_t v) {
      return bucket_of(h.front, distance_of(h.distance[v].load()));
    }));
    after = parallel_front_check(h.front, h.graph());
    EXPECT_EQ(after, nullptr) << after;
  }
  EXPECT_EQ(allocations_live(), live_before);
}

TEST(ParallelFrontCheck, EachBrokenStateIsNamedByTheInvariantItBreaks) {
  for (const BrokenState &row : broken_states) {
    SCOPED_TRACE(row.name);
    HandFront h;
    row.apply(&h);
    const char *broken = parallel_front_check(h.front, h.graph());
    ASSERT_NE(broken, nullptr);
    EXPECT_EQ(std::string(broken).rfind(row.named, 0), 0u) << broken;
  }
}

TEST(ParallelFrontCheck, AFrontThatNoLongerRunsIsNotJudged) {
  HandFront h;
  h.set_distance(1, -1.0);
  h.front.ended.store(ParallelEnded::NoMemory);
  EXPECT_EQ(parallel_front_check(h.front, h.graph()), nullptr);
}

}  // namespace
