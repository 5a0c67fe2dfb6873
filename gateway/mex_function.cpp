// The module's entry: the argument contract, the binding of the host's arrays
// into call_context, the outputs, and the messages.
//
// Every test comes before the first output is created, so a call that fails
// one leaves nothing behind. Once the outputs exist, the only storage of the
// entry's own is the working state array, and it is released before any
// message goes to the host: a host may end the call inside mexErrMsgTxt
// without unwinding, and may turn the warning into an error.
#include <cstddef>
#include <cstdint>

#include "host/allocation.h"
#include "host/mex_api.h"
#include "propagation/call_context.h"
#include "propagation/propagate_front.h"
#include "propagation/vertex_state.h"

namespace {

// Host sizes are unsigned and pointer-wide; the fields are signed 32-bit and
// take the low 32 bits, which hold every count of a valid argument.
std::int32_t low_32_bits(std::size_t count) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(count));
}

bool is_real_double_array(const mxArray *array) {
  return mxIsDouble(array) && !mxIsComplex(array) && !mxIsSparse(array);
}

// The number of points of input 2 or 3: its column count, but never more
// elements than it holds (a 0 x k array has no points).
std::int32_t point_count(const mxArray *points) {
  std::size_t count = mxGetN(points);
  const std::size_t elements = mxGetNumberOfElements(points);
  if (elements < count) count = elements;
  return low_32_bits(count);
}

// First element of input 4 truncated toward zero; the smallest signed 32-bit
// integer, so that nothing is expanded, when it has no signed 32-bit
// truncation (NaN, infinite, out of range).
std::int32_t iteration_limit_of(double first) {
  std::int32_t limit;
  return truncate_to_int32(first, &limit) ? limit : INT32_MIN;
}

}  // namespace

extern "C" void mexFunction(int nlhs, mxArray *plhs[], int nrhs, const mxArray *prhs[]) {
  CallContext &cx = call_context;
  if (nrhs < 4 || nrhs > 5) return mexErrMsgTxt("4 or 5 input arguments are required.");
  if (nlhs < 1 || nlhs > 2) return mexErrMsgTxt("1 or 2 output arguments are required.");

  const mxArray *W = prhs[0];
  if (!(mxIsSparse(W) && mxIsDouble(W) && !mxIsComplex(W)))
    return mexErrMsgTxt("W must be a real double sparse matrix.");
  cx.W_pr = mxGetPr(W);
  cx.W_ir = mxGetIr_700(W);
  cx.W_jc = mxGetJc_700(W);
  cx.n = low_32_bits(mxGetM(W));
  // W_jc holds one start per column and one more; vertex v reads W_jc[v + 1].
  if (mxGetN(W) < mxGetM(W))
    return mexErrMsgTxt("W must have at least as many columns as rows.");

  const mxArray *starts = prhs[1];
  if (!is_real_double_array(starts))
    return mexErrMsgTxt("start_points must be a real double array.");
  cx.start_points = mxGetPr(starts);
  cx.start_count = point_count(starts);
  for (std::int32_t i = 0; i < cx.start_count; ++i) {
    std::int32_t v;
    if (!truncate_to_int32(cx.start_points[i], &v) || v < 0 || v >= cx.n)
      return mexErrMsgTxt("start_points must be vertex indices in [0, n).");
  }

  const mxArray *ends = prhs[2];
  if (!is_real_double_array(ends)) return mexErrMsgTxt("end_points must be a real double array.");
  cx.end_points = mxGetPr(ends);
  cx.end_count = point_count(ends);

  const mxArray *limit = prhs[3];
  if (!is_real_double_array(limit))
    return mexErrMsgTxt("iteration_limit must be a real double array.");
  if (mxGetNumberOfElements(limit) == 0)
    return mexErrMsgTxt("iteration_limit must not be empty.");
  cx.iteration_limit = iteration_limit_of(mxGetPr(limit)[0]);

  cx.H = nullptr;
  if (nrhs == 5) {
    const mxArray *H = prhs[4];
    // An empty fifth input, of any class, means no H.
    if (mxGetNumberOfElements(H) != 0) {
      if (!is_real_double_array(H)) return mexErrMsgTxt("H must be a real double array.");
      cx.H = mxGetPr(H);
    }
    if (cx.H != nullptr &&
        (mxGetM(H) != static_cast<std::size_t>(static_cast<std::uint32_t>(cx.n)) ||
         mxGetN(H) != 1))
      return mexErrMsgTxt("H must be of size n x 1.");
  }

  plhs[0] = mxCreateDoubleMatrix_700(cx.n, 1, mxREAL);
  cx.D = mxGetPr(plhs[0]);
  double *working = nullptr;
  if (nlhs == 2) {
    plhs[1] = mxCreateDoubleMatrix_700(cx.n, 1, mxREAL);
    cx.S = mxGetPr(plhs[1]);
  } else {
    working = module_new_array<double>(cx.n > 0 ? static_cast<std::size_t>(cx.n) : 0);
    if (working == nullptr) return mexErrMsgTxt(message_out_of_memory);
    cx.S = working;
  }

  const PropagationOutcome outcome = propagate_front();

  if (working != nullptr) {
    module_delete_array(working);
    cx.S = nullptr;
  }
  for (std::int64_t i = 0; i < outcome.not_monotone; ++i) mexWarnMsgTxt(message_not_monotone);
  if (outcome.error != nullptr) mexErrMsgTxt(outcome.error);
}
