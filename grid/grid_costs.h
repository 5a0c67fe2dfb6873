// A grid's cost array as the host holds it: double, single or one of the
// eight integer classes, read where it lies, never copied. Each cost is
// taken as the double of itself (static_cast<double>, which rounds an
// integer past 2^53 to nearest, as the host's double() does), so that
// everything weighed from a cost array of any class is to the bit what the
// same call gives over double(cost). An integer cost is never a wall (it
// has no NaN or Inf), and an unsigned one is never negative.
//
// Code that reads costs is written once, over `const T *` for the element
// type T, and reached through with_grid_costs, which picks T by the class
// tag: one switch where a call (or a cell's visit) starts, none per cost
// read; the front's grid graph (graph/cost_grid_graph.h) reads a double
// cost inline and takes the other classes out of line, so that its double
// path reads as before.
#ifndef QUILLOMAR_GRID_GRID_COSTS_H
#define QUILLOMAR_GRID_GRID_COSTS_H

#include <cstddef>
#include <cstdint>
#include <limits>
#include <type_traits>

enum class GridCostClass : std::uint8_t {
  float64,
  float32,
  int8,
  uint8,
  int16,
  uint16,
  int32,
  uint32,
  int64,
  uint64
};

// The costs: data points at the cells' values of class `kind` (null when
// there are none). Made from a pointer of the element type itself, so that
// the class always agrees with the pointer.
struct GridCosts {
  const void *data = nullptr;
  GridCostClass kind = GridCostClass::float64;

  GridCosts() = default;
  GridCosts(const double *p) : data(p), kind(GridCostClass::float64) {}
  GridCosts(const float *p) : data(p), kind(GridCostClass::float32) {}
  GridCosts(const std::int8_t *p) : data(p), kind(GridCostClass::int8) {}
  GridCosts(const std::uint8_t *p) : data(p), kind(GridCostClass::uint8) {}
  GridCosts(const std::int16_t *p) : data(p), kind(GridCostClass::int16) {}
  GridCosts(const std::uint16_t *p) : data(p), kind(GridCostClass::uint16) {}
  GridCosts(const std::int32_t *p) : data(p), kind(GridCostClass::int32) {}
  GridCosts(const std::uint32_t *p) : data(p), kind(GridCostClass::uint32) {}
  GridCosts(const std::int64_t *p) : data(p), kind(GridCostClass::int64) {}
  GridCosts(const std::uint64_t *p) : data(p), kind(GridCostClass::uint64) {}
};

// Calls f(p) with the costs as a pointer of their element type, and
// returns what it returns. Cannot fail.
template <class F>
inline decltype(auto) with_grid_costs(const GridCosts &costs, F &&f) {
  switch (costs.kind) {
    case GridCostClass::float64: break;
    case GridCostClass::float32: return f(static_cast<const float *>(costs.data));
    case GridCostClass::int8: return f(static_cast<const std::int8_t *>(costs.data));
    case GridCostClass::uint8: return f(static_cast<const std::uint8_t *>(costs.data));
    case GridCostClass::int16: return f(static_cast<const std::int16_t *>(costs.data));
    case GridCostClass::uint16: return f(static_cast<const std::uint16_t *>(costs.data));
    case GridCostClass::int32: return f(static_cast<const std::int32_t *>(costs.data));
    case GridCostClass::uint32: return f(static_cast<const std::uint32_t *>(costs.data));
    case GridCostClass::int64: return f(static_cast<const std::int64_t *>(costs.data));
    case GridCostClass::uint64: return f(static_cast<const std::uint64_t *>(costs.data));
  }
  return f(static_cast<const double *>(costs.data));
}

// The costs from cell `first` on. Cannot fail.
inline GridCosts grid_costs_from(const GridCosts &costs, std::size_t first) {
  return with_grid_costs(costs, [first](const auto *p) { return GridCosts(p + first); });
}

// A cost as the double it stands for. Cannot fail.
template <class T>
inline double grid_cost_value(T cost) {
  return static_cast<double>(cost);
}

// The largest finite double: a value is finite and not NaN exactly when it
// is at most this and at least its negative (NaN compares false, +Inf is
// above), so one comparison tells a cost from a wall, and a spacing from
// one that is infinite or NaN.
constexpr double grid_largest_finite = std::numeric_limits<double>::max();

// Whether a cost makes its cell a wall: NaN or +Inf. Cannot fail.
inline bool grid_is_wall(double cost) { return !(cost <= grid_largest_finite); }

// The same for a cost of any class: a single's NaN and Inf
// stay NaN and Inf as doubles; an integer is never a wall. Cannot fail.
template <class T>
inline bool grid_cost_is_wall(T cost) {
  if constexpr (std::is_integral_v<T>)
    return false;
  else
    return grid_is_wall(static_cast<double>(cost));
}

// Whether cell v of `cost` is a wall. Cannot fail.
inline bool grid_cell_is_wall(const GridCosts &cost, std::size_t v) {
  return with_grid_costs(cost, [v](const auto *p) { return grid_cost_is_wall(p[v]); });
}

#endif
