// What quillomar_batch returns, through the built-in host as host code
// calls it: seeded random batches against separate calls of the single
// entry, column by column and bit for bit, with 1, 2 and 8 threads; the
// stop at 'MaxDistance' against a full front; the warning owed by some
// queries; 'Progress'; and that no thread of the call outlives it.
//
// A random batch mixes every way of giving the queries: one start each or a
// cell of starts, end points shared or per query or none, one iteration
// limit or one per query, no H, one shared or one per query, all rows or
// 'Rows' (repeats included), one output or two. Query j must equal the
// call quillomar(W, start_j, end_j, limit_j, H_j), cut to the rows.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gateway/entries/entries.h"
#include "host/builtin/builtin_host.h"
#include "tests/support/allocation_control.h"
#include "tests/support/compressed_graph.h"
#include "tests/support/front_run.h"
#include "tests/support/process_threads.h"
#include "tests/support/test_graphs.h"

namespace {

using namespace expected_values;
using Inputs = std::vector<const mxArray *>;
const double inf = std::numeric_limits<double>::infinity();

// One query as the single entry takes it.
struct Query {
  std::vector<double> starts;
  std::vector<double> ends;
  double limit = inf;
  std::vector<double> H;  // empty: none
};

// A batch in both forms: the queries one by one, and the batch's inputs.
struct Batch {
  int n = 0;
  std::vector<Edge> edges;
  std::vector<Query> queries;
  bool start_cells = false;
  enum { NoEnds, SharedEnds, EndCells } ends = NoEnds;
  bool limit_per_query = false;
  enum { NoH, SharedH, HPerQuery } H = NoH;
  std::vector<double> rows;  // empty with rows_given: no row
  bool rows_given = false;
  int nlhs = 2;
  std::string describe() const {
    std::ostringstream out;
    out << "n " << n << ", k " << queries.size()
        << (start_cells ? ", start cells" : ", one start each") << ", ends " << ends
        << ", limit per query " << limit_per_query << ", H " << H << ", rows "
        << (rows_given ? std::to_string(rows.size()) : std::string("all")) << ", nlhs " << nlhs;
    return out.str();
  }
};

std::vector<double> random_values(std::mt19937 &random, std::size_t count, int below) {
  std::vector<double> values;
  for (std::size_t i = 0; i < count; ++i)
    values.push_back(static_cast<double>(random() % static_cast<std::uint32_t>(below)));
  return values;
}

// Distinct vertices: the first `count` of a shuffle (fractions added, which
// truncation takes away).
std::vector<double> distinct_vertices(std::mt19937 &random, int n, std::size_t count) {
  std::vector<double> all;
  for (int v = 0; v < n; ++v) all.push_back(v + (random() % 2 ? 0.5 : 0.0));
  std::shuffle(all.begin(), all.end(), random);
  all.resize(std::min(count, all.size()));
  return all;
}

Batch random_batch(std::uint32_t seed, bool negative_edges) {
  std::mt19937 random(seed);
  Batch b;
  const GridGraph graph = random_grid_graph(20 + static_cast<int>(random() % 180), 3, seed);
  b.n = graph.n;
  b.edges = graph.edges;
  if (negative_edges)
    for (Edge &edge : b.edges)
      if (random() % 6 == 0) edge.weight = -edge.weight;
  const std::size_t k = 1 + random() % 12;
  b.start_cells = random() % 2 == 0;
  b.ends = static_cast<decltype(b.ends)>(random() % 3);
  b.limit_per_query = random() % 2 == 0;
  b.H = static_cast<decltype(b.H)>(random() % 3);
  b.rows_given = random() % 2 == 0;
  b.nlhs = 1 + static_cast<int>(random() % 2);
  if (b.rows_given) b.rows = random_values(random, random() % 12, b.n);  // repeats too
  const std::vector<double> shared_ends = random_values(random, 1 + random() % 3, b.n);
  const double shared_limit = random() % 3 == 0 ? inf : static_cast<double>(random() % b.n);
  const std::vector<double> shared_H = random_values(random, b.n, 40);
  for (std::size_t j = 0; j < k; ++j) {
    Query q;
    q.starts = distinct_vertices(random, b.n, b.start_cells ? random() % 4 : 1);
    if (b.ends == Batch::SharedEnds) q.ends = shared_ends;
    if (b.ends == Batch::EndCells) q.ends = random_values(random, random() % 3, b.n);
    q.limit = b.limit_per_query ? (random() % 4 == 0 ? inf : static_cast<double>(random() % b.n))
                                : shared_limit;
    if (b.H == Batch::SharedH) q.H = shared_H;
    if (b.H == Batch::HPerQuery) q.H = random_values(random, b.n, 40);
    b.queries.push_back(q);
  }
  return b;
}

// The batch's inputs, options after H; `extra` adds name-value pairs.
Inputs batch_inputs(BuiltinHost &host, const Batch &b, const Inputs &extra) {
  const std::size_t k = b.queries.size();
  Inputs inputs = {host_graph(host, b.n, b.edges)};
  if (b.start_cells) {
    std::vector<const mxArray *> cells;
    for (const Query &q : b.queries) cells.push_back(host.row(q.starts));
    inputs.push_back(host.cell(1, k, cells));
  } else {
    std::vector<double> starts;
    for (const Query &q : b.queries) starts.push_back(q.starts[0]);
    inputs.push_back(host.column(starts));
  }
  if (b.ends == Batch::EndCells) {
    std::vector<const mxArray *> cells;
    for (const Query &q : b.queries) cells.push_back(host.column(q.ends));
    inputs.push_back(host.cell(k, 1, cells));
  } else {
    inputs.push_back(
        host.row(b.ends == Batch::SharedEnds ? b.queries[0].ends : std::vector<double>{}));
  }
  if (b.limit_per_query) {
    std::vector<double> limits;
    for (const Query &q : b.queries) limits.push_back(q.limit);
    inputs.push_back(host.row(limits));
  } else {
    inputs.push_back(host.scalar(b.queries[0].limit));
  }
  if (b.H == Batch::NoH) {
    inputs.push_back(host.empty());
  } else if (b.H == Batch::SharedH) {
    inputs.push_back(host.column(b.queries[0].H));
  } else {
    std::vector<double> H;
    for (const Query &q : b.queries) H.insert(H.end(), q.H.begin(), q.H.end());
    inputs.push_back(host.full(static_cast<std::size_t>(b.n), k, H));
  }
  if (b.rows_given) {
    inputs.push_back(host.text("Rows"));
    inputs.push_back(host.row(b.rows));
  }
  inputs.insert(inputs.end(), extra.begin(), extra.end());
  return inputs;
}

// The batch as separate calls of the single entry: D and S in the batch's
// layout, and the warning the batch owes ("" for none).
struct Expected {
  std::vector<double> D;
  std::vector<double> S;
  std::string warning;
};

Expected expected_from_entry(BuiltinHost &host, const Batch &b) {
  Expected e;
  const mxArray *W = host_graph(host, b.n, b.edges);
  std::size_t owing = 0, first = 0;
  for (std::size_t j = 0; j < b.queries.size(); ++j) {
    const Query &q = b.queries[j];
    Inputs inputs = {W, host.row(q.starts), host.row(q.ends), host.scalar(q.limit)};
    if (!q.H.empty()) inputs.push_back(host.column(q.H));
    const CallResult single = host.call(2, inputs);
    EXPECT_TRUE(single.ok) << single.error;
    if (!single.warnings.empty() && owing++ == 0) first = j;
    const std::vector<double> D = single.output(0), S = single.output(1);
    if (!b.rows_given) {
      e.D.insert(e.D.end(), D.begin(), D.end());
      e.S.insert(e.S.end(), S.begin(), S.end());
    } else {
      for (double row : b.rows) {
        e.D.push_back(D[static_cast<std::size_t>(row)]);
        e.S.push_back(S[static_cast<std::size_t>(row)]);
      }
    }
    host.release(single.outputs[0]);
    host.release(single.outputs[1]);
  }
  if (owing > 0)
    e.warning = "The update is not monotone in " + std::to_string(owing) + " of " +
                std::to_string(b.queries.size()) + " queries; the first is query " +
                std::to_string(first + 1) + ".";
  return e;
}

class BatchResults : public testing::Test {
 protected:
  void SetUp() override {
    allocation_reset();
    ASSERT_EQ(allocations_live(), 0);
  }
  void TearDown() override { EXPECT_EQ(allocations_live(), 0); }

  // Runs `b` with each thread count and checks it against `e`.
  void expect_batch(const Batch &b, const Expected &e) {
    const std::size_t rows = b.rows_given ? b.rows.size() : static_cast<std::size_t>(b.n);
    for (double threads : {1.0, 2.0, 8.0}) {
      SCOPED_TRACE(b.describe() + ", threads " + std::to_string(static_cast<int>(threads)));
      const CallResult r =
          host.call(quillomar_batch_entry, b.nlhs,
                    batch_inputs(host, b, {host.text("Threads"), host.scalar(threads)}));
      ASSERT_TRUE(r.ok) << r.error_identifier << " " << r.error;
      ASSERT_EQ(r.outputs.size(), static_cast<std::size_t>(b.nlhs));
      EXPECT_EQ(r.outputs[0]->m, rows);
      EXPECT_EQ(r.outputs[0]->n, b.queries.size());
      EXPECT_EQ(mismatch(e.D, r.output(0)), "") << "D";
      if (b.nlhs == 2) {
        EXPECT_EQ(mismatch(e.S, r.output(1)), "") << "S";
      }
      if (e.warning.empty()) {
        EXPECT_TRUE(r.warnings.empty());
      } else {
        ASSERT_EQ(r.warnings.size(), 1u);
        EXPECT_EQ(r.warnings[0], e.warning);
        EXPECT_EQ(r.warning_identifiers[0], "quillomar:notMonotone");
      }
      EXPECT_EQ(r.printed, "");
      for (mxArray *output : r.outputs) host.release(output);
    }
  }

  BuiltinHost host;
};

TEST_F(BatchResults, RandomBatchesEqualSeparateCallsOfTheEntry) {
  for (std::uint32_t seed = 1; seed <= 60; ++seed) {
    const Batch b = random_batch(seed, false);
    expect_batch(b, expected_from_entry(host, b));
  }
}

// Negative edges lower Settled vertices in some queries: the batch owes one
// warning, naming how many queries and the first.
TEST_F(BatchResults, QueriesThatLowerASettledVertexOweOneWarning) {
  int warned = 0;
  for (std::uint32_t seed = 101; seed <= 130; ++seed) {
    const Batch b = random_batch(seed, true);
    const Expected e = expected_from_entry(host, b);
    warned += e.warning.empty() ? 0 : 1;
    expect_batch(b, e);
  }
  EXPECT_GT(warned, 5) << "too few batches reach the warning to test it";
}

// A 12 x 12 landmark matrix: Rows are the start points themselves.
TEST_F(BatchResults, LandmarkMatrix) {
  std::mt19937 random(7);
  Batch b;
  const GridGraph graph = random_grid_graph(300, 3, 7);
  b.n = graph.n;
  b.edges = graph.edges;
  b.rows_given = true;
  b.rows = distinct_vertices(random, b.n, 12);
  for (double start : b.rows) b.queries.push_back(Query{{start}, {}, inf, {}});
  const Expected e = expected_from_entry(host, b);
  for (std::size_t j = 0; j < 12; ++j) EXPECT_EQ(e.D[j * 12 + j], 0.0);
  expect_batch(b, e);
}

// 'MaxDistance' m, no H, no end point, weights >= 0: the vertices settled are
// those of the full front with D <= m, with its D; any other vertex the front
// reached waits with a D above m and no lower than the full front's, and
// the rest are never reached.
TEST_F(BatchResults, MaxDistanceSettlesWhatTheFullFrontHasWithinIt) {
  for (std::uint32_t seed = 201; seed <= 215; ++seed) {
    std::mt19937 random(seed);
    Batch b;
    const GridGraph graph = random_grid_graph(50 + static_cast<int>(random() % 200), 3, seed);
    b.n = graph.n;
    b.edges = graph.edges;
    for (int j = 0; j < 6; ++j)
      b.queries.push_back(Query{distinct_vertices(random, b.n, 1 + random() % 3), {}, inf, {}});
    b.start_cells = true;
    const Expected full = expected_from_entry(host, b);
    const double m = static_cast<double>(random() % 40) + (seed % 2 ? 0.0 : 0.5);
    for (double threads : {1.0, 8.0}) {
      SCOPED_TRACE("seed " + std::to_string(seed) + ", MaxDistance " + std::to_string(m) +
                   ", threads " + std::to_string(threads));
      const CallResult r = host.call(quillomar_batch_entry, 2,
                                     batch_inputs(host, b,
                                                  {host.text("maxdistance"), host.scalar(m),
                                                   host.text("THREADS"), host.scalar(threads)}));
      ASSERT_TRUE(r.ok) << r.error;
      const std::vector<double> D = r.output(0), S = r.output(1);
      ASSERT_EQ(D.size(), full.D.size());
      for (std::size_t i = 0; i < D.size(); ++i) {
        if (full.S[i] == X && full.D[i] <= m) {
          EXPECT_EQ(S[i], X) << "element " << i;
          EXPECT_EQ(D[i], full.D[i]) << "element " << i;
        } else if (S[i] == F) {
          EXPECT_GT(D[i], m) << "element " << i;
          EXPECT_GE(D[i], full.D[i]) << "element " << i;
        } else {
          EXPECT_EQ(S[i], U) << "element " << i;
          EXPECT_EQ(D[i], K) << "element " << i;
        }
      }
      for (mxArray *output : r.outputs) host.release(output);
    }
  }
}

// Progress: nothing printed without it; with it, the last line gives every
// query as done.
TEST_F(BatchResults, ProgressPrintsALastLine) {
  const Batch b = random_batch(5, false);
  for (double threads : {1.0, 4.0}) {
    const CallResult r = host.call(quillomar_batch_entry, 1,
                                   batch_inputs(host, b,
                                                {host.text("Progress"), host.logical(true),
                                                 host.text("Threads"), host.scalar(threads)}));
    ASSERT_TRUE(r.ok) << r.error;
    const std::string last = "quillomar_batch: " + std::to_string(b.queries.size()) + " of " +
                             std::to_string(b.queries.size()) + " queries done in ";
    const std::size_t at = r.printed.rfind(last);
    ASSERT_NE(at, std::string::npos) << r.printed;
    EXPECT_EQ(r.printed.back(), '\n');
    EXPECT_EQ(r.printed.find('\n', at), r.printed.size() - 1) << r.printed;
  }
  const CallResult quiet = host.call(
      quillomar_batch_entry, 1, batch_inputs(host, b, {host.text("progress"), host.scalar(0)}));
  ASSERT_TRUE(quiet.ok) << quiet.error;
  EXPECT_EQ(quiet.printed, "");
}

// Counted after a first call, since a runtime may start a thread of its own
// the first time the process starts one (ThreadSanitizer does); any thread
// the batch left behind would then add up call after call.
TEST_F(BatchResults, NoThreadOutlivesTheCall) {
  Batch b = random_batch(9, false);
  b.queries.resize(1, b.queries[0]);
  for (int copy = 0; copy < 15; ++copy) b.queries.push_back(b.queries[0]);
  const Inputs inputs = batch_inputs(host, b, {host.text("Threads"), host.scalar(8)});
  ASSERT_TRUE(host.call(quillomar_batch_entry, 2, inputs).ok);
  const int before = threads_of_this_process_settled(1);
  ASSERT_GT(before, 0);
  for (int call = 0; call < 3; ++call) {
    const CallResult r = host.call(quillomar_batch_entry, 2, inputs);
    ASSERT_TRUE(r.ok) << r.error;
  }
  EXPECT_EQ(threads_of_this_process_settled(before), before);
}

// No query at all, and no row at all.
TEST_F(BatchResults, EmptyBatchesAndNoRows) {
  const mxArray *W = host_graph(host, 3, {{0, 1, 1}, {1, 2, -5}, {2, 1, 1}});
  const CallResult none =
      host.call(quillomar_batch_entry, 2, {W, host.empty(1, 0), host.empty(), host.scalar(10)});
  ASSERT_TRUE(none.ok) << none.error;
  EXPECT_EQ(none.outputs[0]->m, 3u);
  EXPECT_EQ(none.outputs[0]->n, 0u);
  // No row kept: the fronts still run, and still owe their warning.
  const CallResult no_rows = host.call(quillomar_batch_entry, 1,
                                       {W, host.row({0, 1}), host.empty(), host.scalar(10),
                                        host.empty(), host.text("Rows"), host.empty()});
  ASSERT_TRUE(no_rows.ok) << no_rows.error;
  EXPECT_EQ(no_rows.outputs[0]->m, 0u);
  EXPECT_EQ(no_rows.outputs[0]->n, 2u);
  ASSERT_EQ(no_rows.warnings.size(), 1u);
  EXPECT_EQ(no_rows.warnings[0],
            "The update is not monotone in 2 of 2 queries; the first is query 1.");
}

}  // namespace
