// Vertex states as they stand in `S`, how the front reads one back, and how
// a double becomes a vertex index.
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

// A state as the front reads it back.
enum class StateRead : std::uint8_t {
  AsSettled,    // truncates to -1
  AsFrontier,   // truncates to 0
  AsUnvisited,  // truncates to 1
  AsNothing,    // anything else: another value, NaN, beyond the 32-bit range
};

// The state that a value of `S` stands for, read back by truncation toward
// zero. The exact values come first because they are the only ones the
// front writes.
inline StateRead read_state(double s) {
  if (s == Settled) return StateRead::AsSettled;
  if (s == Frontier) return StateRead::AsFrontier;  // also -0.0
  if (s == Unvisited) return StateRead::AsUnvisited;
  std::int32_t truncated;
  if (!truncate_to_int32(s, &truncated)) return StateRead::AsNothing;
  if (truncated == -1) return StateRead::AsSettled;
  if (truncated == 0) return StateRead::AsFrontier;
  if (truncated == 1) return StateRead::AsUnvisited;
  return StateRead::AsNothing;
}

// The value the front writes into `S` for a state other than AsNothing.
inline double state_value(StateRead state) {
  constexpr double values[] = {Settled, Frontier, Unvisited};
  return values[static_cast<std::uint8_t>(state)];
}

#endif
