#include "tests/support/compressed_graph.h"

#include <cstddef>
#include <vector>

// A counting sort by column, so that building a graph costs its edges and
// vertices once (a test's graph of 10^5 edges or more builds in
// milliseconds): each column's entries keep the order of `edges`.
CompressedGraph compress(int n, const std::vector<Edge> &edges) {
  CompressedGraph graph;
  graph.n = n;
  const std::size_t columns = static_cast<std::size_t>(n > 0 ? n : 0);
  graph.jc.assign(columns + 1, 0);
  for (const Edge &edge : edges)
    if (edge.from >= 0 && edge.from < n) graph.jc[static_cast<std::size_t>(edge.from) + 1] += 1;
  for (std::size_t v = 0; v < columns; ++v) graph.jc[v + 1] += graph.jc[v];
  graph.ir.resize(graph.jc[columns]);
  graph.pr.resize(graph.jc[columns]);
  std::vector<mwIndex> next(graph.jc.begin(), graph.jc.end() - 1);
  for (const Edge &edge : edges) {
    if (edge.from < 0 || edge.from >= n) continue;
    const mwIndex at = next[static_cast<std::size_t>(edge.from)]++;
    graph.ir[at] = static_cast<mwIndex>(edge.to);
    graph.pr[at] = edge.weight;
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
