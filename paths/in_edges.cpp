#include "paths/in_edges.h"

#include "host/allocation.h"

namespace {

// Calls keep(u, v) for every stored entry of the first n columns whose edge
// u -> v joins two usable vertices and is tight, columns in order and rows
// in W's order; asks `stop` between columns every search_stop_poll_work
// entries. False when stopped.
template <class Keep>
bool each_tight_edge(const ColumnGraph &W, const FrontResult &front, StopQuestion stop,
                     Keep &&keep) {
  const auto n = static_cast<std::size_t>(W.n);
  std::size_t until_question = search_stop_poll_work;
  for (std::size_t u = 0; u < n; ++u) {
    const mwIndex first = W.jc[u];
    const mwIndex end = W.jc[u + 1];
    const std::size_t entries = end - first;
    if (entries >= until_question) {
      if (stop_asked(stop)) return false;
      until_question = search_stop_poll_work;
    } else {
      until_question -= entries;
    }
    if (!is_usable(front, u)) continue;
    const double from = front.D[u];
    for (mwIndex e = first; e < end; ++e) {
      const std::size_t v = W.ir[e];
      if (v >= n || !is_usable(front, v)) continue;
      if (is_tight_edge(from, W.pr[e], front.D[v])) keep(u, v);
    }
  }
  return true;
}

}  // namespace

InEdgesOutcome in_edges_make(const ColumnGraph &W, const FrontResult &front, StopQuestion stop,
                             InEdges *in) {
  const auto n = static_cast<std::size_t>(W.n);
  *in = InEdges{n, 0, nullptr, nullptr};
  // One pass over W collects the tight edges as (source, target) pairs, in
  // column order; a front leaves about one a vertex, so the pairs cost far
  // less than a second pass over every entry of W would.
  std::size_t room = n / 2 + 16;
  std::size_t count = 0;
  auto *pairs = static_cast<std::uint32_t *>(module_allocate(2 * sizeof(std::uint32_t) * room));
  if (pairs == nullptr) return InEdgesOutcome::out_of_memory;
  bool short_of_memory = false;
  const bool whole = each_tight_edge(W, front, stop, [&](std::size_t u, std::size_t v) {
    if (short_of_memory) return;
    if (count == room) {
      // Twice the room: the copies add up to no more than the pairs kept.
      void *grown = module_resize(pairs, 4 * sizeof(std::uint32_t) * room);
      if (grown == nullptr) {
        short_of_memory = true;
        return;
      }
      pairs = static_cast<std::uint32_t *>(grown);
      room *= 2;
    }
    pairs[2 * count] = static_cast<std::uint32_t>(u);
    pairs[2 * count + 1] = static_cast<std::uint32_t>(v);
    count += 1;
  });
  if (!whole || short_of_memory) {
    module_release(pairs);
    return whole ? InEdgesOutcome::out_of_memory : InEdgesOutcome::stopped;
  }
  std::size_t *start = module_new_array<std::size_t>(n + 1);
  std::uint32_t *source = module_new_array<std::uint32_t>(count > 0 ? count : 1);
  if (start == nullptr || source == nullptr) {
    module_release(pairs);
    module_delete_array(start);
    module_delete_array(source);
    return InEdgesOutcome::out_of_memory;
  }
  // A counting sort of the pairs by target, stable, so that each target's
  // sources stay in column order, ascending: counts in start[v + 1], their
  // running sums, then start[v] as v's cursor, which ends where v + 1
  // begins and is moved back one place.
  for (std::size_t v = 0; v <= n; ++v) start[v] = 0;
  for (std::size_t e = 0; e < count; ++e) start[pairs[2 * e + 1] + 1] += 1;
  for (std::size_t v = 1; v <= n; ++v) start[v] += start[v - 1];
  for (std::size_t e = 0; e < count; ++e) source[start[pairs[2 * e + 1]]++] = pairs[2 * e];
  for (std::size_t v = n; v > 0; --v) start[v] = start[v - 1];
  start[0] = 0;
  module_release(pairs);
  *in = InEdges{n, count, start, source};
  return InEdgesOutcome::made;
}

void in_edges_release(InEdges *in) {
  module_delete_array(in->start);
  module_delete_array(in->source);
  *in = InEdges{in->n, 0, nullptr, nullptr};
}
