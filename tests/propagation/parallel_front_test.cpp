// The settle-all front grown on several threads (parallel_front.h), with the
// sizes that keep small calls on one thread set to 0: the front's table of
// small graphs, random graphs against the one-thread front bit for bit
// (weights of every kind, max_distance, weights that are not >= 0 reached
// and unreached), and each of its allocations refused in turn.
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "propagation/parallel_bins.h"
#include "propagation/parallel_front.h"
#include "propagation/parallel_width.h"
#include "propagation/propagate_front.h"
#include "tests/support/adversarial_graphs.h"
#include "tests/support/allocation_control.h"
#include "tests/support/checked_parallel_rounds.h"
#include "tests/support/front_cases.h"
#include "tests/support/front_run.h"
#include "tests/support/parallel_tuning_control.h"

namespace {

const double nan = std::numeric_limits<double>::quiet_NaN();
const double inf = std::numeric_limits<double>::infinity();

// Every call from the smallest on is grown on as many threads as it asks
// for, while the fixture lives, and every round's end of a front of at most
// check_each_step_limit vertices is checked in full (invariants 1 to 11 of
// parallel_front_records.h): a test fails on the first one broken.
class ParallelFront : public testing::Test {
 protected:
  void TearDown() override {
    const char *broken = checked_.first_broken();
    EXPECT_EQ(broken, nullptr) << broken;
  }
  CheckedParallelRounds checked_;

 private:
  ParallelTuningGuard any_size_{parallel_front_any_size};
};

constexpr std::int32_t thread_counts[] = {1, 2, 4, 8};

// --- The table of small graphs --------------------------------------------

TEST_F(ParallelFront, EveryRowOfTheTableEndsAsItSaysOnEveryThreadCount) {
  const long live_before = allocations_live();
  int parallel_rows = 0;
  for (const FrontCase &c : front_cases()) {
    for (const std::int32_t threads : thread_counts) {
      SCOPED_TRACE(std::string(c.name) + ", " + std::to_string(threads) + " threads");
      const FrontResult result = run_front(front_inputs_of(c, threads));
      if (result.outcome.served == FrontQueue::BucketSettleAll) parallel_rows += 1;
      expect_the_rows_result(c, result);
    }
  }
  // The table reaches the parallel front, not only the rows around it, and
  // its rounds are checked.
  EXPECT_GT(parallel_rows, 0);
  EXPECT_GT(checked_.rounds_checked(), 0);
  EXPECT_EQ(allocations_live(), live_before);
}

// The same table on one thread, the bucket front taking every call its row
// may take (one_thread_bucket_always): what each row says, and the bucket
// front among the rows that serve.
TEST_F(ParallelFront, EveryRowOfTheTableEndsAsItSaysInTheBucketFrontOnOneThread) {
  const ParallelTuningGuard alone(parallel_front_any_size, 0, 1.0, 0, one_thread_bucket_always);
  const long live_before = allocations_live();
  int bucket_rows = 0;
  for (const FrontCase &c : front_cases()) {
    SCOPED_TRACE(c.name);
    const FrontResult result = run_front(front_inputs_of(c, 1));
    if (result.outcome.served == FrontQueue::BucketSettleAll) bucket_rows += 1;
    expect_the_rows_result(c, result);
  }
  EXPECT_GT(bucket_rows, 0);
  EXPECT_EQ(allocations_live(), live_before);
}

// --- Random graphs against the one-thread front ----------------------------

struct WeightMix {
  const char *name;
  std::vector<double> weights;  // drawn uniformly for each edge
};

std::vector<double> reals() {
  std::mt19937 random(5);
  std::vector<double> weights;
  for (int i = 0; i < 200; ++i) weights.push_back(std::generate_canonical<double, 53>(random));
  return weights;
}

const std::vector<WeightMix> weight_mixes = {
    {"whole_numbers", {1, 2, 3, 5, 8, 13}},
    {"reals", reals()},
    {"zeros_of_both_signs", {0.0, -0.0, 1, 2}},
    {"infinity_beside_whole", {1, 2, inf}},
    {"subnormal_and_tiny", {4.9e-324, 1e-310, 1e-300, 1}},
    {"huge", {1e300, 1e308, 1.5e308, 1}},
    {"far_apart", {1, 1e6, 1e12, 0.5}},
};

// `n` vertices; about `degree` out-edges each, self-loops and repeated
// entries among them; a quarter of the vertices in a part of their own
// that only reaches itself (so no start among the first 3/4 reaches it), and
// entries in rows outside the graph with weights that must not be read.
CompressedGraph mixed_graph(int n, int degree, const WeightMix &mix, std::mt19937 &random) {
  CompressedGraph graph;
  graph.n = n;
  graph.jc.push_back(0);
  const int apart = n - n / 4;  // vertices from here on form the unreached part
  for (int v = 0; v < n; ++v) {
    int edges = static_cast<int>(random() % static_cast<std::uint32_t>(2 * degree + 1));
    // Vertex 0 (a start) has an edge into the graph first: add_bad_weight's.
    if (v == 0) {
      graph.ir.push_back(
          static_cast<mwIndex>(1 + random() % static_cast<std::uint32_t>(apart - 1)));
      graph.pr.push_back(mix.weights[random() % mix.weights.size()]);
    }
    const int low = v < apart ? 0 : apart;
    const int span = v < apart ? apart : n - apart;
    for (int e = 0; e < edges; ++e) {
      if (random() % 32 == 0) {
        graph.ir.push_back(static_cast<mwIndex>(n) + random() % 3);
        graph.pr.push_back(random() % 2 ? -1.0 : nan);
        continue;
      }
      const int u = random() % 16 == 0
                        ? v
                        : low + static_cast<int>(random() % static_cast<std::uint32_t>(span));
      graph.ir.push_back(static_cast<mwIndex>(u));
      graph.pr.push_back(mix.weights[random() % mix.weights.size()]);
      if (random() % 16 == 0) {  // the same entry again, maybe with another weight
        graph.ir.push_back(static_cast<mwIndex>(u));
        graph.pr.push_back(mix.weights[random() % mix.weights.size()]);
      }
    }
    graph.jc.push_back(graph.ir.size());
  }
  return graph;
}

// What a weight that is not >= 0 does to the graph.
enum class BadWeight { None, Reached, Unreached };

// Puts a weight that is not >= 0 on an edge leaving a vertex of the
// reached part (start 0's first edge) or of the unreached part.
void add_bad_weight(CompressedGraph *graph, BadWeight where, double weight) {
  if (where == BadWeight::None) return;
  const int n = graph->n;
  const int first = where == BadWeight::Reached ? 0 : n - n / 4;
  for (int v = first; v < n; ++v)
    for (mwIndex j = graph->jc[v]; j < graph->jc[v + 1]; ++j)
      if (graph->ir[j] < static_cast<mwIndex>(n)) {
        graph->pr[j] = weight;
        return;
      }
}

using RandomCase = std::tuple<std::size_t, int>;  // weight mix, vertices

class ParallelFrontRandom : public ParallelFront, public testing::WithParamInterface<RandomCase> {};

TEST_P(ParallelFrontRandom, GivesTheOneThreadFrontsResultToTheBit) {
  const auto [mix_index, n] = GetParam();
  const WeightMix &mix = weight_mixes[mix_index];
  const long live_before = allocations_live();
  const double max_distances[] = {inf, 3.0, 0.5, -1.0, nan};
  for (std::uint32_t seed = 1; seed <= 3; ++seed) {
    std::mt19937 random(seed * 7919u + static_cast<std::uint32_t>(n) * 13u +
                        static_cast<std::uint32_t>(mix_index));
    FrontInputs in;
    in.graph = mixed_graph(n, 4, mix, random);
    const int apart = n - n / 4;
    in.start_points = {0};
    for (int k = 0; k < static_cast<int>(seed) * 3; ++k) {
      const double s = static_cast<double>(1 + random() % static_cast<std::uint32_t>(apart - 1));
      bool repeated = false;
      for (double t : in.start_points) repeated = repeated || std::floor(t) == s;
      if (!repeated) in.start_points.push_back(s + 0.25);
    }
    if (seed == 3) in.start_points.push_back(0);  // a start listed twice
    for (const BadWeight bad : {BadWeight::None, BadWeight::Reached, BadWeight::Unreached}) {
      FrontInputs call = in;
      add_bad_weight(&call.graph, bad, seed % 2 ? -0.5 : nan);
      for (const double max_distance : max_distances) {
        call.max_distance = max_distance;
        call.threads = 1;
        const FrontResult one = run_front(call);
        const QueueRun one_alone = run_front_on_queue(call, FrontQueue::SettleAll);
        // On one thread the bucket front alone (one_thread_bucket_always),
        // then on several.
        for (const std::int32_t threads : {1, 2, 3, 8}) {
          SCOPED_TRACE("seed " + std::to_string(seed) + ", bad weight " +
                       std::to_string(static_cast<int>(bad)) + ", max_distance " +
                       std::to_string(max_distance) + ", " + std::to_string(threads) + " threads");
          std::optional<ParallelTuningGuard> one_thread_bucket;
          if (threads == 1)
            one_thread_bucket.emplace(parallel_front_any_size, 0, 1.0, 0, one_thread_bucket_always);
          call.threads = threads;
          EXPECT_EQ(difference(one, run_front(call)), "");
          // The queue alone gives the call back exactly when the one-thread
          // queue does, having written nothing.
          const QueueRun alone = run_front_on_queue(call, FrontQueue::BucketSettleAll);
          EXPECT_EQ(alone.gave_up, one_alone.gave_up);
          EXPECT_EQ(difference(one_alone.result, alone.result), "");
        }
      }
      if (bad == BadWeight::Reached && seed != 3) {  // a duplicate start ends it first
        call.max_distance = inf;
        call.threads = 1;
        EXPECT_TRUE(run_front_on_queue(call, FrontQueue::SettleAll).gave_up);
      }
    }
  }
  EXPECT_EQ(allocations_live(), live_before);
}

INSTANTIATE_TEST_SUITE_P(MixedGraphs, ParallelFrontRandom,
                         testing::Combine(testing::Range<std::size_t>(0, weight_mixes.size()),
                                          testing::Values(40, 3000)),
                         [](const testing::TestParamInfo<RandomCase> &case_info) {
                           return std::string(weight_mixes[std::get<0>(case_info.param)].name) +
                                  "_n" + std::to_string(std::get<1>(case_info.param));
                         });

// A graph wider than one bucket window and one whose every vertex is at
// +Inf but the start: far buckets, and a vertex reached at +Inf is Settled
// at +Inf, as on one thread.
TEST_F(ParallelFront, FarBucketsAndInfiniteDistancesAsOnOneThread) {
  std::vector<Edge> chain_edges;
  const int n = 500;
  for (int v = 0; v + 2 < n; ++v)
    chain_edges.push_back({v, v + 1, v % 50 == 0 ? 1e6 : (v % 7 == 0 ? inf : 1.0)});
  for (int v = 0; v + 3 < n - 1; v += 3) chain_edges.push_back({v, v + 3, 2.5});
  chain_edges.push_back({n - 2, n - 1, inf});  // the last vertex only at +Inf
  FrontInputs in;
  in.graph = compress(n, chain_edges);
  in.start_points = {0};
  const FrontResult one = run_front(in);
  EXPECT_EQ(one.D[n - 1], inf);
  for (const std::int32_t threads : {2, 4, 8}) {
    in.threads = threads;
    EXPECT_EQ(difference(one, run_front(in)), "") << threads << " threads";
  }
}

// --- Adversarial weights, and the width forced to its extremes ------------

// Each layout of weights that once fooled the front's width or made it
// move its window again and again (adversarial_graphs.h) gives, on every
// thread count, the one-thread row's D and S, whether the front grows it
// to its end or hands it back.
TEST_F(ParallelFront, AdversarialWeightLayoutsGiveTheOneThreadResult) {
  for (const AdversarialLayout &layout : adversarial_layouts) {
    FrontInputs in;
    in.graph = adversarial_graph(20000, 8, layout.layout, 5);
    in.start_points = {0};
    const FrontResult one = run_front_on_queue(in, FrontQueue::SettleAll).result;
    {
      const ParallelTuningGuard alone(parallel_front_any_size, 0, 1.0, 0, one_thread_bucket_always);
      const FrontResult result = run_front(in);
      EXPECT_EQ(difference(one, result), "") << layout.name << ", one thread";
    }
    for (const std::int32_t threads : {2, 4, 8}) {
      in.threads = threads;
      const FrontResult result = run_front(in);
      EXPECT_EQ(difference(one, result), "") << layout.name << ", " << threads << " threads";
      EXPECT_TRUE(result.outcome.served == FrontQueue::BucketSettleAll ||
                  result.outcome.served == FrontQueue::SettleAll)
          << layout.name;
    }
  }
}

// The same layouts over a grid of 2^16 cells and 8 neighbours, which the
// one-thread rule as shipped reads as a grid: on one thread, whichever row
// the rule chooses (the bucket front for equal weights, whose sample says
// they pay), and forced into the bucket front, the radix row's D and S; and
// on 4 and 8 threads, where those the width's sample reads as a thin wave
// (equal weights among them) grow in buckets that many times wider, the
// radix row's D and S still.
TEST(ParallelFrontAlone, AdversarialLayoutsOverAGridGiveTheRadixRowsResult) {
  const CheckedParallelRounds checked;
  for (const AdversarialLayout &layout : adversarial_layouts) {
    FrontInputs in;
    in.graph = adversarial_grid(256, layout.layout, 9);
    in.start_points = {0};
    const FrontResult radix = run_front_on_queue(in, FrontQueue::SettleAll).result;
    const FrontResult chosen = run_front(in);
    EXPECT_EQ(difference(radix, chosen), "") << layout.name;
    if (layout.layout == WeightLayout::AllEqual) {
      EXPECT_EQ(chosen.outcome.served, FrontQueue::BucketSettleAll) << layout.name;
      const ColumnGraph graph{in.graph.jc.data(), in.graph.ir.data(), in.graph.pr.data(),
                              in.graph.n};
      EXPECT_DOUBLE_EQ(bucket_width_of(graph, 8), 8 * bucket_width_of(graph, 1));
    }
    const QueueRun forced = run_front_on_queue(in, FrontQueue::BucketSettleAll);
    EXPECT_EQ(forced.gave_up, false) << layout.name;
    EXPECT_EQ(difference(radix, forced.result), "") << layout.name << ", forced";
    const ParallelTuningGuard any_size(parallel_front_any_size);
    for (const std::int32_t threads : {4, 8}) {
      in.threads = threads;
      EXPECT_EQ(difference(radix, run_front(in)), "") << layout.name << ", " << threads << " threads";
    }
  }
  const char *broken = checked.first_broken();
  EXPECT_EQ(broken, nullptr) << broken;
}

// The layout that once took two threads minutes against a quarter of a
// second on one: each column's first entry (where a sample at a fixed
// stride of a multiple of 8 lands) 1e-9, the others uniform.
TEST_F(ParallelFront, AColumnsFirstEntryLightEverywhereGivesTheOneThreadResult) {
  FrontInputs in;
  in.graph = adversarial_graph(1 << 16, 8, WeightLayout::FirstEntryLight, 28);
  in.start_points = {0};
  const FrontResult one = run_front(in);
  for (const std::int32_t threads : {2, 8}) {
    in.threads = threads;
    EXPECT_EQ(difference(one, run_front(in)), "") << threads << " threads";
  }
}

// The front's tuning forced to its extremes, each on graphs of its own: a
// width so fine that nearly every vertex has a bucket of its own, its
// buckets spread over every level of the bins, and one so coarse that
// every distance shares a bucket (each round then relaxes what the last
// one lowered); a thin round's span (parallel_span.h) of one bucket, and
// of the whole window, where a thread relaxes far ahead of the others'
// lower buckets and many vertices are lowered after it relaxed them. The
// same D and S, on every thread count and every mix of weights.
struct ForcedTuning {
  const char *name;
  double width_scale;
  std::int32_t fused_span;  // 0: chosen by the front
  std::uint32_t mixed_seed;
  std::vector<double> start_points;
  std::vector<std::int32_t> threads;
  std::uint32_t adversarial_seed;
};

const ForcedTuning forced_tunings[] = {
    {"width x 1e-12", 1e-12, 0, 31, {0, 7}, {2, 8}, 7},
    {"width x 1e12", 1e12, 0, 31, {0, 7}, {2, 8}, 7},
    {"span 1", 1.0, 1, 57, {0, 11}, {2, 3, 8}, 9},
    {"span 64", 1.0, window_bins, 57, {0, 11}, {2, 3, 8}, 9},
};

TEST_F(ParallelFront, TheTuningForcedToItsExtremesChangesNothing) {
  for (const ForcedTuning &tuning : forced_tunings) {
    for (std::size_t mix = 0; mix < weight_mixes.size(); ++mix) {
      std::mt19937 random(static_cast<std::uint32_t>(tuning.mixed_seed + mix));
      FrontInputs in;
      in.graph = mixed_graph(3000, 4, weight_mixes[mix], random);
      in.start_points = tuning.start_points;
      const FrontResult one = run_front(in);
      const ParallelTuningGuard forced(parallel_front_any_size, 0, tuning.width_scale,
                                       tuning.fused_span);
      for (const std::int32_t threads : tuning.threads) {
        in.threads = threads;
        EXPECT_EQ(difference(one, run_front(in)), "")
            << weight_mixes[mix].name << ", " << tuning.name << ", " << threads << " threads";
      }
    }
    for (const AdversarialLayout &layout : adversarial_layouts) {
      FrontInputs in;
      in.graph = adversarial_graph(3000, 8, layout.layout, tuning.adversarial_seed);
      in.start_points = {0};
      const FrontResult one = run_front(in);
      const ParallelTuningGuard forced(parallel_front_any_size, 0, tuning.width_scale,
                                       tuning.fused_span);
      in.threads = 4;
      EXPECT_EQ(difference(one, run_front(in)), "") << layout.name << ", " << tuning.name;
    }
  }
}

// A width far too coarse makes the front relax vertices again and again:
// it hands the call to the one-thread row, which gives the same D and S.
TEST_F(ParallelFront, AFrontThatRelaxesAgainAndAgainHandsTheCallBack) {
  FrontInputs in;
  in.graph = adversarial_graph(20000, 8, WeightLayout::Spread, 3);
  in.start_points = {0};
  const FrontResult one = run_front(in);
  const ParallelTuningGuard coarse(parallel_front_any_size, 0, 1e12);
  for (const std::int32_t threads : {2, 8}) {
    in.threads = threads;
    const FrontResult result = run_front(in);
    EXPECT_EQ(difference(one, result), "") << threads << " threads";
    EXPECT_EQ(result.outcome.served, FrontQueue::SettleAll) << threads << " threads";
  }
}

// Threads that cannot be started: the front is grown by those that did,
// the calling thread alone at worst, with the same result.
TEST_F(ParallelFront, ThreadsThatCannotStartAreDoneWithout) {
  std::mt19937 random(23);
  FrontInputs in;
  in.graph = mixed_graph(3000, 4, weight_mixes[0], random);
  in.start_points = {0, 5};
  in.max_distance = 40;
  const FrontResult one = run_front(in);
  in.threads = 8;
  for (std::int32_t k = 1; k <= 8; ++k) {
    allocation_reset();
    thread_start_refuse_at(k);
    EXPECT_EQ(difference(one, run_front(in)), "") << "the " << k << "th start refused";
    // The front starts no thread after one refused: k - 1 started, 7 at most.
    EXPECT_EQ(thread_starts_made(), std::min<long>(k, 7));
  }
  allocation_reset();
}

// Threads that leave as the front grows (as they do when they keep
// waiting for each other), their entries handed to those that stay: the
// same result.
TEST_F(ParallelFront, ThreadsThatLeaveAsItGrowsChangeNothing) {
  std::mt19937 random(29);
  FrontInputs in;
  in.graph = mixed_graph(3000, 4, weight_mixes[1], random);
  in.start_points = {0, 9};
  const FrontResult one = run_front(in);
  for (const std::int32_t threads : {2, 8}) {
    in.threads = threads;
    for (const std::int32_t every : {1, 2, 5}) {
      const ParallelTuningGuard halving(parallel_front_any_size, every);
      EXPECT_EQ(difference(one, run_front(in)), "")
          << threads << " threads, halved every " << every << " rounds";
    }
  }
}

// Threads not given their cores (as beside busy loops on every core: the
// share of their time on a core forced through the tuning seam) give the
// call to fewer of them: to one that goes on alone where the bucket front
// alone is the faster, else back to the one-thread row; at half a core
// each, to half of them, round after round. The same D and S every time.
struct StarvedCase {
  const char *name;
  double run_share;
  OneThreadBucketRule alone;
  FrontQueue served;
};

const StarvedCase starved_cases[] = {
    {"starved, the radix row the faster: handed back", 0.0, one_thread_bucket_never,
     FrontQueue::SettleAll},
    {"starved, the bucket front alone the faster: one goes on", 0.0, one_thread_bucket_always,
     FrontQueue::BucketSettleAll},
    {"half a core each: halved as it goes", 0.5, one_thread_bucket_always,
     FrontQueue::BucketSettleAll},
};

TEST_F(ParallelFront, ThreadsNotGivenTheirCoresGiveTheCallToFewerWithTheSameResult) {
  std::mt19937 random(37);
  FrontInputs in;
  in.graph = mixed_graph(3000, 4, weight_mixes[1], random);
  in.start_points = {0, 13};
  const FrontResult one = run_front(in);
  for (const StarvedCase &c : starved_cases) {
    const ParallelTuningGuard starved(parallel_front_any_size, 0, 1.0, 0, c.alone, c.run_share);
    for (const std::int32_t threads : {2, 3, 8}) {
      in.threads = threads;
      run_share_questions_reset();
      const FrontResult result = run_front(in);
      EXPECT_EQ(difference(one, result), "") << c.name << ", " << threads << " threads";
      EXPECT_EQ(result.outcome.served, c.served) << c.name << ", " << threads << " threads";
      EXPECT_GT(run_share_questions().asked, 0) << c.name << ", " << threads << " threads";
    }
  }
}

// Threads given their cores keep them: the share forced to 1, the front is
// grown in the bucket front on its threads and asks the seam as it goes
// (that the rule then sends none away is parallel_leaving_test.cpp's).
TEST_F(ParallelFront, ThreadsGivenTheirCoresKeepGrowingIt) {
  std::mt19937 random(37);
  FrontInputs in;
  in.graph = mixed_graph(3000, 4, weight_mixes[1], random);
  in.start_points = {0, 13};
  const FrontResult one = run_front(in);
  const ParallelTuningGuard given(parallel_front_any_size, 0, 1.0, 0, one_thread_bucket_never,
                                  1.0);
  for (const std::int32_t threads : {2, 8}) {
    in.threads = threads;
    run_share_questions_reset();
    const FrontResult result = run_front(in);
    EXPECT_EQ(difference(one, result), "") << threads << " threads";
    EXPECT_EQ(result.outcome.served, FrontQueue::BucketSettleAll) << threads << " threads";
    EXPECT_GT(run_share_questions().asked, 0) << threads << " threads";
  }
}

// --- Memory ---------------------------------------------------------------

// Each allocation refused in turn: the call ends with its result or with
// "Out of memory.", having written nothing of D and S, and holds nothing
// after. The refused allocation may be any thread's.
TEST_F(ParallelFront, EachAllocationRefusedEndsWithTheResultOrOutOfMemoryUnwritten) {
  std::mt19937 random(11);
  FrontInputs in;
  in.graph = mixed_graph(4000, 4, weight_mixes[1], random);
  in.start_points = {0, 17};
  const FrontResult expected = run_front(in);
  const std::vector<double> untouched(4000, unwritten);
  const long live_before = allocations_live();
  // One thread: the bucket front alone (one_thread_bucket_always).
  for (const std::int32_t threads : {1, 2, 4}) {
    in.threads = threads;
    std::optional<ParallelTuningGuard> one_thread_bucket;
    if (threads == 1)
      one_thread_bucket.emplace(parallel_front_any_size, 0, 1.0, 0, one_thread_bucket_always);
    ASSERT_EQ(run_front(in).outcome.served, FrontQueue::BucketSettleAll);
    int refused = 0;
    const RefusalSweep sweep = refuse_each_allocation([&](long k) {
      const FrontResult result = run_front(in);
      EXPECT_EQ(allocations_live(), live_before) << "refusing allocation " << k;
      if (result.outcome.error == &message_out_of_memory) {
        refused += 1;
        EXPECT_EQ(mismatch(untouched, result.D), "") << "refusing allocation " << k;
        EXPECT_EQ(mismatch(untouched, result.S), "") << "refusing allocation " << k;
        return false;
      }
      EXPECT_EQ(difference(expected, result), "") << "refusing allocation " << k;
      return true;
    });
    EXPECT_GT(sweep.got_through_at, 1);
    EXPECT_GT(refused, 1);
  }
}

}  // namespace
