// Vertex states as they stand in `S`, and how a double becomes a vertex index.
#ifndef QUILLOMAR_PROPAGATION_VERTEX_STATE_H
#define QUILLOMAR_PROPAGATION_VERTEX_STATE_H

#include <cstdint>

constexpr double Unvisited = 1.0;  // never reached; distance is initial_distance
constexpr double Frontier = 0.0;   // reached, node in the heap, distance tentative
constexpr double Settled = -1.0;   // extracted

// Every distance starts here rather than at infinity, so that a vertex never
// reached reads as a large finite number. Exactly 10^9.
constexpr double initial_distance = 1000000000.0;

// Truncates `value` toward zero into `*index` and returns true, or returns
// false when it has no signed 32-bit truncation (NaN, infinite, out of range).
inline bool truncate_to_int32(double value, std::int32_t *index) {
  // The open interval (-2^31 - 1, 2^31) is exactly what truncates into range.
  if (!(value > -2147483649.0 && value < 2147483648.0)) return false;
  *index = static_cast<std::int32_t>(value);
  return true;
}

#endif
