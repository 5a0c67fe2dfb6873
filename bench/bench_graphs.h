// The benchmark's graphs, made from fixed seeds so that every run and every
// machine measures the same edges.
//
// A graph is held as the module takes it: compressed-column arrays in which
// column v lists the edges leaving v (row = target), the host's 64-bit
// indices (mwIndex), double weights. The whole-number graphs have exact
// sums; the real-valued grid8r has rounded ones, but every contender sums a
// path's weights in the same order, start first, so all must still agree to
// the bit.
#ifndef QUILLOMAR_BENCH_BENCH_GRAPHS_H
#define QUILLOMAR_BENCH_BENCH_GRAPHS_H

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/compressed_graph.h"

// The tests' compressed-column graph (n, jc, ir, pr; every weight a whole
// number here), with what the report and the grid contenders need.
struct BenchGraph : CompressedGraph {
  std::string description;    // one line for the report
  std::int32_t side = 0;      // grids: vertex r * side + c is cell (r, c); 0 otherwise
  double top_speed = 0;       // grid8: the largest cell speed drawn; 0 otherwise
  bool whole_weights = true;  // false: grid8r, weights as the speed map gives them
};

// side x side cells, an edge to each of the 4 neighbours, each directed edge
// with its own weight drawn from 1..100.
BenchGraph make_grid4(std::int32_t side, std::uint64_t seed);

// n vertices, each with 8 edges to distinct uniform random targets other
// than itself, weights drawn from 1..100.
BenchGraph make_rand8(std::int32_t n, std::uint64_t seed);

// side x side cells, an edge to each of the 8 neighbours; each cell draws a
// speed from [0.2, 1] and the edge leaving it weighs
// round(100 * step length / speed), the step length 1 or sqrt(2).
BenchGraph make_grid8(std::int32_t side, std::uint64_t seed);

// grid8 with the same speeds, but real weights, as a speed map read from an
// image gives them: the edge from cell v to its neighbour u weighs 100 *
// step length * (1 / speed(v) + 1 / speed(u)) / 2, half the step in each
// cell, unrounded. Exact ties among the distances are rare.
BenchGraph make_grid8r(std::int32_t side, std::uint64_t seed);

// `count` distinct vertices of 0 .. n - 1 (count <= n), uniform, in the
// order drawn: start points spread over a graph.
std::vector<std::int32_t> spread_vertices(std::int32_t n, std::int32_t count, std::uint64_t seed);

// A per-vertex lower bound on the distance to `target` in a grid8 graph:
// floor(k * straight-line cells), with k the least weight per cell of
// straight-line length that an edge can have (for grid8r, k * straight-line
// cells itself, k shrunk by a factor just below 1 to absorb the rounding of
// the products). Because every edge weighs at least k times its step length,
// the bound is consistent (and so admissible) whatever the rounding of the
// weights did.
std::vector<double> straight_line_bound(const BenchGraph &grid8, std::int32_t target);

// Empty when h(target) = 0 and h(u) <= w + h(v) on every edge u -> v; the
// first failing edge otherwise.
std::string check_consistent(const BenchGraph &graph, const std::vector<double> &h,
                             std::int32_t target);

#endif
