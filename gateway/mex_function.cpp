// The module's entry: the argument contract, the binding of the host's arrays
// into call_context, the outputs, and the messages.
//
// Every test comes before the first output is created, so a call that fails
// one leaves nothing behind. Once the outputs exist, the only storage of the
// entry's own is the working state array, and it is released before any
// message goes to the host: a host may end the call inside its error call
// without unwinding, and may turn the warning into an error.
//
// W's arrays are bound as the host holds them (64-bit indices), never
// copied; only the row count must fit the signed 32-bit vertex index.
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "host/allocation.h"
#include "host/mex_api.h"
#include "propagation/call_context.h"
#include "propagation/message.h"
#include "propagation/propagate_front.h"
#include "propagation/vertex_state.h"

namespace {

// The entry's own messages, in the order of the tests that raise them.
const Message message_input_count = {"quillomar:inputCount",
                                     "4 or 5 input arguments are required."};
const Message message_output_count = {"quillomar:outputCount",
                                      "1 or 2 output arguments are required."};
const Message message_W_class = {"quillomar:wClass", "W must be a real double sparse matrix."};
const Message message_W_too_large = {"quillomar:wTooLarge",
                                     "W must have at most 2147483647 rows."};
const Message message_W_columns = {"quillomar:wColumns",
                                   "W must have at least as many columns as rows."};
const Message message_start_class = {"quillomar:startPointsClass",
                                     "start_points must be a real double array."};
const Message message_start_range = {"quillomar:startPointsRange",
                                     "start_points must be vertex indices in [0, n)."};
const Message message_end_class = {"quillomar:endPointsClass",
                                   "end_points must be a real double array."};
const Message message_limit_class = {"quillomar:iterationLimitClass",
                                     "iteration_limit must be a real double array."};
const Message message_limit_empty = {"quillomar:iterationLimitEmpty",
                                     "iteration_limit must not be empty."};
const Message message_limit_nan = {"quillomar:iterationLimitNaN",
                                   "iteration_limit must not be NaN."};
const Message message_H_class = {"quillomar:hClass", "H must be a real double array."};
const Message message_H_size = {"quillomar:hSize", "H must be of size n x 1."};

// Ends the call with `message`. Through "%s", so that the text is never read
// as a format.
void raise_error(const Message &message) {
  mexErrMsgIdAndTxt(message.identifier, "%s", message.text);
}

void raise_warning(const Message &message) {
  mexWarnMsgIdAndTxt(message.identifier, "%s", message.text);
}

// The most rows W may have: vertices are signed 32-bit indices.
constexpr std::size_t largest_vertex_count = INT32_MAX;

bool is_real_double_array(const mxArray *array) {
  return mxIsDouble(array) && !mxIsComplex(array) && !mxIsSparse(array);
}

// The number of points of input 2 or 3: every element, whatever the shape,
// in storage order. More than 2^31 - 1 is read as that many: as start
// points, so many can only hold a duplicate within the first n + 1 anyway.
std::int32_t point_count(const mxArray *points) {
  const std::size_t elements = mxGetNumberOfElements(points);
  return static_cast<std::int32_t>(elements < largest_vertex_count ? elements
                                                                   : largest_vertex_count);
}

// Precondition: `first` is not NaN. First element of input 4 truncated
// toward zero, saturated to the signed 32-bit range: +Inf and anything at or
// above 2^31 is no limit at all, -Inf and anything at or below -2^31 expands
// nothing, as any negative limit does.
std::int32_t iteration_limit_of(double first) {
  if (first >= 2147483648.0) return INT32_MAX;
  if (first <= -2147483648.0) return INT32_MIN;
  return static_cast<std::int32_t>(first);
}

}  // namespace

extern "C" void mexFunction(int nlhs, mxArray *plhs[], int nrhs, const mxArray *prhs[]) {
  CallContext &cx = call_context;
  if (nrhs < 4 || nrhs > 5) return raise_error(message_input_count);
  if (nlhs < 1 || nlhs > 2) return raise_error(message_output_count);

  const mxArray *W = prhs[0];
  if (!(mxIsSparse(W) && mxIsDouble(W) && !mxIsComplex(W))) return raise_error(message_W_class);
  if (mxGetM(W) > largest_vertex_count) return raise_error(message_W_too_large);
  // W_jc holds one start per column and one more; vertex v reads W_jc[v + 1].
  // Columns beyond the first n are never read, however many there are.
  if (mxGetN(W) < mxGetM(W)) return raise_error(message_W_columns);
  cx.W_pr = mxGetPr(W);
  cx.W_ir = mxGetIr(W);
  cx.W_jc = mxGetJc(W);
  cx.n = static_cast<std::int32_t>(mxGetM(W));

  const mxArray *starts = prhs[1];
  if (!is_real_double_array(starts)) return raise_error(message_start_class);
  cx.start_count = point_count(starts);
  // A host may give any address for an array without elements, so the data
  // of inputs 2 and 3 is taken only when there is some.
  cx.start_points = cx.start_count > 0 ? mxGetPr(starts) : nullptr;
  for (std::int32_t i = 0; i < cx.start_count; ++i) {
    std::int32_t v;
    if (!truncate_to_int32(cx.start_points[i], &v) || v < 0 || v >= cx.n)
      return raise_error(message_start_range);
  }

  const mxArray *ends = prhs[2];
  if (!is_real_double_array(ends)) return raise_error(message_end_class);
  cx.end_count = point_count(ends);
  cx.end_points = cx.end_count > 0 ? mxGetPr(ends) : nullptr;

  const mxArray *limit = prhs[3];
  if (!is_real_double_array(limit)) return raise_error(message_limit_class);
  if (mxGetNumberOfElements(limit) == 0) return raise_error(message_limit_empty);
  const double first_limit = mxGetPr(limit)[0];
  if (first_limit != first_limit) return raise_error(message_limit_nan);
  cx.iteration_limit = iteration_limit_of(first_limit);
  cx.max_distance = HUGE_VAL;  // the single entry has no such stop

  cx.H = nullptr;
  if (nrhs == 5) {
    const mxArray *H = prhs[4];
    // An empty fifth input, of any class, means no H.
    if (mxGetNumberOfElements(H) != 0) {
      if (!is_real_double_array(H)) return raise_error(message_H_class);
      if (mxGetM(H) != static_cast<std::size_t>(cx.n) || mxGetN(H) != 1)
        return raise_error(message_H_size);
      cx.H = mxGetPr(H);
    }
  }

  const auto rows = static_cast<mwSize>(cx.n);
  plhs[0] = mxCreateDoubleMatrix(rows, 1, mxREAL);
  cx.D = mxGetPr(plhs[0]);
  double *working = nullptr;
  if (nlhs == 2) {
    plhs[1] = mxCreateDoubleMatrix(rows, 1, mxREAL);
    cx.S = mxGetPr(plhs[1]);
  } else {
    working = module_new_array<double>(static_cast<std::size_t>(cx.n));
    if (working == nullptr) return raise_error(message_out_of_memory);
    cx.S = working;
  }

  const PropagationOutcome outcome = propagate_front();

  if (working != nullptr) {
    module_delete_array(working);
    cx.S = nullptr;
  }
  for (std::int64_t i = 0; i < outcome.not_monotone; ++i) raise_warning(message_not_monotone);
  if (outcome.error != nullptr) raise_error(*outcome.error);
}
