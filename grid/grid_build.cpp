#include "grid/grid_build.h"

#include <algorithm>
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

// The countdown of cells to the next question to a GridStop. Cannot fail.
struct StopClock {
  GridStop *stop;  // null: never asked
  std::size_t cells_left = grid_stop_poll_cells;
  // Counts `cells` walked; true when the pass must end here.
  bool spend(std::size_t cells) {
    if (cells < cells_left) {
      cells_left -= cells;
      return false;
    }
    cells_left = grid_stop_poll_cells;
    if (stop == nullptr || stop->requested == nullptr || !stop->requested(stop->data)) return false;
    stop->stopped = true;
    return true;
  }
};

// Every cell in vertex order, until `stop` says to end. Along the first
// dimension the border class changes only at the first and the last cell,
// so the cells between them share one list of moves, with no bounds test
// per move; they are walked in runs of at most grid_stop_poll_cells, so that
// a long first dimension is asked about as often as many short ones.
template <class Visit>
void walk(const double *cost, const GridStencil &s, Visit &visit, GridStop *stop) {
  StopClock clock{stop};
  const std::size_t rows = s.d[0];
  for (std::size_t k = 0; k < s.d[2]; ++k) {
    const int along_k = 9 * grid_border_along(k, s.d[2]);
    for (std::size_t j = 0; j < s.d[1]; ++j) {
      const int c = 3 * grid_border_along(j, s.d[1]) + along_k;
      const std::size_t first = (k * s.d[1] + j) * rows;
      visit_cell(cost, s, s.inside[c], s.inside_count[c], first, visit);
      if (rows >= 2) {
        const std::uint8_t *inside = s.inside[c + 1];
        const int inside_count = s.inside_count[c + 1];
        const std::size_t last = first + rows - 1;
        for (std::size_t v = first + 1; v < last;) {
          const std::size_t run = std::min(last - v, grid_stop_poll_cells);
          for (const std::size_t run_end = v + run; v < run_end; ++v)
            visit_cell(cost, s, inside, inside_count, v, visit);
          if (clock.spend(run)) return;
        }
        visit_cell(cost, s, s.inside[c + 2], s.inside_count[c + 2], last, visit);
      }
      if (clock.spend(2)) return;  // the line's first and last cells
    }
  }
}

template <GridWeight rule>
std::size_t fill_by(const double *cost, const GridStencil &s, mwIndex *jc, mwIndex *ir, double *pr,
                    GridStop *stop) {
  Writer<rule> writer{jc, ir, pr};
  jc[0] = 0;
  walk(cost, s, writer, stop);
  return writer.edges;
}

}  // namespace

std::size_t grid_first_negative(const double *cost, std::size_t cells) {
  for (std::size_t v = 0; v < cells; ++v)
    if (cost[v] < 0) return v;
  return cells;
}

std::size_t grid_edge_count(const double *cost, const GridStencil &stencil, GridStop *stop) {
  Counter counter;
  walk(cost, stencil, counter, stop);
  return counter.edges;
}

std::size_t grid_fill(const double *cost, const GridStencil &stencil, GridWeight rule, mwIndex *jc,
                      mwIndex *ir, double *pr, GridStop *stop) {
  switch (rule) {
    case GridWeight::mean: return fill_by<GridWeight::mean>(cost, stencil, jc, ir, pr, stop);
    case GridWeight::target: return fill_by<GridWeight::target>(cost, stencil, jc, ir, pr, stop);
    case GridWeight::source: break;
  }
  return fill_by<GridWeight::source>(cost, stencil, jc, ir, pr, stop);
}
