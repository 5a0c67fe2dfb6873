/*
 * Runs Dijkstra from several starts over a compressed graph, using a heap whose entries are never
 * changed in place. A shorter path pushes another entry for its vertex, and the longer one is
 * skipped when it surfaces. Both public functions run the whole search anew, one keeping the
 * distances and the other the reached flags.
 */
#include "tests/support/reference_dijkstra.h"

#include <functional>
#include <queue>
#include <utility>

#include "propagation/vertex_state.h"

namespace {

// The search: the distances, and in `reached` which vertices it reached.
std::vector<double> search(const CompressedGraph &g, const std::vector<std::int32_t> &starts,
                           std::vector<bool> &reached) {
  const auto n = static_cast<std::size_t>(g.n);
  std::vector<double> distance(n, initial_distance);
  std::vector<bool> done(n, false);
  reached.assign(n, false);
  using Entry = std::pair<double, std::int32_t>;
  std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> queue;
  // A start listed twice is queued twice; `done` drops the second entry.
  for (std::int32_t start : starts) {
    distance[static_cast<std::size_t>(start)] = 0;
    reached[static_cast<std::size_t>(start)] = true;
    queue.push({0.0, start});
  }
  while (!queue.empty()) {
    // Copies the entry, since pop destroys the one top refers to.
    const auto [d, v] = queue.top();
    queue.pop();
    const auto at = static_cast<std::size_t>(v);
    if (done[at]) continue;  // a stale entry, left behind by a shorter one
    done[at] = true;
    for (mwIndex j = g.jc[at]; j < g.jc[at + 1]; ++j) {
      if (g.ir[j] >= n) continue;  // not a vertex
      const auto u = static_cast<std::size_t>(g.ir[j]);
      const double candidate = d + g.pr[j];
      // The flag admits a first path of any length: one of 2 * 10^9 is not below the initial 10^9,
      // so the comparison alone would miss that vertex.
      if (!reached[u] || candidate < distance[u]) {
        reached[u] = true;
        distance[u] = candidate;
        queue.push({candidate, static_cast<std::int32_t>(u)});
      }
    }
  }
  return distance;
}

}  // namespace

std::vector<double> reference_distances(const CompressedGraph &g,
                                        const std::vector<std::int32_t> &starts) {
  std::vector<bool> reached;
  return search(g, starts, reached);
}

std::int32_t reached_count(const CompressedGraph &g, const std::vector<std::int32_t> &starts) {
  std::vector<bool> reached;
  search(g, starts, reached);
  // The starts themselves count, each once even if repeated.
  std::int32_t count = 0;
  for (const bool r : reached) count += r;
  return count;
}
