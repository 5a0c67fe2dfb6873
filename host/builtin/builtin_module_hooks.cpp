// The built-in host's side of the host layer's own hooks, which the module
// calls beside the MEX API: whether the outputs fit (host/memory_room.h),
// from the limit the tests set or else as a real host answers; and Ctrl-C
// (host/host_interrupt.h), from the poll the tests chose.
#include <cstdint>

#include "host/builtin/builtin_shared.h"
#include "host/host_interrupt.h"
#include "host/memory_room.h"

bool host_can_hold_outputs(std::size_t bytes) {
  builtin_on_calling_thread("host_can_hold_outputs");
  const BuiltinHost *host = current_builtin_host();
  const std::size_t limit = host != nullptr ? host->memory_limit() : SIZE_MAX;
  if (limit == SIZE_MAX) return process_can_hold_outputs(bytes);
  return bytes <= limit / host_output_copies;
}

bool host_interrupt_pending() {
  builtin_on_calling_thread("host_interrupt_pending");
  BuiltinHost *host = current_builtin_host();
  return host != nullptr && host->poll_interrupt();
}

void host_end_interrupted_call(const char *, const char *) {
  builtin_on_calling_thread("host_end_interrupted_call");
  throw HostError{"", "", true};
}
