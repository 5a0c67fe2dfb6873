// The optimality certificate of a front over non-negative weights, whether
// it ran to its end or stopped early: what must hold of D and S whatever the
// order of ties, checked edge by edge instead of against magic numbers.
#ifndef QUILLOMAR_TESTS_SUPPORT_CERTIFICATE_H
#define QUILLOMAR_TESTS_SUPPORT_CERTIFICATE_H

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/compressed_graph.h"

// Empty when the certificate holds, else the first breach:
//  - every state is Unvisited, Frontier or Settled; a start is not Unvisited
//    and has distance 0;
//  - an Unvisited vertex keeps initial_distance;
//  - for every Settled u and edge u -> v: D[v] <= D[u] + w (every edge of a
//    Settled vertex was relaxed);
//  - every reached vertex other than a start has an in-edge from a Settled
//    vertex that gives its distance exactly.
// Edges whose row is not a vertex are not edges.
std::string certificate_breach(const CompressedGraph &graph,
                               const std::vector<std::int32_t> &starts,
                               const std::vector<double> &D, const std::vector<double> &S);

#endif
