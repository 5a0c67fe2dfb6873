// The end of a call that grows one front: the working array for the states
// when the caller asks for D alone, the front, the release of the copy of H
// the caller may hand it, and the messages, given in
// the order the front owes them once nothing of the module's own is held.
// The single entry and the grid front end their calls here.
#ifndef QUILLOMAR_GATEWAY_FRONT_CALL_H
#define QUILLOMAR_GATEWAY_FRONT_CALL_H

#include "gateway/entries/progress_lines.h"
#include "graph/any_graph.h"
#include "propagation/message.h"

// Precondition: every field of call_context is bound (propagate_front.h)
// but D, S and the stop question, `graph` as its graph; D is the call's
// first output, of n doubles, and S_output its second or null. Binds D, S
// (S_output, or a working array of n doubles of the module's own) and the
// host's Ctrl-C flag, grows the front over `graph` in a workspace of its
// own (propagate_front), releases the workspace and the working array, and
// then ends the call as the front did: an interrupted front as the host
// ends an interrupted call; otherwise each warning owed, then the error if
// there is one, each message raised in `own`'s form of it (the entry's
// identifiers).
// With `progress` (its clock started), the front prints its progress
// lines while it grows (print_front_progress) and, when it ran to its end
// (no error, not interrupted), the last one before any warning:
// "<module>: S of N cells settled in T s".
// With `owned_H` (an array of module_new_array, which call_context's H
// then points at), the caller's copy of H is released, and H unbound,
// before any message is raised, the module's own working array likewise:
// the host may end the call at any message, and the module holds nothing
// of its own across one.
// Calling thread only. Fails: a working array that cannot be had ends the
// call with own("Out of memory.") before the front starts.
void grow_front_for_call(const AnyGraph &graph, double *D, double *S_output,
                         const Message &(*own)(const Message &), FrontProgress *progress = nullptr,
                         double *owned_H = nullptr);

// The form of a front's message for quillomar itself: the message as it is.
const Message &as_quillomar_message(const Message &message);

#endif
