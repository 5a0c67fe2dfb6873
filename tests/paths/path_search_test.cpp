// The layer that reads a front's result back, below the entries: the unit
// in the last place against the values the host's eps gives, the tight
// in-edges of random graphs against their checker, searches that leave no
// mark and find sound paths, the search forward that tells a vertex cut
// off from one a front stopped short of, and the allocation rule on a graph where the
// queue's order decides.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "paths/allocation_map.h"
#include "paths/in_edges.h"
#include "paths/in_edges_check.h"
#include "paths/path_reach.h"
#include "paths/path_search.h"
#include "paths/path_search_check.h"
#include "paths/tight_edge.h"
#include "tests/support/allocation_control.h"

namespace {

TEST(UnitInLastPlace, IsTheHostsEps) {
  const double inf = std::numeric_limits<double>::infinity();
  const double least = std::numeric_limits<double>::denorm_min();
  struct Case {
    double x, eps;
  };
  // eps as Octave gives it: the gap above |x|; 2^-1074 at 0 and below
  // 2^-1021; NaN for an infinity or NaN.
  const Case cases[] = {
      {1, 0x1p-52},          {-1, 0x1p-52},       {1.5, 0x1p-52},     {2, 0x1p-51},
      {0x1.fffffffffffffp0, 0x1p-52},              {1e9, 0x1p-23},     {0, least},
      {-0.0, least},         {least, least},      {0x1p-1022, least}, {0x1p-1021, 2 * least},
      {0x1p-1000, 0x1p-1052}, {std::numeric_limits<double>::max(), 0x1p971},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(unit_in_last_place(c.x), c.eps) << c.x;
    if (std::fabs(c.x) < std::numeric_limits<double>::max()) {
      EXPECT_EQ(unit_in_last_place(c.x), std::nextafter(std::fabs(c.x), inf) - std::fabs(c.x))
          << c.x;
    }
  }
  EXPECT_TRUE(std::isnan(unit_in_last_place(inf)));
  EXPECT_TRUE(std::isnan(unit_in_last_place(std::nan(""))));
}

TEST(TightEdge, TakesOneUnitAndInfinitiesThatAreEqual) {
  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_TRUE(is_tight_edge(1, 2, 3));
  EXPECT_TRUE(is_tight_edge(1, 2, std::nextafter(3.0, 4.0)));
  EXPECT_FALSE(is_tight_edge(1, 2, std::nextafter(std::nextafter(3.0, 4.0), 4.0)));
  EXPECT_TRUE(is_tight_edge(0, inf, inf));
  EXPECT_TRUE(is_tight_edge(inf, 1, inf));
  EXPECT_FALSE(is_tight_edge(inf, -inf, inf));
  EXPECT_FALSE(is_tight_edge(0, 1, inf));
  EXPECT_FALSE(is_tight_edge(std::nan(""), 0, 0));
  EXPECT_TRUE(is_tight_edge(0, 0, -0.0));
}

// A random graph, its front's distances by a plain Dijkstra of the same
// sums, and S all settled but for the unreached.
struct Front {
  std::size_t n;
  std::vector<mwIndex> jc, ir;
  std::vector<double> pr, D, S;
};

Front random_front(std::size_t n, std::size_t degree, unsigned seed, bool whole) {
  std::mt19937 random(seed);
  Front f{n, std::vector<mwIndex>(n + 1, 0), {}, {}, {}, {}};
  for (std::size_t u = 0; u < n; ++u) {
    std::vector<std::size_t> rows;
    for (std::size_t k = 0; k < degree; ++k) rows.push_back(random() % n);
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    for (std::size_t v : rows) {
      f.ir.push_back(v);
      f.pr.push_back(whole ? static_cast<double>(1 + random() % 3)
                            : 0.5 + static_cast<double>(random() % 1000) / 100.0);
    }
    f.jc[u + 1] = f.ir.size();
  }
  const double far = std::numeric_limits<double>::infinity();
  f.D.assign(n, far);
  std::vector<char> done(n, 0);
  f.D[0] = 0;
  for (std::size_t step = 0; step < n; ++step) {
    std::size_t u = n;
    for (std::size_t v = 0; v < n; ++v)
      if (!done[v] && f.D[v] < far && (u == n || f.D[v] < f.D[u])) u = v;
    if (u == n) break;
    done[u] = 1;
    for (mwIndex e = f.jc[u]; e < f.jc[u + 1]; ++e)
      if (f.D[u] + f.pr[e] < f.D[f.ir[e]]) f.D[f.ir[e]] = f.D[u] + f.pr[e];
  }
  f.S.assign(n, -1);
  for (std::size_t v = 0; v < n; ++v)
    if (!done[v]) {
      f.S[v] = 1;
      f.D[v] = 1e9;
    }
  return f;
}

TEST(InEdges, HoldTheirInvariantsAndFindSoundPaths) {
  for (unsigned seed = 1; seed <= 6; ++seed) {
    const Front f = random_front(300, 4, seed, seed % 2 == 0);
    const ColumnGraph W{f.jc.data(), f.ir.data(), f.pr.data(), static_cast<std::int32_t>(f.n)};
    const FrontResult front{f.D.data(), f.S.data(), f.n};
    InEdges in;
    ASSERT_EQ(in_edges_make(W, front, StopQuestion{}, &in), InEdgesOutcome::made);
    EXPECT_EQ(in_edges_check(in, W, front), nullptr) << "seed " << seed;
    PathWorkspace work;
    ASSERT_TRUE(path_workspace_make(f.n, &work));
    for (std::size_t t = 0; t < f.n; ++t) {
      if (f.S[t] == 1) continue;
      std::size_t first = f.n;
      ASSERT_EQ(search_path(in, front, work, t, StopQuestion{}, &first), PathSearchOutcome::found);
      EXPECT_EQ(found_path_check(in, front, work, first, t), nullptr) << "target " << t;
      EXPECT_EQ(path_workspace_check(work), nullptr);
    }
    path_workspace_release(&work);
    in_edges_release(&in);
  }
}

// The path the search must find, by the rule itself over plain arrays of
// n: breadth first back from the target over the in-edges in their order,
// each vertex once, the first start met ending it. Empty when none.
std::vector<std::size_t> model_path(const InEdges &in, const FrontResult &front,
                                    std::size_t target) {
  if (is_start(front, target)) return {target};
  std::vector<char> seen(front.n, 0);
  std::vector<std::size_t> toward(front.n), queue = {target};
  seen[target] = 1;
  for (std::size_t head = 0; head < queue.size(); ++head) {
    const std::size_t v = queue[head];
    for (std::size_t e = in.start[v]; e < in.start[v + 1]; ++e) {
      const std::size_t u = in.source[e];
      if (seen[u]) continue;
      seen[u] = 1;
      toward[u] = v;
      queue.push_back(u);
      if (!is_start(front, u)) continue;
      std::vector<std::size_t> path;
      for (std::size_t w = u; w != target; w = toward[w]) path.push_back(w);
      path.push_back(target);
      return path;
    }
  }
  return {};
}

// A side x side grid of unit steps both ways between 4 neighbours, from
// vertex 0: D is the row plus the column, and every vertex of the
// rectangle between a target and 0 lies on a shortest path to it, so a
// search back from a far corner visits them all.
Front tied_grid(std::size_t side) {
  const std::size_t n = side * side;
  Front f{n, std::vector<mwIndex>(n + 1, 0), {}, {}, {}, std::vector<double>(n, -1)};
  for (std::size_t u = 0; u < n; ++u) {
    const std::size_t r = u % side, c = u / side;
    // Rows ascending: up, down, left, right in column-major order.
    if (c > 0) f.ir.push_back(u - side);
    if (r > 0) f.ir.push_back(u - 1);
    if (r + 1 < side) f.ir.push_back(u + 1);
    if (c + 1 < side) f.ir.push_back(u + side);
    f.jc[u + 1] = f.ir.size();
    f.D.push_back(static_cast<double>(r + c));
  }
  f.pr.assign(f.ir.size(), 1);
  return f;
}

// Searches that visit thousands of vertices grow the workspace many times
// over (on the tied grid, and on random graphs of whole weights), and
// ones that visit few follow them: every path is the rule's, found beside
// a model over plain arrays, and no slot is left full.
TEST(PathSearch, GrowsAndFindsTheRulesPathBesideAModel) {
  for (unsigned seed = 0; seed <= 3; ++seed) {
    const Front f = seed == 0 ? tied_grid(70) : random_front(4000, 3, seed, true);
    const ColumnGraph W{f.jc.data(), f.ir.data(), f.pr.data(), static_cast<std::int32_t>(f.n)};
    const FrontResult front{f.D.data(), f.S.data(), f.n};
    InEdges in;
    ASSERT_EQ(in_edges_make(W, front, StopQuestion{}, &in), InEdgesOutcome::made);
    PathWorkspace work;
    ASSERT_TRUE(path_workspace_make(f.n, &work));
    const std::size_t first_slots = work.slots;
    std::size_t most_visited = 0;
    for (std::size_t t = f.n; t-- > 0;) {
      if (f.S[t] == 1) continue;
      std::size_t first = f.n;
      ASSERT_EQ(search_path(in, front, work, t, StopQuestion{}, &first), PathSearchOutcome::found);
      most_visited = std::max(most_visited, work.tail);
      ASSERT_EQ(found_path_check(in, front, work, first, t), nullptr) << "target " << t;
      ASSERT_EQ(path_workspace_check(work), nullptr) << "target " << t;
      std::vector<double> path(path_length(work, first, t));
      write_path(work, first, t, path.data());
      const std::vector<std::size_t> expected = model_path(in, front, t);
      ASSERT_EQ(path.size(), expected.size()) << "target " << t;
      for (std::size_t i = 0; i < path.size(); ++i)
        EXPECT_EQ(path[i], static_cast<double>(expected[i])) << "target " << t;
    }
    if (seed == 0) {
      EXPECT_GT(most_visited, 2 * first_slots);
    }
    path_workspace_release(&work);
    in_edges_release(&in);
  }
}

// The search forward over every edge reaches exactly what a whole front
// from the start reached (random_front's Dijkstra settles all it can), on
// graphs sparse enough to leave many vertices cut off, and holds nothing after.
TEST(ReachFromStarts, IsWhatAWholeFrontReaches) {
  for (unsigned seed = 1; seed <= 6; ++seed) {
    const Front f = random_front(200, seed % 3, seed, true);
    const ColumnGraph W{f.jc.data(), f.ir.data(), f.pr.data(), static_cast<std::int32_t>(f.n)};
    const FrontResult front{f.D.data(), f.S.data(), f.n};
    const long live = allocations_live();
    std::size_t cut_off = 0;
    for (std::size_t t = 0; t < f.n; ++t) {
      const ReachOutcome reach = reach_from_starts(W, front, t, StopQuestion{});
      EXPECT_EQ(reach, f.S[t] == 1 ? ReachOutcome::unreachable : ReachOutcome::reached)
          << "seed " << seed << ", vertex " << t;
      if (reach == ReachOutcome::unreachable) ++cut_off;
      EXPECT_EQ(allocations_live(), live);
    }
    EXPECT_GT(cut_off, 0u) << "seed " << seed << " cuts nothing off";
  }
}

// Every refused block of the in-edges leaves nothing held.
TEST(InEdges, HoldNothingWhenRefused) {
  const Front f = random_front(2000, 3, 9, true);
  const ColumnGraph W{f.jc.data(), f.ir.data(), f.pr.data(), static_cast<std::int32_t>(f.n)};
  const FrontResult front{f.D.data(), f.S.data(), f.n};
  const long live = allocations_live();
  const RefusalSweep sweep = refuse_each_allocation([&](long) {
    InEdges in;
    const InEdgesOutcome made = in_edges_make(W, front, StopQuestion{}, &in);
    if (made == InEdgesOutcome::made) {
      in_edges_release(&in);
      return true;
    }
    EXPECT_EQ(made, InEdgesOutcome::out_of_memory);
    EXPECT_EQ(allocations_live(), live);
    return false;
  });
  // The pairs grow a few times on the way: more than three blocks.
  EXPECT_GT(sweep.got_through_at, 3);
}

// Two starts, 0 and 1, each one tight edge from 2, and 2 one from 3: 3
// goes to the start listed first, whichever queue order a front had; each
// label is the start's place in the list, from 1, a start listed again
// keeping its first.
TEST(AllocationMap, GivesTheFirstStartAtTheFewestEdges) {
  // Columns: 0 -> 2, 1 -> 2, 2 -> 3; 4 alone.
  const std::vector<mwIndex> jc = {0, 1, 2, 3, 3, 3};
  const std::vector<mwIndex> ir = {2, 2, 3};
  const std::vector<double> pr = {1, 1, 1};
  const std::vector<double> D = {0, 0, 1, 2, 1e9};
  const std::vector<double> S = {-1, -1, -1, -1, 1};
  const ColumnGraph W{jc.data(), ir.data(), pr.data(), 5};
  const FrontResult front{D.data(), S.data(), 5};
  std::vector<double> label(5);
  const std::uint32_t forward[] = {0, 1};
  const std::uint32_t backward[] = {1, 0};
  ASSERT_EQ(allocate_starts(W, front, forward, 2, StopQuestion{}, label.data()),
            AllocationOutcome::made);
  EXPECT_EQ(label, (std::vector<double>{1, 2, 1, 1, 0}));
  ASSERT_EQ(allocate_starts(W, front, backward, 2, StopQuestion{}, label.data()),
            AllocationOutcome::made);
  EXPECT_EQ(label, (std::vector<double>{2, 1, 1, 1, 0}));
  const std::uint32_t twice[] = {1, 1, 0, 1};
  ASSERT_EQ(allocate_starts(W, front, twice, 4, StopQuestion{}, label.data()),
            AllocationOutcome::made);
  EXPECT_EQ(label, (std::vector<double>{3, 1, 1, 1, 0}));
}

}  // namespace
