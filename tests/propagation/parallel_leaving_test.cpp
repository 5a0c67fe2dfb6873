// Threads that leave the parallel front when they are not given their cores
// (parallel_leaving.h): the rule's decisions over a front built by hand,
// its measure (the threads' CPU time against the time they wanted a core)
// set in the workers' records or forced through the tuning seam. That the
// front gives the same D and S whichever threads leave is the parallel
// front's own test (parallel_front_test.cpp).
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "propagation/parallel_bins.h"
#include "propagation/parallel_front_records.h"
#include "propagation/parallel_leaving.h"
#include "tests/support/compressed_graph.h"
#include "tests/support/parallel_tuning_control.h"

namespace {

// The window weighed, by hand: long beside the microseconds the rule itself
// runs, so the shares are the ones set.
constexpr std::int64_t window_ns = 1000000000;
constexpr std::int32_t vertices = 64;

// A path of `vertices` vertices, each edge of weight 1: a graph the
// one-thread rule can sample.
const CompressedGraph &path_graph() {
  static const CompressedGraph graph = [] {
    std::vector<Edge> edges;
    for (int v = 0; v + 1 < vertices; ++v) edges.push_back({v, v + 1, 1.0});
    return compress(vertices, edges);
  }();
  return graph;
}

// A front of `threads` threads at a round's end, one window of rounds
// after it opened, each thread having run `ran_share` of the window on a
// core and slept `asleep_share` of it in the waits, having relaxed
// `relaxed_first` vertices for the first time between them; the window
// before it found them starved (starved_windows_least - 1 in a row).
struct HandFront {
  std::vector<ParallelWorker> workers;
  ParallelFront front{};
  CallContext cx{};
  double start = 0.0;

  HandFront(std::int32_t threads, double ran_share, double asleep_share,
            std::int64_t relaxed_first)
      : workers(static_cast<std::size_t>(threads)) {
    const CompressedGraph &graph = path_graph();
    cx.graph =
        graph_of_columns(ColumnGraph{graph.jc.data(), graph.ir.data(), graph.pr.data(), graph.n});
    cx.n = graph.n;
    cx.start_points = &start;
    cx.start_count = 1;
    const std::int64_t began = round_wait_now_ns() - window_ns;
    for (std::int32_t t = 0; t < threads; ++t) {
      ParallelWorker &worker = workers[static_cast<std::size_t>(t)];
      bins_open(&worker.bins);
      const auto asleep = static_cast<std::int64_t>(asleep_share * window_ns);
      worker.waits = RoundWaitTimes{0, 0, 1000 + asleep};
      worker.asleep_mark = 1000;
      worker.cpu_mark = 5000;
      worker.cpu_ns = 5000 + static_cast<std::int64_t>(ran_share * window_ns);
      // Each thread's arrivals a window apart, as the window's own.
      worker.arrived_mark = began;
      worker.arrived_ns = began + window_ns;
      worker.relaxed_first = t == 0 ? relaxed_first : 0;
      worker.relaxed_again = 0;
      worker.left = false;
    }
    // One entry in the last thread's bins: whoever stays must hold it.
    bins_file(&workers.back().bins, 3, 0, 0);
    front.cx = &cx;
    front.workers = workers.data();
    front.laid_out = threads;
    front.threads = threads;
    front.wait.threads = threads;
    front.ended.store(ParallelEnded::Running);
    front.round_began = round_wait_now_ns();
    front.run_began = began;
    front.run_rounds = run_window_rounds - 1;
    front.starved_windows = starved_windows_least - 1;
  }
  ~HandFront() {
    for (ParallelWorker &worker : workers) bins_release(&worker.bins);
  }

  // The entries held by the threads taking part.
  std::size_t entries_kept() const {
    std::size_t count = 0;
    for (std::int32_t t = 0; t < front.threads; ++t)
      for (int k = 0; k < bin_levels; ++k)
        for (int d = 0; d < level_bins; ++d) count += front.workers[t].bins.level[k][d].size;
    return count;
  }
};

struct StarvingCase {
  const char *name;
  std::int32_t threads;
  double ran_share;     // of the window, on a core
  double asleep_share;  // of the window, asleep in the waits
  double forced_share;  // run_share_measured: as measured
  OneThreadBucketRule alone;
  std::int64_t relaxed_first;  // of the 64 vertices
  std::int32_t threads_after;
  ParallelEnded ended;
};

const StarvingCase starving_cases[] = {
    // As measured from the workers' records.
    {"measured, on their cores", 8, 1.0, 0.0, run_share_measured, one_thread_bucket_never, 4, 8,
     ParallelEnded::Running},
    {"measured, just over the bound", 8, 0.76, 0.0, run_share_measured, one_thread_bucket_never,
     4, 8, ParallelEnded::Running},
    {"measured, half of their time: half of them stay", 8, 0.51, 0.0, run_share_measured,
     one_thread_bucket_never, 4, 4, ParallelEnded::Running},
    {"measured, asleep half, on a core the other half: not starved", 8, 0.5, 0.5,
     run_share_measured, one_thread_bucket_never, 4, 8, ParallelEnded::Running},
    {"measured, a third of a core each: two stay", 6, 0.34, 0.0, run_share_measured,
     one_thread_bucket_never, 4, 2, ParallelEnded::Running},
    // Forced through the seam.
    {"forced not starved", 8, 0.0, 0.0, 1.0, one_thread_bucket_never, 4, 8,
     ParallelEnded::Running},
    {"forced unknown: the window goes on", 8, 0.0, 0.0, -1.0, one_thread_bucket_never, 4, 8,
     ParallelEnded::Running},
    {"forced at the bound", 4, 0.0, 0.0, starved_share, one_thread_bucket_never, 4, 4,
     ParallelEnded::Running},
    {"forced starved early, the radix row faster: handed back", 8, 1.0, 0.0, 0.0,
     one_thread_bucket_never, 4, 8, ParallelEnded::HandBack},
    {"forced starved early, the bucket front alone faster: one goes on", 8, 1.0, 0.0, 0.0,
     one_thread_bucket_always, 4, 1, ParallelEnded::Running},
    {"forced starved past half of the vertices: one goes on", 8, 1.0, 0.0, 0.0,
     one_thread_bucket_never, 40, 1, ParallelEnded::Running},
    {"forced a quarter, on two threads: one goes on", 2, 1.0, 0.0, 0.25,
     one_thread_bucket_always, 4, 1, ParallelEnded::Running},
};

// Each case as the rule finds it, and again with the rounds found too thin
// by the span's choice (SpanVerdict::TooThin): threads that leave for their
// cores are not halved again for rounds too thin for the many; where none
// leave for their cores, half of them leave for the thin rounds.
TEST(ParallelLeaving, ThreadsNotGivenTheirCoresLeaveThemToFewer) {
  for (const bool too_thin : {false, true}) {
    for (const StarvingCase &c : starving_cases) {
      SCOPED_TRACE(std::string(c.name) + (too_thin ? ", rounds too thin" : ""));
      const ParallelTuningGuard forced(parallel_front_any_size, 0, 1.0, 0, c.alone, c.forced_share);
      HandFront hand(c.threads, c.ran_share, c.asleep_share, c.relaxed_first);
      const bool acted = c.threads_after != c.threads || c.ended != ParallelEnded::Running;
      const std::int32_t after = too_thin && !acted ? c.threads / 2 : c.threads_after;
      ASSERT_TRUE(keep_threads_working(&hand.front, too_thin));
      EXPECT_EQ(hand.front.threads, after);
      EXPECT_EQ(hand.front.wait.threads, after);
      EXPECT_EQ(hand.front.ended.load(), c.ended);
      for (std::int32_t t = 0; t < c.threads; ++t)
        EXPECT_EQ(hand.workers[static_cast<std::size_t>(t)].left, t >= after) << "thread " << t;
      // Those that stay hold every entry (invariant 2).
      EXPECT_EQ(hand.entries_kept(), 1u);
      // A window that could tell opens the next; one that could not goes on.
      const bool told = c.forced_share >= 0.0 || c.forced_share == run_share_measured;
      EXPECT_EQ(hand.front.run_rounds, told ? 0 : run_window_rounds);
      // Acted on, or found not starved, the count of windows starts again;
      // a window that could not tell leaves it.
      EXPECT_EQ(hand.front.starved_windows, told ? 0 : starved_windows_least - 1);
    }
  }
}

// The threads leave only once windows in a row find them starved: one
// window alone sends none away, unless its share is far below any that a
// passing imbalance of an idle machine reads.
TEST(ParallelLeaving, OneStarvedWindowAloneSendsNoneAwayUnlessFarStarved) {
  {
    const ParallelTuningGuard half(parallel_front_any_size, 0, 1.0, 0, one_thread_bucket_always,
                                   0.5);
    HandFront hand(8, 1.0, 0.0, 4);
    hand.front.starved_windows = 0;
    for (std::int32_t window = 1; window < starved_windows_least; ++window) {
      ASSERT_TRUE(keep_threads_working(&hand.front, false));
      EXPECT_EQ(hand.front.threads, 8) << "window " << window;
      EXPECT_EQ(hand.front.starved_windows, window);
    }
    ASSERT_TRUE(keep_threads_working(&hand.front, false));
    EXPECT_EQ(hand.front.threads, 4);
    EXPECT_EQ(hand.front.ended.load(), ParallelEnded::Running);
  }
  {
    const ParallelTuningGuard far(parallel_front_any_size, 0, 1.0, 0, one_thread_bucket_always,
                                  starved_at_once_share / 2);
    HandFront hand(8, 1.0, 0.0, 4);
    hand.front.starved_windows = 0;
    ASSERT_TRUE(keep_threads_working(&hand.front, false));
    EXPECT_EQ(hand.front.threads, 1);
    EXPECT_EQ(hand.front.ended.load(), ParallelEnded::Running);
  }
}

// The share is weighed over a whole window of rounds, and only once it has
// lasted run_window_ns: before that the seam is told it cannot say.
TEST(ParallelLeaving, WeighsOnlyAWindowLongEnoughToTell) {
  run_share_questions_reset();
  {
    HandFront hand(8, 0.1, 0.0, 4);
    hand.front.run_rounds = run_window_rounds - 2;
    ASSERT_TRUE(keep_threads_working(&hand.front, false));
    EXPECT_EQ(hand.front.threads, 8);
    EXPECT_EQ(run_share_questions().asked, 0);
  }
  {
    HandFront hand(8, 0.1, 0.0, 4);
    hand.front.run_began = round_wait_now_ns();  // a window far shorter than run_window_ns
    ASSERT_TRUE(keep_threads_working(&hand.front, false));
    EXPECT_EQ(hand.front.threads, 8);
    EXPECT_EQ(hand.front.run_rounds, run_window_rounds);  // the window goes on
  }
  {
    // A thread whose clock cannot tell: nothing is weighed.
    HandFront hand(8, 0.1, 0.0, 4);
    hand.workers[3].cpu_ns = -1;
    ASSERT_TRUE(keep_threads_working(&hand.front, false));
    EXPECT_EQ(hand.front.threads, 8);
  }
}

// The cores' worth the threads ran, at least one, and all of them from
// starved_share on or when the share is unknown.
TEST(ParallelLeaving, ThreadsGivenCoresAreTheCoresWorthTheyRan) {
  struct Case {
    std::int32_t threads;
    double share;
    std::int32_t kept;
  };
  const Case cases[] = {{8, 1.0, 8}, {8, starved_share, 8}, {8, 0.74, 5}, {8, 0.5, 4},
                        {15, 0.5, 7}, {6, 0.1, 1},        {6, 0.0, 1},  {2, 0.6, 1},
                        {8, -1.0, 8}};
  for (const Case &c : cases)
    EXPECT_EQ(threads_given_cores(c.threads, c.share), c.kept) << c.threads << " at " << c.share;
}

}  // namespace
