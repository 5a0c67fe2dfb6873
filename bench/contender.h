// What the benchmark runs: a problem (a graph, its start points, perhaps an
// end point and H) and the contenders that solve it.
//
// A contender is set up entirely when it is made (graph structures built,
// inputs and output arrays allocated), so that `run` holds nothing but the
// work that is timed. `check` compares what the last run left with the
// reference, outside the timed region.
#ifndef QUILLOMAR_BENCH_CONTENDER_H
#define QUILLOMAR_BENCH_CONTENDER_H

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "bench/bench_graphs.h"

// The median of the timed runs (of two middle values, their mean): what
// every table of the benchmark reports. Precondition: `values` is not empty.
inline double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t k = values.size();
  return k % 2 == 1 ? values[k / 2] : (values[k / 2 - 1] + values[k / 2]) / 2;
}

struct Problem {
  std::string name;
  const BenchGraph *graph = nullptr;
  // The start points, distinct: one, or many for a front that grows from
  // all of them at once (then without end point and without H).
  std::vector<std::int32_t> sources = {0};
  std::int32_t target = -1;  // -1: the front runs until the heap is empty
  std::int32_t limit = -1;   // the most vertices to settle (iteration_limit); -1: no limit
  const std::vector<double> *H = nullptr;          // null: no per-vertex term
  const std::vector<double> *reference = nullptr;  // shortest distances from the sources
  // Adds 1 to the module's distance of the last vertex before each check, to
  // show that a wrong result ends the benchmark.
  bool corrupt_module = false;
};

enum class ContenderKind { Module, Peer, Floor };

struct Contender {
  std::string name;
  ContenderKind kind = ContenderKind::Peer;
  std::function<void()> run;           // the timed part
  std::function<std::string()> check;  // empty string: the last run agrees
  // The module's contenders: how many vertices the last checked run left
  // Settled. Empty for the others.
  std::function<std::int32_t()> settled;
  // The module's core: D and S as its last run left them. Empty for the others.
  std::function<void(std::vector<double> *D, std::vector<double> *S)> outputs;
};

// The module's core: propagate_front over call_context, with D and S of the
// benchmark's own.
Contender core_contender(const Problem &problem);
// The same call kept on the Fibonacci heap, whatever the call: what the core
// would cost without its other queues, and so what a queue that hands the
// call back wastes.
Contender fibonacci_contender(const Problem &problem);
// The module's entry through the built-in host: [D, S] = quillomar(W, starts,
// ends, n [, H]). The inputs exist before the first run; a run is the call alone,
// which includes the host creating the two outputs. The check frees them, as
// host code that calls again in a loop frees its last result.
Contender entry_contender(const Problem &problem);
// Boost.Graph: dijkstra_shortest_paths_no_color_map on a
// compressed_sparse_row_graph; astar_search when the problem has H. Several
// sources become one more vertex with an edge of weight 0 to each. An end
// point or a limit ends the search from a visitor, once the end point, or
// the limit-th vertex, has been finished (its edges relaxed, as the module
// does).
Contender boost_contender(const Problem &problem);
// LEMON: Dijkstra on a StaticDigraph, with addSource for each source; with H,
// over the lengths reduced by H (w - H(u) + H(v)), which orders the vertices
// as A* does. With a limit, processNextNode that many times.
Contender lemon_contender(const Problem &problem);
// The floor: a FIFO traversal from every source that visits each reachable
// vertex and each of its edges once, with no priorities; with an end point it
// stops, like the others, when that vertex comes out of its queue.
Contender floor_contender(const Problem &problem);

// The batch problem: one single-source query per source over one graph,
// and the distances between the sources, the batch's 'Rows' (bench/batch_bench.cpp).
struct BatchProblem {
  const BenchGraph *graph = nullptr;
  std::vector<std::int32_t> sources;
  // k x k in column order: matrix[j * k + i] is the distance from sources[j]
  // to sources[i], initial_distance where it is not reached.
  std::vector<double> matrix;
};

// The peers in a loop over the sources, on the calling thread: one search a
// source, keeping the distances of the sources after each. Each check
// compares the k x k matrix of the last run with the reference.
Contender boost_loop_contender(const BatchProblem &problem);
Contender lemon_loop_contender(const BatchProblem &problem);

#endif
