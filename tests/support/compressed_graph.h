// The one compressed-column graph type of the tests, the benchmarks and the
// fuzzer, and the one way they build it from a readable edge list.
//
// A graph is held as a host holds a sparse weight matrix and as
// call_context takes it: column v lists the edges that leave v (row: the
// target), in the host's 64-bit index type.
#ifndef QUILLOMAR_TESTS_SUPPORT_COMPRESSED_GRAPH_H
#define QUILLOMAR_TESTS_SUPPORT_COMPRESSED_GRAPH_H

#include <cstdint>
#include <vector>

#include "host/builtin/builtin_host.h"

// One edge of a graph: from `from` to `to` with weight `weight`.
struct Edge {
  int from;
  int to;
  double weight;
};

struct CompressedGraph {
  std::int32_t n = 0;
  std::vector<mwIndex> jc;  // n + 1 column starts
  std::vector<mwIndex> ir;  // row (target) of each stored entry
  std::vector<double> pr;   // weight of each stored entry
};

// Column v holds the edges leaving v, in the order they are listed. Edges
// from outside [0, n) are left out; targets are taken as they are (a test
// may want a row the front must skip). Cannot fail.
CompressedGraph compress(int n, const std::vector<Edge> &edges);

// The n x n weight matrix of a graph as the built-in host holds it: the edge
// v -> u is the entry in row u of column v, stored as compress() lays them out.
mxArray *host_graph(BuiltinHost &host, const CompressedGraph &graph);
mxArray *host_graph(BuiltinHost &host, int n, const std::vector<Edge> &edges);

#endif
