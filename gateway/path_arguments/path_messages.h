// The messages of quillomar_path and quillomar_allocation, which read a
// front's result back (paths/), each under its module's own identifiers
// and in its own words ("quillomar_path: ..."), in the order of the tests
// that raise them. What both say is written once, in the list below and
// in the grid's list of options (grid_messages.h), each entry giving each
// row its form, {"<entry>:" name, "<entry>: " text}; the two read their
// graph, D and S alike (graph_arguments.h), so each gives that reader its
// words for them.
#ifndef QUILLOMAR_GATEWAY_PATH_MESSAGES_H
#define QUILLOMAR_GATEWAY_PATH_MESSAGES_H

#include <cstddef>

#include "propagation/message.h"

// What both say, one ROW(row, name, text) each: message_path_<row> and
// message_allocation_<row>. A vertex number for nan_distance's %zu.
#define QUILLOMAR_READ_BACK_MESSAGES(ROW)                                                      \
  ROW(w_class, "wClass", "W must be a real double sparse matrix")                              \
  ROW(w_too_large, "wTooLarge", "W must have at most 2147483647 rows")                         \
  ROW(w_columns, "wColumns", "W must have at least as many columns as rows")                   \
  ROW(cost_dimensions, "costDimensions", "cost must have 2 or 3 dimensions")                   \
  ROW(cost_too_large, "costTooLarge", "cost must have at most 2147483647 cells")               \
  ROW(cost_negative, "costNegative", "cost must not be negative; NaN and Inf mark walls")      \
  ROW(d_size, "dSize", "D must be the n x 1 distances quillomar returned for W")               \
  ROW(d_size_cost, "dSize", "D must hold one distance per cell of cost")                       \
  ROW(s_states, "sStates", "S must be the n x 1 states quillomar returned for W")              \
  ROW(s_states_cost, "sStates", "S must hold one state, -1, 0 or 1, per cell of cost")         \
  ROW(nan_distance, "nanDistance",                                                             \
      "vertex %zu is at distance NaN, set by an edge of weight NaN on the way to it; no path " \
      "follows such an edge")                                                                  \
  ROW(out_of_memory, "outOfMemory", "out of memory")

struct MessageForm;
struct GridEntryOptions;

// What the graph reader says, in one entry's words.
struct GraphMessages {
  const Message *w_class;          // "...: W must be a real double sparse matrix"
  const Message *w_too_large;      // "...: W must have at most 2147483647 rows"
  const Message *w_columns;        // "...: W must have at least as many columns as rows"
  const Message *option_pairs;     // "...: options come in name-value pairs after S"
  const Message *cost_dimensions;  // "...: cost must have 2 or 3 dimensions"
  const Message *cost_too_large;   // "...: cost must have at most 2147483647 cells"
  const Message *cost_negative;    // "...: cost must not be negative; NaN and Inf mark walls"
  const Message *d_size;           // "...: D must be the n x 1 distances quillomar returned for W"
  const Message *d_size_cost;      // "...: D must hold one distance per cell of cost"
  const Message *s_states;         // "...: S must be the n x 1 states quillomar returned for W"
  const Message *s_states_cost;    // "...: S must hold one state, -1, 0 or 1, per cell of cost"
  // The grid's options, none of the entry's own: an unknown name in its
  // words ("...: Unknown option '%s'; the options are ... and 'Friction'.").
  const GridEntryOptions *grid_options;
  // Its form of each of quillomar_grid's option messages (form_of).
  const MessageForm *option_forms;
  std::size_t option_form_count;
};

extern const GraphMessages path_graph_messages;
extern const GraphMessages allocation_graph_messages;

// quillomar_path's own.
extern const Message message_path_input_count;   // "quillomar_path: call it as quillomar_path (W, D, target)"
extern const Message message_path_output_count;  // "quillomar_path: call it with at most 2 outputs, [paths, starts]"
extern const Message message_path_target_range;  // "quillomar_path: target must be a vertex number in [0, n)"
// A vertex number for %zu.
extern const Message format_path_unreached;      // "quillomar_path: vertex %zu was not reached (its distance is 1e9)"
// The same under the same identifier, with the reason when it is known.
extern const Message format_path_unreached_wall;         // "...: it lies on a wall (cost Inf or NaN)"
extern const Message format_path_unreached_start_walls;  // "...: every start point lies on a wall ..."
extern const Message format_path_unreached_walled_in;    // "...: walls cut it off from every start point"
extern const Message format_path_unreached_cut_off;      // "...: no edge of W leads to it from a start point"
extern const Message message_path_nan_distance;   // "quillomar_path: vertex %zu is at distance NaN, ..."
extern const Message format_path_inconsistent;   // "...: no tight path leads to vertex %zu from a start; D does not come from this W"
extern const Message format_path_inconsistent_cost;  // "... from this cost and these options"
extern const Message message_path_out_of_memory;  // "quillomar_path: out of memory"
extern const Message message_path_interrupted;    // "Interrupted.", as every module ends a stopped call

// quillomar_allocation's own.
extern const Message message_allocation_input_count;   // "quillomar_allocation: call it as quillomar_allocation (W, D, S, start_points)"
extern const Message message_allocation_output_count;  // "quillomar_allocation: call it with at most 2 outputs, [A, L]"
extern const Message message_allocation_start_class;   // "...: start_points must be a real double array"
extern const Message message_allocation_start_range;   // "...: start_points must be vertex indices in [0, n)"
// A vertex number for %zu.
extern const Message format_allocation_start_distance;  // "...: start point %zu is not a reached vertex at distance 0"
extern const Message format_allocation_inconsistent;    // "...: no tight path leads to vertex %zu from a start point; ..."
extern const Message format_allocation_inconsistent_cost;
extern const Message message_allocation_nan_distance;  // "quillomar_allocation: vertex %zu is at distance NaN, ..."
extern const Message message_allocation_out_of_memory;  // "quillomar_allocation: out of memory"
extern const Message message_allocation_interrupted;    // "Interrupted."

#endif
