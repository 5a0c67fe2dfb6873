// The entries and the parallel front, through the built-in host as host
// code calls them, with the sizes that keep small calls on one thread set
// to 0: quillomar asks the host for its compute-thread setting only for a
// call the parallel front may take, and returns the same D and S whatever
// the setting; a batch of fewer queries than threads gives its spare
// threads to the fronts, with the same columns, 'MaxDistance' included.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gateway/entries/entries.h"
#include "host/builtin/builtin_host.h"
#include "propagation/parallel_front.h"
#include "tests/support/checked_parallel_rounds.h"
#include "tests/support/compressed_graph.h"
#include "tests/support/front_run.h"
#include "tests/support/parallel_tuning_control.h"

namespace {

using Inputs = std::vector<const mxArray *>;
const double inf = std::numeric_limits<double>::infinity();

// Every round's end of the fronts grown is checked in full
// (parallel_front_records.h): a test fails on the first invariant broken.
class ParallelEntry : public testing::Test {
 protected:
  void TearDown() override {
    builtin_host_set_compute_threads(1);
    const char *broken = checked_.first_broken();
    EXPECT_EQ(broken, nullptr) << broken;
  }

 private:
  CheckedParallelRounds checked_;
  ParallelTuningGuard any_size_{parallel_front_any_size};
};

// 2000 vertices, about 5 edges each, real weights, and a part that no
// start reaches.
CompressedGraph graph_for_entries() {
  std::mt19937 random(404);
  std::vector<Edge> edges;
  const int n = 2000;
  for (int v = 0; v < n; ++v) {
    const int low = v < 1500 ? 0 : 1500, span = v < 1500 ? 1500 : 500;
    for (int e = 0; e < 5; ++e)
      edges.push_back({v, low + static_cast<int>(random() % static_cast<std::uint32_t>(span)),
                       std::generate_canonical<double, 53>(random) * 10});
  }
  return compress(n, edges);
}

const mxArray *W_of(BuiltinHost &host, const CompressedGraph &g) {
  return host.sparse(g.n, g.n, g.jc, g.ir, g.pr);
}

struct EntryCall {
  const char *name;
  std::vector<double> ends;
  double limit;
  bool with_H;
  bool asks_the_host;  // a call the parallel front may take
};

TEST_F(ParallelEntry, AsksTheHostOnlyForCallsThatMayTakeThreadsAndReturnsTheSameWhateverItSays) {
  const CompressedGraph g = graph_for_entries();
  const std::vector<EntryCall> calls = {
      {"full_front", {}, inf, false, true},
      {"end_point_naming_no_vertex", {-1, 5000}, inf, false, true},
      {"end_point", {7}, inf, false, false},
      {"limit_below_n", {}, 1999, false, false},
      {"with_H", {}, inf, true, false},
  };
  for (const EntryCall &c : calls) {
    SCOPED_TRACE(c.name);
    std::vector<std::vector<double>> D, S;
    for (const double setting : {1.0, 4.0, 8.0, 0.0, -3.0, std::nan("")}) {
      builtin_host_set_compute_threads(setting);
      BuiltinHost host;
      Inputs inputs = {W_of(host, g), host.row({0, 3, 900}), host.row(c.ends),
                       host.scalar(c.limit)};
      if (c.with_H) inputs.push_back(host.column(std::vector<double>(g.n, 0.0)));
      const long asked_before = builtin_host_calls_of_host_functions();
      const CallResult r = host.call(2, inputs);
      ASSERT_TRUE(r.ok) << r.error;
      EXPECT_EQ(builtin_host_calls_of_host_functions() - asked_before, c.asks_the_host ? 1 : 0);
      D.push_back(r.output(0));
      S.push_back(r.output(1));
      EXPECT_EQ(mismatch(D.front(), D.back()), "") << "setting " << setting;
      EXPECT_EQ(mismatch(S.front(), S.back()), "") << "setting " << setting;
    }
  }
}

// One output only: the entry's own working S goes to the parallel front.
TEST_F(ParallelEntry, OneOutputIsTheSameAsTheFirstOfTwo) {
  const CompressedGraph g = graph_for_entries();
  builtin_host_set_compute_threads(8);
  BuiltinHost host;
  const Inputs inputs = {W_of(host, g), host.scalar(0), host.empty(), host.scalar(inf)};
  const CallResult one = host.call(1, inputs);
  const CallResult two = host.call(2, inputs);
  ASSERT_TRUE(one.ok && two.ok);
  EXPECT_EQ(mismatch(two.output(0), one.output(0)), "");
}

// quillomar_grid_front asks the host as quillomar does: once for a call
// that settles every cell, never for one with an end point, and D and S
// are the same, to the bit, whatever the setting (1: the one-thread rows).
TEST_F(ParallelEntry, GridFrontAsksTheHostForBigFullFrontsAndReturnsTheSameWhateverItSays) {
  const std::size_t rows = 60, columns = 45;
  std::mt19937_64 random(33);
  std::uniform_real_distribution<double> uniform(0.0, 1.0);
  std::vector<double> cost(rows * columns);
  for (double &v : cost) {
    const double roll = uniform(random);
    v = roll < 0.08 ? inf : roll < 0.11 ? 0.0 : 0.1 + uniform(random);
  }
  for (const int connectivity : {4, 8, 16}) {
    for (const bool with_end : {false, true}) {
      SCOPED_TRACE(std::to_string(connectivity) + (with_end ? " with an end point" : " full"));
      std::vector<std::vector<double>> D, S;
      for (const double setting : {1.0, 2.0, 4.0, 8.0}) {
        builtin_host_set_compute_threads(setting);
        BuiltinHost host;
        const Inputs inputs = {host.full({rows, columns}, cost),
                               host.row({0, 1000, 2699}),
                               with_end ? host.scalar(1500) : host.empty(),
                               host.scalar(inf),
                               host.empty(),
                               host.text("Connectivity"),
                               host.scalar(connectivity)};
        const long asked_before = builtin_host_calls_of_host_functions();
        const CallResult r = host.call(quillomar_grid_front_entry, 2, inputs);
        ASSERT_TRUE(r.ok) << r.error;
        EXPECT_EQ(builtin_host_calls_of_host_functions() - asked_before, with_end ? 0 : 1);
        D.push_back(r.output(0));
        S.push_back(r.output(1));
        EXPECT_EQ(mismatch(D.front(), D.back()), "") << "setting " << setting;
        EXPECT_EQ(mismatch(S.front(), S.back()), "") << "setting " << setting;
      }
    }
  }
}

// A batch with fewer queries than threads: each front takes the spare
// threads, and each column is the single entry's (cut at MaxDistance where
// given), bit for bit.
TEST_F(ParallelEntry, BatchOfFewQueriesOnManyThreadsGivesTheSingleEntrysColumns) {
  const CompressedGraph g = graph_for_entries();
  for (const double max_distance : {inf, 12.5}) {
    for (const double threads : {1.0, 3.0, 8.0}) {
      SCOPED_TRACE("MaxDistance " + std::to_string(max_distance) + ", Threads " +
                   std::to_string(threads));
      BuiltinHost host;
      const mxArray *W = W_of(host, g);
      const std::vector<double> starts = {0, 1499, 1600};
      const CallResult batch = host.call(
          quillomar_batch_entry, 2,
          {W, host.row(starts), host.empty(), host.scalar(inf), host.empty(), host.text("Threads"),
           host.scalar(threads), host.text("MaxDistance"), host.scalar(max_distance)});
      ASSERT_TRUE(batch.ok) << batch.error;
      const std::vector<double> D = batch.output(0), S = batch.output(1);
      // Against one front on one thread each, by the front itself.
      for (std::size_t j = 0; j < starts.size(); ++j) {
        FrontInputs in;
        in.graph = g;
        in.start_points = {starts[j]};
        in.max_distance = max_distance;
        const FrontResult one = run_front(in);
        const std::vector<double> column_D(D.begin() + j * g.n, D.begin() + (j + 1) * g.n);
        const std::vector<double> column_S(S.begin() + j * g.n, S.begin() + (j + 1) * g.n);
        EXPECT_EQ(mismatch(one.D, column_D), "") << "query " << j;
        EXPECT_EQ(mismatch(one.S, column_S), "") << "query " << j;
      }
    }
  }
}

}  // namespace
