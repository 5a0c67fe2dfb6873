// The stencil of every connectivity over every small shape and spacing,
// held to its invariants by its checker.
#include <cstddef>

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

}  // namespace
