// The grid stencil's invariants (grid_stencil.h), checked in full from the
// grid's dimensions, connectivity and spacing. A debug checker, header-only
// beside the stencil: the tests call it; like every *_check.h it is not part
// of the module, and the package leaves it out.
#ifndef QUILLOMAR_GRID_GRID_STENCIL_CHECK_H
#define QUILLOMAR_GRID_GRID_STENCIL_CHECK_H

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "grid/grid_stencil.h"

// Whether (di, dj, dk) is a move of the connectivity that fits a grid of
// dimensions d (invariant 1), from the definition.
inline bool grid_stencil_check_allows(int di, int dj, int dk, int connectivity,
                                      const std::size_t d[3]) {
  const int m[3] = {di, dj, dk};
  int moved = 0, ones = 0, twos = 0;
  for (int a = 0; a < 3; ++a) {
    const int size = std::abs(m[a]);
    if (size > 2) return false;
    if (size != 0 && static_cast<std::size_t>(size) >= d[a]) return false;
    moved += size != 0;
    ones += size == 1;
    twos += size == 2;
  }
  if (moved == 0) return false;
  if (twos > 0) return connectivity == 16 && dk == 0 && twos == 1 && ones == 1;
  const int most = connectivity == 4 || connectivity == 6    ? 1
                   : connectivity == 26                       ? 3
                                                              : 2;
  return moved <= most;
}

// Returns null when every invariant holds for a stencil made with
// `spacing`, otherwise a text naming the first one found broken. Changes
// nothing.
inline const char *grid_stencil_check(const GridStencil &s, const double spacing[3]) {
  if ((s.connectivity == 4 || s.connectivity == 8 || s.connectivity == 16) && s.d[2] != 1)
    return "precondition: a 2-D connectivity over a grid of more than one slice";
  if (s.count < 0 || s.count > grid_most_moves) return "invariant 1: count out of range";
  // Every move the connectivity allows within these dimensions is there once.
  int expected = 0;
  for (int dk = -2; dk <= 2; ++dk)
    for (int dj = -2; dj <= 2; ++dj)
      for (int di = -2; di <= 2; ++di) expected += grid_stencil_check_allows(di, dj, dk, s.connectivity, s.d);
  if (s.count != expected) return "invariant 1: not every allowed move is kept";
  const auto rows = static_cast<std::ptrdiff_t>(s.d[0]);
  const auto plane = static_cast<std::ptrdiff_t>(s.d[0] * s.d[1]);
  for (int o = 0; o < s.count; ++o) {
    const std::int8_t *m = s.move[o];
    if (!grid_stencil_check_allows(m[0], m[1], m[2], s.connectivity, s.d))
      return "invariant 1: a move the connectivity or the dimensions do not allow";
    if (s.delta[o] != m[0] + rows * m[1] + plane * m[2]) return "invariant 2: a wrong delta";
    if (o > 0) {
      const std::int8_t *p = s.move[o - 1];
      const int before = (p[2] - m[2]) * 25 + (p[1] - m[1]) * 5 + (p[0] - m[0]);
      if (before >= 0) return "invariant 3: moves out of (dk, dj, di) order";
    }
    // The length from its definition: e = |m| * spacing along each
    // dimension moved, the root of the sum of their squares in dimension order.
    double length = 0;
    int moved = 0;
    for (int a = 0; a < 3; ++a) {
      if (m[a] == 0) continue;
      const double e = std::abs(m[a]) == 2 ? spacing[a] + spacing[a] : spacing[a];
      length = moved == 0 ? e * e : length + e * e;
      moved += 1;
    }
    if (moved == 1) {
      int a = 0;
      while (m[a] == 0) ++a;
      length = std::abs(m[a]) == 2 ? spacing[a] + spacing[a] : spacing[a];
    } else {
      length = std::sqrt(length);
    }
    if (!(s.step[o] == length) || std::signbit(s.step[o]) != std::signbit(length))
      return "invariant 4: a step length is not the formula's";
    const bool knight = std::abs(m[0]) + std::abs(m[1]) == 3;
    if (s.crossed[o] != (knight ? 2 : 0)) return "invariant 7: crossed is not 2 for a knight alone";
    if (knight) {
      // The segment from (0, 0) to (m0, m1) passes through the cell of the
      // point a quarter and three quarters along it, each rounded to the
      // nearest cell centre (never half-way for a knight's step).
      std::ptrdiff_t want[2];
      for (int q = 0; q < 2; ++q) {
        const double t = q == 0 ? 0.375 : 0.625;  // inside the second and third quarters
        const auto ci = static_cast<std::ptrdiff_t>(std::lround(t * m[0]));
        const auto cj = static_cast<std::ptrdiff_t>(std::lround(t * m[1]));
        want[q] = ci + rows * cj;
      }
      const bool same = (s.cross[o][0] == want[0] && s.cross[o][1] == want[1]) ||
                        (s.cross[o][0] == want[1] && s.cross[o][1] == want[0]);
      if (!same) return "invariant 7: a knight's crossed cells are not the segment's";
      const std::ptrdiff_t four[4] = {0, s.cross[o][0], s.cross[o][1], s.delta[o]};
      for (int a = 0; a < 4; ++a) {
        int found = 0;
        for (int b = 0; b < 4; ++b) found += s.order[o][b] == four[a];
        if (found != 1) return "invariant 7: order is not the four cells";
      }
      for (int a = 1; a < 4; ++a)
        if (s.order[o][a - 1] >= s.order[o][a]) return "invariant 7: order not ascending";
    }
  }
  for (int o = 0; o < s.count; ++o) {
    const int r = s.count - 1 - o;
    for (int a = 0; a < 3; ++a)
      if (s.move[r][a] != -s.move[o][a])
        return "invariant 6: move count - 1 - o is not move o reversed";
    if (!(s.step[r] == s.step[o])) return "invariant 6: a move and its reverse differ in length";
  }
  for (int c = 0; c < grid_border_classes; ++c) {
    int rest = c;
    int before[3], after[3];
    bool occurs = true;
    for (int a = 0; a < 3; ++a) {
      const int here = rest % grid_border_along_classes;
      rest /= grid_border_along_classes;
      before[a] = here / 3;
      after[a] = here % 3;
      // Only the classes a cell of the grid can have: some subscript p with
      // min(p, 2) = before and min(size - 1 - p, 2) = after. The first three
      // and the last three subscripts show every class there is.
      bool some = false;
      for (std::size_t p = 0; p < s.d[a]; ++p) {
        if (p == 3 && s.d[a] > 6) p = s.d[a] - 3;
        const std::size_t q = s.d[a] - 1 - p;
        if (static_cast<int>(p < 2 ? p : 2) == before[a] &&
            static_cast<int>(q < 2 ? q : 2) == after[a])
          some = true;
      }
      if (!some) occurs = false;
    }
    if (!occurs) continue;
    int listed = 0;
    for (int o = 0; o < s.count; ++o) {
      bool stays = true;
      for (int a = 0; a < 3; ++a) {
        if (s.move[o][a] < 0 && -s.move[o][a] > before[a]) stays = false;
        if (s.move[o][a] > 0 && s.move[o][a] > after[a]) stays = false;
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
  for (int a = 0; a < 2; ++a)
    if (!(s.inverse_d[a] == 1.0 / static_cast<double>(s.d[a])))
      return "invariant 8: inverse_d is not 1 / d";
  return nullptr;
}

#endif
