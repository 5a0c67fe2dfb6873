// The peers and the floor. Boost.Graph and LEMON each get the same edges, in
// the same order, built into their own graph structure before the first run;
// a run is the search alone, with the working storage that each allocates
// for itself. Neither keeps predecessors, since the module does not.
#include <limits>
#include <memory>
#include <string>
#include <utility>

#include <boost/graph/astar_search.hpp>
#include <boost/graph/compressed_sparse_row_graph.hpp>
#include <boost/graph/dijkstra_shortest_paths_no_color_map.hpp>
#include <lemon/dijkstra.h>
#include <lemon/maps.h>
#include <lemon/static_graph.h>

#include "bench/contender.h"
#include "bench/reference_paths.h"
#include "propagation/vertex_state.h"

namespace {

// Boost.Graph.

struct EdgeWeight {
  double weight;
};
using BoostGraph =
    boost::compressed_sparse_row_graph<boost::directedS, boost::no_property, EdgeWeight,
                                       boost::no_property, std::uint32_t, std::uint32_t>;
using BoostVertex = boost::graph_traits<BoostGraph>::vertex_descriptor;

// Thrown by a visitor once the end point has been expanded (its edges
// relaxed, as the module does): the usual way to end these searches early.
struct ReachedEnd {};

struct StopAtEnd : boost::default_dijkstra_visitor {
  BoostVertex end;
  explicit StopAtEnd(BoostVertex e) : end(e) {}
  void finish_vertex(BoostVertex v, const BoostGraph &) const {
    if (v == end) throw ReachedEnd{};
  }
};

struct AStarStopAtEnd : boost::default_astar_visitor {
  BoostVertex end;
  explicit AStarStopAtEnd(BoostVertex e) : end(e) {}
  void finish_vertex(BoostVertex v, const BoostGraph &) const {
    if (v == end) throw ReachedEnd{};
  }
};

// Ends the search once `limit` vertices have been finished.
struct StopAfter : boost::default_dijkstra_visitor {
  std::int32_t limit;
  std::shared_ptr<std::int32_t> finished = std::make_shared<std::int32_t>(0);
  explicit StopAfter(std::int32_t k) : limit(k) {}
  void finish_vertex(BoostVertex, const BoostGraph &) const {
    if (++*finished == limit) throw ReachedEnd{};
  }
};

struct BoundFromH : boost::astar_heuristic<BoostGraph, double> {
  const double *H;
  explicit BoundFromH(const double *h) : H(h) {}
  double operator()(BoostVertex v) const { return H[v]; }
};

struct BoostState {
  std::unique_ptr<BoostGraph> graph;
  std::vector<double> distance;
  BoostVertex source = 0;  // the problem's source, or the vertex added before all of its sources
};

// LEMON.

using Digraph = lemon::StaticDigraph;
using Lengths = Digraph::ArcMap<double>;
using NoPredecessors = lemon::NullMap<Digraph::Node, Digraph::Arc>;

// w(u, v) - H(u) + H(v), computed as the search reads it. A Dijkstra over
// these lengths extracts vertices in A*'s order and finds distances that
// differ from the true ones by H(source) - H(v).
struct ReducedLengths {
  using Key = Digraph::Arc;
  using Value = double;
  const Digraph *graph;
  const Lengths *lengths;
  const double *H;
  Value operator[](const Key &arc) const {
    return (*lengths)[arc] - H[Digraph::id(graph->source(arc))] +
           H[Digraph::id(graph->target(arc))];
  }
};

template <class LengthMap>
using LemonDijkstra =
    typename lemon::Dijkstra<Digraph, LengthMap>::template SetPredMap<NoPredecessors>::Create;

struct LemonState {
  Digraph graph;
  std::unique_ptr<Lengths> lengths;
  ReducedLengths reduced{};
  NoPredecessors no_predecessors;
  // The search of the last run, kept for its check and dropped after it.
  std::unique_ptr<LemonDijkstra<Lengths>> plain;
  std::unique_ptr<LemonDijkstra<ReducedLengths>> steered;
};

// The distances a LEMON search found, initial_distance where it never
// reached; `offset(v)` undoes a reduction of the lengths.
template <class Search, class Offset>
std::vector<double> lemon_distances(const Search &search, std::int32_t n, Offset offset,
                                    bool processed_only) {
  std::vector<double> distance(n, initial_distance);
  for (std::int32_t v = 0; v < n; ++v) {
    const Digraph::Node node = Digraph::node(v);
    // A vertex still in the heap has its tentative distance there, not in
    // the distance map.
    if (processed_only ? search.processed(node) : search.reached(node))
      distance[v] = search.currentDist(node) + offset(v);
  }
  return distance;
}

// Over lengths reduced by H the sums are not the path's weights added in
// order, so with real weights they round differently: the steered search's
// distances are then held to the reference within one part in 10^9, its
// vertices snapped to the reference there before the exact checks. With
// whole numbers every sum is exact and nothing is snapped.
template <class Search, class Offset>
std::vector<double> lemon_distances_held(const Problem &p, const Search &search, Offset offset,
                                         bool processed_only, std::string *fault) {
  std::vector<double> distance = lemon_distances(search, p.graph->n, offset, processed_only);
  if (p.H == nullptr || p.graph->whole_weights) return distance;
  const std::vector<double> &reference = *p.reference;
  for (std::size_t v = 0; v < distance.size(); ++v) {
    if (distance[v] == initial_distance || reference[v] == initial_distance) continue;
    const double gap = distance[v] - reference[v];
    const double scale = reference[v] > 1 ? reference[v] : 1;
    if (gap < -1e-9 * scale) {
      *fault = "distance below the shortest, beyond rounding, at vertex " + std::to_string(v);
      return distance;
    }
    if (gap <= 1e-9 * scale) distance[v] = reference[v];
  }
  return distance;
}

template <class Search, class Offset>
std::string check_lemon(const Problem &p, const Search &search, Offset offset) {
  const std::int32_t n = p.graph->n;
  std::string held;
  const std::vector<double> reached = lemon_distances_held(p, search, offset, false, &held);
  if (!held.empty()) return held;
  if (p.target < 0 && p.limit < 0)
    return check_all_distances(reached.data(), initial_distance, *p.reference);
  std::string fault = p.target >= 0 ? check_stopped_run(reached.data(), *p.reference, p.target)
                                    : check_limited_run(reached.data(), *p.reference, p.limit);
  if (!fault.empty()) return fault;
  // Every processed vertex is final; unprocessed ones read as unreached.
  const std::vector<double> final_only = lemon_distances_held(p, search, offset, true, &held);
  std::int32_t processed = 0;
  for (std::int32_t v = 0; v < n; ++v) {
    if (final_only[v] == initial_distance) continue;
    processed += 1;
    if (final_only[v] != (*p.reference)[v])
      return "distance of a processed vertex differs at vertex " + std::to_string(v);
  }
  if (p.limit >= 0 && processed != p.limit)
    return "processed " + std::to_string(processed) + " vertices with a limit of " +
           std::to_string(p.limit);
  return {};
}

struct FloorState {
  std::vector<double> D;
  std::int32_t visited = 0;
};

// The graph's edges in Boost's structure, in the arrays' order; with
// `added_sources`, vertex n more, with an edge of weight 0 to each of them.
std::unique_ptr<BoostGraph> build_boost_graph(const BenchGraph &g,
                                              const std::vector<std::int32_t> &added_sources) {
  std::vector<std::pair<std::uint32_t, std::uint32_t>> edges;
  std::vector<EdgeWeight> weights;
  edges.reserve(g.ir.size() + added_sources.size());
  weights.reserve(g.ir.size() + added_sources.size());
  for (std::int32_t v = 0; v < g.n; ++v)
    for (mwIndex j = g.jc[v]; j < g.jc[v + 1]; ++j) {
      edges.emplace_back(v, static_cast<std::int32_t>(g.ir[j]));
      weights.push_back({g.pr[j]});
    }
  for (std::int32_t s : added_sources) {
    edges.emplace_back(g.n, s);
    weights.push_back({0.0});
  }
  const std::int32_t vertices = g.n + (added_sources.empty() ? 0 : 1);
  return std::make_unique<BoostGraph>(boost::edges_are_sorted, edges.begin(), edges.end(),
                                      weights.begin(), vertices);
}

// The graph's arcs and lengths in LEMON's structure; the arcs are given
// sorted by source, so arc j is edge j of the arrays.
void build_lemon_graph(const BenchGraph &g, LemonState *state) {
  std::vector<std::pair<int, int>> arcs;
  arcs.reserve(g.ir.size());
  for (std::int32_t v = 0; v < g.n; ++v)
    for (mwIndex j = g.jc[v]; j < g.jc[v + 1]; ++j)
      arcs.emplace_back(v, static_cast<std::int32_t>(g.ir[j]));
  state->graph.build(g.n, arcs.begin(), arcs.end());
  state->lengths = std::make_unique<Lengths>(state->graph);
  for (std::size_t j = 0; j < g.ir.size(); ++j)
    state->lengths->set(Digraph::arc(static_cast<int>(j)), g.pr[j]);
}

}  // namespace

Contender boost_contender(const Problem &p) {
  auto state = std::make_shared<BoostState>();
  const BenchGraph &g = *p.graph;
  // Several sources: vertex n, last, with an edge of weight 0 to each, is
  // the one source of the search.
  const bool added_source = p.sources.size() > 1;
  const std::int32_t vertices = g.n + (added_source ? 1 : 0);
  state->graph = build_boost_graph(g, added_source ? p.sources : std::vector<std::int32_t>{});
  state->source = static_cast<BoostVertex>(added_source ? g.n : p.sources[0]);
  // The added vertex's distance comes last, after the n that are checked.
  state->distance.assign(vertices, 0.0);
  Contender c;
  c.name = p.H != nullptr ? "Boost astar_search" : "Boost dijkstra";
  c.kind = ContenderKind::Peer;
  c.run = [state, p] {
    const BoostGraph &graph = *state->graph;
    auto distance = boost::make_iterator_property_map(state->distance.begin(),
                                                      boost::get(boost::vertex_index, graph));
    auto weight = boost::get(&EdgeWeight::weight, graph);
    const BoostVertex source = state->source;
    const auto end = static_cast<BoostVertex>(p.target);
    try {
      if (p.H != nullptr)
        boost::astar_search(
            graph, source, BoundFromH(p.H->data()),
            boost::distance_map(distance).weight_map(weight).visitor(AStarStopAtEnd(end)));
      else if (p.target >= 0)
        boost::dijkstra_shortest_paths_no_color_map(
            graph, source,
            boost::distance_map(distance).weight_map(weight).visitor(StopAtEnd(end)));
      else if (p.limit >= 0)
        boost::dijkstra_shortest_paths_no_color_map(
            graph, source,
            boost::distance_map(distance).weight_map(weight).visitor(StopAfter(p.limit)));
      else
        boost::dijkstra_shortest_paths_no_color_map(
            graph, source, boost::distance_map(distance).weight_map(weight));
    } catch (const ReachedEnd &) {
    }
  };
  c.check = [state, p]() -> std::string {
    // Boost marks an unreached vertex with the largest double.
    if (p.target < 0 && p.limit < 0)
      return check_all_distances(state->distance.data(), std::numeric_limits<double>::max(),
                                 *p.reference);
    if (p.target < 0) return check_limited_run(state->distance.data(), *p.reference, p.limit);
    return check_stopped_run(state->distance.data(), *p.reference, p.target);
  };
  return c;
}

Contender lemon_contender(const Problem &p) {
  auto state = std::make_shared<LemonState>();
  build_lemon_graph(*p.graph, state.get());
  state->reduced = {&state->graph, state->lengths.get(), p.H != nullptr ? p.H->data() : nullptr};
  Contender c;
  c.name = p.H != nullptr ? "LEMON dijkstra, lengths reduced by H" : "LEMON dijkstra";
  c.kind = ContenderKind::Peer;
  c.run = [state, p] {
    if (p.H != nullptr) {
      state->steered =
          std::make_unique<LemonDijkstra<ReducedLengths>>(state->graph, state->reduced);
      auto &search = *state->steered;
      search.predMap(state->no_predecessors);
      search.init();
      search.addSource(Digraph::node(p.sources[0]));
      search.start(Digraph::node(p.target));
    } else {
      state->plain = std::make_unique<LemonDijkstra<Lengths>>(state->graph, *state->lengths);
      auto &search = *state->plain;
      search.predMap(state->no_predecessors);
      search.init();
      for (std::int32_t s : p.sources) search.addSource(Digraph::node(s));
      if (p.target >= 0) {
        search.start(Digraph::node(p.target));
      } else if (p.limit >= 0) {
        for (std::int32_t k = 0; k < p.limit && !search.emptyQueue(); ++k) search.processNextNode();
      } else {
        search.start();
      }
    }
  };
  c.check = [state, p]() -> std::string {
    std::string fault;
    if (p.H != nullptr) {
      const double *H = p.H->data();
      const double at_source = H[p.sources[0]];
      fault = check_lemon(p, *state->steered, [&](std::int32_t v) { return at_source - H[v]; });
    } else {
      fault = check_lemon(p, *state->plain, [](std::int32_t) { return 0.0; });
    }
    // Released here, outside the timed region.
    state->plain.reset();
    state->steered.reset();
    return fault;
  };
  return c;
}

Contender floor_contender(const Problem &p) {
  auto state = std::make_shared<FloorState>();
  state->D.assign(p.graph->n, 0.0);
  Contender c;
  c.name = "floor: FIFO, no priorities";
  c.kind = ContenderKind::Floor;
  c.run = [state, p] {
    const BenchGraph &g = *p.graph;
    const mwIndex *jc = g.jc.data();
    const mwIndex *ir = g.ir.data();
    const double *pr = g.pr.data();
    double *D = state->D.data();
    for (std::int32_t i = 0; i < g.n; ++i) D[i] = initial_distance;
    std::unique_ptr<std::int32_t[]> queue(new std::int32_t[g.n]);
    std::int32_t head = 0, tail = 0;
    for (std::int32_t s : p.sources) {
      D[s] = 0;
      queue[tail++] = s;
    }
    const std::int32_t most = p.limit >= 0 ? p.limit : g.n;
    while (head < tail && head < most) {
      const std::int32_t v = queue[head++];
      if (v == p.target) break;
      for (mwIndex j = jc[v]; j < jc[v + 1]; ++j) {
        const auto u = static_cast<std::int32_t>(ir[j]);
        if (D[u] != initial_distance) continue;  // met before: each vertex once
        D[u] = D[v] + pr[j];
        queue[tail++] = u;
      }
    }
    state->visited = tail;
  };
  // What the reference reaches, counted once, outside the timed region.
  const std::int32_t reached = p.target < 0 ? reached_count(*p.graph, p.sources) : 0;
  c.check = [state, p, reached]() -> std::string {
    // Its distances are path lengths, not shortest ones: they may only lie
    // above the reference, and the traversal must reach what it reaches.
    const std::vector<double> &reference = *p.reference;
    if (p.target < 0 && p.limit < 0 && state->visited != reached)
      return "reached " + std::to_string(state->visited) + " vertices, expected " +
             std::to_string(reached);
    for (std::int32_t v = 0; v < p.graph->n; ++v)
      if (state->D[v] < reference[v]) return "a path shorter than the shortest";
    if (p.target >= 0 && state->D[p.target] == initial_distance) return "end point not reached";
    return {};
  };
  return c;
}

namespace {

// The k x k matrix a loop leaves, compared with the reference; `unreached`
// is the peer's mark of a vertex never reached.
std::string check_matrix(const BatchProblem &p, const std::vector<double> &matrix,
                         double unreached) {
  for (std::size_t i = 0; i < matrix.size(); ++i) {
    const double found = matrix[i] == unreached ? initial_distance : matrix[i];
    if (found != p.matrix[i]) return "distance matrix differs at element " + std::to_string(i);
  }
  return {};
}

}  // namespace

Contender boost_loop_contender(const BatchProblem &bp) {
  auto state = std::make_shared<BoostState>();
  const BenchGraph &g = *bp.graph;
  state->graph = build_boost_graph(g, {});
  state->distance.assign(g.n, 0.0);
  auto matrix = std::make_shared<std::vector<double>>(bp.matrix.size(), 0.0);
  Contender c;
  c.name = "Boost dijkstra, a loop on one core";
  c.kind = ContenderKind::Peer;
  c.run = [state, matrix, bp] {
    const BoostGraph &graph = *state->graph;
    auto distance = boost::make_iterator_property_map(state->distance.begin(),
                                                      boost::get(boost::vertex_index, graph));
    auto weight = boost::get(&EdgeWeight::weight, graph);
    const std::size_t k = bp.sources.size();
    for (std::size_t j = 0; j < k; ++j) {
      boost::dijkstra_shortest_paths_no_color_map(graph, static_cast<BoostVertex>(bp.sources[j]),
                                                  boost::distance_map(distance).weight_map(weight));
      for (std::size_t i = 0; i < k; ++i) (*matrix)[j * k + i] = state->distance[bp.sources[i]];
    }
  };
  c.check = [matrix, bp] { return check_matrix(bp, *matrix, std::numeric_limits<double>::max()); };
  return c;
}

Contender lemon_loop_contender(const BatchProblem &bp) {
  auto state = std::make_shared<LemonState>();
  build_lemon_graph(*bp.graph, state.get());
  auto matrix = std::make_shared<std::vector<double>>(bp.matrix.size(), 0.0);
  Contender c;
  c.name = "LEMON dijkstra, a loop on one core";
  c.kind = ContenderKind::Peer;
  c.run = [state, matrix, bp] {
    const std::size_t k = bp.sources.size();
    // One search object for the loop, as a caller running many would keep it.
    LemonDijkstra<Lengths> search(state->graph, *state->lengths);
    search.predMap(state->no_predecessors);
    for (std::size_t j = 0; j < k; ++j) {
      search.run(Digraph::node(bp.sources[j]));
      for (std::size_t i = 0; i < k; ++i) {
        const Digraph::Node node = Digraph::node(bp.sources[i]);
        (*matrix)[j * k + i] = search.reached(node) ? search.dist(node) : initial_distance;
      }
    }
  };
  c.check = [matrix, bp] { return check_matrix(bp, *matrix, initial_distance); };
  return c;
}
