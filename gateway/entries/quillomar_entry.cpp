// The single entry: the argument contract, the binding of the host's arrays
// into call_context, the outputs, and the messages. The graph, read once
// (read_weight_matrix), is bound in call_context and handed to the front.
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
#include <cstddef>
#include <cstdint>

#include "gateway/arguments/entry_arguments.h"
#include "gateway/entries/entries.h"
#include "gateway/entries/front_call.h"
#include "gateway/entries/output_room.h"
#include "graph/any_graph.h"
#include "graph/column_graph.h"
#include "host/compute_threads.h"
#include "host/create_column.h"
#include "host/memory_room.h"
#include "host/mex_api.h"
#include "propagation/call_context.h"
#include "propagation/message.h"
#include "propagation/propagate_front.h"

void quillomar_entry(int nlhs, mxArray *plhs[], int nrhs, const mxArray *prhs[]) {
  CallContext &cx = call_context;
  if (nrhs < 4 || nrhs > 5) return raise_error(message_input_count);
  if (nlhs < 1 || nlhs > 2) return raise_error(message_output_count);

  const Message *fault = nullptr;
  const ColumnGraph W = read_weight_matrix(prhs[0], weight_matrix_messages, &fault);
  if (fault != nullptr) return raise_error(*fault);
  const AnyGraph graph = graph_of_columns(W);
  cx.graph = graph;
  cx.n = W.n;

  if ((fault = bind_points_and_limit(prhs[1], prhs[2], prhs[3], &cx)) != nullptr)
    return raise_error(*fault);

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

  // Uninitialised: every front writes all of D and S before it returns
  // normally (front_store_close, parallel_write_results), the threads of a
  // parallel one each their own part, so zeroing them first would only
  // add a pass over them on the calling thread (host/create_column.h).
  const auto rows = static_cast<mwSize>(cx.n);
  plhs[0] = quillomar_create_column(rows);
  double *S = nullptr;
  if (nlhs == 2) {
    plhs[1] = quillomar_create_column(rows);
    S = mxGetPr(plhs[1]);
  }
  grow_front_for_call(graph, mxGetPr(plhs[0]), S, as_quillomar_message);
}
