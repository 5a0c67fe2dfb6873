// What the front's tests share: compressed-column graphs built from a
// readable edge list, the binding of call_context to a test's own arrays,
// seeded random graphs whose vertices sit on a grid, a plain reference
// Dijkstra, and the optimality certificate of a finished front.
//
// The random graphs give every edge a weight of at least the Manhattan
// distance between its ends, so the Manhattan distance to any vertex is a
// consistent H: with it the front settles every vertex at its true distance,
// just as without it, and the reference can judge both.
#ifndef QUILLOMAR_TESTS_SUPPORT_FRONT_FIXTURE_H
#define QUILLOMAR_TESTS_SUPPORT_FRONT_FIXTURE_H

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <ostream>
#include <limits>
#include <queue>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "host/builtin/builtin_host.h"  // Edge
#include "propagation/call_context.h"
#include "propagation/propagate_front.h"
#include "propagation/vertex_state.h"

// Short names for the values in tables of expected results.
namespace expected_values {
constexpr double K = initial_distance;  // a vertex never reached
constexpr double U = Unvisited;
constexpr double F = Frontier;
constexpr double X = Settled;
}  // namespace expected_values

// A front's error as a failed expectation shows it: its identifier and text.
inline std::ostream &operator<<(std::ostream &out, const Message *message) {
  if (message == nullptr) return out << "(no error)";
  return out << message->identifier << " \"" << message->text << "\"";
}

// The arrays of a sparse weight matrix as call_context takes them: the
// host's own 64-bit index type.
struct CompressedGraph {
  std::int32_t n = 0;
  std::vector<mwIndex> jc;  // n + 1 column starts
  std::vector<mwIndex> ir;  // row (target) of each stored entry
  std::vector<double> pr;   // weight of each stored entry
};

// Column v holds the edges leaving v, in the order they are listed: the same
// layout as BuiltinHost::graph, so one edge list serves both kinds of test.
inline CompressedGraph compress(int n, const std::vector<Edge> &edges) {
  CompressedGraph graph;
  graph.n = n;
  graph.jc.assign(static_cast<std::size_t>(n) + 1, 0);
  for (int v = 0; v < n; ++v) {
    for (const Edge &edge : edges) {
      if (edge.from != v) continue;
      graph.ir.push_back(static_cast<mwIndex>(edge.to));
      graph.pr.push_back(edge.weight);
    }
    graph.jc[static_cast<std::size_t>(v) + 1] = graph.ir.size();
  }
  return graph;
}

// Everything a front reads besides D and S.
struct FrontInputs {
  CompressedGraph graph;
  std::vector<double> start_points;
  std::vector<double> end_points;
  std::int32_t iteration_limit = std::numeric_limits<std::int32_t>::max();
  std::vector<double> H;  // empty: no H
};

// A way to run a bound call: propagate_front (which chooses a front) or
// one front alone.
using FrontRoute = PropagationOutcome (*)();

// Binds every field of call_context, with D and S where the caller wants
// them (they may overlap, to reach the consistency checks), and runs the
// front by `route`.
inline PropagationOutcome run_front_over(const FrontInputs &in, double *D, double *S,
                                         FrontRoute route = propagate_front) {
  CallContext &cx = call_context;
  cx.W_pr = in.graph.pr.data();
  cx.W_ir = in.graph.ir.data();
  cx.W_jc = in.graph.jc.data();
  cx.n = in.graph.n;
  cx.start_points = in.start_points.data();
  cx.start_count = static_cast<std::int32_t>(in.start_points.size());
  cx.end_points = in.end_points.data();
  cx.end_count = static_cast<std::int32_t>(in.end_points.size());
  cx.iteration_limit = in.iteration_limit;
  cx.H = in.H.empty() ? nullptr : in.H.data();
  cx.D = D;
  cx.S = S;
  return route();
}

struct FrontResult {
  PropagationOutcome outcome;
  std::vector<double> D;
  std::vector<double> S;
  // Empty unless the front wrote past the end of D or S.
  std::string overrun;
};

// The value D and S hold before the front runs: one it never writes, so a
// vertex it forgot shows.
constexpr double unwritten = -12345.5;

// D and S get one element more than n, holding what an Unvisited vertex
// holds, so that an edge to row n that is not skipped takes it as a target
// and writes it.
inline FrontResult run_front(const FrontInputs &in, FrontRoute route = propagate_front) {
  const std::size_t n = static_cast<std::size_t>(in.graph.n);
  FrontResult result;
  result.D.assign(n, unwritten);
  result.S.assign(n, unwritten);
  result.D.push_back(initial_distance);
  result.S.push_back(Unvisited);
  result.outcome = run_front_over(in, result.D.data(), result.S.data(), route);
  if (result.D[n] != initial_distance || result.S[n] != Unvisited) {
    std::ostringstream out;
    out << "the front wrote past vertex n - 1: D[n] = " << result.D[n] << ", S[n] = " << result.S[n];
    result.overrun = out.str();
  }
  result.D.pop_back();
  result.S.pop_back();
  return result;
}

// Equal as results are: NaN matches NaN.
inline bool same_value(double a, double b) {
  return (std::isnan(a) && std::isnan(b)) || a == b;
}

inline std::string show(const std::vector<double> &values) {
  std::ostringstream out;
  out.precision(17);
  out << "{";
  for (std::size_t i = 0; i < values.size(); ++i) out << (i ? ", " : "") << values[i];
  out << "}";
  return out.str();
}

// Empty when `actual` equals `expected` element by element (NaN matching NaN).
inline std::string mismatch(const std::vector<double> &expected,
                            const std::vector<double> &actual) {
  bool equal = expected.size() == actual.size();
  for (std::size_t i = 0; equal && i < expected.size(); ++i)
    equal = same_value(expected[i], actual[i]);
  if (equal) return {};
  return "expected " + show(expected) + ", got " + show(actual);
}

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
      graph.edges.push_back({v, u, static_cast<double>(manhattan + static_cast<int>(random() % 4))});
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

// Plain Dijkstra from every start at once, for non-negative weights;
// initial_distance for a vertex no start reaches.
inline std::vector<double> reference_distances(int n, const std::vector<Edge> &edges,
                                               const std::vector<int> &starts) {
  std::vector<std::vector<std::pair<int, double>>> out(static_cast<std::size_t>(n));
  for (const Edge &edge : edges) out[edge.from].push_back({edge.to, edge.weight});
  const double unreached = std::numeric_limits<double>::infinity();
  std::vector<double> distance(static_cast<std::size_t>(n), unreached);
  using Entry = std::pair<double, int>;
  std::priority_queue<Entry, std::vector<Entry>, std::greater<>> queue;
  for (int s : starts) {
    distance[s] = 0.0;
    queue.push({0.0, s});
  }
  while (!queue.empty()) {
    const auto [d, v] = queue.top();
    queue.pop();
    if (d > distance[v]) continue;
    for (const auto &[u, w] : out[v]) {
      if (d + w < distance[u]) {
        distance[u] = d + w;
        queue.push({distance[u], u});
      }
    }
  }
  for (double &d : distance)
    if (d == unreached) d = initial_distance;
  return distance;
}

// The certificate of a front over non-negative weights, whether it ran to
// the end or stopped early. Empty when it holds, else the first breach:
//  - every state is Unvisited, Frontier or Settled; a start is not Unvisited
//    and has distance 0;
//  - an Unvisited vertex keeps initial_distance;
//  - for every Settled u and edge u -> v: D[v] <= D[u] + w (every edge of a
//    Settled vertex was relaxed);
//  - every reached vertex other than a start has an in-edge from a Settled
//    vertex that gives its distance exactly.
inline std::string certificate_breach(int n, const std::vector<Edge> &edges,
                                      const std::vector<int> &starts,
                                      const std::vector<double> &D,
                                      const std::vector<double> &S) {
  std::ostringstream out;
  std::vector<bool> is_start(static_cast<std::size_t>(n), false);
  for (int s : starts) is_start[s] = true;
  for (int v = 0; v < n; ++v) {
    if (S[v] != Unvisited && S[v] != Frontier && S[v] != Settled) {
      out << "vertex " << v << " has state " << S[v];
      return out.str();
    }
    if (is_start[v] && (S[v] == Unvisited || D[v] != 0.0)) {
      out << "start " << v << " has state " << S[v] << " and distance " << D[v];
      return out.str();
    }
    if (S[v] == Unvisited && D[v] != initial_distance) {
      out << "unreached vertex " << v << " has distance " << D[v];
      return out.str();
    }
  }
  std::vector<bool> justified(static_cast<std::size_t>(n), false);
  for (const Edge &edge : edges) {
    if (S[edge.from] != Settled) continue;
    const double through = D[edge.from] + edge.weight;
    if (!(D[edge.to] <= through)) {
      out << "edge " << edge.from << " -> " << edge.to << " (" << edge.weight
          << ") from a settled vertex leaves " << D[edge.to] << " above " << through;
      return out.str();
    }
    if (D[edge.to] == through) justified[edge.to] = true;
  }
  for (int v = 0; v < n; ++v) {
    if (S[v] != Unvisited && !is_start[v] && !justified[v]) {
      out << "reached vertex " << v << " (distance " << D[v]
          << ") has no settled in-edge that gives its distance";
      return out.str();
    }
  }
  return {};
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
