// Ctrl-C in GNU Octave (host/host_interrupt.h).
//
// Octave's SIGINT handler sets octave_interrupt_state above 0 and leaves it
// to Octave's code to act on it; Octave's own loops call octave_quit, which
// throws Octave's interrupt exception. That exception is not an error: no
// try/catch of host code catches it, the statement stops, and the prompt
// comes back, as at any Ctrl-C. Measured with Octave 7.3.
#include <csignal>

// Octave's headers predate C++20 in places; their warnings are theirs.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated"
#pragma GCC diagnostic ignored "-Wconversion"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wpedantic"
#include <octave/quit.h>
#pragma GCC diagnostic pop

#include "host/host_interrupt.h"

bool host_interrupt_pending() { return octave_interrupt_state > 0; }

void host_end_interrupted_call(const char *identifier, const char *text) {
  // Octave's own way first: it handles the signal and throws.
  octave_quit();
  if (octave_interrupt_state > 0) {
    // What octave_quit does once the signal has been handled.
    octave_interrupt_state = -1;
    throw octave::interrupt_exception();
  }
  // The flag was cleared under us: the call must still not return as if
  // it had run to its end.
  mexErrMsgIdAndTxt(identifier, "%s", text);
}
