// How quillomar_path and quillomar_allocation read the graph a front ran
// over and what the front returned: a sparse W, or a full cost array and
// quillomar_grid's options (read by read_grid_options, so they mean what
// they mean there); then D and S, each of n values in any shape (a grid
// front's come in cost's shape), sparse ones included.
#ifndef QUILLOMAR_GATEWAY_GRAPH_ARGUMENTS_H
#define QUILLOMAR_GATEWAY_GRAPH_ARGUMENTS_H

#include <cstddef>

#include "gateway/message_text.h"
#include "gateway/path_messages.h"
#include "grid/grid_stencil.h"
#include "host/mex_api.h"
#include "paths/in_edges.h"
#include "paths/path_graph.h"
#include "propagation/message.h"

// The graph of a call.
//   1. on_cost: `grid` describes the grid of cost_array, grid.stencil is
//      &stencil (when n > 0), n its cells; otherwise W is the matrix, n its
//      rows. n <= 2147483647 either way.
struct GraphArgument {
  bool on_cost;
  WeightMatrix W;
  CostGraph grid;
  GridStencil stencil;
  const mxArray *cost_array;
  std::size_t n;
};

// A message made for the call: an option's, in the entry's words.
struct GraphMessageText {
  MessageText option;  // the option's message, as quillomar_grid words it
  MessageText text;    // the same in the entry's words
  char identifier[64];
};

// Whether `first` is a cost array rather than a W: full, real, and double,
// single or an integer class (read_grid_costs).
// Cannot fail.
bool is_cost_array(const mxArray *first);

// Reads the graph from `first` and, for a cost array, the `pair_count`
// option inputs at `pairs` (pair_count even). Calling thread only. Null, or
// the first message at fault, in the entry's words (*text holds it when
// made for the call); *graph is to be used only after null. The GraphArgument
// must not move afterwards (its grid points at its own stencil).
const Message *read_graph(const mxArray *first, const mxArray *const *pairs, int pair_count,
                          const GraphMessages &words, GraphArgument *graph,
                          GraphMessageText *text);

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
