#include "grid/grid_build.h"

#include <algorithm>
#include <cstdint>
#include <type_traits>

#include "grid/grid_edge.h"

namespace {

// What a walk does with each edge it meets: count it, or write it. The
// counter weighs each edge too, by the rule of the lightest work
// ('source'), and drops the weight.
struct Counter {
  static constexpr GridWeight rule = GridWeight::source;
  GridNoWalk walk;  // an edge is one whatever it weighs
  std::size_t edges = 0;
  void edge(std::size_t, double) { edges += 1; }
  void column_end(std::size_t) {}
};

template <GridWeight by, class Walk>
struct Writer {
  static constexpr GridWeight rule = by;
  Walk walk;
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
template <class T, class Visit>
inline void visit_cell(const T *cost, const GridStencil &s, const std::uint8_t *list, int listed,
                       std::size_t v, Visit &visit) {
  const T c_v = cost[v];
  if (!grid_cost_is_wall(c_v)) {
    for (int m = 0; m < listed; ++m) {
      const int o = list[m];
      double weight;
      if (grid_step_edge<Visit::rule>(cost, s, o, v, c_v, &weight, visit.walk))
        visit.edge(v + static_cast<std::size_t>(s.delta[o]), weight);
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
    if (stop == nullptr || !stop_asked(stop->question)) return false;
    stop->stopped = true;
    return true;
  }
};

// Every cell in vertex order, until `stop` says to end. Along the first
// dimension the border class changes only at the first two and the last two
// cells (a move is at most two cells long), so the cells between them share
// one list of moves, with no bounds test per move; they are walked in runs
// of at most grid_stop_poll_cells, so that a long first dimension is asked
// about as often as many short ones.
template <class T, class Visit>
void walk(const T *cost, const GridStencil &s, Visit &visit, GridStop *stop) {
  StopClock clock{stop};
  const std::size_t rows = s.d[0];
  // The first two and the last two cells of a line, each of its own class.
  const std::size_t head = rows < 2 ? rows : 2;
  const std::size_t tail = rows > head + 2 ? rows - 2 : head;
  for (std::size_t k = 0; k < s.d[2]; ++k) {
    const int along_k = grid_border_along(k, s.d[2]) * grid_border_along_classes;
    for (std::size_t j = 0; j < s.d[1]; ++j) {
      const int line = (grid_border_along(j, s.d[1]) + along_k) * grid_border_along_classes;
      const std::size_t first = (k * s.d[1] + j) * rows;
      for (std::size_t i = 0; i < head; ++i) {
        const int c = grid_border_along(i, rows) + line;
        visit_cell(cost, s, s.inside[c], s.inside_count[c], first + i, visit);
      }
      if (tail > head) {
        const int c = grid_border_along(head, rows) + line;
        const std::uint8_t *inside = s.inside[c];
        const int inside_count = s.inside_count[c];
        for (std::size_t v = first + head; v < first + tail;) {
          const std::size_t run = std::min(first + tail - v, grid_stop_poll_cells);
          for (const std::size_t run_end = v + run; v < run_end; ++v)
            visit_cell(cost, s, inside, inside_count, v, visit);
          if (clock.spend(run)) return;
        }
      }
      for (std::size_t i = tail; i < rows; ++i) {
        const int c = grid_border_along(i, rows) + line;
        visit_cell(cost, s, s.inside[c], s.inside_count[c], first + i, visit);
      }
      if (clock.spend(head + rows - tail)) return;  // the line's first and last cells
    }
  }
}

template <GridWeight rule, class T, class Walk>
std::size_t fill_by(const T *cost, const GridStencil &s, const Walk &walking, mwIndex *jc,
                    mwIndex *ir, double *pr, GridStop *stop) {
  Writer<rule, Walk> writer{walking, jc, ir, pr};
  jc[0] = 0;
  walk(cost, s, writer, stop);
  return writer.edges;
}

}  // namespace

std::size_t grid_first_negative(GridCosts costs, std::size_t cells) {
  return with_grid_costs(costs, [cells](const auto *cost) {
    using T = std::remove_cv_t<std::remove_pointer_t<decltype(cost)>>;
    if constexpr (!std::is_unsigned_v<T>)
      for (std::size_t v = 0; v < cells; ++v)
        if (cost[v] < 0) return v;
    return cells;
  });
}

std::size_t grid_wall_count(GridCosts costs, std::size_t cells) {
  return with_grid_costs(costs, [cells](const auto *cost) {
    std::size_t walls = 0;
    for (std::size_t v = 0; v < cells; ++v) walls += grid_cost_is_wall(cost[v]);
    return walls;
  });
}

std::size_t grid_edge_count(GridCosts costs, const GridStencil &stencil, GridStop *stop) {
  return with_grid_costs(costs, [&](const auto *cost) {
    Counter counter;
    walk(cost, stencil, counter, stop);
    return counter.edges;
  });
}

std::size_t grid_fill(GridCosts costs, const GridStencil &stencil, GridWeight rule, mwIndex *jc,
                      mwIndex *ir, double *pr, GridStop *stop, const GridWalk &walk) {
  return with_grid_costs(costs, [&](const auto *cost) {
    return grid_with_walk(walk, [&](const auto &by) {
      switch (rule) {
        case GridWeight::mean:
          return fill_by<GridWeight::mean>(cost, stencil, by, jc, ir, pr, stop);
        case GridWeight::target:
          return fill_by<GridWeight::target>(cost, stencil, by, jc, ir, pr, stop);
        case GridWeight::source: break;
      }
      return fill_by<GridWeight::source>(cost, stencil, by, jc, ir, pr, stop);
    });
  });
}
