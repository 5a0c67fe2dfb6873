// Walking rules: the weight of a step of a grid graph from the time a
// walker takes over it on an elevation model, uphill and downhill apart,
// so that the step from a to b and the step back weigh differently.
//
// A step of horizontal length L (the stencil's step length, invariant 4,
// in metres) from cell a to cell b climbs dh = e_b - e_a (metres; e the
// elevations, a single one widened to double first, exactly), at slope
// q = dh / L. Its time in seconds:
//   tobler    T = L / ((6 / 3.6) * exp(-3.5 * |q + 0.05|)): Tobler's hiking
//             function, 6 exp(-3.5 |q + 0.05|) km/h, in metres a second
//   langmuir  T = a * L + k * dh, k = b uphill (q > 0), c on a moderate
//             slope down (threshold <= q <= 0), d on a steep one
//             (q < threshold)
// each operation rounded once, from left to right, exp as the C library
// gives it. The weight, with F the cost rule of grid_edge.h (the costs of
// the cells the step crosses; with cost 1 everywhere, F = L):
//   tobler    F with T in place of L: the walking time scaled by the cells'
//             costs (mean: (T * (c_a + c_b)) / 2)
//   langmuir  T + friction * F, the friction term left out when friction
//             is 0
// Overflow alone can make a weight NaN or a time negative; it is kept
// from reaching a front, which takes no such weight: a NaN tobler weight
// (Inf * 0, an endless walk through free cells) is 0, a langmuir time
// below 0 (a rounding at the slope threshold) is 0 and a NaN one
// (Inf - Inf) is Inf.
//
// Invariants of a GridWalk (read_grid_options keeps them):
//   1. rule none: nothing else is read.
//   2. Otherwise elevation points at the cells' elevations, double, or
//      float when single; each finite at every cell that is no wall.
//   3. langmuir: a, b, c, d, threshold and friction finite, a >= 0,
//      b >= 0, d <= 0, threshold <= 0, a + c * threshold >= 0 and
//      friction >= 0, so that no step takes a negative time but by
//      rounding.
#ifndef QUILLOMAR_GRID_GRID_WALK_H
#define QUILLOMAR_GRID_GRID_WALK_H

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>

#include "grid/grid_costs.h"

enum class GridWalkRule { none, tobler, langmuir };

struct GridWalk {
  GridWalkRule rule = GridWalkRule::none;
  const void *elevation = nullptr;  // invariant 2
  bool single = false;              // elevation holds float
  // Langmuir's coefficients, seconds a metre: a on the flat, b a metre
  // climbed, c and d a metre descended on a moderate and a steep slope.
  double a = 0.72, b = 6.0, c = 1.9998, d = -1.9998;
  double threshold = -0.2125;  // the slope, tan(-12 degrees), below which a descent is steep
  double friction = 1.0;       // the weight of the cost rule's term
};

// Tobler's speed on the flat, 6 km/h, in metres a second.
constexpr double grid_tobler_flat_speed = 6.0 / 3.6;

// The tobler time of a step, as the head of this file writes it. Cannot
// fail.
inline double grid_tobler_time(double length, double dh) {
  return length / (grid_tobler_flat_speed * std::exp(-3.5 * std::fabs(dh / length + 0.05)));
}

// The langmuir time of a step, as the head of this file writes it, before
// its guard against overflow. The coefficient is picked by masks rather
// than by branches: a slope's sign is as good as random on a rough model,
// and a mispredicted branch costs more than the step's whole arithmetic.
// Cannot fail.
inline double grid_langmuir_time(const GridWalk &w, double length, double dh) {
  const double q = dh / length;
  // All ones where the comparison holds, else zero.
  const std::uint64_t moderate = 0 - static_cast<std::uint64_t>(q >= w.threshold);
  const std::uint64_t up = 0 - static_cast<std::uint64_t>(q > 0);
  const std::uint64_t down = (std::bit_cast<std::uint64_t>(w.c) & moderate) |
                             (std::bit_cast<std::uint64_t>(w.d) & ~moderate);
  const double k = std::bit_cast<double>((std::bit_cast<std::uint64_t>(w.b) & up) | (down & ~up));
  return w.a * length + k * dh;
}

// The rules of this file as policies for the step weights of grid_edge.h:
// weigh(length, dh, F) gives the weight, F(length) the cost rule's term
// for a length. NoWalk reads no elevation and weighs by the cost rule
// alone, as a grid without a walking rule does.
struct GridNoWalk {
  static constexpr bool walks = false;
  double elevation(std::size_t) const { return 0; }
  template <class Cost>
  [[gnu::always_inline]] double weigh(double length, double, const Cost &cost_term) const {
    return cost_term(length);
  }
};

template <class E>
struct GridTobler {
  static constexpr bool walks = true;
  const E *e;
  double elevation(std::size_t v) const { return static_cast<double>(e[v]); }
  template <class Cost>
  [[gnu::always_inline]] double weigh(double length, double dh, const Cost &cost_term) const {
    const double weight = cost_term(grid_tobler_time(length, dh));
    return weight == weight ? weight : 0;
  }
};

// It holds its own copy of the coefficients, so that a front's loop keeps
// them in registers rather than reading them through a pointer that any
// store might alias.
template <class E>
struct GridLangmuir {
  static constexpr bool walks = true;
  const E *e;
  GridWalk w;
  double elevation(std::size_t v) const { return static_cast<double>(e[v]); }
  template <class Cost>
  [[gnu::always_inline]] double weigh(double length, double dh, const Cost &cost_term) const {
    double time = grid_langmuir_time(w, length, dh);
    time = time < 0 ? 0 : time;
    if (time != time) time = std::numeric_limits<double>::infinity();
    if (w.friction == 0) return time;
    return time + w.friction * cost_term(length);
  }
};

// Each weigh is always inlined into the step of grid_edge.h that calls it
// (a call per edge would cost as much as the step).
//
// Calls act(policy) with the policy of `walk`'s rule and elevation class,
// and returns what it returns: the one place a rule known only when a call
// is made becomes a type. Cannot fail.
template <class Act>
inline decltype(auto) grid_with_walk(const GridWalk &walk, Act &&act) {
  switch (walk.rule) {
    case GridWalkRule::tobler:
      if (walk.single) return act(GridTobler<float>{static_cast<const float *>(walk.elevation)});
      return act(GridTobler<double>{static_cast<const double *>(walk.elevation)});
    case GridWalkRule::langmuir:
      if (walk.single)
        return act(GridLangmuir<float>{static_cast<const float *>(walk.elevation), walk});
      return act(GridLangmuir<double>{static_cast<const double *>(walk.elevation), walk});
    case GridWalkRule::none: break;
  }
  return act(GridNoWalk{});
}

// The first cell that is no wall (its cost of any class, grid_costs.h) and
// whose elevation is not finite, or `cells` when there is none (always for
// rule none). Cannot fail.
std::size_t grid_first_bad_elevation(GridCosts cost, const GridWalk &walk, std::size_t cells);

#endif
