// How quillomar_path and quillomar_allocation read the graph a front ran
// over and what the front returned: a sparse W, or a full cost array and
// quillomar_grid's options (read by read_grid_options, so they mean what
// they mean there); then D and S, each of n values in any shape (a grid
// front's come in cost's shape), sparse ones included.
#ifndef QUILLOMAR_GATEWAY_GRAPH_ARGUMENTS_H
#define QUILLOMAR_GATEWAY_GRAPH_ARGUMENTS_H

#include <cstddef>

#include "gateway/arguments/message_text.h"
#include "gateway/path_arguments/path_messages.h"
#include "graph/any_graph.h"
#include "grid/grid_stencil.h"
#include "host/mex_api.h"
#include "paths/path_graph.h"
#include "propagation/message.h"

// The graph of a call, read once (read_graph): a W's columns, or a cost
// array's grid (graph.kind).
//   1. graph.kind is cost_grid exactly when cost_array is the call's cost
//      array (else null); graph.grid.stencil is then the stencil read_graph
//      was handed.
//   2. n is the graph's vertex count, n <= 2147483647.
struct GraphArgument {
  AnyGraph graph;
  const mxArray *cost_array;
  std::size_t n;
};

// Whether the graph is a cost array's (invariant 1). Cannot fail.
inline bool graph_on_cost(const GraphArgument &graph) {
  return graph.graph.kind == GraphKind::cost_grid;
}

// A message made for the call: an unknown option's, in the entry's words.
struct GraphMessageText {
  MessageText option;
};

// Whether `first` is a cost array rather than a W: full, real, and double,
// single or an integer class (read_grid_costs).
// Cannot fail.
bool is_cost_array(const mxArray *first);

// Reads the graph from `first`, a W (read_weight_matrix) or a cost array
// (read_grid_call, then its costs scanned) and, for a cost array, the
// `pair_count` option inputs at `pairs` (pair_count even), with the grid's
// stencil made in *stencil, which must not move while the graph is used.
// Calling thread only. *fault: null, or the first message at fault, in the
// entry's words (*text holds it when made for the call); the graph is to
// be used only after null.
GraphArgument read_graph(const mxArray *first, const mxArray *const *pairs, int pair_count,
                         const GraphMessages &words, GridStencil *stencil, GraphMessageText *text,
                         const Message **fault);

// Reads D (`states` false) or S (`states` true) of the graph: a real double
// array of n elements, full or sparse; S's every value -1, 0 or 1. A
// sparse one is written out into a full array of the host's, *scratch
// (null when none was needed), for the caller to destroy; a host that
// cannot make it ends the call, leaving nothing. Calling thread only. Null
// with *values set, or the message at fault.
const Message *read_front_values(const mxArray *array, bool states, const GraphArgument &graph,
                                 const GraphMessages &words, const double **values,
                                 mxArray **scratch);

#endif
