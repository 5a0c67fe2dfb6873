/*
 * Scans elevations in ascending cell order, inside a loop instantiated for the costs' element
 * class, and stops at the first bad one.
 */
#include "grid/grid_walk.h"

#include "grid/grid_costs.h"

std::size_t grid_first_bad_elevation(GridCosts costs, const GridWalk &walk, std::size_t cells) {
  if (walk.rule == GridWalkRule::none) return cells;
  const auto *single = static_cast<const float *>(walk.elevation);
  const auto *twice = static_cast<const double *>(walk.elevation);
  return with_grid_costs(costs, [&](const auto *cost) {
    for (std::size_t v = 0; v < cells; ++v) {
      const double e = walk.single ? static_cast<double>(single[v]) : twice[v];
      // NaN fails both comparisons, so the negated range test catches it as well as infinities;
      // the cost is read only then.
      if (!(e >= -grid_largest_finite && e <= grid_largest_finite) && !grid_cost_is_wall(cost[v]))
        return v;
    }
    return cells;
  });
}
