// The parallel front's bucket width (parallel_width.h), read from a sample
// of the graph's columns: twice their mean weight, but never more than a
// few times their lightest, never fooled by weights that are not finite
// and positive, and wider on many threads over a thin wave. Any width
// gives the same D and S (the parallel front's own tests force it to its
// extremes); these cases hold the rule that keeps a front's rounds neither
// far too coarse nor empty.
#include <bit>
#include <cstdint>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "graph/column_graph.h"
#include "propagation/parallel_width.h"
#include "tests/support/compressed_graph.h"

namespace {

// One edge of every column of a ring: from v to v + step, of this weight.
struct RingStep {
  int step;
  double weight;
};

// A ring of n vertices in which vertex v has an edge for each of `steps`:
// every column alike, so the sample sees the same column whichever it
// reads.
CompressedGraph ring(int n, const std::vector<RingStep> &steps) {
  std::vector<Edge> edges;
  for (int v = 0; v < n; ++v)
    for (const RingStep &s : steps) edges.push_back(Edge{v, (v + s.step) % n, s.weight});
  return compress(n, edges);
}

// The ring of 64 vertices in which v has an edge to each of the next
// `weights.size()` vertices, of the listed weights in turn: a graph too
// shallow for a thin wave.
CompressedGraph every_column_alike(const std::vector<double> &weights) {
  std::vector<RingStep> steps;
  for (std::size_t k = 0; k < weights.size(); ++k)
    steps.push_back(RingStep{1 + static_cast<int>(k), weights[k]});
  return ring(64, steps);
}

struct WidthCase {
  const char *name;
  std::vector<double> weights;  // of every column
  double width;
};

constexpr double inf = std::numeric_limits<double>::infinity();

const WidthCase width_cases[] = {
    // Mean 3, lightest 3: twice the mean.
    {"equal weights: twice the mean", {3, 3, 3, 3}, 6.0},
    // Mean 1.5, lightest 1: twice the mean (3) is under four lightest (4).
    {"mean at most twice the lightest: twice the mean", {1, 2, 1, 2}, 3.0},
    // Mean 25.75, lightest 1: four lightest edges, not 51.5, which would
    // put a shortest walk's next dozens of vertices in one bucket.
    {"one light edge a column: four times it", {1, 30, 36, 36}, 4.0},
    // Zero and infinite weights say nothing of a bucket's depth: the mean
    // and the lightest are of 2 and 4.
    {"zero and infinite weights left out", {0, 2, inf, 4}, 6.0},
    {"no positive finite weight: one", {0, inf, 0}, 1.0},
};

TEST(ParallelWidth, TwiceTheMeanAtMostFourTimesTheLightest) {
  for (const WidthCase &c : width_cases) {
    SCOPED_TRACE(c.name);
    const CompressedGraph g = every_column_alike(c.weights);
    const ColumnGraph graph{g.jc.data(), g.ir.data(), g.pr.data(), g.n};
    EXPECT_DOUBLE_EQ(bucket_width_of(graph), c.width);
  }
}

// Every 64th column's edges weigh 1e12, the others' 1: the trimmed mean
// and the median lightest are the light columns', so the width is too.
TEST(ParallelWidth, AFewHeavyColumnsMoveItLittle) {
  const int n = 4096;
  std::vector<Edge> edges;
  for (int v = 0; v < n; ++v) {
    const double weight = v % 64 == 0 ? 1e12 : 1.0;
    edges.push_back(Edge{v, (v + 1) % n, weight});
    edges.push_back(Edge{v, (v + 2) % n, weight});
  }
  const CompressedGraph g = compress(n, edges);
  const ColumnGraph graph{g.jc.data(), g.ir.data(), g.pr.data(), g.n};
  EXPECT_DOUBLE_EQ(bucket_width_of(graph), 2.0);
}

// A ring of 4096 vertices with edges to the next two, of even weights, is
// a thin wave: weights at their lightest, the graph 2048 times its columns'
// span deep. On 4 threads and more its width grows with them, up to 8;
// below 4 it is twice the mean. A graph whose weights are far from their
// lightest, or whose edges reach across it, keeps its width on any number.
struct ThreadsWidthCase {
  const char *name;
  std::vector<double> weights;  // of every column
  bool far_edges;               // the second edge to v + n / 2, not v + 2
  std::int32_t threads;
  double width;
};

const ThreadsWidthCase threads_width_cases[] = {
    {"thin wave, 1 thread", {3, 3}, false, 1, 6.0},
    {"thin wave, 3 threads", {3, 3}, false, 3, 6.0},
    {"thin wave, 4 threads: 4 times", {3, 3}, false, 4, 24.0},
    {"thin wave, 7 threads: 7 times", {3, 3}, false, 7, 42.0},
    {"thin wave, 8 threads: 8 times", {3, 3}, false, 8, 48.0},
    {"thin wave, 15 threads: at most 8 times", {3, 3}, false, 15, 48.0},
    // Mean 2, lightest 1: at twice the lightest, still a wave.
    {"mean twice the lightest, 8 threads", {1, 3}, false, 8, 32.0},
    // Mean 2.05, lightest 1: the weights' spread, not the wave, sets it.
    {"mean past twice the lightest, 8 threads", {1, 3.1}, false, 8, 4.0},
    {"edges across the graph, 8 threads", {3, 3}, true, 8, 6.0},
};

TEST(ParallelWidth, AThinWaveWidensWithItsThreads) {
  const int n = 4096;
  for (const ThreadsWidthCase &c : threads_width_cases) {
    SCOPED_TRACE(c.name);
    const CompressedGraph g =
        ring(n, {{1, c.weights[0]}, {c.far_edges ? n / 2 : 2, c.weights[1]}});
    const ColumnGraph graph{g.jc.data(), g.ir.data(), g.pr.data(), g.n};
    EXPECT_DOUBLE_EQ(bucket_width_of(graph, c.threads), c.width);
  }
}

// The parallel front's threads read the sample in shares, each a range of
// its columns, and its first round's end joins them: the sample must be
// the one read whole, to the bit, however many shares (more than the
// columns, some empty, included), over columns of irregular weights, some
// with none that is finite and positive, some with no edge at all.
TEST(ParallelWidth, ReadInSharesItIsTheSampleReadWhole) {
  struct Graph {
    const char *name;
    int n;
  };
  for (const Graph &shape : {Graph{"more columns than the sample", 20011}, Graph{"five columns", 5}}) {
    SCOPED_TRACE(shape.name);
    std::vector<Edge> edges;
    std::uint64_t seed = 88172645463325252ull;
    auto next = [&seed] {
      seed ^= seed << 13;
      seed ^= seed >> 7;
      seed ^= seed << 17;
      return seed;
    };
    for (int v = 0; v < shape.n; ++v) {
      const int kind = static_cast<int>(next() % 8);
      if (kind == 0) continue;  // no edge
      for (int k = 0; k < 1 + kind; ++k) {
        const double weight = kind == 1 ? (k % 2 == 0 ? 0.0 : inf)
                                        : 0.5 + static_cast<double>(next() % 1000) / 7.0;
        edges.push_back(Edge{v, static_cast<int>(next() % shape.n), weight});
      }
    }
    const CompressedGraph g = compress(shape.n, edges);
    const ColumnGraph graph{g.jc.data(), g.ir.data(), g.pr.data(), g.n};
    const WidthSample whole = width_sample_of(graph);
    ASSERT_GT(whole.columns, 0);
    for (std::int32_t shares = 1; shares <= 9; ++shares) {
      SCOPED_TRACE(shares);
      WidthSampleParts parts;
      const std::int64_t columns = width_sample_columns(g.n, width_sample, &parts);
      std::vector<std::int64_t> first(shares), kept(shares);
      // In reverse, as threads may finish in any order.
      for (std::int32_t t = shares - 1; t >= 0; --t) {
        first[t] = columns * t / shares;
        kept[t] = width_sample_read(graph, first[t], columns * (t + 1) / shares, &parts);
      }
      const WidthSample joined = width_sample_join(&parts, first.data(), kept.data(), shares);
      EXPECT_EQ(std::bit_cast<std::uint64_t>(joined.trimmed_mean),
                std::bit_cast<std::uint64_t>(whole.trimmed_mean));
      EXPECT_EQ(std::bit_cast<std::uint64_t>(joined.median_lightest),
                std::bit_cast<std::uint64_t>(whole.median_lightest));
      EXPECT_EQ(joined.median_span, whole.median_span);
      EXPECT_EQ(joined.columns, whole.columns);
      EXPECT_EQ(inverse_bucket_width_of_sample(joined, g.n, 8), inverse_bucket_width_of(graph, 8));
    }
  }
}

}  // namespace
