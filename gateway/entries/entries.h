// The bodies of the loadable modules' entries. Each module's mexFunction
// (modules/<module>/) hands its call to one of them; the tests, the fuzzer
// and the benchmarks call them in-process through the built-in host.
#ifndef QUILLOMAR_GATEWAY_ENTRIES_H
#define QUILLOMAR_GATEWAY_ENTRIES_H

#include "host/mex_api.h"

// quillomar: [D, S] = quillomar(W, start_points, end_points,
// iteration_limit [, H]); one front (quillomar_entry.cpp).
void quillomar_entry(int nlhs, mxArray *plhs[], int nrhs, const mxArray *prhs[]);

// quillomar_batch: [D, S] = quillomar_batch(W, start_points, end_points,
// iteration_limit [, H, Name, Value, ...]); many fronts over one graph, on
// threads of the module's own (batch_entry.cpp).
void quillomar_batch_entry(int nlhs, mxArray *plhs[], int nrhs, const mxArray *prhs[]);

// quillomar_grid: W = quillomar_grid(cost, Name, Value, ...); the weight
// matrix of a grid of per-cell costs (grid_entry.cpp).
void quillomar_grid_entry(int nlhs, mxArray *plhs[], int nrhs, const mxArray *prhs[]);

// quillomar_grid_front: [D, S] = quillomar_grid_front(cost, start_points,
// end_points, iteration_limit [, H [, Name, Value, ...]]); one front grown
// on a grid of per-cell costs, no W made (grid_front_entry.cpp).
void quillomar_grid_front_entry(int nlhs, mxArray *plhs[], int nrhs, const mxArray *prhs[]);

// quillomar_path: [paths, starts] = quillomar_path(W, D, targets [, S]) or
// quillomar_path(cost, D, targets [, S], Name, Value, ...); shortest paths
// read back from a front's distances (path_entry.cpp).
void quillomar_path_entry(int nlhs, mxArray *plhs[], int nrhs, const mxArray *prhs[]);

// quillomar_allocation: A = quillomar_allocation(W, D, S, start_points) or
// quillomar_allocation(cost, D, S, start_points, Name, Value, ...); the start
// point each reached vertex's shortest path comes from (allocation_entry.cpp).
void quillomar_allocation_entry(int nlhs, mxArray *plhs[], int nrhs, const mxArray *prhs[]);

#endif
