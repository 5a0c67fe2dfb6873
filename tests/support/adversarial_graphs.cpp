// Graphs laid out against the parallel front's guesses (adversarial_graphs.h).
#include "tests/support/adversarial_graphs.h"

#include <cmath>
#include <limits>
#include <random>

namespace {

// Weighs every stored entry of `g` (its structure made) by `layout`.
void weigh(CompressedGraph *graph, WeightLayout layout, std::mt19937_64 &random) {
  CompressedGraph &g = *graph;
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  const std::int32_t n = g.n;
  g.pr.resize(g.ir.size());
  // The middle entry, such as entry 5 of 10. With no entries it is 0 and goes unused.
  const std::size_t huge_at = g.pr.size() / 2;
  for (std::int32_t v = 0; v < n; ++v) {
    for (mwIndex j = g.jc[v]; j < g.jc[v + 1]; ++j) {
      double &w = g.pr[j];
      switch (layout) {
        // The light entry draws nothing from the generator, so entry by entry the random values
        // differ from those of a layout that draws for each entry.
        case WeightLayout::FirstEntryLight: w = j == g.jc[v] ? 1e-9 : unit(random); break;
        case WeightLayout::EveryFifthLight: w = j % 5 == 0 ? 1e-9 : unit(random); break;
        case WeightLayout::OneHugeAmongTiny: w = j == huge_at ? 1e12 : 1e-6 * unit(random); break;
        case WeightLayout::AllEqual: w = 1.0; break;
        case WeightLayout::HalfZero: w = j % 2 == 0 ? 0.0 : unit(random); break;
        case WeightLayout::FewInfinite:
          // A graph of fewer than 8 entries gets no infinite weight.
          w = j % 64 == 7 ? std::numeric_limits<double>::infinity() : unit(random);
          break;
        // The floor gives a whole number from 0 to 24, so a draw of 0.5 gives 12 - 12 = 0 and
        // weight 1.
        case WeightLayout::Spread: w = std::pow(10.0, std::floor(25.0 * unit(random)) - 12.0); break;
      }
    }
  }
}

}  // namespace

CompressedGraph adversarial_graph(std::int32_t n, int degree, WeightLayout layout,
                                  std::uint64_t seed) {
  std::mt19937_64 random(seed);
  std::uniform_int_distribution<std::int32_t> target(0, n - 1);
  CompressedGraph g;
  g.n = n;
  g.jc.reserve(static_cast<std::size_t>(n) + 1);
  g.jc.push_back(0);
  for (std::int32_t v = 0; v < n; ++v) {
    const std::size_t first = g.ir.size();
    // Draws again after a self-loop or a repeated target. Only n - 1 targets qualify, so a degree
    // of n or more would never finish. Targets stay in the order drawn, not sorted.
    while (g.ir.size() - first < static_cast<std::size_t>(degree)) {
      const std::int32_t u = target(random);
      bool taken = u == v;
      for (std::size_t j = first; j < g.ir.size() && !taken; ++j)
        taken = g.ir[j] == static_cast<mwIndex>(u);
      if (!taken) g.ir.push_back(static_cast<mwIndex>(u));
    }
    g.jc.push_back(g.ir.size());
  }
  // Weights are drawn after all targets, so one seed gives the same edges under every layout.
  weigh(&g, layout, random);
  return g;
}

CompressedGraph adversarial_grid(std::int32_t side, WeightLayout layout, std::uint64_t seed) {
  std::mt19937_64 random(seed);
  CompressedGraph g;
  // The product is a 32-bit int, so 46340 is the largest side that fits.
  g.n = side * side;
  g.jc.reserve(static_cast<std::size_t>(g.n) + 1);
  g.jc.push_back(0);
  for (std::int32_t c = 0; c < side; ++c)
    for (std::int32_t r = 0; r < side; ++r) {
      // The neighbours in increasing order of their numbers: column by
      // column, row by row.
      for (std::int32_t dc = -1; dc <= 1; ++dc)
        for (std::int32_t dr = -1; dr <= 1; ++dr) {
          const std::int32_t rr = r + dr, cc = c + dc;
          // Cells at the border get fewer edges: a corner of a grid with side 2 or more has 3.
          if ((dr == 0 && dc == 0) || rr < 0 || rr >= side || cc < 0 || cc >= side) continue;
          // For side 3, the middle cell 4 gets rows 0, 1, 2, 3, 5, 6, 7, 8.
          g.ir.push_back(static_cast<mwIndex>(rr + side * cc));
        }
      g.jc.push_back(g.ir.size());
    }
  weigh(&g, layout, random);
  return g;
}
