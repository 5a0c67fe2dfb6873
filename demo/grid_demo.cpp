// The module on a small grid, called through the built-in host exactly as
// host code calls it: the whole front grown on the cost array,
// [D, S] = quillomar_grid_front(cost, start_points, [], iteration_limit, [],
// 'Connectivity', 4); then W = quillomar_grid(cost, 'Connectivity', 4) and
// [D, S] = quillomar(W, start_points, end_points, iteration_limit), the same
// graph, stopped at an end point. A wall with one gap stands between the
// start and the end; the map shows each cell's distance and the state the
// front left it in.
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <utility>
#include <vector>

#include "gateway/entries/entries.h"
#include "host/builtin/builtin_host.h"

namespace {

constexpr int width = 12;
constexpr int height = 7;

bool is_wall(int x, int y) { return x == 6 && y != 5; }

int vertex(int x, int y) { return y * width + x; }

void print_map(const char *title, const std::vector<double> &D, const std::vector<double> &S) {
  std::printf("%s\n", title);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const int v = vertex(x, y);
      if (is_wall(x, y))
        std::printf("  ###");
      else if (S[v] == 1.0)
        std::printf("    .");  // Unvisited
      else
        std::printf(" %3.0f%c", D[v], S[v] == 0.0 ? '+' : ' ');
    }
    std::printf("\n");
  }
}

}  // namespace

int main() {
  BuiltinHost host;
  // The map as a cost array, one cost per cell, x along its first dimension
  // so that cell (x, y) is vertex y * width + x: 1 everywhere, +Inf in the
  // wall. W = quillomar_grid(cost, 'Connectivity', 4): unit steps between
  // neighbours, no edge into or out of the wall.
  std::vector<double> cost(static_cast<std::size_t>(width * height), 1.0);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      if (is_wall(x, y)) cost[static_cast<std::size_t>(vertex(x, y))] = HUGE_VAL;
  const mxArray *costs = host.full(std::vector<std::size_t>{width, height}, std::move(cost));
  CallResult grid =
      host.call(quillomar_grid_entry, 1, {costs, host.text("Connectivity"), host.scalar(4)});
  if (!grid.ok) {
    std::printf("error: %s\n", grid.error.c_str());
    return 1;
  }
  const mxArray *W = grid.outputs[0];
  const int start = vertex(1, 1), end = vertex(10, 1);

  std::printf("A %d x %d grid, a wall at column 6 with a gap in row 5.\n", width, height);
  std::printf("Start (1,1) = vertex %d, end (10,1) = vertex %d.\n", start, end);
  std::printf(
      "Each cell: its distance; '+' marks the front (Frontier), '.' a cell never reached.\n\n");

  CallResult full = host.call(quillomar_grid_front_entry, 2,
                              {costs, host.row({double(start)}), host.empty(1, 0), host.scalar(1e6),
                               host.empty(), host.text("Connectivity"), host.scalar(4)});
  if (!full.ok) {
    std::printf("error: %s\n", full.error.c_str());
    return 1;
  }
  print_map("The whole front, grown on the cost array:", full.output(0), full.output(1));

  CallResult stopped =
      host.call(2, {W, host.row({double(start)}), host.row({double(end)}), host.scalar(1e6)});
  if (!stopped.ok) {
    std::printf("error: %s\n", stopped.error.c_str());
    return 1;
  }
  std::printf("\n");
  print_map("Stopped once the end point is settled:", stopped.output(0), stopped.output(1));
  std::printf("\nDistance from start to end: %.0f\n", stopped.output(0)[end]);
  return 0;
}
