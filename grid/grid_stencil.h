// The moves of a grid graph: which neighbours a cell is joined to, in what
// order they appear in a column of W, and the length of each step.
//
// A grid has three dimensions, d[0] (rows) x d[1] x d[2], the third 1 for a
// 2-D cost; the cell at 0-based subscripts (i, j, k) is vertex
// i + d[0] * (j + d[1] * k), the host's column-major order. A move adds
// (di, dj, dk), each -1, 0 or +1, not all 0, to a cell's subscripts.
// Connectivity 4 and 6 take the moves along one dimension, 8 and 18 those
// along one or two, 26 those along one, two or three (4 and 8 never move
// along the third). A move along a dimension of size 1 never lands inside
// the grid, so the stencil leaves it out.
//
// The step length of a move is spacing[a] for a move along one dimension a,
// and for a diagonal the root of the sum of the squares of the spacings of
// the dimensions it moves along, squared by multiplication and summed in
// the order of the dimensions:
//   sqrt(spacing[a] * spacing[a] + spacing[b] * spacing[b])            (a < b)
//   sqrt(spacing[0] * spacing[0] + spacing[1] * spacing[1] + spacing[2] * spacing[2])
// each operation rounded once, as host code computing the same length with
// .* and sqrt gets it to the bit.
//
// Invariants (grid_stencil_check.h):
//   1. count <= 26; every move is distinct, each component in {-1, 0, 1},
//      not all 0, nonzero only along a dimension of size 2 or more, and
//      moving along at most as many dimensions as the connectivity allows.
//   2. delta[o] = di + d[0] * dj + d[0] * d[1] * dk, the change of the
//      vertex number a move makes.
//   3. The moves are in lexicographic order of (dk, dj, di). The cells a
//      move can reach from one cell are then in the host's storage order,
//      so delta is strictly ascending along every list of invariant 5: the
//      rows of a column of W, written in move order, come out sorted. (Not
//      along all moves: in a grid of one row, (dk, dj) = (-1, +1) and
//      (0, -1) change the vertex number alike, but no cell has both.)
//   4. step[o] is the step length above, exactly.
//   5. For each border class c that a cell of the grid has (its position
//      along each dimension: first, inside, last), inside[c] lists, in move
//      order, exactly the moves that keep a cell of that class inside the
//      grid. (The other classes' lists are filled the same way, unused.)
//   6. The moves are closed under negation: move count - 1 - o is move o
//      reversed, with the same step length. (Negation reverses the order of
//      invariant 3, so the opposite of the k-th move is the k-th from last.)
#ifndef QUILLOMAR_GRID_GRID_STENCIL_H
#define QUILLOMAR_GRID_GRID_STENCIL_H

#include <cstddef>
#include <cstdint>

// The most moves a cell can have: the 26 neighbours of a cube.
constexpr int grid_most_moves = 26;
// Border classes: along each of the three dimensions a cell is first (0),
// inside (1) or last (2); class = along[0] + 3 * along[1] + 9 * along[2].
// A dimension of size 1 puts every cell in class 0 along it.
constexpr int grid_border_classes = 27;

struct GridStencil {
  std::size_t d[3];  // the grid's dimensions, each >= 1
  int connectivity;  // 4, 8, 6, 18 or 26, as asked for
  int count;         // moves kept (invariant 1)
  std::int8_t move[grid_most_moves][3];   // (di, dj, dk)
  std::ptrdiff_t delta[grid_most_moves];  // invariant 2
  double step[grid_most_moves];           // invariant 4
  std::uint8_t inside[grid_border_classes][grid_most_moves];  // invariant 5
  std::uint8_t inside_count[grid_border_classes];
};

// Precondition: d[0..2] >= 1; connectivity is 4 or 8 with d[2] == 1, or 6,
// 18 or 26; spacing[0..2] are positive and finite. Fills *stencil so that
// invariants 1-6 hold. Cannot fail.
void make_grid_stencil(const std::size_t d[3], int connectivity, const double spacing[3],
                       GridStencil *stencil);

// The border class of subscript p along a dimension of size `size`
// (precondition: p < size). Cannot fail.
inline int grid_border_along(std::size_t p, std::size_t size) {
  return p == 0 ? 0 : (p + 1 == size ? 2 : 1);
}

#endif
