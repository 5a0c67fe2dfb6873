// The stencil of every connectivity over every small shape and spacing,
// held to its invariants by its checker.
#include <cmath>
#include <cstddef>
#include <cstdint>

#include <gtest/gtest.h>

#include "grid/grid_stencil.h"
#include "grid/grid_stencil_check.h"

namespace {

// Every stencil the grid entry can make keeps its invariants.
TEST(GridStencil, KeepsItsInvariantsForEveryShapeAndConnectivity) {
  const double spacings[][3] = {{1, 1, 1}, {0.5, 3, 7}, {1e-3, 1e3, 2}};
  for (std::size_t d0 = 1; d0 <= 7; ++d0)
    for (std::size_t d1 = 1; d1 <= 7; ++d1)
      for (std::size_t d2 = 1; d2 <= 3; ++d2)
        for (int connectivity : {4, 8, 16, 6, 18, 26}) {
          if ((connectivity == 4 || connectivity == 8 || connectivity == 16) && d2 != 1)
            continue;
          for (const auto &spacing : spacings) {
            const std::size_t d[3] = {d0, d1, d2};
            GridStencil stencil;
            make_grid_stencil(d, connectivity, spacing, &stencil);
            const char *broken = grid_stencil_check(stencil, spacing);
            EXPECT_EQ(broken, nullptr) << d0 << " x " << d1 << " x " << d2 << ", connectivity "
                                       << connectivity << ": " << (broken ? broken : "");
          }
        }
}

// grid_quotient is index / size rounded down for every size and index a
// grid can have: at each multiple of the size, one below and one above it,
// where a product rounded either way would be one off; over sizes whose
// inverse rounds up and down, and at 2^31 - 1, the largest.
TEST(GridStencil, TheQuotientIsTheDivisionsUpToTheLargestGrid) {
  const std::uint32_t largest = 2147483647u;  // 2^31 - 1 cells at most
  const std::uint32_t sizes[] = {1, 2, 3, 5, 7, 10, 49, 1000, 2000, 46341, 65535,
                                 1048573, 99999989, 1073741823, 1073741824, largest};
  for (const std::uint32_t size : sizes) {
    const double inverse = 1.0 / static_cast<double>(size);
    const std::uint32_t most = largest / size;
    for (const std::uint32_t k : {0u, 1u, 2u, 3u, most / 2, most - 1, most}) {
      if (k > most) continue;
      const std::uint64_t at = static_cast<std::uint64_t>(k) * size;
      for (const std::int64_t off : {-2, -1, 0, 1, 2}) {
        const std::int64_t index = static_cast<std::int64_t>(at) + off;
        if (index < 0 || index > largest) continue;
        const auto i = static_cast<std::uint32_t>(index);
        EXPECT_EQ(grid_quotient(i, size, inverse), i / size) << i << " / " << size;
      }
    }
  }
}

// The moves of every cell of every small shape are those of its border
// class worked out by division.
TEST(GridStencil, EveryCellsMovesAreItsBorderClasss) {
  for (std::size_t d0 = 1; d0 <= 6; ++d0)
    for (std::size_t d1 = 1; d1 <= 6; ++d1)
      for (std::size_t d2 = 1; d2 <= 4; ++d2) {
        const std::size_t d[3] = {d0, d1, d2};
        const double spacing[3] = {1, 1, 1};
        GridStencil s;
        make_grid_stencil(d, d2 == 1 ? 8 : 26, spacing, &s);
        for (std::size_t v = 0; v < d0 * d1 * d2; ++v) {
          const std::size_t at[3] = {v % d0, v / d0 % d1, v / d0 / d1};
          const int c = grid_border_class(s, at);
          int count = -1;
          const std::uint8_t *moves = grid_moves_of_cell(s, v, &count);
          EXPECT_EQ(moves, s.inside[c]) << "cell " << v << " of " << d0 << " x " << d1 << " x " << d2;
          EXPECT_EQ(count, s.inside_count[c]);
        }
      }
}

// grid_steps_finite says of a spacing what the stencil it makes shows:
// every step finite or not, for every shape (one cell thick along a
// dimension included, where no diagonal crosses it) and connectivity, over
// spacings on both sides of each step's overflow.
TEST(GridStencil, StepsAreFiniteExactlyWhenTheStencilsStepsAre) {
  const double spacings[][3] = {
      {1, 1, 1},
      {9.4807519081091759e+153, 9.4807519081091759e+153, 9.4807519081091759e+153},
      {9.4807519081091774e+153, 9.4807519081091774e+153, 9.4807519081091774e+153},
      {7.7410015175951555e+153, 7.7410015175951555e+153, 7.7410015175951555e+153},
      {7.741001517595157e+153, 7.741001517595157e+153, 7.741001517595157e+153},
      {5.9961539921224769e+153, 5.9961539921224769e+153, 5.9961539921224769e+153},
      {5.9961539921224776e+153, 5.9961539921224776e+153, 5.9961539921224776e+153},
      {1e300, 1, 1},
      {1, 1, 1e300},
      {1.7976931348623157e308, 1.7976931348623157e308, 1.7976931348623157e308},
  };
  int infinite = 0;
  for (std::size_t d0 = 1; d0 <= 3; ++d0)
    for (std::size_t d1 = 1; d1 <= 3; ++d1)
      for (std::size_t d2 = 1; d2 <= 2; ++d2)
        for (int connectivity : {4, 8, 16, 6, 18, 26}) {
          if ((connectivity == 4 || connectivity == 8 || connectivity == 16) && d2 != 1)
            continue;
          for (const auto &spacing : spacings) {
            const std::size_t d[3] = {d0, d1, d2};
            GridStencil stencil;
            make_grid_stencil(d, connectivity, spacing, &stencil);
            bool finite = true;
            for (int o = 0; o < stencil.count; ++o) finite = finite && std::isfinite(stencil.step[o]);
            infinite += !finite;
            EXPECT_EQ(grid_steps_finite(d, connectivity, spacing), finite)
                << d0 << " x " << d1 << " x " << d2 << ", connectivity " << connectivity
                << ", spacing " << spacing[0] << " " << spacing[1] << " " << spacing[2];
          }
        }
  // The table reaches both answers.
  EXPECT_GT(infinite, 0);
  // A grid without cells has no step.
  const std::size_t empty[3] = {0, 5, 1};
  const double huge[3] = {1e300, 1e300, 1e300};
  EXPECT_TRUE(grid_steps_finite(empty, 8, huge));
}

}  // namespace
