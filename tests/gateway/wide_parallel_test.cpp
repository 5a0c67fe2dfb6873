// Wide fronts on every thread, for ThreadSanitizer above all (make tsan runs
// these with every finding fatal): the parallel front forced onto graphs
// whose rounds give every thread thousands of vertices, on several thread
// counts, with its threads halved every few rounds as when they keep
// waiting for each other; and the batch with as many queries as threads,
// and with fewer (its spare threads then grow each query's front). Each
// against the same call on one thread, bit for bit.
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gateway/entries/entries.h"
#include "host/builtin/builtin_host.h"
#include "tests/support/allocation_control.h"
#include "tests/support/compressed_graph.h"
#include "tests/support/forced_parallel_front.h"
#include "tests/support/front_run.h"

namespace {

using Inputs = std::vector<const mxArray *>;
const double inf = std::numeric_limits<double>::infinity();

// 20000 vertices, 8 random out-edges each, real weights: a few dozen
// vertices from a start, the frontier holds thousands of vertices a round,
// more than every thread's share of the thin-frontier rule (1024 a thread).
CompressedGraph wide_graph() {
  std::mt19937 random(3030);
  constexpr int n = 20000;
  std::vector<Edge> edges;
  for (int v = 0; v < n; ++v)
    for (int e = 0; e < 8; ++e)
      edges.push_back({v, static_cast<int>(random() % n),
                       0.5 + std::generate_canonical<double, 53>(random) * 9.5});
  return compress(n, edges);
}

const mxArray *W_of(BuiltinHost &host, const CompressedGraph &g) {
  return host.sparse(g.n, g.n, g.jc, g.ir, g.pr);
}

constexpr std::int32_t thread_counts[] = {2, 3, 8};
constexpr std::int32_t halvings[] = {0, 1, 3};  // every so many rounds; 0: only when they wait

// A thin round's span forced to one bucket and to the whole window, where
// threads relax far ahead of each other's lower buckets (0: chosen).
constexpr std::int32_t forced_spans[] = {1, 64};

// The threads' share of their time on a core forced to none (starved: one
// goes on alone, the bucket front alone taking every call here) and to
// half (halved as they go), and as measured.
constexpr double run_shares[] = {0.0, 0.5, run_share_measured};

TEST(WideParallel, TheFrontOnEveryThreadCountAndLeavingRuleIsTheOneThreadFront) {
  const CompressedGraph g = wide_graph();
  BuiltinHost host;
  const Inputs inputs = {W_of(host, g), host.row({0, 777}), host.empty(), host.scalar(inf)};
  builtin_host_set_compute_threads(1);
  const CallResult one = host.call(quillomar_entry, 2, inputs);
  ASSERT_TRUE(one.ok) << one.error;
  for (const std::int32_t halve_every : halvings) {
    const ForcedParallelFront forced(halve_every);
    for (const std::int32_t threads : thread_counts) {
      SCOPED_TRACE(std::to_string(threads) + " threads, halved every " +
                   std::to_string(halve_every) + " rounds");
      builtin_host_set_compute_threads(threads);
      const CallResult many = host.call(quillomar_entry, 2, inputs);
      ASSERT_TRUE(many.ok) << many.error;
      EXPECT_EQ(mismatch(one.output(0), many.output(0)), "");
      EXPECT_EQ(mismatch(one.output(1), many.output(1)), "");
    }
  }
  for (const std::int32_t span : forced_spans) {
    const ForcedParallelFront forced(0, span);
    for (const std::int32_t threads : thread_counts) {
      SCOPED_TRACE(std::to_string(threads) + " threads, span " + std::to_string(span));
      builtin_host_set_compute_threads(threads);
      const CallResult many = host.call(quillomar_entry, 2, inputs);
      ASSERT_TRUE(many.ok) << many.error;
      EXPECT_EQ(mismatch(one.output(0), many.output(0)), "");
      EXPECT_EQ(mismatch(one.output(1), many.output(1)), "");
    }
  }
  for (const double share : run_shares) {
    const ForcedParallelFront forced(0, 0, share);
    for (const std::int32_t threads : thread_counts) {
      SCOPED_TRACE(std::to_string(threads) + " threads, run share " + std::to_string(share));
      builtin_host_set_compute_threads(threads);
      const CallResult many = host.call(quillomar_entry, 2, inputs);
      ASSERT_TRUE(many.ok) << many.error;
      EXPECT_EQ(mismatch(one.output(0), many.output(0)), "");
      EXPECT_EQ(mismatch(one.output(1), many.output(1)), "");
    }
  }
  builtin_host_set_compute_threads(1);
  EXPECT_EQ(allocations_live(), 0);
}

// As many queries as threads and more (each thread its own fronts), and
// fewer (the spare threads go to each front), with the leaving rule forced.
TEST(WideParallel, TheBatchGivingEveryThreadWorkIsTheOneThreadBatch) {
  const CompressedGraph g = wide_graph();
  BuiltinHost host;
  const mxArray *W = W_of(host, g);
  struct Shape {
    const char *name;
    std::vector<double> starts;
  };
  const std::vector<Shape> shapes = {
      {"two queries", {0, 19999}},
      {"twelve queries", {0, 5, 50, 500, 5000, 19999, 1, 2, 3, 4, 6, 7}}};
  for (const Shape &shape : shapes) {
    const auto call = [&](double threads) {
      return host.call(quillomar_batch_entry, 2,
                       {W, host.row(shape.starts), host.empty(), host.scalar(inf), host.empty(),
                        host.text("Threads"), host.scalar(threads), host.text("Rows"),
                        host.row({0, 1, 10000, 19999})});
    };
    const CallResult one = call(1);
    ASSERT_TRUE(one.ok) << one.error;
    for (const std::int32_t halve_every : halvings) {
      const ForcedParallelFront forced(halve_every);
      for (const std::int32_t threads : thread_counts) {
        SCOPED_TRACE(std::string(shape.name) + ", " + std::to_string(threads) +
                     " threads, halved every " + std::to_string(halve_every) + " rounds");
        const CallResult many = call(threads);
        ASSERT_TRUE(many.ok) << many.error;
        EXPECT_EQ(mismatch(one.output(0), many.output(0)), "");
        EXPECT_EQ(mismatch(one.output(1), many.output(1)), "");
      }
    }
    // Fronts starved of their cores at once in several workers.
    for (const double share : run_shares) {
      const ForcedParallelFront forced(0, 0, share);
      for (const std::int32_t threads : thread_counts) {
        SCOPED_TRACE(std::string(shape.name) + ", " + std::to_string(threads) +
                     " threads, run share " + std::to_string(share));
        const CallResult many = call(threads);
        ASSERT_TRUE(many.ok) << many.error;
        EXPECT_EQ(mismatch(one.output(0), many.output(0)), "");
        EXPECT_EQ(mismatch(one.output(1), many.output(1)), "");
      }
    }
  }
  EXPECT_EQ(allocations_live(), 0);
}

}  // namespace
