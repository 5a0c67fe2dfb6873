// The grid entry's name-value options: 'Connectivity', 'Weight',
// 'Spacing', and the walking rule (grid/grid_walk.h): 'Elevation', 'Walk',
// 'WalkCoefficients', 'SlopeThreshold' and 'Friction'; and beside them those
// of the entry that reads them ('Progress' for quillomar_grid,
// 'MaxDistance' and 'Progress' for the grid front). Names are matched whole
// and without regard to case ('connectivity', 'WEIGHT'), as MATLAB
// functions take them; a name given twice takes its last value. Every
// value is checked against the cost's dimensions here, so that nothing is
// made for a call they would refuse.
#ifndef QUILLOMAR_GATEWAY_GRID_OPTIONS_H
#define QUILLOMAR_GATEWAY_GRID_OPTIONS_H

#include <cstddef>

#include "gateway/arguments/message_text.h"
#include "graph/cost_grid_graph.h"
#include "grid/grid_build.h"
#include "grid/grid_costs.h"
#include "grid/grid_stencil.h"
#include "host/mex_api.h"
#include "propagation/message.h"

struct GridOptions {
  int connectivity;   // 4, 8 or 16 (a single slice), 6, 18 or 26; default 8 or 26
  GridWeight weight;  // default mean
  double spacing[3];  // positive and finite, every step length finite; default 1, 1, 1
  // Its rule and elevations, read in place; default none. Its invariants
  // hold but for the elevations' values, which the entry scans
  // (grid_first_bad_elevation).
  GridWalk walk;
};

// The options an entry takes beside the grid's, read in the same pass as
// the grid's (so every pair in the order given), and the entry's messages
// for them and for a name it does not know. A null message: the option is
// not the entry's, and its name is unknown there.
struct GridEntryOptions {
  const Message *max_distance;  // "MaxDistance must be a real double scalar, not NaN."
  const Message *progress;      // "Progress must be true or false."
  const Message *unknown;       // "Unknown option '%s'; the options are ...", never null
  const Message *unknown_long;  // "Unknown option of %zu characters; ...", never null
};

// Their values, as the entry reads them (option_values.h).
struct GridEntryValues {
  double max_distance;  // default +Inf: no stop
  bool progress;        // default false
};

// Reads `count` inputs, name and value in turn (count is even), for a cost
// of dimensions d[0] x d[1] x d[2] (d[2] = 1 for a 2-D cost; `dimensions`,
// 2 or 3, is how many the host gives it), into *options, which starts at the
// defaults, and the entry's own options (`entry`) into *entry_values, which
// starts at its defaults (and may be null for an entry that has none).
// Calling thread only. Returns null, or the message of the first pair at
// fault (its text in *text when it is made for the call), or, once every
// pair is read, quillomar_grid:spacingTooLarge when a step length of the
// grid's moves at that connectivity and spacing overflows
// (grid_steps_finite), then the walking rule's tests that take more than
// one option (quillomar_grid:elevationMissing, then langmuir's
// quillomar_grid:walkCoefficients); *options and *entry_values are then
// partly filled and must not be used.
const Message *read_grid_options(const mxArray *const *pairs, int count, const std::size_t d[3],
                                 std::size_t dimensions, GridOptions *options, MessageText *text,
                                 const GridEntryOptions &entry, GridEntryValues *entry_values);

// Whether `array` is a cost array as the grid functions take one: full,
// real, and double, single or an integer class (logical and char are not
// costs); its costs, read in place (grid_costs.h), into *costs when it is
// (data null when it has no element). Calling thread only.
bool read_grid_costs(const mxArray *array, GridCosts *costs);

// A grid call's cost array and options, as read_grid_call reads them.
struct GridCall {
  GridCosts costs;         // data null when there are none
  std::size_t d[3];        // d[0] x d[1] x d[2], d[2] = 1 for a 2-D cost
  std::size_t dimensions;  // 2 or 3, as the host gives them
  std::size_t cells;       // d[0] * d[1] * d[2], at most largest_vertex_count
  GridOptions options;
  GridEntryValues entry;   // the entry's own options, at their defaults when it has none
};

// The one reader of a cost array and its options, for every entry that
// takes them. Tests the cost array (class, dimensions, size), then the
// `count` option inputs after it (read_grid_options, with the entry's own
// `entry`), in that order, and returns them read; the costs themselves are
// the caller's to scan (grid_costs_fault, or the grid entry's own scan,
// which asks the host to stop as it goes), which comes next in every
// entry. Calling thread only. *fault: null, or quillomar_grid's message of
// the first test failed (its text in *text when it is made for the call);
// the call read is then not to be used.
GridCall read_grid_call(const mxArray *cost, const mxArray *const *pairs, int count,
                        const GridEntryOptions &entry, MessageText *text, const Message **fault);

// The scan of a read call's costs that the grid front and the searches over
// a cost array make before anything else: null, or
// quillomar_grid:costNegative for the first negative cost, then
// quillomar_grid:elevationValues for an elevation not finite at a cell that
// is no wall (grid_first_bad_elevation). A read of each cell, some 0.1 s for
// 2^28 cells: short enough to go without a Ctrl-C poll. Cannot fail.
const Message *grid_costs_fault(const GridCall &call);

// The graph a front or a search reads over the call's costs, with
// *stencil made for it (none when there is no cell: a graph of no cell has
// no edge to read). The graph points at *stencil, which must not move while
// it is used. Precondition: the call as read_grid_call read it, its costs
// scanned. Cannot fail.
CostGridGraph cost_grid_graph_of(const GridCall &call, GridStencil *stencil);

#endif
