// Ctrl-C in MATLAB (host/host_interrupt.h): the one host whose side of the
// interrupt is not an adapter of its own (the built-in host's is in
// host/builtin/, Octave's in host/octave/), so that a MATLAB build needs no
// file beyond the shared folders and the shipped seams. Compiled for every
// host, it holds nothing for the others.
#include "host/host_interrupt.h"

#if !defined(QUILLOMAR_BUILTIN_HOST) && !defined(HAVE_OCTAVE)

// libut's flag, which MATLAB's mex.h does not declare.
extern "C" bool utIsInterruptPending(void);

bool host_interrupt_pending() { return utIsInterruptPending(); }

// MATLAB has no interrupt a module can raise: the module's error ends the
// call, and MATLAB acts on the interrupt still pending once it returns.
void host_end_interrupted_call(const char *identifier, const char *text) {
  mexErrMsgIdAndTxt(identifier, "%s", text);
}

#endif
