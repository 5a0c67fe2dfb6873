// The call fuzzer's judge of quillomar_grid: a byte string becomes one call
// W = quillomar_grid(cost, Name, Value, ...) through the built-in host,
// held to a model written from the contract: the argument tests in their
// documented order (names and rules matched at their full length, a step
// length that overflows refused once every option is read), and for a call that passes them a W built here cell by
// cell and move by move (every neighbour inside the grid, walls skipped,
// step lengths and weights by their formulas, rows sorted), compared bit
// for bit with the module's, stored zeros included. With the host told to
// refuse the matrix, or given a memory limit, the call must end in "Out of
// memory." exactly when the model's W would not fit, and leave nothing.
//
// Layout, after the first byte (bits 0-1: nlhs, 0 .. 3; bits 2-7: the entry, fuzz_entry.h):
//   class byte    % 8: 0-5 double, 6 complex (the class message), 7 another
//                 class: a byte % 10 picks single, int8, uint8, int16,
//                 uint16, int32, uint32, int64, uint64 or logical (the class
//                 message); its W must be that of double(cost) to the bit
//   shape byte    % 6: 0-2 2-D, 3-4 3-D, 5 4-D (the dimensions message)
//   dimensions    one byte each, % (grid_fuzz_side + 1)
//   costs         one byte each, % 16: grid_cost_at (its single for a
//                 single cost), or grid_integer_cost_at for an integer one
//   host byte     >= 0xC0: the host refuses to make W; 0x80 .. 0xBF: a
//                 memory limit of (byte & 63) * 512 bytes; else neither
//   options byte  % 4 pairs; bit 7 adds a name without its value
//   per pair      a name byte (14 modulo 16: 'Progress'; 15 modulo 16: a
//                 walking option, the byte / 16 modulo 5 picking
//                 'Elevation', 'Walk', 'WalkCoefficients', 'SlopeThreshold'
//                 or 'Friction'; else modulo 11: seven names, one that is no
//                 char row, three with a NUL) and its value's bytes
//                 (grid_check.cpp); the walking rules' weights are modelled
//                 by their formulas
// A breach prints what broke and traps, as call_check.h says.
#ifndef QUILLOMAR_TESTS_FUZZ_GRID_CHECK_H
#define QUILLOMAR_TESTS_FUZZ_GRID_CHECK_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "host/builtin/builtin_host.h"

// The largest side of a fuzzed grid: 6 x 6 x 6 cells at most, every border
// class and the inside along each dimension, in microseconds a call.
constexpr std::size_t grid_fuzz_side = 6;

// The cost of code `code` (< 16): 0, 1, 2, 0.5, 3.7, 7, 0.1, 1e300, the
// least subnormal, 1e-300, -0, NaN, +Inf (walls), -1, -Inf, 10.
double grid_cost_at(std::uint8_t code);

// The integer cost of code `code` (< 16) in integer class `c`, as the bits
// of its two's complement: 0, 1, 2, 3, 7, 10, 100, 127, the class's
// largest, 2^53 + 1 and 2^53 + 3 (5 and 6 below 64 bits), -1 (11 when
// unsigned), the class's least, 4, the largest - 1, 1.
std::uint64_t grid_integer_cost_at(ArrayClass c, std::uint8_t code);

// What double() makes of an integer of class `c` whose bits are `raw`.
double grid_integer_as_double(ArrayClass c, std::uint64_t raw);

// The cost array of class `c`, single or an integer class, of the shape of
// the double array `as_double`: for single its values, each as a float;
// for an integer class the integers `raw` (as grid_integer_cost_at gives
// them), one a cell.
mxArray *grid_typed_cost(BuiltinHost &host, ArrayClass c, const mxArray *as_double,
                         const std::vector<std::uint64_t> &raw);

// Runs and judges the grid call that `data` encodes. Returns "ok" or the
// text of its error. Does not return on a breach.
std::string check_grid_call(const std::uint8_t *data, std::size_t size);

#endif
