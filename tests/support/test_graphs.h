// The graphs the front's tests run on: seeded random graphs whose vertices
// sit on a grid, with a consistent H, and a graph whose front is wide.
//
// The random graphs give every edge a weight of at least the Manhattan
// distance between its ends, so the Manhattan distance to any vertex is a
// consistent H: with it the front settles every vertex at its true distance,
// just as without it, and the reference can judge both.
#ifndef QUILLOMAR_TESTS_SUPPORT_TEST_GRAPHS_H
#define QUILLOMAR_TESTS_SUPPORT_TEST_GRAPHS_H

#include <cstdint>
#include <cstdlib>
#include <random>
#include <vector>

#include "tests/support/compressed_graph.h"

// A graph on a grid: vertex v sits at (x[v], y[v]).
struct GridGraph {
  int n = 0;
  std::vector<Edge> edges;
  std::vector<int> x;
  std::vector<int> y;
};

// `n` vertices on a 32 x 32 grid, each with about `out_degree` edges to
// random vertices (self-loops and repeated edges included), of integer weight
// equal to the Manhattan distance plus 0 to 3. Fixed by `seed`.
inline GridGraph random_grid_graph(int n, int out_degree, std::uint32_t seed) {
  std::mt19937 random(seed);
  GridGraph graph;
  graph.n = n;
  for (int v = 0; v < n; ++v) {
    graph.x.push_back(static_cast<int>(random() % 32));
    graph.y.push_back(static_cast<int>(random() % 32));
  }
  if (n == 0) return graph;
  for (int v = 0; v < n; ++v) {
    const int degree = static_cast<int>(random() % static_cast<std::uint32_t>(2 * out_degree + 1));
    for (int e = 0; e < degree; ++e) {
      const int u = static_cast<int>(random() % static_cast<std::uint32_t>(n));
      const int manhattan = std::abs(graph.x[v] - graph.x[u]) + std::abs(graph.y[v] - graph.y[u]);
      graph.edges.push_back(
          {v, u, static_cast<double>(manhattan + static_cast<int>(random() % 4))});
    }
  }
  return graph;
}

// The Manhattan distance of every vertex to `target`: a lower bound of the
// path length to it that no edge breaks, since no edge is shorter than the
// Manhattan distance it spans.
inline std::vector<double> manhattan_to(const GridGraph &graph, int target) {
  std::vector<double> H;
  for (int v = 0; v < graph.n; ++v)
    H.push_back(std::abs(graph.x[v] - graph.x[target]) + std::abs(graph.y[v] - graph.y[target]));
  return H;
}

// A graph whose front holds about 350 vertices at once, so that a call needs
// three node blocks (64, 128 and 256 nodes) and a slot table that grows once:
// vertex 0 reaches 1 .. 100; vertex 1, extracted while 99 vertices wait
// (a table of the least size), reaches 101 .. 350, after which 348 vertices
// wait (a larger table). Vertex 2 then lowers ten of them, so that
// decrease-key runs too.
inline constexpr int wide_front_vertices = 351;
inline std::vector<Edge> wide_front_edges() {
  std::vector<Edge> edges;
  for (int u = 1; u <= 100; ++u) edges.push_back({0, u, 1.0});
  for (int u = 101; u <= 350; ++u) edges.push_back({1, u, 2.0});
  for (int u = 101; u <= 110; ++u) edges.push_back({2, u, 0.5});
  return edges;
}

#endif
