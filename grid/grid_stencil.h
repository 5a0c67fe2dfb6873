// The moves of a grid graph: which neighbours a cell is joined to, in what
// order they appear in a column of W, the cells each step crosses, and the
// length of each step.
//
// A grid has three dimensions, d[0] (rows) x d[1] x d[2], the third 1 for a
// 2-D cost; the cell at 0-based subscripts (i, j, k) is vertex
// i + d[0] * (j + d[1] * k), the host's column-major order. A move adds
// (di, dj, dk) to a cell's subscripts. Connectivity 4 and 6 take the moves
// of one cell along one dimension, 8 and 18 those along one or two, 26
// those along one, two or three (4, 8 and 16 never move along the third);
// 16 takes the moves of 8 and the knight's moves (+-1, +-2, 0) and
// (+-2, +-1, 0). A move that cannot land inside the grid from any cell
// (one of m cells along a dimension of m cells or fewer) is left out.
//
// The step length of a move is the length of the straight segment between
// the two cell centres: spacing[a] for a move of one cell along one
// dimension a, and otherwise the root of the sum of the squares of
// e[a] = |move[a]| * spacing[a] over the dimensions it moves along (for a
// move of 2, 2 * spacing[a], exact), squared by multiplication and summed
// in the order of the dimensions:
//   sqrt(spacing[a] * spacing[a] + spacing[b] * spacing[b])            (a < b)
//   sqrt(spacing[0] * spacing[0] + spacing[1] * spacing[1] + spacing[2] * spacing[2])
//   sqrt((2 * spacing[0]) * (2 * spacing[0]) + spacing[1] * spacing[1])  (+-2, +-1)
//   sqrt(spacing[0] * spacing[0] + (2 * spacing[1]) * (2 * spacing[1]))  (+-1, +-2)
// each operation rounded once, as host code computing the same length with
// .* and sqrt gets it to the bit.
//
// Invariants (grid_stencil_check.h):
//   1. count <= 26; every move is distinct, not all 0, and either a move of
//      one cell along up to as many dimensions as the connectivity allows
//      (each component in {-1, 0, 1}), or, for connectivity 16 alone, a
//      knight's move ((+-1, +-2, 0) or (+-2, +-1, 0)); a component of size
//      m is nonzero only along a dimension of more than m cells. Every such
//      move is kept.
//   2. delta[o] = di + d[0] * dj + d[0] * d[1] * dk, the change of the
//      vertex number a move makes.
//   3. The moves are in lexicographic order of (dk, dj, di). The cells a
//      move can reach from one cell are then in the host's storage order,
//      so delta is strictly ascending along every list of invariant 5: the
//      rows of a column of W, written in move order, come out sorted. (Not
//      along all moves: in a grid of one row, (dk, dj) = (-1, +1) and
//      (0, -1) change the vertex number alike, but no cell has both.)
//   4. step[o] is the step length above, exactly.
//   5. For each border class c that a cell of the grid has (along each
//      dimension, how many cells lie before it and after it, each counted
//      up to 2), inside[c] lists, in move order, exactly the moves that keep
//      a cell of that class inside the grid. (The other classes' lists are
//      filled the same way, unused.)
//   6. The moves are closed under negation: move count - 1 - o is move o
//      reversed, with the same step length. (Negation reverses the order of
//      invariant 3, so the opposite of the k-th move is the k-th from last.)
//   7. crossed[o] is 2 for a knight's move and 0 otherwise. A knight's step
//      crosses, beside its two ends, the two cells its segment passes
//      through for a quarter of its length each: for (2 a, b, 0), a and b
//      each +-1, the cells at (a, 0, 0) and (a, b, 0) from the source; for
//      (a, 2 b, 0) those at (0, b, 0) and (a, b, 0). cross[o] holds their
//      changes of the vertex number, and order[o] the four changes
//      {0, cross[o][0], cross[o][1], delta[o]} in ascending order: the four
//      cells in ascending vertex order, from any source.
//   8. inverse_d[a] is 1 / d[a] in double arithmetic, for a = 0, 1.
#ifndef QUILLOMAR_GRID_GRID_STENCIL_H
#define QUILLOMAR_GRID_GRID_STENCIL_H

#include <cstddef>
#include <cstdint>

// The most moves a cell can have: the 26 neighbours of a cube (16 cells
// are within a knight's move or one step of a cell of a plane).
constexpr int grid_most_moves = 26;
// The border class along one dimension: the cells before a cell, counted up
// to 2 (a move is at most 2 cells long), times 3, plus the cells after it,
// counted up to 2; 9 along each dimension.
constexpr int grid_border_along_classes = 9;
// Border classes of a cell: along[0] + 9 * along[1] + 81 * along[2].
constexpr int grid_border_classes =
    grid_border_along_classes * grid_border_along_classes * grid_border_along_classes;

struct GridStencil {
  std::size_t d[3];  // the grid's dimensions, each >= 1
  int connectivity;  // 4, 8, 16, 6, 18 or 26, as asked for
  int count;         // moves kept (invariant 1)
  std::int8_t move[grid_most_moves][3];   // (di, dj, dk)
  std::ptrdiff_t delta[grid_most_moves];  // invariant 2
  double step[grid_most_moves];           // invariant 4
  std::uint8_t crossed[grid_most_moves];  // invariant 7: 2 for a knight's move, else 0
  std::ptrdiff_t cross[grid_most_moves][2];  // invariant 7 (knight's moves alone)
  std::ptrdiff_t order[grid_most_moves][4];  // invariant 7 (knight's moves alone)
  std::uint8_t inside[grid_border_classes][grid_most_moves];  // invariant 5
  std::uint8_t inside_count[grid_border_classes];
  double inverse_d[2];  // invariant 8: for grid_quotient
};

// Precondition: d[0..2] >= 1; connectivity is 4, 8 or 16 with d[2] == 1,
// or 6, 18 or 26; spacing[0..2] are positive and finite. Fills *stencil so
// that invariants 1-7 hold. Cannot fail.
void make_grid_stencil(const std::size_t d[3], int connectivity, const double spacing[3],
                       GridStencil *stencil);

// Precondition: connectivity and spacing as make_grid_stencil takes them;
// d[0..2] may be 0 (no move is kept along a dimension without cells).
// Whether the step length of every move make_grid_stencil keeps for a grid
// of d[0] x d[1] x d[2] cells is finite. Each spacing being finite does not
// make it so: the squares summed under a diagonal's or a knight's root
// overflow once they pass the largest double (one spacing s for every
// dimension: s above about 9.48e153 for a diagonal along two dimensions,
// 7.74e153 along three, 5.99e153 for a knight's move), and the step would
// be +Inf. Cannot fail.
bool grid_steps_finite(const std::size_t d[3], int connectivity, const double spacing[3]);

// The border class of subscript p along a dimension of size `size`
// (precondition: p < size). Cannot fail.
inline int grid_border_along(std::size_t p, std::size_t size) {
  const std::size_t after = size - 1 - p;
  return 3 * static_cast<int>(p < 2 ? p : 2) + static_cast<int>(after < 2 ? after : 2);
}

// The border class of the cell at subscripts at[0..2] (invariant 5).
// Cannot fail.
inline int grid_border_class(const GridStencil &s, const std::size_t at[3]) {
  return grid_border_along(at[0], s.d[0]) +
         grid_border_along_classes *
             (grid_border_along(at[1], s.d[1]) +
              grid_border_along_classes * grid_border_along(at[2], s.d[2]));
}

// Precondition: index < 2^31, 1 <= size < 2^31, inverse the double nearest
// 1 / size. index / size, rounded down, as a product: the double product
// index * inverse, two roundings of 2^-53 each, is within
// (index / size) 2^-52 < 2^-21 / size of the true quotient, and the
// quotient lies at least 1 / size from every integer it is not; so the
// product truncates to the quotient's floor, but where index is a
// multiple of size and the product falls just below it, one low, which one
// comparison puts right. A division of 32 bits takes some 10 to 15 cycles,
// and every cell a front visits asks for one or two. Cannot fail.
inline std::uint32_t grid_quotient(std::uint32_t index, std::uint32_t size, double inverse) {
  auto q = static_cast<std::uint32_t>(static_cast<double>(index) * inverse);
  // q * size <= index < 2^31: no wrap.
  if (index - q * size >= size) q += 1;
  return q;
}

// Precondition: v is a cell of the stencil's grid, whose cells number at
// most 2^31 - 1 (every grid a module takes). The moves that keep cell v
// inside the grid (invariant 5), in move order; their number in *count.
// The subscripts are worked out in 32 bits, since the cells fit them, by
// grid_quotient; a plane's cells (d[2] = 1) need one. Inlined into every
// cell's visit: as a call it cost the front some 6 % of its time. Cannot
// fail.
[[gnu::always_inline]] inline const std::uint8_t *grid_moves_of_cell(const GridStencil &s,
                                                                     std::size_t v, int *count) {
  const auto rows = static_cast<std::uint32_t>(s.d[0]);
  const auto index = static_cast<std::uint32_t>(v);
  const std::uint32_t column = grid_quotient(index, rows, s.inverse_d[0]);
  std::size_t at[3] = {index - column * rows, column, 0};
  if (s.d[2] > 1) {
    const auto columns = static_cast<std::uint32_t>(s.d[1]);
    const std::uint32_t plane = grid_quotient(column, columns, s.inverse_d[1]);
    at[1] = column - plane * columns;
    at[2] = plane;
  }
  const int c = grid_border_class(s, at);
  *count = s.inside_count[c];
  return s.inside[c];
}

#endif
