// The grid stencil's invariants (grid_stencil.h), checked in full from the
// grid's dimensions, connectivity and spacing. A debug checker, header-only
// beside the stencil: the tests call it; like every *_check.h it is not part
// of the module, and the package leaves it out.
#ifndef QUILLOMAR_GRID_GRID_STENCIL_CHECK_H
#define QUILLOMAR_GRID_GRID_STENCIL_CHECK_H

#include <cmath>
#include <cstddef>
#include <cstdint>

#include "grid/grid_stencil.h"

// Returns null when every invariant holds for a stencil made with
// `spacing`, otherwise a text naming the first one found broken. Changes
// nothing.
inline const char *grid_stencil_check(const GridStencil &s, const double spacing[3]) {
  const int most = s.connectivity == 4 || s.connectivity == 6   ? 1
                   : s.connectivity == 8 || s.connectivity == 18 ? 2
                                                                 : 3;
  if ((s.connectivity == 4 || s.connectivity == 8) && s.d[2] != 1)
    return "precondition: a 2-D connectivity over a grid of more than one slice";
  if (s.count < 0 || s.count > grid_most_moves) return "invariant 1: count out of range";
  // Every move the connectivity allows within these dimensions is there once.
  int expected = 0;
  for (int dk = -1; dk <= 1; ++dk)
    for (int dj = -1; dj <= 1; ++dj)
      for (int di = -1; di <= 1; ++di) {
        const int moved = (di != 0) + (dj != 0) + (dk != 0);
        if (moved == 0 || moved > most) continue;
        if ((di != 0 && s.d[0] < 2) || (dj != 0 && s.d[1] < 2) || (dk != 0 && s.d[2] < 2))
          continue;
        expected += 1;
      }
  if (s.count != expected) return "invariant 1: not every allowed move is kept";
  const auto rows = static_cast<std::ptrdiff_t>(s.d[0]);
  const auto plane = static_cast<std::ptrdiff_t>(s.d[0] * s.d[1]);
  for (int o = 0; o < s.count; ++o) {
    const std::int8_t *m = s.move[o];
    int moved = 0;
    for (int a = 0; a < 3; ++a) {
      if (m[a] < -1 || m[a] > 1) return "invariant 1: a component outside {-1, 0, 1}";
      if (m[a] != 0 && s.d[a] < 2) return "invariant 1: a move along a dimension of size 1";
      moved += m[a] != 0;
    }
    if (moved == 0 || moved > most) return "invariant 1: a move the connectivity does not allow";
    if (s.delta[o] != m[0] + rows * m[1] + plane * m[2]) return "invariant 2: a wrong delta";
    if (o > 0) {
      const std::int8_t *p = s.move[o - 1];
      const int before = (p[2] - m[2]) * 9 + (p[1] - m[1]) * 3 + (p[0] - m[0]);
      if (before >= 0) return "invariant 3: moves out of (dk, dj, di) order";
    }
    double length;
    int a = 0;
    while (m[a] == 0) ++a;
    if (moved == 1) {
      length = spacing[a];
    } else {
      double sum = spacing[a] * spacing[a];
      for (int b = a + 1; b < 3; ++b)
        if (m[b] != 0) sum = sum + spacing[b] * spacing[b];
      length = std::sqrt(sum);
    }
    if (!(s.step[o] == length) || std::signbit(s.step[o]) != std::signbit(length))
      return "invariant 4: a step length is not the formula's";
  }
  for (int o = 0; o < s.count; ++o) {
    const int r = s.count - 1 - o;
    for (int a = 0; a < 3; ++a)
      if (s.move[r][a] != -s.move[o][a])
        return "invariant 6: move count - 1 - o is not move o reversed";
    if (!(s.step[r] == s.step[o])) return "invariant 6: a move and its reverse differ in length";
  }
  for (int c = 0; c < grid_border_classes; ++c) {
    const int along[3] = {c % 3, c / 3 % 3, c / 9};
    // Only the classes a cell of the grid can have: inside along a
    // dimension needs three cells or more, last needs two.
    bool occurs = true;
    for (int a = 0; a < 3; ++a)
      if ((along[a] == 1 && s.d[a] < 3) || (along[a] == 2 && s.d[a] < 2)) occurs = false;
    if (!occurs) continue;
    int listed = 0;
    for (int o = 0; o < s.count; ++o) {
      bool stays = true;
      for (int a = 0; a < 3; ++a) {
        // Class 0 along a: subscript 0; class 2: subscript size - 1 >= 1;
        // class 1: between them.
        if (s.move[o][a] < 0 && along[a] == 0) stays = false;
        if (s.move[o][a] > 0 && along[a] == 2) stays = false;
      }
      if (!stays) continue;
      if (listed >= s.inside_count[c] || s.inside[c][listed] != o)
        return "invariant 5: a class's list lacks a move that stays inside, or is out of order";
      listed += 1;
    }
    if (listed != s.inside_count[c]) return "invariant 5: a class lists a move that leaves";
    for (int m = 1; m < listed; ++m)
      if (s.delta[s.inside[c][m - 1]] >= s.delta[s.inside[c][m]])
        return "invariant 3: delta not strictly ascending along a class's moves";
  }
  return nullptr;
}

#endif
