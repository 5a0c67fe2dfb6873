/*
 * Runs one front for an entry and turns its outcome into calls on the host. Inputs and arrays
 * reach the front through the shared call_context, and the result comes back as an outcome that is
 * reported only after cleanup.
 */
#include "gateway/front_call.h"

#include <cstddef>
#include <cstdint>

#include "gateway/entry_arguments.h"
#include "host/allocation.h"
#include "host/host_interrupt.h"
#include "propagation/call_context.h"
#include "propagation/front_messages.h"
#include "propagation/propagate_front.h"

namespace {

// The front's question whether to stop: the front runs on the calling
// thread, which alone may ask the host.
bool host_asks_to_stop(const void *) { return host_interrupt_pending(); }

}  // namespace

const Message &as_quillomar_message(const Message &message) { return message; }

void grow_front_for_call(double *D, double *S_output, const Message &(*own)(const Message &)) {
  CallContext &cx = call_context;
  cx.D = D;
  double *working = nullptr;
  if (S_output != nullptr) {
    cx.S = S_output;
  } else {
    working = module_new_array<double>(static_cast<std::size_t>(cx.n));
    if (working == nullptr) return raise_error(own(message_out_of_memory));
    cx.S = working;
  }

  cx.stop_requested = host_asks_to_stop;
  cx.stop_data = nullptr;
  const PropagationOutcome outcome = propagate_front();
  cx.stop_requested = nullptr;

  // Freed before any message is raised, because raising may never return here and the array would
  // leak. S is cleared so that the shared context keeps no dangling pointer.
  if (working != nullptr) {
    module_delete_array(working);
    cx.S = nullptr;
  }
  // Recognised by address, so the test must see the front's own message before `own` rewords it.
  if (outcome.error == &message_front_interrupted) {
    const Message &interrupted = own(message_front_interrupted);
    return host_end_interrupted_call(interrupted.identifier, interrupted.text);
  }
  // Warnings go first, as nothing after raise_error runs on a real host.
  for (std::int64_t i = 0; i < outcome.not_monotone; ++i) raise_warning(own(message_not_monotone));
  if (outcome.error != nullptr) raise_error(own(*outcome.error));
}
