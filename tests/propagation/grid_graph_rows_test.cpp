// Every row of the dispatch grown over the grid graph of a cost array
// gives what it gives over the W that quillomar_grid builds from the same
// costs, to the bit: D, S, the error and the warnings owed, and the same
// give-up where the row gives one. Each row is forced (run_front_queue),
// whether its conditions take the call or not, so that a row whose
// argument of equivalence failed over the grid graph shows here, and the
// dispatch as a whole is held to the Fibonacci front over W.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "graph/cost_grid_graph.h"
#include "grid/grid_build.h"
#include "grid/grid_stencil.h"
#include "propagation/call_context.h"
#include "propagation/front_workspace.h"
#include "propagation/propagate_front.h"
#include "tests/support/checked_parallel_rounds.h"
#include "tests/support/front_run.h"
#include "tests/support/parallel_tuning_control.h"

namespace {

const double inf = std::numeric_limits<double>::infinity();
const double nan = std::numeric_limits<double>::quiet_NaN();
constexpr std::int32_t no_limit = std::numeric_limits<std::int32_t>::max();

struct GridRowCase {
  const char *name;
  std::vector<std::size_t> shape;
  int connectivity;
  GridWeight rule;
  std::vector<double> starts;
  std::vector<double> ends = {};
  std::int32_t limit = no_limit;
  bool with_H = false;
  // Costs: 0.1 + rand, a fraction of walls, some cells of cost 0; or all 1
  // (every tie there is), by `seed`: 0 means all 1.
  unsigned seed = 1;
  // Large enough, and shaped, for the bucket front on one thread
  // (parallel_front_alone_pays): 2^16 cells of 8 neighbours, weights 1 and
  // sqrt(2), 255 spans deep.
  bool bucket_alone = false;
};

void PrintTo(const GridRowCase &c, std::ostream *out) { *out << c.name; }

const std::vector<GridRowCase> grid_row_cases = {
    {"one_cell", {1, 1}, 8, GridWeight::mean, {0}},
    {"row_of_seven_target", {1, 7}, 4, GridWeight::target, {3}},
    {"image_eight_mean_full", {9, 11}, 8, GridWeight::mean, {0}},
    {"image_eight_mean_two_starts", {9, 11}, 8, GridWeight::mean, {0, 98}},
    {"image_four_source_three_starts", {9, 11}, 4, GridWeight::source, {5, 40, 90}},
    {"image_sixteen_mean_end_point", {10, 12}, 16, GridWeight::mean, {0}, {119}},
    {"image_sixteen_target_limit", {10, 12}, 16, GridWeight::target, {7}, {}, 30},
    {"image_sixteen_mean_H", {10, 12}, 16, GridWeight::mean, {0}, {119}, no_limit, true},
    {"image_eight_ties_everywhere", {8, 8}, 8, GridWeight::mean, {0}, {}, no_limit, false, 0},
    {"image_four_ties_end_point", {8, 8}, 4, GridWeight::target, {0}, {63}, no_limit, false, 0},
    {"image_sixteen_ties_limit", {8, 8}, 16, GridWeight::mean, {27}, {}, 20, false, 0},
    {"image_ties_H", {8, 8}, 8, GridWeight::mean, {0}, {63}, no_limit, true, 0},
    {"volume_twenty_six_full", {5, 4, 3}, 26, GridWeight::mean, {0}},
    {"volume_six_end_point", {5, 4, 3}, 6, GridWeight::source, {2}, {59}},
    {"volume_eighteen_H_limit", {5, 4, 3}, 18, GridWeight::target, {10, 30}, {}, 25, true},
    {"duplicate_start", {4, 4}, 8, GridWeight::mean, {3, 5, 3}},
    {"start_on_a_wall", {6, 6}, 8, GridWeight::mean, {0, 14}, {}, no_limit, false, 3},
    {"image_four_target_full_three_starts", {13, 9}, 4, GridWeight::target, {0, 60, 116}},
    {"image_sixteen_source_full", {11, 14}, 16, GridWeight::source, {20}},
    {"image_sixteen_ties_full", {9, 9}, 16, GridWeight::mean, {40}, {}, no_limit, false, 0},
    {"volume_six_mean_full", {6, 5, 4}, 6, GridWeight::mean, {0, 119}},
    {"volume_eighteen_target_full", {6, 5, 4}, 18, GridWeight::target, {33}},
    {"volume_twenty_six_ties_full", {4, 4, 4}, 26, GridWeight::mean, {0}, {}, no_limit, false, 0},
    {"image_eight_whole_front_of_2_to_16_cells", {256, 256}, 8, GridWeight::mean, {0}, {},
     no_limit, false, 0, true},
};

struct Grid {
  std::vector<double> cost;
  GridStencil stencil;
  CompressedGraph W;
  std::vector<double> H;
};

Grid grid_of(const GridRowCase &c) {
  Grid g;
  const std::size_t d[3] = {c.shape[0], c.shape[1], c.shape.size() == 3 ? c.shape[2] : 1};
  const std::size_t n = d[0] * d[1] * d[2];
  std::mt19937_64 random(c.seed);
  std::uniform_real_distribution<double> uniform(0.0, 1.0);
  g.cost.assign(n, 1.0);
  if (c.seed != 0)
    for (double &v : g.cost) {
      const double roll = uniform(random);
      v = roll < 0.08 ? inf : roll < 0.1 ? nan : roll < 0.13 ? 0.0 : 0.1 + uniform(random);
    }
  if (c.name == std::string("start_on_a_wall")) g.cost[14] = inf;
  const double spacing[3] = {0.75, 1.25, 2};
  make_grid_stencil(d, c.connectivity, spacing, &g.stencil);
  const std::size_t edges = grid_edge_count(g.cost.data(), g.stencil);
  g.W.n = static_cast<std::int32_t>(n);
  g.W.jc.resize(n + 1);
  g.W.ir.resize(edges);
  g.W.pr.resize(edges);
  grid_fill(g.cost.data(), g.stencil, c.rule, g.W.jc.data(), g.W.ir.data(), g.W.pr.data());
  if (c.with_H) {
    g.H.resize(n);
    for (std::size_t v = 0; v < n; ++v) g.H[v] = 0.01 * static_cast<double>(v % 7);
  }
  return g;
}

FrontInputs inputs_of(const GridRowCase &c, const Grid &g) {
  FrontInputs in;
  in.graph = g.W;
  in.start_points = c.starts;
  in.end_points = c.ends;
  in.iteration_limit = c.limit;
  in.H = g.H;
  return in;
}

// The grid graph the next route runs over, and the route's queue.
const CostGridGraph *route_graph = nullptr;
FrontQueue route_queue = FrontQueue::Fibonacci;
bool route_gave_up = false;

// Rebinds call_context from W to the grid graph: W's arrays null, which a
// row that read them would show at once.
CallContext &bound_to_grid() {
  CallContext &cx = call_context;
  cx.graph = graph_of_cost_grid(*route_graph);
  return cx;
}

// Runs route_queue alone over the grid graph.
PropagationOutcome queue_over_grid() {
  CallContext &cx = bound_to_grid();
  PropagationOutcome outcome{nullptr, 0};
  FrontWorkspace workspace{nullptr, 0};
  route_gave_up = !run_front_queue(route_queue, cx, &workspace, &outcome);
  front_workspace_release(&workspace);
  return outcome;
}

PropagationOutcome dispatch_over_grid() {
  bound_to_grid();
  return propagate_bound_front();
}

class GridRows : public testing::TestWithParam<GridRowCase> {};

TEST_P(GridRows, EveryRowOverTheGridIsTheRowOverW) {
  const GridRowCase &c = GetParam();
  const Grid g = grid_of(c);
  const CostGridGraph graph{g.cost.data(), &g.stencil, c.rule, g.W.n, GridWalk{}};
  const FrontInputs in = inputs_of(c, g);
  for (FrontQueue queue : {FrontQueue::Arrays, FrontQueue::BucketSettleAll, FrontQueue::SettleAll,
                           FrontQueue::CertifiedRadix, FrontQueue::CertifiedQuad,
                           FrontQueue::Fibonacci}) {
    const QueueRun over_W = run_front_on_queue(in, queue);
    route_graph = &graph;
    route_queue = queue;
    const FrontResult over_grid = run_front(in, queue_over_grid);
    EXPECT_EQ(route_gave_up, over_W.gave_up) << "queue " << static_cast<int>(queue);
    EXPECT_EQ(difference(over_W.result, over_grid), "") << "queue " << static_cast<int>(queue);
  }
}

// The dispatch over the grid graph is the Fibonacci front over W.
TEST_P(GridRows, TheDispatchOverTheGridIsTheFibonacciFrontOverW) {
  const GridRowCase &c = GetParam();
  const Grid g = grid_of(c);
  const CostGridGraph graph{g.cost.data(), &g.stencil, c.rule, g.W.n, GridWalk{}};
  const FrontInputs in = inputs_of(c, g);
  const FrontResult fibonacci = run_front(in, propagate_fibonacci_front);
  route_graph = &graph;
  const FrontResult dispatched = run_front(in, dispatch_over_grid);
  EXPECT_EQ(difference(fibonacci, dispatched), "");
  // One thread allowed: the bucket row only where it pays on one.
  EXPECT_EQ(dispatched.outcome.served == FrontQueue::BucketSettleAll, c.bucket_alone);
}

// With the sizes that keep small calls on one thread set to 0, the dispatch
// over the grid graph on 2, 4 and 8 threads: a call that settles every cell
// (no H, no limit below n, no end point) from start points that do not
// repeat is served by the parallel row, and every call gives, to the bit,
// what the one-thread dispatch gives over the grid (the Fibonacci front
// over W, by the test above).
// Every round's end of the fronts over the grid is checked in full
// (parallel_front_records.h): a case fails on the first invariant broken.
class GridParallelRows : public testing::TestWithParam<GridRowCase> {
 protected:
  void TearDown() override {
    const char *broken = checked_.first_broken();
    EXPECT_EQ(broken, nullptr) << broken;
  }

 private:
  CheckedParallelRounds checked_;
  ParallelTuningGuard any_size_{parallel_front_any_size};
};

TEST_P(GridParallelRows, TheParallelRowOverTheGridIsTheOneThreadFront) {
  const GridRowCase &c = GetParam();
  const Grid g = grid_of(c);
  const CostGridGraph graph{g.cost.data(), &g.stencil, c.rule, g.W.n, GridWalk{}};
  FrontInputs in = inputs_of(c, g);
  route_graph = &graph;
  const FrontResult one_thread = run_front(in, dispatch_over_grid);
  EXPECT_EQ(one_thread.outcome.served == FrontQueue::BucketSettleAll, c.bucket_alone);
  const bool repeats = c.name == std::string("duplicate_start");
  const bool settles_all = c.ends.empty() && c.limit == no_limit && !c.with_H;
  for (const std::int32_t threads : {2, 4, 8}) {
    in.threads = threads;
    route_graph = &graph;
    const FrontResult parallel = run_front(in, dispatch_over_grid);
    EXPECT_EQ(difference(one_thread, parallel), "") << threads << " threads";
    if (settles_all && !repeats && g.W.n > 1)
      EXPECT_EQ(parallel.outcome.served, FrontQueue::BucketSettleAll) << threads << " threads";
    else
      EXPECT_NE(parallel.outcome.served, FrontQueue::BucketSettleAll) << threads << " threads";
  }
}

INSTANTIATE_TEST_SUITE_P(Grids, GridParallelRows, testing::ValuesIn(grid_row_cases),
                         [](const testing::TestParamInfo<GridRowCase> &param) {
                           return std::string(param.param.name);
                         });

INSTANTIATE_TEST_SUITE_P(Grids, GridRows, testing::ValuesIn(grid_row_cases),
                         [](const testing::TestParamInfo<GridRowCase> &param) {
                           return std::string(param.param.name);
                         });

}  // namespace
