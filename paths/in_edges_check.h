// Debug checker of the tight in-edges (in_edges.h): invariants 1 and 2,
// against W and the front's result read afresh. For the tests and the
// fuzz build only; quadratic in nothing, linear in W's entries.
#ifndef QUILLOMAR_PATHS_IN_EDGES_CHECK_H
#define QUILLOMAR_PATHS_IN_EDGES_CHECK_H

#include <cstddef>
#include <cstdint>
#include <vector>

#include "paths/in_edges.h"

// Null when `in` holds the invariants for W and `front`, or what fails.
inline const char *in_edges_check(const InEdges &in, const ColumnGraph &W,
                                  const FrontResult &front) {
  const auto n = static_cast<std::size_t>(W.n);
  if (in.n != n) return "the record's n is not W's";
  if (in.start[0] != 0) return "invariant 1: start[0] is not 0";
  for (std::size_t v = 0; v < in.n; ++v)
    if (in.start[v] > in.start[v + 1]) return "invariant 1: start descends";
  if (in.start[in.n] != in.count) return "invariant 1: start[n] is not the count";
  // Every tight edge of W, by its target, in column order: what each list
  // must be.
  std::vector<std::vector<std::uint32_t>> expected(in.n);
  for (std::size_t u = 0; u < n; ++u) {
    if (!is_usable(front, u)) continue;
    for (mwIndex e = W.jc[u]; e < W.jc[u + 1]; ++e) {
      const std::size_t v = W.ir[e];
      if (v < n && is_usable(front, v) && is_tight_edge(front.D[u], W.pr[e], front.D[v]))
        expected[v].push_back(static_cast<std::uint32_t>(u));
    }
  }
  for (std::size_t v = 0; v < in.n; ++v) {
    const std::size_t listed = in.start[v + 1] - in.start[v];
    if (listed != expected[v].size()) return "invariant 2: a vertex lists another number of in-edges";
    for (std::size_t i = 0; i < listed; ++i) {
      if (in.source[in.start[v] + i] != expected[v][i])
        return "invariant 2: an in-edge that is not W's tight edge, or out of order";
      if (i > 0 && in.source[in.start[v] + i - 1] >= in.source[in.start[v] + i])
        return "invariant 2: sources not strictly ascending";
    }
  }
  return nullptr;
}

#endif
