// Graphs laid out against the parallel front's guesses, shared by its tests
// and the bench's parallel section: uniform random graphs of `degree`
// distinct out-edges a vertex, and grids of 8 neighbours (which the bucket
// front's one-thread rule reads as grids), whose weights follow a layout
// that a sampled width, a fixed stride or a window of buckets could be
// fooled by.
#ifndef QUILLOMAR_TESTS_SUPPORT_ADVERSARIAL_GRAPHS_H
#define QUILLOMAR_TESTS_SUPPORT_ADVERSARIAL_GRAPHS_H

#include <cstdint>

#include "tests/support/compressed_graph.h"

enum class WeightLayout : std::uint8_t {
  FirstEntryLight,  // each column's first stored entry 1e-9, the others uniform in [0, 1)
  EveryFifthLight,  // every fifth stored entry 1e-9, the others uniform in [0, 1)
  OneHugeAmongTiny, // uniform in [0, 1e-6), and one entry of 1e12
  AllEqual,         // every weight 1
  HalfZero,         // every other stored entry +0, the others uniform in [0, 1)
  FewInfinite,      // one entry in 64 +Inf, the others uniform in [0, 1)
  Spread,           // 10^k, k uniform in [-12, 12]: distances across 24 decades
};

struct AdversarialLayout {
  WeightLayout layout;
  const char *name;
};

constexpr AdversarialLayout adversarial_layouts[] = {
    {WeightLayout::FirstEntryLight, "each column's first entry 1e-9"},
    {WeightLayout::EveryFifthLight, "every fifth entry 1e-9"},
    {WeightLayout::OneHugeAmongTiny, "one weight 1e12 among weights below 1e-6"},
    {WeightLayout::AllEqual, "all weights 1"},
    {WeightLayout::HalfZero, "every other weight 0"},
    {WeightLayout::FewInfinite, "one weight in 64 +Inf"},
    {WeightLayout::Spread, "weights 10^k, k from -12 to 12"},
};

// n vertices, each with `degree` (< n) edges to distinct uniform random
// targets other than itself, weighted by `layout`, from `seed`. Cannot fail.
CompressedGraph adversarial_graph(std::int32_t n, int degree, WeightLayout layout,
                                  std::uint64_t seed);

// side x side cells, cell r + side * c, each with an edge to each of its 8
// neighbours (its rows in increasing order), weighted by `layout`, from
// `seed`. Precondition: side * side < 2^31. Cannot fail.
CompressedGraph adversarial_grid(std::int32_t side, WeightLayout layout, std::uint64_t seed);

#endif
