// quillomar_grid_front cut at 'MaxDistance' against the whole front over
// the same cost, on every queue that grows it: the radix heap, the bucket
// front alone, and the bucket front on four threads. What the cut front
// returns is defined cell by cell from the whole front and the grid's W:
//   - settled: exactly the cells the whole front settles at a distance of
//     at most MaxDistance, each with the whole front's D, to the bit;
//   - on the front: every other start point, at 0, and every other cell
//     with an edge from a settled one, its D the least of D(u) + w over
//     those edges, to the bit;
//   - the rest never reached, at 1e9.
// And 'Progress' changes nothing of D and S: it prints one last line, the
// settled cells counted, and nothing at all when Ctrl-C ends the call.
#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gateway/entries/entries.h"
#include "host/builtin/builtin_host.h"
#include "tests/support/allocation_control.h"
#include "tests/support/front_run.h"
#include "tests/support/parallel_tuning_control.h"

namespace {

using Inputs = std::vector<const mxArray *>;
const double inf = std::numeric_limits<double>::infinity();

// The queues that grow a cut front without H: the host's thread setting,
// and whether the bucket front takes a one-thread call.
struct Way {
  const char *name;
  double threads;
  OneThreadBucketRule alone;
};

const Way ways[] = {
    {"radix heap", 1, one_thread_bucket_never},
    {"buckets alone", 1, one_thread_bucket_always},
    {"buckets on 4 threads", 4, one_thread_bucket_never},
};

class GridFrontLimit : public testing::Test {
 protected:
  void TearDown() override { builtin_host_set_compute_threads(1); }
};

// 60 x 45 cells of 0.1 + rand, with 8% walls and 3% zeros.
std::vector<double> costs() {
  std::mt19937_64 random(71);
  std::uniform_real_distribution<double> uniform(0.0, 1.0);
  std::vector<double> cost(60 * 45);
  for (double &v : cost) {
    const double roll = uniform(random);
    v = roll < 0.08 ? inf : roll < 0.11 ? 0.0 : 0.1 + uniform(random);
  }
  return cost;
}

const std::vector<double> start_points = {0, 1000, 2699};

Inputs grid_front_inputs(BuiltinHost &host, const std::vector<double> &cost, int connectivity,
                         Inputs options) {
  Inputs inputs = {host.full({60, 45}, cost), host.row(start_points), host.empty(),
                   host.scalar(inf),          host.empty(),           host.text("Connectivity"),
                   host.scalar(connectivity)};
  for (const mxArray *option : options) inputs.push_back(option);
  return inputs;
}

bool same_bits(double a, double b) {
  return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

// What the definition above says of a cut front (D, S), given the whole
// front's (D0, S0) and the grid's W: "" or the first cell that differs.
std::string differs_from_definition(const std::vector<double> &D, const std::vector<double> &S,
                                    const std::vector<double> &D0, const std::vector<double> &S0,
                                    const mxArray *W, const std::vector<double> &starts,
                                    double max_distance) {
  const std::size_t n = D0.size();
  const mwIndex *jc = mxGetJc(W);
  const mwIndex *ir = mxGetIr(W);
  const double *pr = mxGetPr(W);
  std::vector<double> least(n, inf);
  std::vector<bool> reached(n, false);
  for (const double start : starts) {
    least[static_cast<std::size_t>(start)] = 0.0;
    reached[static_cast<std::size_t>(start)] = true;
  }
  for (std::size_t u = 0; u < n; ++u) {
    const bool settled = S0[u] == -1 && D0[u] <= max_distance;
    if (settled != (S[u] == -1)) return "cell " + std::to_string(u) + " settled or not";
    if (!settled) continue;
    if (!same_bits(D[u], D0[u])) return "cell " + std::to_string(u) + " settled at another D";
    for (mwIndex e = jc[u]; e < jc[u + 1]; ++e) {
      const double candidate = pr[e] + D0[u];
      reached[ir[e]] = true;
      if (candidate < least[ir[e]]) least[ir[e]] = candidate;
    }
  }
  for (std::size_t v = 0; v < n; ++v) {
    if (S[v] == -1) continue;
    if (!reached[v]) {
      if (S[v] != 1 || D[v] != 1e9) return "cell " + std::to_string(v) + " should be unreached";
      continue;
    }
    if (S[v] != 0) return "cell " + std::to_string(v) + " should be on the front";
    if (!same_bits(D[v], least[v]))
      return "cell " + std::to_string(v) + " on the front at another D";
  }
  return "";
}

TEST_F(GridFrontLimit, SettlesWhatTheWholeFrontSettlesWithinItOnEveryQueue) {
  const std::vector<double> cost = costs();
  for (const int connectivity : {4, 8, 16}) {
    BuiltinHost host;
    const CallResult whole =
        host.call(quillomar_grid_front_entry, 2, grid_front_inputs(host, cost, connectivity, {}));
    ASSERT_TRUE(whole.ok) << whole.error;
    const std::vector<double> D0 = whole.output(0), S0 = whole.output(1);
    const CallResult grid = host.call(
        quillomar_grid_entry, 1,
        {host.full({60, 45}, cost), host.text("Connectivity"), host.scalar(connectivity)});
    ASSERT_TRUE(grid.ok) << grid.error;
    // Limits between the distances, at one of them (a cut among ties at the
    // limit), and beyond every one.
    std::vector<double> finite;
    for (std::size_t v = 0; v < D0.size(); ++v)
      if (S0[v] == -1 && D0[v] < inf) finite.push_back(D0[v]);
    ASSERT_GT(finite.size(), 100u);
    std::sort(finite.begin(), finite.end());
    const std::vector<double> limits = {finite[finite.size() / 20],
                                        finite[finite.size() / 3] + 1e-9,
                                        finite[finite.size() * 9 / 10],
                                        0.0,
                                        -1.0,
                                        -inf,
                                        inf,
                                        finite.back() * 2};
    for (const double limit : limits) {
      std::vector<double> first_D, first_S;
      for (const Way &way : ways) {
        SCOPED_TRACE(std::to_string(connectivity) + " neighbours, MaxDistance " +
                     std::to_string(limit) + ", " + way.name);
        ParallelTuningGuard tuning(parallel_front_any_size, 0, 1.0, 0, way.alone);
        builtin_host_set_compute_threads(way.threads);
        const CallResult cut =
            host.call(quillomar_grid_front_entry, 2,
                      grid_front_inputs(host, cost, connectivity,
                                        {host.text("MaxDistance"), host.scalar(limit)}));
        ASSERT_TRUE(cut.ok) << cut.error;
        EXPECT_TRUE(cut.warnings.empty());
        const std::vector<double> D = cut.output(0), S = cut.output(1);
        EXPECT_EQ(differs_from_definition(D, S, D0, S0, grid.outputs[0], start_points, limit), "");
        if (first_D.empty()) {
          first_D = D;
          first_S = S;
        }
        EXPECT_EQ(mismatch(first_D, D), "");
        EXPECT_EQ(mismatch(first_S, S), "");
      }
    }
  }
}

// 'Progress' prints while the front runs (at most once a second, on the
// calling thread: the built-in host fails a print from any other) and a
// last line with the settled cells; D and S are those of the call without
// it, on every queue; without it, or false, nothing is printed.
TEST_F(GridFrontLimit, ProgressPrintsALastLineAndChangesNothing) {
  const std::vector<double> cost = costs();
  for (const Way &way : ways) {
    for (const double limit : {inf, 3.0}) {
      SCOPED_TRACE(std::string(way.name) + ", MaxDistance " + std::to_string(limit));
      ParallelTuningGuard tuning(parallel_front_any_size, 0, 1.0, 0, way.alone);
      builtin_host_set_compute_threads(way.threads);
      BuiltinHost host;
      const Inputs limited = {host.text("MaxDistance"), host.scalar(limit)};
      const CallResult quiet =
          host.call(quillomar_grid_front_entry, 2, grid_front_inputs(host, cost, 8, limited));
      Inputs asked = limited;
      asked.push_back(host.text("Progress"));
      asked.push_back(host.logical(true));
      const CallResult loud =
          host.call(quillomar_grid_front_entry, 2, grid_front_inputs(host, cost, 8, asked));
      Inputs off = limited;
      off.push_back(host.text("progress"));
      off.push_back(host.scalar(0));
      const CallResult silent =
          host.call(quillomar_grid_front_entry, 2, grid_front_inputs(host, cost, 8, off));
      ASSERT_TRUE(quiet.ok && loud.ok && silent.ok) << loud.error;
      EXPECT_EQ(quiet.printed, "");
      EXPECT_EQ(silent.printed, "");
      for (int slot = 0; slot < 2; ++slot) {
        EXPECT_EQ(mismatch(quiet.output(slot), loud.output(slot)), "");
        EXPECT_EQ(mismatch(quiet.output(slot), silent.output(slot)), "");
      }
      std::size_t settled = 0;
      for (const double s : loud.output(1)) settled += s == -1;
      const std::string last =
          "quillomar_grid_front: " + std::to_string(settled) + " of 2700 cells settled in ";
      const std::size_t at = loud.printed.rfind(last);
      ASSERT_NE(at, std::string::npos) << loud.printed;
      EXPECT_EQ(loud.printed.find('\n', at), loud.printed.size() - 1) << loud.printed;
      EXPECT_EQ(loud.printed.compare(loud.printed.size() - 3, 3, " s\n"), 0) << loud.printed;
    }
  }
}

// quillomar_grid's 'Progress': the same W, and a last line that counts its
// edges; Ctrl-C with it on prints no last line, for the grid and the front.
TEST_F(GridFrontLimit, GridProgressPrintsALastLineAndCtrlCNone) {
  const std::vector<double> cost = costs();
  {
    BuiltinHost host;
    const CallResult quiet = host.call(quillomar_grid_entry, 1, {host.full({60, 45}, cost)});
    const CallResult loud =
        host.call(quillomar_grid_entry, 1,
                  {host.full({60, 45}, cost), host.text("Progress"), host.logical(true)});
    ASSERT_TRUE(quiet.ok && loud.ok) << loud.error;
    EXPECT_EQ(quiet.printed, "");
    const mxArray *W = loud.outputs[0];
    EXPECT_EQ(mismatch(quiet.output(0), loud.output(0)), "");
    const std::string last = "quillomar_grid: W of 2700 cells and " +
                             std::to_string(mxGetJc(W)[2700]) + " edges made in ";
    ASSERT_EQ(loud.printed.rfind(last), 0u) << loud.printed;
    EXPECT_EQ(loud.printed.find('\n'), loud.printed.size() - 1) << loud.printed;
  }

  // Long enough for several polls: 500 x 400 cells.
  const std::vector<double> ones(500 * 400, 1.0);
  for (const bool front : {false, true}) {
    SCOPED_TRACE(front ? "quillomar_grid_front" : "quillomar_grid");
    BuiltinHost stopped;
    stopped.interrupt_at_poll(2);
    const Inputs inputs =
        front
            ? Inputs{stopped.full(500, 400, ones), stopped.row({0}), stopped.empty(),
                     stopped.scalar(inf),          stopped.empty(),  stopped.text("Progress"),
                     stopped.logical(true)}
            : Inputs{stopped.full(500, 400, ones), stopped.text("Progress"), stopped.logical(true)};
    const CallResult r =
        stopped.call(front ? quillomar_grid_front_entry : quillomar_grid_entry, 1, inputs);
    EXPECT_TRUE(r.interrupted);
    EXPECT_EQ(r.printed.find(" in "), std::string::npos) << r.printed;
    EXPECT_EQ(allocations_live(), 0);
  }
}

}  // namespace
