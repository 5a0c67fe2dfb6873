// The single entry: the argument contract, the binding of the host's arrays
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
//
// Ctrl-C: the front asks the host's flag every few thousand steps
// (host/host_interrupt.h); pressed, the front stops, the working array is
// released, and the call ends with the host's own interrupt, no warning
// given.
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "gateway/entries.h"
#include "gateway/entry_arguments.h"
#include "gateway/output_room.h"
#include "host/allocation.h"
#include "host/compute_threads.h"
#include "host/host_interrupt.h"
#include "host/memory_room.h"
#include "host/mex_api.h"
#include "propagation/call_context.h"
#include "propagation/message.h"
#include "propagation/propagate_front.h"

namespace {

// The front's question whether to stop: the front runs on the calling
// thread, which alone may ask the host.
bool host_asks_to_stop(const void *) { return host_interrupt_pending(); }

}  // namespace

void quillomar_entry(int nlhs, mxArray *plhs[], int nrhs, const mxArray *prhs[]) {
  CallContext &cx = call_context;
  if (nrhs < 4 || nrhs > 5) return raise_error(message_input_count);
  if (nlhs < 1 || nlhs > 2) return raise_error(message_output_count);

  if (const Message *fault = bind_graph(prhs[0], &cx)) return raise_error(*fault);

  const mxArray *starts = prhs[1];
  if (!is_real_double_array(starts)) return raise_error(message_start_class);
  cx.start_count = point_count(starts);
  cx.start_points = elements_of(starts);
  if (!are_vertex_indices(cx.start_points, cx.start_count, cx.n))
    return raise_error(message_start_range);

  const mxArray *ends = prhs[2];
  if (!is_real_double_array(ends)) return raise_error(message_end_class);
  cx.end_count = point_count(ends);
  cx.end_points = elements_of(ends);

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

  // D and S as the host would hold them must fit in what the process may
  // still take, or the host would end the call itself (memory_room.h).
  if (!host_can_hold_outputs(full_output_bytes(static_cast<std::size_t>(cx.n), 1,
                                               static_cast<std::size_t>(nlhs))))
    return raise_error(message_out_of_memory);

  // A full front large enough to pay for threads takes as many as the
  // host's compute-thread setting allows, on the cores the process may run
  // on; the host is asked only then.
  cx.threads = front_may_use_threads(cx) ? host_threads_allowed() : 1;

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

  cx.stop_requested = host_asks_to_stop;
  cx.stop_data = nullptr;
  const PropagationOutcome outcome = propagate_front();
  cx.stop_requested = nullptr;

  if (working != nullptr) {
    module_delete_array(working);
    cx.S = nullptr;
  }
  if (outcome.error == &message_front_interrupted)
    return host_end_interrupted_call(message_front_interrupted.identifier,
                                     message_front_interrupted.text);
  for (std::int64_t i = 0; i < outcome.not_monotone; ++i) raise_warning(message_not_monotone);
  if (outcome.error != nullptr) raise_error(*outcome.error);
}
