// Ctrl-C: whether the user has asked the host to stop the running call, and
// how the module ends a call so stopped.
//
// Hosts deliver Ctrl-C (SIGINT) by setting a flag and acting on it only
// when their own code next looks; a module that runs long must look for
// itself, or the call cannot be stopped short of ending the session. The
// module therefore asks host_stop_question (below) on the calling thread at
// least every 100 ms while it works (the single front every few thousand
// steps, grow_front.h; the batch's calling thread while its workers run,
// workers/batch_run.cpp; the grid entry every few thousand cells of each pass,
// grid_entry.cpp), stops every front, releases everything it holds, and then
// ends the call with host_end_interrupted_call: the host's own interrupt,
// so that the user's whole statement stops as at any other Ctrl-C (a
// try/catch around the call does not swallow it, a loop of calls stops).
//
//   GNU Octave   the flag is octave_interrupt_state (Octave's quit.h, which
//                a module built by mkoctfile --mex links); the call ends
//                with Octave's own interrupt exception, as Octave's own
//                loops end (host/octave/octave_interrupt.cpp).
//   MATLAB       the flag is utIsInterruptPending() (libut, declared in
//                host/host_interrupt.cpp since MATLAB's mex.h does not);
//                the call ends with the error "Interrupted."
//                (quillomar:interrupted), the pending interrupt left for
//                MATLAB to act on. Read, not run: MATLAB is not where this
//                project is tested.
//   built-in     a flag the tests raise (BuiltinHost::interrupt_at_poll);
//                the call ends as interrupted in its CallResult.
//
// Every function here is for the calling thread alone, as every host call is.
// A worker thread never polls the host: the calling thread tells it.
#ifndef QUILLOMAR_HOST_HOST_INTERRUPT_H
#define QUILLOMAR_HOST_HOST_INTERRUPT_H

#include "host/mex_api.h"
#include "host/stop_question.h"

// True when the user has pressed Ctrl-C since the call began (the host's
// flag is set). A read of one flag: cheap enough to call every few
// milliseconds. Calling thread only. Cannot fail.
bool host_interrupt_pending();

// Precondition: host_interrupt_pending() was true, and the module holds
// nothing of its own (every worker joined, every block released); the
// outputs may exist, the host frees them. Ends the call as the host ends
// an interrupted one, or, where the host has no interrupt of its own to
// raise, with the error `text` under `identifier` (the module's
// "Interrupted."); does not return on a real host (the built-in host
// unwinds to BuiltinHost::call, as at an error). Calling thread only.
void host_end_interrupted_call(const char *identifier, const char *text);

// The host's interrupt flag as the module's stop question
// (host/stop_question.h): the one place the module's work asks the host
// whether to stop. Calling thread only: a thread of the module's own asks a
// flag instead (flag_stop_question). Cannot fail.
inline bool host_asks_to_stop(const void *) { return host_interrupt_pending(); }
inline StopQuestion host_stop_question() { return StopQuestion{host_asks_to_stop, nullptr}; }

#endif
