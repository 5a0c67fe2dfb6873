// The module on a small grid, called through the built-in host exactly as
// host code calls it: [D, S] = quillomar(W, start_points, end_points,
// iteration_limit). A wall with one gap stands between the start and the end;
// the map shows each cell's distance and the state the front left it in.
#include <cstdio>
#include <utility>
#include <vector>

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
  // 4-neighbour grid, unit steps, no edges into or out of the wall. Column
  // v of W lists the edges leaving vertex v: row u, weight 1.
  std::vector<mwIndex> jc = {0}, ir;
  std::vector<double> pr;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const int steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
      for (const auto &step : steps) {
        const int nx = x + step[0], ny = y + step[1];
        if (is_wall(x, y) || nx < 0 || ny < 0 || nx >= width || ny >= height || is_wall(nx, ny))
          continue;
        ir.push_back(static_cast<mwIndex>(vertex(nx, ny)));
        pr.push_back(1.0);
      }
      jc.push_back(ir.size());
    }
  const auto n = static_cast<std::size_t>(width * height);
  const mxArray *W = host.sparse(n, n, std::move(jc), std::move(ir), std::move(pr));
  const int start = vertex(1, 1), end = vertex(10, 1);

  std::printf("A %d x %d grid, a wall at column 6 with a gap in row 5.\n", width, height);
  std::printf("Start (1,1) = vertex %d, end (10,1) = vertex %d.\n", start, end);
  std::printf(
      "Each cell: its distance; '+' marks the front (Frontier), '.' a cell never reached.\n\n");

  CallResult full =
      host.call(2, {W, host.row({double(start)}), host.empty(1, 0), host.scalar(1e6)});
  if (!full.ok) {
    std::printf("error: %s\n", full.error.c_str());
    return 1;
  }
  print_map("The whole front:", full.output(0), full.output(1));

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
