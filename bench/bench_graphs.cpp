// The benchmark's graph makers. The random numbers come from a generator
// written out here (splitmix64) rather than from the standard distributions,
// whose results differ between libraries: a seed names the same graph
// everywhere.
#include "bench/bench_graphs.h"

#include <cmath>
#include <cstdio>

namespace {

struct SplitMix64 {
  std::uint64_t state;
  std::uint64_t next() {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // Uniform in lo..hi; the modulo bias is below 2^-33 for ranges up to 10^6.
  std::int32_t integer(std::int32_t lo, std::int32_t hi) {
    const std::uint64_t range = static_cast<std::uint64_t>(hi - lo) + 1;
    return lo + static_cast<std::int32_t>((next() >> 11) % range);
  }
  // Uniform in [lo, hi].
  double real(double lo, double hi) {
    return lo + (hi - lo) * static_cast<double>(next() >> 11) * 0x1.0p-53;
  }
};

const double root_two = std::sqrt(2.0);

// Calls visit(dr, dc, step length) for the neighbour offsets of a grid, in
// increasing order of the neighbour's index, so each column's rows ascend.
template <class Visit>
void for_each_offset(bool diagonals, Visit visit) {
  for (int dr = -1; dr <= 1; ++dr)
    for (int dc = -1; dc <= 1; ++dc) {
      if (dr == 0 && dc == 0) continue;
      const bool diagonal = dr != 0 && dc != 0;
      if (diagonal && !diagonals) continue;
      visit(dr, dc, diagonal ? root_two : 1.0);
    }
}

// A grid whose edge v -> u weighs weight(v, u, step length).
template <class Weight>
BenchGraph make_grid(std::int32_t side, bool diagonals, Weight weight) {
  BenchGraph g;
  g.side = side;
  g.n = side * side;
  g.jc.reserve(g.n + 1);
  g.jc.push_back(0);
  for (std::int32_t r = 0; r < side; ++r)
    for (std::int32_t c = 0; c < side; ++c) {
      const std::int32_t v = r * side + c;
      for_each_offset(diagonals, [&](int dr, int dc, double step) {
        const std::int32_t nr = r + dr, nc = c + dc;
        if (nr < 0 || nc < 0 || nr >= side || nc >= side) return;
        g.ir.push_back(static_cast<mwIndex>(nr * side + nc));
        g.pr.push_back(weight(v, nr * side + nc, step));
      });
      g.jc.push_back(g.ir.size());
    }
  return g;
}

std::string describe(const char *what, const BenchGraph &g, std::uint64_t seed) {
  char line[200];
  std::snprintf(line, sizeof line, "%s, n = %d, edges = %zu, seed %llu", what, g.n, g.ir.size(),
                static_cast<unsigned long long>(seed));
  return line;
}

}  // namespace

BenchGraph make_grid4(std::int32_t side, std::uint64_t seed) {
  SplitMix64 random{seed};
  BenchGraph g = make_grid(side, false, [&](std::int32_t, std::int32_t, double) {
    return static_cast<double>(random.integer(1, 100));
  });
  char what[80];
  std::snprintf(what, sizeof what, "%d x %d grid, 4 neighbours, weights 1..100", side, side);
  g.description = describe(what, g, seed);
  return g;
}

BenchGraph make_rand8(std::int32_t n, std::uint64_t seed) {
  constexpr int out_degree = 8;
  SplitMix64 random{seed};
  BenchGraph g;
  g.n = n;
  g.jc.reserve(n + 1);
  g.ir.reserve(n * out_degree);
  g.pr.reserve(n * out_degree);
  g.jc.push_back(0);
  for (std::int32_t v = 0; v < n; ++v) {
    const std::size_t first = g.ir.size();
    while (g.ir.size() - first < out_degree) {
      const std::int32_t u = random.integer(0, n - 1);
      bool taken = u == v;
      for (std::size_t j = first; j < g.ir.size() && !taken; ++j)
        taken = g.ir[j] == static_cast<mwIndex>(u);
      if (taken) continue;
      g.ir.push_back(static_cast<mwIndex>(u));
      g.pr.push_back(static_cast<double>(random.integer(1, 100)));
    }
    g.jc.push_back(g.ir.size());
  }
  g.description =
      describe("uniform random, 8 distinct out-edges per vertex, weights 1..100", g, seed);
  return g;
}

namespace {

BenchGraph make_speed_grid(std::int32_t side, std::uint64_t seed, bool whole) {
  SplitMix64 random{seed};
  std::vector<double> speed(side * side);
  double top = 0;
  for (double &s : speed) {
    s = random.real(0.2, 1.0);
    if (s > top) top = s;
  }
  // Whole numbers: the time to leave a cell at its speed, rounded. Real:
  // half the step in each of the two cells, at each one's speed, as the
  // time to cross between two pixels' centres of an image's speed map.
  BenchGraph g = make_grid(side, true, [&](std::int32_t v, std::int32_t u, double step) {
    return whole ? std::round(100.0 * step / speed[v])
                 : 100.0 * step * (0.5 / speed[v] + 0.5 / speed[u]);
  });
  g.top_speed = top;
  g.whole_weights = whole;
  char what[120];
  std::snprintf(
      what, sizeof what, "%d x %d grid, 8 neighbours, weight %s, speeds in [0.2, 1]", side, side,
      whole ? "round(100 * step / speed)" : "100 * step * (1 / speed + 1 / speed') / 2 (real)");
  g.description = describe(what, g, seed);
  return g;
}

}  // namespace

BenchGraph make_grid8(std::int32_t side, std::uint64_t seed) {
  return make_speed_grid(side, seed, true);
}

BenchGraph make_grid8r(std::int32_t side, std::uint64_t seed) {
  return make_speed_grid(side, seed, false);
}

std::vector<std::int32_t> spread_vertices(std::int32_t n, std::int32_t count, std::uint64_t seed) {
  SplitMix64 random{seed};
  std::vector<bool> taken(static_cast<std::size_t>(n), false);
  std::vector<std::int32_t> vertices;
  while (static_cast<std::int32_t>(vertices.size()) < count) {
    const std::int32_t v = random.integer(0, n - 1);
    if (taken[v]) continue;
    taken[v] = true;
    vertices.push_back(v);
  }
  return vertices;
}

std::vector<double> straight_line_bound(const BenchGraph &grid8, std::int32_t target) {
  // An edge of step length s leaves a cell of speed at most top_speed, so it
  // weighs at least round(100 * s / top_speed): rounding is monotone. Per
  // cell of straight-line length that is at least k for both kinds of step,
  // and by the triangle inequality k * (e(u) - e(v)) <= k * s <= w. The
  // factor just below 1 absorbs the rounding of the products computed here.
  const double top = grid8.top_speed;
  const bool whole = grid8.whole_weights;
  const double k_straight = whole ? std::round(100.0 / top) : 100.0 / top;
  const double k_diagonal = whole ? std::round(100.0 * root_two / top) / root_two : 100.0 / top;
  const double k = (k_straight < k_diagonal ? k_straight : k_diagonal) * (1.0 - 1e-9);
  const std::int32_t side = grid8.side;
  const double tr = target / side, tc = target % side;
  std::vector<double> h(static_cast<std::size_t>(grid8.n));
  for (std::int32_t v = 0; v < grid8.n; ++v) {
    const double dr = v / side - tr, dc = v % side - tc;
    const double bound = k * std::sqrt(dr * dr + dc * dc);
    h[v] = whole ? std::floor(bound) : bound;
  }
  return h;
}

std::string check_consistent(const BenchGraph &g, const std::vector<double> &h,
                             std::int32_t target) {
  char line[200];
  if (h[target] != 0) {
    std::snprintf(line, sizeof line, "H at the end point is %g, not 0", h[target]);
    return line;
  }
  for (std::int32_t v = 0; v < g.n; ++v)
    for (mwIndex j = g.jc[v]; j < g.jc[v + 1]; ++j) {
      const auto u = static_cast<std::int32_t>(g.ir[j]);
      const double w = g.pr[j];
      if (h[v] > w + h[u]) {
        std::snprintf(line, sizeof line, "H(%d) = %.17g > w = %.17g + H(%d) = %.17g", v, h[v], w, u,
                      h[u]);
        return line;
      }
    }
  return {};
}
