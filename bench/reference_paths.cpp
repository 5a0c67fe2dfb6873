// The reference distances and the agreement checks (see reference_paths.h).
#include "bench/reference_paths.h"

#include <cstdio>
#include <functional>
#include <queue>
#include <string>
#include <utility>

#include "propagation/vertex_state.h"

namespace {

// Seventeen significant digits tell any two distinct doubles apart, so the two numbers in a
// message differ even when the gap is one rounding step.
std::string disagreement(const char *what, std::int32_t v, double got, double expected) {
  char line[200];
  std::snprintf(line, sizeof line, "%s at vertex %d: %.17g, expected %.17g", what, v, got,
                expected);
  return line;
}

}  // namespace

std::string check_all_distances(const double *distances, double unreached,
                                const std::vector<double> &reference) {
  for (std::size_t v = 0; v < reference.size(); ++v) {
    // The reference's own mark is swapped for the contender's before comparing: with the largest
    // double as `unreached`, a reference entry of 10^9 demands that double and not 10^9.
    const double expected = reference[v] == initial_distance ? unreached : reference[v];
    if (distances[v] != expected)
      return disagreement("distance", static_cast<std::int32_t>(v), distances[v], expected);
  }
  return {};
}

// `target` indexes both arrays directly, so it must be a valid vertex; callers with no end point
// use another check.
std::string check_stopped_run(const double *distances, const std::vector<double> &reference,
                              std::int32_t target) {
  if (distances[target] != reference[target])
    return disagreement("distance of the end point", target, distances[target], reference[target]);
  // Marks for unreached vertices need no translation here, since one of 10^9 or more cannot fall
  // below any reference entry.
  for (std::size_t v = 0; v < reference.size(); ++v)
    if (distances[v] < reference[v])
      return disagreement("distance below the shortest", static_cast<std::int32_t>(v), distances[v],
                          reference[v]);
  return {};
}

std::string check_limited_run(const double *distances, const std::vector<double> &reference,
                              std::int32_t limit) {
  std::int32_t exact = 0;
  for (std::size_t v = 0; v < reference.size(); ++v) {
    if (distances[v] < reference[v])
      return disagreement("distance below the shortest", static_cast<std::int32_t>(v), distances[v],
                          reference[v]);
    // Vertices unreached on both sides agree at 10^9 but were not settled, so they don't count:
    // with reference {0, 2, 10^9} and equal distances, `exact` is 2.
    if (distances[v] == reference[v] && reference[v] != initial_distance) exact += 1;
  }
  // Only reachable vertices can count, so `limit` must not exceed their number, or even a correct
  // run fails.
  if (exact < limit)
    return "only " + std::to_string(exact) + " exact distances after settling " +
           std::to_string(limit) + " vertices";
  return {};
}

std::string check_module_states(const double *distances, const double *states,
                                const std::vector<double> &reference, std::int32_t target,
                                bool full, std::int32_t *settled) {
  *settled = 0;
  for (std::size_t i = 0; i < reference.size(); ++i) {
    const auto v = static_cast<std::int32_t>(i);
    const double d = distances[i], s = states[i], expected = reference[i];
    const bool reached = expected != initial_distance;
    if (s == Settled) {
      *settled += 1;
      if (d != expected) return disagreement("distance of a Settled vertex", v, d, expected);
    } else if (s == Frontier) {
      if (full) return disagreement("state after a full run", v, s, Settled);
      // Written as a negated >= so that a NaN distance fails too.
      if (!(d >= expected)) return disagreement("distance of a Frontier vertex", v, d, expected);
    } else if (s == Unvisited) {
      // After a stopped run a reachable vertex may still be Unvisited; only a full run rules that
      // out.
      if (full && reached) return disagreement("state of a reached vertex", v, s, Settled);
      if (d != initial_distance)
        return disagreement("distance of an Unvisited vertex", v, d, initial_distance);
    } else {
      return disagreement("state", v, s, Settled);
    }
  }
  // The loop has already held every Settled vertex to its exact distance, so testing the state is
  // enough here.
  if (target >= 0 && states[target] != Settled)
    return disagreement("state of the end point", target, states[target], Settled);
  return {};
}
