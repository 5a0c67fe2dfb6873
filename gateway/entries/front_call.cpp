#include "gateway/entries/front_call.h"

#include <cstddef>
#include <cstdint>

#include "gateway/arguments/entry_arguments.h"
#include "graph/any_graph.h"
#include "host/allocation.h"
#include "host/host_interrupt.h"
#include "propagation/call_context.h"
#include "propagation/call_front.h"
#include "propagation/front_messages.h"
#include "propagation/front_workspace.h"
#include "propagation/propagate_front.h"
#include "propagation/vertex_state.h"

const Message &as_quillomar_message(const Message &message) { return message; }

void grow_front_for_call(const AnyGraph &graph, double *D, double *S_output,
                         const Message &(*own)(const Message &), FrontProgress *progress,
                         double *owned_H) {
  CallContext &cx = call_context;
  cx.D = D;
  double *working = nullptr;
  if (S_output != nullptr) {
    cx.S = S_output;
  } else {
    // A large array (huge pages where the host layer has them): the front
    // writes all of it once, at its end, from its threads where it has
    // them, and on 4 KiB pages of memory fresh from the system each of
    // those writes took a page fault every 512 states.
    working = static_cast<double *>(
        module_array_allocate_large(static_cast<std::size_t>(cx.n) * sizeof(double)));
    if (working == nullptr) {
      module_delete_array(owned_H);
      cx.H = nullptr;
      return raise_error(own(message_out_of_memory));
    }
    cx.S = working;
  }

  // The front runs on the calling thread, which alone may ask the host.
  cx.stop = host_stop_question();
  cx.progress = progress != nullptr ? print_front_progress : nullptr;
  cx.progress_data = progress;
  FrontWorkspace workspace{nullptr, 0};
  const PropagationOutcome outcome = propagate_front(graph, cx, &workspace);
  front_workspace_release(&workspace);
  cx.stop = StopQuestion{};
  cx.progress = nullptr;
  cx.progress_data = nullptr;
  // The last line counts the settled vertices as S holds them, whichever
  // row grew the front: only of a front that ran to its end, since one
  // that ended at an error may have written nothing.
  if (progress != nullptr && outcome.error == nullptr) {
    std::int64_t settled = 0;
    for (std::int32_t v = 0; v < cx.n; ++v) settled += cx.S[v] == Settled;
    print_progress_line(progress->lines, "%lld of %lld cells settled in %.1f s",
                        static_cast<long long>(settled), static_cast<long long>(progress->cells),
                        progress_seconds(progress->lines));
  }

  if (working != nullptr) {
    module_array_release_large(working);
    cx.S = nullptr;
  }
  if (owned_H != nullptr) {
    module_delete_array(owned_H);
    cx.H = nullptr;
  }
  if (outcome.error == &message_front_interrupted) {
    const Message &interrupted = own(message_front_interrupted);
    return host_end_interrupted_call(interrupted.identifier, interrupted.text);
  }
  for (std::int64_t i = 0; i < outcome.not_monotone; ++i) raise_warning(own(message_not_monotone));
  if (outcome.error != nullptr) raise_error(own(*outcome.error));
}
