#include "grid/grid_build.h"

#include <cstdint>

namespace {

// What a walk does with each edge it meets: count it, or write it.
// The counter weighs each edge too, by the rule of the lightest work
// ('source'); the weight is dropped.
struct Counter {
  static constexpr GridWeight rule = GridWeight::source;
  std::size_t edges = 0;
  void edge(std::size_t, double) { edges += 1; }
  void column_end(std::size_t) {}
};

template <GridWeight by>
struct Writer {
  static constexpr GridWeight rule = by;
  mwIndex *jc;
  mwIndex *ir;
  double *pr;
  std::size_t edges = 0;
  void edge(std::size_t u, double weight) {
    ir[edges] = u;
    pr[edges] = weight;
    edges += 1;
  }
  void column_end(std::size_t v) { jc[v + 1] = edges; }
};

// The edges leaving cell v, a cell of the border class whose moves `list`
// holds (stencil invariant 5), in move order: rows ascending (invariant 3).
template <class Visit>
inline void visit_cell(const double *cost, const GridStencil &s, const std::uint8_t *list,
                       int listed, std::size_t v, Visit &visit) {
  const double c_v = cost[v];
  if (!grid_is_wall(c_v)) {
    for (int m = 0; m < listed; ++m) {
      const int o = list[m];
      double weight;
      if (grid_step_edge<Visit::rule>(cost, s, v, c_v, o, &weight))
        visit.edge(v + static_cast<std::size_t>(s.delta[o]), weight);
    }
  }
  visit.column_end(v);
}

// Every cell in vertex order. Along the first dimension the border class
// changes only at the first two and the last two cells (a move is at most
// two cells long), so the cells between them share one list of moves, with
// no bounds test per move.
template <class Visit>
void walk(const double *cost, const GridStencil &s, Visit &visit) {
  const std::size_t rows = s.d[0];
  const auto class_of = [&](std::size_t i, int column_class) {
    return grid_border_along(i, rows) + column_class;
  };
  for (std::size_t k = 0; k < s.d[2]; ++k) {
    const int along_k = grid_border_along(k, s.d[2]) * grid_border_along_classes;
    for (std::size_t j = 0; j < s.d[1]; ++j) {
      const int column_class =
          (grid_border_along(j, s.d[1]) + along_k) * grid_border_along_classes;
      const std::size_t first = (k * s.d[1] + j) * rows;
      const std::size_t head = rows < 2 ? rows : 2;
      const std::size_t tail = rows > head + 2 ? rows - 2 : head;
      for (std::size_t i = 0; i < head; ++i) {
        const int c = class_of(i, column_class);
        visit_cell(cost, s, s.inside[c], s.inside_count[c], first + i, visit);
      }
      if (tail > head) {
        const int c = class_of(head, column_class);
        const std::uint8_t *inside = s.inside[c];
        const int inside_count = s.inside_count[c];
        for (std::size_t v = first + head; v < first + tail; ++v)
          visit_cell(cost, s, inside, inside_count, v, visit);
      }
      for (std::size_t i = tail; i < rows; ++i) {
        const int c = class_of(i, column_class);
        visit_cell(cost, s, s.inside[c], s.inside_count[c], first + i, visit);
      }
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
