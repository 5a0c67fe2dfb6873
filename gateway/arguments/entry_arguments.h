// The argument contract quillomar's and quillomar_batch's entries share, as
// the single entry states it: its messages, and how W, the point lists, the
// iteration limit and H are tested and read. The batch entry
// (batch_entry.cpp) applies the same tests to each query's part of its
// inputs, so that a condition both have is worded and identified the same
// in both; the grid entry takes from it what it shares with them (how a real
// double array is told and read).
#ifndef QUILLOMAR_GATEWAY_ENTRY_ARGUMENTS_H
#define QUILLOMAR_GATEWAY_ENTRY_ARGUMENTS_H

#include <cstddef>
#include <cstdint>

#include "graph/column_graph.h"
#include "host/mex_api.h"
#include "propagation/call_context.h"
#include "propagation/message.h"

// The single entry's own messages, one ROW(row, name, text) each:
// message_<row> is {"quillomar:" name, text}. The first list holds those
// only quillomar and quillomar_batch raise, as they are; the second the
// tests of the points, the limit and H's size, which the grid front also
// makes, each raised there in its own voice (grid_front_messages.h).
#define QUILLOMAR_CALL_MESSAGES(ROW)                                          \
  ROW(input_count, "inputCount", "4 or 5 input arguments are required.")      \
  ROW(W_class, "wClass", "W must be a real double sparse matrix.")            \
  ROW(W_too_large, "wTooLarge", "W must have at most 2147483647 rows.")       \
  ROW(W_columns, "wColumns", "W must have at least as many columns as rows.") \
  ROW(H_class, "hClass", "H must be a real double array.")
#define QUILLOMAR_POINT_MESSAGES(ROW)                                                     \
  ROW(output_count, "outputCount", "1 or 2 output arguments are required.")               \
  ROW(start_class, "startPointsClass", "start_points must be a real double array.")       \
  ROW(start_range, "startPointsRange", "start_points must be vertex indices in [0, n).")  \
  ROW(end_class, "endPointsClass", "end_points must be a real double array.")             \
  ROW(limit_class, "iterationLimitClass", "iteration_limit must be a real double array.") \
  ROW(limit_empty, "iterationLimitEmpty", "iteration_limit must not be empty.")           \
  ROW(limit_nan, "iterationLimitNaN", "iteration_limit must not be NaN.")                 \
  ROW(H_size, "hSize", "H must be of size n x 1.")

// In the order of the tests that raise them.
extern const Message message_input_count;   // "4 or 5 input arguments are required."
extern const Message message_output_count;  // "1 or 2 output arguments are required."
extern const Message message_W_class;       // "W must be a real double sparse matrix."
extern const Message message_W_too_large;   // "W must have at most 2147483647 rows."
extern const Message message_W_columns;     // "W must have at least as many columns as rows."
extern const Message message_start_class;   // "start_points must be a real double array."
extern const Message message_start_range;   // "start_points must be vertex indices in [0, n)."
extern const Message message_end_class;     // "end_points must be a real double array."
extern const Message message_limit_class;   // "iteration_limit must be a real double array."
extern const Message message_limit_empty;   // "iteration_limit must not be empty."
extern const Message message_limit_nan;     // "iteration_limit must not be NaN."
extern const Message message_H_class;       // "H must be a real double array."
extern const Message message_H_size;        // "H must be of size n x 1."

// Ends the call with `message`, through "%s" so that the text is never read
// as a format. Calling thread only. Does not return on a real host.
void raise_error(const Message &message);
// Raises `message` as a warning; the call goes on unless the host turns it
// into an error. Calling thread only.
void raise_warning(const Message &message);

// The most rows W may have: vertices are signed 32-bit indices.
constexpr std::size_t largest_vertex_count = INT32_MAX;

// Real, full and double: what every array input but W must be. Cannot fail.
bool is_real_double_array(const mxArray *array);

// The number of points of a point list: every element, whatever the shape,
// in storage order. More than 2^31 - 1 is read as that many: as start
// points, so many can only hold a duplicate within the first n + 1 anyway.
// Cannot fail.
std::int32_t point_count(const mxArray *points);

// The data of a real double array, or null when it has no elements (a host
// may give any address for such an array). Cannot fail.
const double *elements_of(const mxArray *array);

// Precondition: `first` is not NaN. An iteration limit truncated toward
// zero, saturated to the signed 32-bit range: +Inf and anything at or above
// 2^31 is no limit at all, -Inf and anything at or below -2^31 expands
// nothing, as any negative limit does. Cannot fail.
std::int32_t iteration_limit_of(double first);

// True when each of the `count` values truncates toward zero to a vertex in
// [0, n). Cannot fail.
bool are_vertex_indices(const double *values, std::int32_t count, std::int32_t n);

// The words of the three tests of W, in the order read_weight_matrix makes
// them, as one entry raises them.
struct WeightMatrixMessages {
  const Message *w_class;      // "W must be a real double sparse matrix."
  const Message *w_too_large;  // "W must have at most 2147483647 rows."
  const Message *w_columns;    // "W must have at least as many columns as rows."
};

// The single entry's and the batch's: the messages above.
extern const WeightMatrixMessages weight_matrix_messages;

// The one reader of a W, for every entry that takes one. Tests W (class,
// row count, columns) and returns its columns, read in place, with n its
// row count. *fault: null, or the first of `messages` whose test W fails;
// the graph is then not to be used. Calling thread only.
ColumnGraph read_weight_matrix(const mxArray *W, const WeightMatrixMessages &messages,
                               const Message **fault);

// Tests start_points (against cx->n vertices), end_points and
// iteration_limit as the single entry does, in that order, and binds them
// into `cx` (start and end points, their counts, iteration_limit;
// max_distance +Inf, the single front having no such stop). Returns null,
// or the message of the first test it fails; `cx` is then partly bound and
// must not be used.
const Message *bind_points_and_limit(const mxArray *starts, const mxArray *ends,
                                     const mxArray *limit, CallContext *cx);

#endif
