#include "grid/grid_build.h"

#include <cstdint>

#include "grid/grid_edge.h"

namespace {

// What a walk does with each edge it meets: count it, or write it.
struct Counter {
  std::size_t edges = 0;
  void edge(const double *, const GridStencil &, int, std::size_t, std::size_t) { edges += 1; }
  void column_end(std::size_t) {}
};

template <GridWeight rule>
struct Writer {
  mwIndex *jc;
  mwIndex *ir;
  double *pr;
  std::size_t edges = 0;
  void edge(const double *cost, const GridStencil &s, int o, std::size_t from, std::size_t to) {
    ir[edges] = to;
    pr[edges] = grid_step_weight(cost, s, rule, o, from);
    edges += 1;
  }
  void column_end(std::size_t v) { jc[v + 1] = edges; }
};

// The edges leaving cell v, a cell of the border class whose moves `list`
// holds (stencil invariant 5), in move order: rows ascending (invariant 3).
template <class Visit>
inline void visit_cell(const double *cost, const GridStencil &s, const std::uint8_t *list,
                       int listed, std::size_t v, Visit &visit) {
  if (!grid_is_wall(cost[v])) {
    for (int m = 0; m < listed; ++m) {
      const int o = list[m];
      if (!grid_step_open(cost, s, o, v)) continue;
      visit.edge(cost, s, o, v, v + static_cast<std::size_t>(s.delta[o]));
    }
  }
  visit.column_end(v);
}

// Every cell in vertex order. Along the first dimension the border class
// changes only at the first and the last cell, so the cells between them
// share one list of moves, with no bounds test per move.
template <class Visit>
void walk(const double *cost, const GridStencil &s, Visit &visit) {
  const std::size_t rows = s.d[0];
  for (std::size_t k = 0; k < s.d[2]; ++k) {
    const int along_k = 9 * grid_border_along(k, s.d[2]);
    for (std::size_t j = 0; j < s.d[1]; ++j) {
      const int c = 3 * grid_border_along(j, s.d[1]) + along_k;
      const std::size_t first = (k * s.d[1] + j) * rows;
      visit_cell(cost, s, s.inside[c], s.inside_count[c], first, visit);
      if (rows < 2) continue;
      const std::uint8_t *inside = s.inside[c + 1];
      const int inside_count = s.inside_count[c + 1];
      const std::size_t last = first + rows - 1;
      for (std::size_t v = first + 1; v < last; ++v)
        visit_cell(cost, s, inside, inside_count, v, visit);
      visit_cell(cost, s, s.inside[c + 2], s.inside_count[c + 2], last, visit);
    }
  }
}

template <GridWeight rule>
std::size_t fill_by(const double *cost, const GridStencil &s, mwIndex *jc, mwIndex *ir,
                    double *pr) {
  Writer<rule> writer{jc, ir, pr};
  jc[0] = 0;
  walk(cost, s, writer);
  return writer.edges;
}

}  // namespace

std::size_t grid_first_negative(const double *cost, std::size_t cells) {
  for (std::size_t v = 0; v < cells; ++v)
    if (cost[v] < 0) return v;
  return cells;
}

std::size_t grid_edge_count(const double *cost, const GridStencil &stencil) {
  Counter counter;
  walk(cost, stencil, counter);
  return counter.edges;
}

std::size_t grid_fill(const double *cost, const GridStencil &stencil, GridWeight rule, mwIndex *jc,
                      mwIndex *ir, double *pr) {
  switch (rule) {
    case GridWeight::mean:
      return fill_by<GridWeight::mean>(cost, stencil, jc, ir, pr);
    case GridWeight::target:
      return fill_by<GridWeight::target>(cost, stencil, jc, ir, pr);
    case GridWeight::source:
      break;
  }
  return fill_by<GridWeight::source>(cost, stencil, jc, ir, pr);
}
