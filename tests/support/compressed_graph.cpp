#include "tests/support/compressed_graph.h"

#include <cstddef>

CompressedGraph compress(int n, const std::vector<Edge> &edges) {
  CompressedGraph graph;
  graph.n = n;
  graph.jc.assign(static_cast<std::size_t>(n > 0 ? n : 0) + 1, 0);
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

mxArray *host_graph(BuiltinHost &host, const CompressedGraph &graph) {
  const auto n = static_cast<std::size_t>(graph.n);
  return host.sparse(n, n, graph.jc, graph.ir, graph.pr);
}

mxArray *host_graph(BuiltinHost &host, int n, const std::vector<Edge> &edges) {
  return host_graph(host, compress(n, edges));
}
