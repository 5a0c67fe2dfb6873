// The one reference shortest-path search of the tests and the benchmarks: a
// plain binary-heap Dijkstra from several starts at once, written for
// obviousness rather than speed. For non-negative weights.
//
// (The fuzzer keeps a Bellman-Ford of its own, and the Octave tests a
// Dijkstra in Octave code: second opinions by other means.)
#ifndef QUILLOMAR_TESTS_SUPPORT_REFERENCE_DIJKSTRA_H
#define QUILLOMAR_TESTS_SUPPORT_REFERENCE_DIJKSTRA_H

#include <cstdint>
#include <vector>

#include "tests/support/compressed_graph.h"

// The least path sum from any of `starts` (each at distance 0) to every
// vertex, over the edges whose row is a vertex; initial_distance (10^9) for
// a vertex no start reaches. Precondition: every start in [0, n).
std::vector<double> reference_distances(const CompressedGraph &graph,
                                        const std::vector<std::int32_t> &starts);

// The number of vertices that the search from `starts` reaches, counted by
// its own flag: a reached vertex may lie at 10^9 itself. Precondition: as
// reference_distances.
std::int32_t reached_count(const CompressedGraph &graph, const std::vector<std::int32_t> &starts);

#endif
