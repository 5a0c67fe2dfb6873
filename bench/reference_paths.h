// The distances every contender is held to, and the checks that hold them.
//
// The reference is the tests' plain binary-heap Dijkstra
// (tests/support/reference_dijkstra.h), run outside every timed region. Weights are whole numbers,
// so agreement is exact equality; a vertex that the reference never reaches has initial_distance
// (10^9), and each check is told how its contender writes such a vertex.
#ifndef QUILLOMAR_BENCH_REFERENCE_PATHS_H
#define QUILLOMAR_BENCH_REFERENCE_PATHS_H

#include <cstdint>
#include <string>
#include <vector>

#include "bench/bench_graphs.h"
#include "tests/support/reference_dijkstra.h"

// A full run: every distance equals the reference's; a vertex the reference
// never reached must read `unreached`. Empty when all agree, else the first
// disagreement.
std::string check_all_distances(const double *distances, double unreached,
                                const std::vector<double> &reference);

// A run that stopped at `target`: its distance is exact, and no vertex has a
// distance below the true one (every value a contender holds is the length
// of some path, or its marker for "not reached", which is at least 10^9).
std::string check_stopped_run(const double *distances, const std::vector<double> &reference,
                              std::int32_t target);

// A run that stopped after settling `limit` vertices: none has a distance
// below the true one, and at least `limit` have the true one (those it
// settled; others may have theirs too).
std::string check_limited_run(const double *distances, const std::vector<double> &reference,
                              std::int32_t limit);

// The module's states after a run. Full run (`full`): reached vertices
// Settled, others Unvisited with initial_distance. Stopped run (at `target`
// when it is >= 0, else at a limit): every Settled vertex exact, every
// Frontier one an upper bound, every Unvisited one at initial_distance, and
// the target, if any, Settled. `settled` receives the Settled count.
std::string check_module_states(const double *distances, const double *states,
                                const std::vector<double> &reference, std::int32_t target,
                                bool full, std::int32_t *settled);

#endif
