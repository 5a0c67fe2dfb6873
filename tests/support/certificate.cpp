/*
 * Checks a front's distances and states against the graph and describes the first breach in text.
 * A first pass looks at each vertex alone, a second walks the edges out of settled vertices and
 * marks the targets whose distance they give, and a last pass reads those marks. Starts must lie
 * in [0, n), and D and S must hold at least n values, since neither is checked.
 */
#include "tests/support/certificate.h"

#include <sstream>

#include "propagation/vertex_state.h"

std::string certificate_breach(const CompressedGraph &graph,
                               const std::vector<std::int32_t> &starts,
                               const std::vector<double> &D, const std::vector<double> &S) {
  const auto n = static_cast<std::size_t>(graph.n);
  std::ostringstream out;
  std::vector<bool> is_start(n, false);
  for (std::int32_t s : starts) is_start[static_cast<std::size_t>(s)] = true;
  for (std::size_t v = 0; v < n; ++v) {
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
  std::vector<bool> justified(n, false);
  for (std::size_t from = 0; from < n; ++from) {
    if (S[from] != Settled) continue;
    for (mwIndex j = graph.jc[from]; j < graph.jc[from + 1]; ++j) {
      if (graph.ir[j] >= n) continue;
      const auto to = static_cast<std::size_t>(graph.ir[j]);
      const double through = D[from] + graph.pr[j];
      // Negated so that a NaN on either side counts as a breach. With D[from] 2 and weight 3, a
      // D[to] of 6 fails, 5 is justified, and 4 passes but needs another edge to justify it.
      if (!(D[to] <= through)) {
        out << "edge " << from << " -> " << to << " (" << graph.pr[j]
            << ") from a settled vertex leaves " << D[to] << " above " << through;
        return out.str();
      }
      if (D[to] == through) justified[to] = true;
    }
  }
  for (std::size_t v = 0; v < n; ++v) {
    if (S[v] != Unvisited && !is_start[v] && !justified[v]) {
      out << "reached vertex " << v << " (distance " << D[v]
          << ") has no settled in-edge that gives its distance";
      return out.str();
    }
  }
  return {};
}
