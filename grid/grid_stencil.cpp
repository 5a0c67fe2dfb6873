#include "grid/grid_stencil.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace {

// How many dimensions a move of one cell along each may move along at once.
int most_dimensions_moved(int connectivity) {
  switch (connectivity) {
    case 4:
    case 6:
      return 1;
    case 8:
    case 16:
    case 18:
      return 2;
    default:  // 26
      return 3;
  }
}

int magnitude(int m) { return m < 0 ? -m : m; }

// Whether (di, dj, dk) is a move of the connectivity (invariant 1), before
// the grid's dimensions are looked at.
bool is_move(int di, int dj, int dk, int connectivity) {
  const int longest = std::max(std::max(magnitude(di), magnitude(dj)), magnitude(dk));
  if (longest == 0) return false;
  if (longest == 2)
    return connectivity == 16 && dk == 0 && magnitude(di) + magnitude(dj) == 3;
  const int moved = (di != 0) + (dj != 0) + (dk != 0);
  return moved <= most_dimensions_moved(connectivity);
}

// Calls keep(move) for every move of the connectivity that can land inside
// a grid of d[0] x d[1] x d[2] cells (invariant 1: a component of size k
// only along a dimension of more than k cells), in lexicographic
// (dk, dj, di) order (invariant 3).
template <typename Keep>
void for_each_kept_move(const std::size_t d[3], int connectivity, Keep keep) {
  for (int dk = -1; dk <= 1; ++dk)
    for (int dj = -2; dj <= 2; ++dj)
      for (int di = -2; di <= 2; ++di) {
        if (!is_move(di, dj, dk, connectivity)) continue;
        const int m[3] = {di, dj, dk};
        bool fits = true;
        for (int a = 0; a < 3; ++a)
          if (static_cast<std::size_t>(magnitude(m[a])) >= d[a]) fits = false;
        if (!fits) continue;
        const std::int8_t move[3] = {static_cast<std::int8_t>(di), static_cast<std::int8_t>(dj),
                                     static_cast<std::int8_t>(dk)};
        keep(move);
      }
}

// The step length of a move (invariant 4), each operation in the order the
// header states so that host code gets the same bits.
double step_length(const std::int8_t move[3], const double spacing[3]) {
  // A move is along one dimension at least (invariant 1); the zeros only
  // spare GCC's -O3 a warning that along[0] may be read unset.
  double along[3] = {0, 0, 0};
  int count = 0;
  for (int a = 0; a < 3; ++a)
    if (move[a] != 0) along[count++] = magnitude(move[a]) == 2 ? 2 * spacing[a] : spacing[a];
  if (count == 1) return along[0];
  double sum = along[0] * along[0];
  for (int m = 1; m < count; ++m) sum = sum + along[m] * along[m];
  return std::sqrt(sum);
}

// Invariant 7 for move o of *s, its delta written.
void set_crossed_cells(GridStencil *s, int o, std::ptrdiff_t rows) {
  const int di = s->move[o][0];
  const int dj = s->move[o][1];
  s->crossed[o] = 0;
  if (magnitude(di) + magnitude(dj) != 3) return;
  s->crossed[o] = 2;
  const int half_i = magnitude(di) == 2 ? di / 2 : 0;
  const int half_j = magnitude(dj) == 2 ? dj / 2 : 0;
  const int near_i = magnitude(di) == 2 ? di / 2 : di;
  const int near_j = magnitude(dj) == 2 ? dj / 2 : dj;
  s->cross[o][0] = half_i + rows * half_j;
  s->cross[o][1] = near_i + rows * near_j;
  std::ptrdiff_t *order = s->order[o];
  order[0] = 0;
  order[1] = s->cross[o][0];
  order[2] = s->cross[o][1];
  order[3] = s->delta[o];
  for (int a = 1; a < 4; ++a)
    for (int b = a; b > 0 && order[b - 1] > order[b]; --b) std::swap(order[b - 1], order[b]);
}

}  // namespace

void make_grid_stencil(const std::size_t d[3], int connectivity, const double spacing[3],
                       GridStencil *stencil) {
  GridStencil &s = *stencil;
  for (int a = 0; a < 3; ++a) s.d[a] = d[a];
  for (int a = 0; a < 2; ++a) s.inverse_d[a] = 1.0 / static_cast<double>(d[a]);
  s.connectivity = connectivity;
  s.count = 0;
  const auto rows = static_cast<std::ptrdiff_t>(d[0]);
  const auto plane = static_cast<std::ptrdiff_t>(d[0] * d[1]);
  for_each_kept_move(d, connectivity, [&](const std::int8_t kept[3]) {
    std::int8_t *move = s.move[s.count];
    for (int a = 0; a < 3; ++a) move[a] = kept[a];
    s.delta[s.count] = move[0] + rows * move[1] + plane * move[2];
    s.step[s.count] = step_length(move, spacing);
    set_crossed_cells(&s, s.count, rows);
    s.count += 1;
  });

  // Invariant 5: a move of -m leaves a cell with fewer than m cells before
  // it, +m one with fewer than m after it.
  for (int c = 0; c < grid_border_classes; ++c) {
    int along = c;
    int before[3], after[3];
    for (int a = 0; a < 3; ++a) {
      const int here = along % grid_border_along_classes;
      along /= grid_border_along_classes;
      before[a] = here / 3;
      after[a] = here % 3;
    }
    s.inside_count[c] = 0;
    for (int o = 0; o < s.count; ++o) {
      bool stays = true;
      for (int a = 0; a < 3; ++a)
        if (-s.move[o][a] > before[a] || s.move[o][a] > after[a]) stays = false;
      if (stays) s.inside[c][s.inside_count[c]++] = static_cast<std::uint8_t>(o);
    }
  }
}

bool grid_steps_finite(const std::size_t d[3], int connectivity, const double spacing[3]) {
  bool finite = true;
  // A positive spacing's squares can only overflow to +Inf, never make NaN.
  for_each_kept_move(d, connectivity, [&](const std::int8_t move[3]) {
    if (!(step_length(move, spacing) <= std::numeric_limits<double>::max())) finite = false;
  });
  return finite;
}
