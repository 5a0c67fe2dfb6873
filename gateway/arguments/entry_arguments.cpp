/*
 * Tests the arguments the entries share and binds those that pass into plain C++ data that points
 * into the host's arrays. W is read first, since bind_points_and_limit checks the start points
 * against cx->n, which must be set by then. A failed test comes back as a pointer to its message
 * and null means success; the tests themselves raise nothing.
 */
#include "gateway/arguments/entry_arguments.h"

#include <cmath>

#include "propagation/vertex_state.h"

// Adjacent literals join: the row H_size with "hSize" defines message_H_size under
// "quillomar:hSize".
#define QUILLOMAR_MESSAGE(row, name, text) const Message message_##row = {"quillomar:" name, text};
QUILLOMAR_CALL_MESSAGES(QUILLOMAR_MESSAGE)
QUILLOMAR_POINT_MESSAGES(QUILLOMAR_MESSAGE)
#undef QUILLOMAR_MESSAGE

void raise_error(const Message &message) {
  mexErrMsgIdAndTxt(message.identifier, "%s", message.text);
}

void raise_warning(const Message &message) {
  mexWarnMsgIdAndTxt(message.identifier, "%s", message.text);
}

bool is_real_double_array(const mxArray *array) {
  // Sparse is refused because its data holds stored entries only, which can be fewer than
  // mxGetNumberOfElements counts.
  return mxIsDouble(array) && !mxIsComplex(array) && !mxIsSparse(array);
}

std::int32_t point_count(const mxArray *points) {
  const std::size_t elements = mxGetNumberOfElements(points);
  return static_cast<std::int32_t>(elements < largest_vertex_count ? elements
                                                                   : largest_vertex_count);
}

const double *elements_of(const mxArray *array) {
  return mxGetNumberOfElements(array) > 0 ? mxGetPr(array) : nullptr;
}

std::int32_t iteration_limit_of(double first) {
  // The bounds are tested before the cast, as converting a double outside the int32 range is
  // undefined. 2.9 gives 2, 3e9 gives INT32_MAX.
  if (first >= 2147483648.0) return INT32_MAX;
  if (first <= -2147483648.0) return INT32_MIN;
  return static_cast<std::int32_t>(first);
}

bool are_vertex_indices(const double *values, std::int32_t count, std::int32_t n) {
  for (std::int32_t i = 0; i < count; ++i) {
    std::int32_t v;
    // v has no initial value, so it is compared only once the truncation has succeeded.
    if (!truncate_to_int32(values[i], &v) || v < 0 || v >= n) return false;
  }
  return true;
}

const WeightMatrixMessages weight_matrix_messages = {&message_W_class, &message_W_too_large,
                                                     &message_W_columns};

namespace {

// The first of W's tests it fails, in `messages`' words, or null.
const Message *weight_matrix_fault(const mxArray *W, const WeightMatrixMessages &messages) {
  if (!(mxIsSparse(W) && mxIsDouble(W) && !mxIsComplex(W))) return messages.w_class;
  // Keeps the row count within int32, which the cast in read_weight_matrix relies on.
  if (mxGetM(W) > largest_vertex_count) return messages.w_too_large;
  // jc holds one start per column and one more; vertex v reads jc[v + 1].
  // Columns beyond the first n are never read, however many there are.
  if (mxGetN(W) < mxGetM(W)) return messages.w_columns;
  return nullptr;
}

}  // namespace

ColumnGraph read_weight_matrix(const mxArray *W, const WeightMatrixMessages &messages,
                               const Message **fault) {
  *fault = weight_matrix_fault(W, messages);
  if (*fault != nullptr) return ColumnGraph{nullptr, nullptr, nullptr, 0};
  const double *pr = mxGetPr(W);
  const mwIndex *ir = mxGetIr(W);
  const mwIndex *jc = mxGetJc(W);
  return ColumnGraph{jc, ir, pr, static_cast<std::int32_t>(mxGetM(W))};
}

const Message *bind_points_and_limit(const mxArray *starts, const mxArray *ends,
                                     const mxArray *limit, CallContext *cx) {
  if (!is_real_double_array(starts)) return &message_start_class;
  cx->start_count = point_count(starts);
  cx->start_points = elements_of(starts);
  if (!are_vertex_indices(cx->start_points, cx->start_count, cx->n)) return &message_start_range;

  if (!is_real_double_array(ends)) return &message_end_class;
  cx->end_count = point_count(ends);
  cx->end_points = elements_of(ends);

  if (!is_real_double_array(limit)) return &message_limit_class;
  // Comes before the read of element 0, which an empty array does not have.
  if (mxGetNumberOfElements(limit) == 0) return &message_limit_empty;
  const double first_limit = mxGetPr(limit)[0];
  // Only NaN differs from itself. It must stop here: neither bound in iteration_limit_of would
  // catch it before the cast.
  if (first_limit != first_limit) return &message_limit_nan;
  cx->iteration_limit = iteration_limit_of(first_limit);
  cx->max_distance = HUGE_VAL;  // the single front has no such stop
  return nullptr;
}
