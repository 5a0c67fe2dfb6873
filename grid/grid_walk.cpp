#include "grid/grid_walk.h"

#include "grid/grid_build.h"

std::size_t grid_first_bad_elevation(const double *cost, const GridWalk &walk, std::size_t cells) {
  if (walk.rule == GridWalkRule::none) return cells;
  const auto *single = static_cast<const float *>(walk.elevation);
  const auto *twice = static_cast<const double *>(walk.elevation);
  for (std::size_t v = 0; v < cells; ++v) {
    const double e = walk.single ? static_cast<double>(single[v]) : twice[v];
    if (!(e >= -grid_largest_finite && e <= grid_largest_finite) && !grid_is_wall(cost[v]))
      return v;
  }
  return cells;
}
