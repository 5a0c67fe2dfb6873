// The span of the parallel front's thin rounds (parallel_span.h): chosen
// from what the threads spent over a window of rounds, toward the side that
// wastes less, within [1, fused_buckets_most], and forced by the tuning
// seam. That every span gives the same D and S is the parallel front's own
// test (parallel_front_test.cpp).
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "propagation/parallel_front_records.h"
#include "propagation/parallel_leaving.h"
#include "propagation/parallel_span.h"
#include "tests/support/parallel_tuning_control.h"

namespace {

// How long the window of rounds weighed took, by hand: long beside the
// microseconds the chooser itself runs, so the shares are the ones set.
constexpr std::int64_t window_ns = 1000000000;
constexpr std::int32_t rounds_weighed = 16;

// A front of `threads` threads over one window of rounds in which each
// thread spent `waiting_share` of the window in the waits, and the threads
// relaxed `first` vertices for the first time and `again` again.
struct SpanCase {
  const char *name;
  std::int32_t threads;
  std::int32_t span_before;
  double waiting_share;
  std::int64_t first;
  std::int64_t again;
  std::int32_t span_after;
  SpanVerdict verdict;
};

constexpr SpanVerdict keep = SpanVerdict::Keep;
constexpr SpanVerdict too_thin = SpanVerdict::TooThin;  // half of the threads leave
constexpr SpanVerdict widen = SpanVerdict::Widen;       // the buckets far too fine: widened

// The relaxations are over the window of 16 rounds, so 100000 are some
// hundreds a thread a round, and 1000 on 8 threads a handful.
const SpanCase span_cases[] = {
    {"mostly waiting, few again: doubles", 8, 2, 0.6, 100000, 10000, 4, keep},
    {"waiting just over twice again: doubles", 4, 1, 0.21, 90000, 10000, 2, keep},
    {"waiting twice again: keeps", 4, 4, 0.2, 90000, 10000, 4, keep},
    {"between the bounds: keeps", 8, 4, 0.15, 90000, 10000, 4, keep},
    {"again over waiting: halves", 8, 8, 0.1, 60000, 40000, 4, keep},
    {"no waiting, some again: halves", 2, 2, 0.0, 100000, 100, 1, keep},
    {"at its widest, mostly waiting: too thin", 8, fused_buckets_most, 0.9, 100000, 0,
     fused_buckets_most, too_thin},
    {"at its widest, waiting under half: not too thin", 8, fused_buckets_most, 0.45, 100000, 0,
     fused_buckets_most, keep},
    {"below its widest, mostly waiting: widens, not too thin", 8, fused_buckets_most / 2, 0.9,
     100000, 0, fused_buckets_most, keep},
    {"at one bucket, again: stays", 8, 1, 0.0, 10000, 90000, 1, keep},
    {"at its widest, a handful a thread a round: buckets widened", 8, fused_buckets_most, 0.9, 1000,
     0, fused_buckets_most, widen},
    {"below its widest, a handful a round: the span first", 8, 4, 0.9, 1000, 0, 8, keep},
    {"alone, a handful a round: buckets widened", 1, 1, 0.0, 200, 0, 1, widen},
    {"alone, thousands a round: nothing", 1, 1, 0.0, 100000, 5000, 1, keep},
};

struct SpanFront {
  std::vector<ParallelWorker> workers;
  ParallelFront front{};

  explicit SpanFront(const SpanCase &c) : workers(static_cast<std::size_t>(c.threads)) {
    const std::int64_t began = round_wait_now_ns() - window_ns;
    for (std::int32_t t = 0; t < c.threads; ++t) {
      ParallelWorker &worker = workers[static_cast<std::size_t>(t)];
      worker.waits = RoundWaitTimes{static_cast<std::int64_t>(c.waiting_share * window_ns), 0, 0};
      // The counts over the whole front, the window's on top of earlier ones.
      worker.relaxed_first = t == 0 ? 500 + c.first : 0;
      worker.relaxed_again = t == 0 ? 50 + c.again : 0;
      worker.left = false;
    }
    front.workers = workers.data();
    front.laid_out = c.threads;
    front.threads = c.threads;
    front.fused_span = c.span_before;
    front.span_rounds = rounds_weighed - 1;
    front.span_began = began;
    // A window of the threads' time on their cores just opened: too short
    // to weigh, so only the span's rules send threads away.
    front.run_began = round_wait_now_ns();
    front.span_first = 500;
    front.span_again = 50;
  }
};

TEST(ParallelSpan, MovesTowardTheSideThatWastesLess) {
  for (const SpanCase &c : span_cases) {
    SpanFront hand(c);
    EXPECT_EQ(choose_fused_span(&hand.front), c.verdict) << c.name;
    EXPECT_EQ(hand.front.fused_span, c.span_after) << c.name;
    // The window's counts are taken: the next window starts from them.
    EXPECT_EQ(hand.front.span_rounds, 0) << c.name;
    EXPECT_EQ(hand.front.span_first, 500 + c.first) << c.name;
    EXPECT_EQ(hand.front.span_again, 50 + c.again) << c.name;
    EXPECT_EQ(hand.workers[0].waits.waiting_ns, 0) << c.name;
  }
}

TEST(ParallelSpan, WeighsOnlyAWholeWindowOfRounds) {
  SpanCase c = span_cases[0];
  SpanFront hand(c);
  hand.front.span_rounds = rounds_weighed - 2;
  choose_fused_span(&hand.front);
  EXPECT_EQ(hand.front.fused_span, c.span_before);
  EXPECT_EQ(hand.front.span_rounds, rounds_weighed - 1);
  choose_fused_span(&hand.front);
  EXPECT_EQ(hand.front.fused_span, c.span_after);
}

TEST(ParallelSpan, ALoneThreadKeepsItsSpan) {
  SpanCase c = span_cases[0];
  c.threads = 1;
  SpanFront hand(c);
  choose_fused_span(&hand.front);
  EXPECT_EQ(hand.front.fused_span, c.span_before);
}

// The buckets are widened a few times at most: past that, thin rounds are
// the graph's own (a path is one vertex wide at any width).
TEST(ParallelSpan, BucketsAreWidenedAtMostAFewTimes) {
  SpanCase c = span_cases[12];  // alone, a handful a round
  SpanFront hand(c);
  hand.front.widenings = widenings_most;
  EXPECT_EQ(choose_fused_span(&hand.front), SpanVerdict::Keep);
}

TEST(ParallelSpan, TheSeamForcesItUpToTheWholeWindow) {
  for (const std::int32_t forced : {1, 3, window_bins, 1000}) {
    const ParallelTuningGuard span(parallel_front_any_size, 0, 1.0, forced);
    SpanCase c = span_cases[4];  // one that would halve
    SpanFront hand(c);
    choose_fused_span(&hand.front);
    EXPECT_EQ(hand.front.fused_span, std::min(forced, window_bins)) << forced;
  }
}

// Rounds too thin at the widest span send half of the threads away at once,
// whatever the window of stalls, their entries handed to those that stay.
TEST(ParallelSpan, RoundsTooThinSendHalfOfTheThreadsAway) {
  SpanCase c = span_cases[6];  // at its widest, mostly waiting
  c.threads = 4;
  SpanFront hand(c);
  for (ParallelWorker &worker : hand.workers) bins_open(&worker.bins);
  ASSERT_TRUE(bins_file(&hand.workers[3].bins, 7, 5, 0));
  hand.front.round_began = round_wait_now_ns();
  hand.front.rounds_seen = 0;
  hand.front.rounds_span = 0;
  hand.front.wait.threads = 4;
  ASSERT_EQ(choose_fused_span(&hand.front), SpanVerdict::TooThin);
  EXPECT_TRUE(keep_threads_working(&hand.front, true));
  EXPECT_EQ(hand.front.threads, 2);
  EXPECT_EQ(hand.front.wait.threads, 2);
  EXPECT_TRUE(hand.workers[2].left && hand.workers[3].left);
  EXPECT_FALSE(hand.workers[0].left || hand.workers[1].left);
  // Thread 3's entry went to thread 3 % 2.
  EXPECT_EQ(hand.workers[1].bins.level[0][5].size, 1u);
  EXPECT_EQ(hand.workers[3].bins.level[0][5].size, 0u);
  for (ParallelWorker &worker : hand.workers) bins_release(&worker.bins);
}

}  // namespace
