#include "grid/grid_stencil.h"

#include <cmath>

namespace {

// How many dimensions a move of each connectivity may move along at once.
int most_dimensions_moved(int connectivity) {
  switch (connectivity) {
    case 4:
    case 6:
      return 1;
    case 8:
    case 18:
      return 2;
    default:  // 26
      return 3;
  }
}

// The step length of a move (invariant 4), each operation in the order the
// header states so that host code gets the same bits.
double step_length(const std::int8_t move[3], const double spacing[3]) {
  // A move is along one dimension at least (invariant 1); the zeros only
  // spare GCC's -O3 a warning that moved[0] may be read unset.
  int moved[3] = {0, 0, 0};
  int count = 0;
  for (int a = 0; a < 3; ++a)
    if (move[a] != 0) moved[count++] = a;
  if (count == 1) return spacing[moved[0]];
  double sum = spacing[moved[0]] * spacing[moved[0]];
  for (int m = 1; m < count; ++m) sum = sum + spacing[moved[m]] * spacing[moved[m]];
  return std::sqrt(sum);
}

}  // namespace

void make_grid_stencil(const std::size_t d[3], int connectivity, const double spacing[3],
                       GridStencil *stencil) {
  GridStencil &s = *stencil;
  for (int a = 0; a < 3; ++a) s.d[a] = d[a];
  s.connectivity = connectivity;
  s.count = 0;
  const int most = most_dimensions_moved(connectivity);
  const auto rows = static_cast<std::ptrdiff_t>(d[0]);
  const auto plane = static_cast<std::ptrdiff_t>(d[0] * d[1]);
  // Lexicographic (dk, dj, di) order: invariant 3.
  for (int dk = -1; dk <= 1; ++dk)
    for (int dj = -1; dj <= 1; ++dj)
      for (int di = -1; di <= 1; ++di) {
        const int moved = (di != 0) + (dj != 0) + (dk != 0);
        if (moved == 0 || moved > most) continue;
        if ((di != 0 && d[0] < 2) || (dj != 0 && d[1] < 2) || (dk != 0 && d[2] < 2)) continue;
        std::int8_t *move = s.move[s.count];
        move[0] = static_cast<std::int8_t>(di);
        move[1] = static_cast<std::int8_t>(dj);
        move[2] = static_cast<std::int8_t>(dk);
        s.delta[s.count] = di + rows * dj + plane * dk;
        s.step[s.count] = step_length(move, spacing);
        s.count += 1;
      }

  // Invariant 5: a move of -1 leaves a first cell, +1 a last one.
  for (int c = 0; c < grid_border_classes; ++c) {
    const int along[3] = {c % 3, c / 3 % 3, c / 9};
    s.inside_count[c] = 0;
    for (int o = 0; o < s.count; ++o) {
      bool stays = true;
      for (int a = 0; a < 3; ++a)
        if ((s.move[o][a] < 0 && along[a] == 0) || (s.move[o][a] > 0 && along[a] == 2))
          stays = false;
      if (stays) s.inside[c][s.inside_count[c]++] = static_cast<std::uint8_t>(o);
    }
  }
}
