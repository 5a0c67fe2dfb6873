#include "paths/in_edges.h"

#include "host/allocation.h"

namespace {

// Calls keep(u, v) for every stored entry of the first n columns whose edge
// u -> v joins two usable vertices and is tight, columns in order and rows
// in W's order; asks `stop` between columns every search_stop_poll_work
// entries. False when stopped.
template <class Keep>
bool each_tight_edge(const WeightMatrix &W, const FrontResult &front, StopQuestion stop,
                     Keep &&keep) {
  std::size_t until_question = search_stop_poll_work;
  for (std::size_t u = 0; u < W.n; ++u) {
    const mwIndex first = W.jc[u];
    const mwIndex end = W.jc[u + 1];
    const std::size_t entries = end - first;
    if (entries >= until_question) {
      if (stop.stop_requested != nullptr && stop.stop_requested(stop.data)) return false;
      until_question = search_stop_poll_work;
    } else {
      until_question -= entries;
    }
    if (!is_usable(front, u)) continue;
    const double from = front.D[u];
    for (mwIndex e = first; e < end; ++e) {
      const std::size_t v = W.ir[e];
      if (v >= W.n || !is_usable(front, v)) continue;
      if (is_tight_edge(from, W.pr[e], front.D[v])) keep(u, v);
    }
  }
  return true;
}

}  // namespace

InEdgesOutcome in_edges_make(const WeightMatrix &W, const FrontResult &front, StopQuestion stop,
                             InEdges *in) {
  *in = InEdges{W.n, 0, nullptr, nullptr};
  std::size_t *start = module_new_array<std::size_t>(W.n + 1);
  if (start == nullptr) return InEdgesOutcome::out_of_memory;
  for (std::size_t v = 0; v <= W.n; ++v) start[v] = 0;
  // Counts in start[v + 1], then their running sums: start[v] is where the
  // in-edges of v begin.
  if (!each_tight_edge(W, front, stop, [&](std::size_t, std::size_t v) { start[v + 1] += 1; })) {
    module_delete_array(start);
    return InEdgesOutcome::stopped;
  }
  for (std::size_t v = 1; v <= W.n; ++v) start[v] += start[v - 1];
  const std::size_t count = start[W.n];
  std::uint32_t *source = module_new_array<std::uint32_t>(count > 0 ? count : 1);
  if (source == nullptr) {
    module_delete_array(start);
    return InEdgesOutcome::out_of_memory;
  }
  // The sources in column order, so ascending within each v; start[v]
  // serves as its cursor and ends where v + 1 begins.
  const bool whole = each_tight_edge(W, front, stop, [&](std::size_t u, std::size_t v) {
    source[start[v]++] = static_cast<std::uint32_t>(u);
  });
  if (!whole) {
    module_delete_array(start);
    module_delete_array(source);
    return InEdgesOutcome::stopped;
  }
  for (std::size_t v = W.n; v > 0; --v) start[v] = start[v - 1];
  start[0] = 0;
  *in = InEdges{W.n, count, start, source};
  return InEdgesOutcome::made;
}

void in_edges_release(InEdges *in) {
  module_delete_array(in->start);
  module_delete_array(in->source);
  *in = InEdges{in->n, 0, nullptr, nullptr};
}
