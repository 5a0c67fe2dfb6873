// The grid entry's name-value options: 'Connectivity', 'Weight',
// 'Spacing', and the walking rule (grid/grid_walk.h): 'Elevation', 'Walk',
// 'WalkCoefficients', 'SlopeThreshold' and 'Friction'. Names are matched
// whole and without regard to case ('connectivity', 'WEIGHT'), as MATLAB
// functions take them; a name given twice takes its last value. Every
// value is checked against the cost's dimensions here, so that nothing is
// made for a call they would refuse.
#ifndef QUILLOMAR_GATEWAY_GRID_OPTIONS_H
#define QUILLOMAR_GATEWAY_GRID_OPTIONS_H

#include <cstddef>

#include "gateway/message_text.h"
#include "grid/grid_build.h"
#include "host/mex_api.h"
#include "propagation/message.h"

struct GridOptions {
  int connectivity;   // 4, 8 or 16 (a single slice), 6, 18 or 26; default 8 or 26
  GridWeight weight;  // default mean
  double spacing[3];  // positive and finite; default 1, 1, 1
  // Its rule and elevations, read in place; default none. Its invariants
  // hold but for the elevations' values, which the entry scans
  // (grid_first_bad_elevation).
  GridWalk walk;
};

// Reads `count` inputs, name and value in turn (count is even), for a cost
// of dimensions d[0] x d[1] x d[2] (d[2] = 1 for a 2-D cost; `dimensions`,
// 2 or 3, is how many the host gives it), into *options, which starts at the
// defaults. Calling thread only. Returns null, or the message of the first
// pair at fault (its text in *text when it is made for the call); *options
// is then partly filled and must not be used.
const Message *read_grid_options(const mxArray *const *pairs, int count, const std::size_t d[3],
                                 std::size_t dimensions, GridOptions *options, MessageText *text);

// A grid call's cost array and options, as read_grid_call reads them.
struct GridCall {
  const double *costs;     // null when there are none
  std::size_t d[3];        // d[0] x d[1] x d[2], d[2] = 1 for a 2-D cost
  std::size_t dimensions;  // 2 or 3, as the host gives them
  std::size_t cells;       // d[0] * d[1] * d[2], at most largest_vertex_count
  GridOptions options;
};

// Tests the cost array (class, dimensions, size), then the `count` option
// inputs after it (read_grid_options), in that order, and reads them into
// *call; the costs themselves are the caller's to scan (none negative,
// quillomar_grid:costNegative), which comes next in every entry. Calling thread only. Returns null,
// or quillomar_grid's message of the first test failed (its text in *text
// when it is made for the call); *call must not be used then.
const Message *read_grid_call(const mxArray *cost, const mxArray *const *pairs, int count,
                              GridCall *call, MessageText *text);

#endif
