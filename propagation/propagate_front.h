#ifndef QUILLOMAR_PROPAGATION_PROPAGATE_FRONT_H
#define QUILLOMAR_PROPAGATION_PROPAGATE_FRONT_H

#include <cstddef>
#include <cstdint>

#include "propagation/call_context.h"
#include "propagation/message.h"

// How a front ended. The propagation raises nothing itself: it hands its
// messages to the entry after it has released all of its storage, so that a
// host that ends the call at a message, or turns the warning into an error,
// finds nothing of the call's left to free.
struct PropagationOutcome {
  // Null when the front ran to its end; otherwise the error that stopped it.
  const Message *error;
  // How many times "The update is not monotone" is owed, one per edge that
  // lowered a Settled vertex, all before the error if there is one.
  std::int64_t not_monotone;
};

extern const Message message_duplicate_start;  // "start_points should not contain duplicates."
extern const Message message_not_monotone;  // "The update is not monotone"
extern const Message message_heap_pool;  // "Error in heap pool allocation."
extern const Message message_not_initial;  // "Distance must be initialized to Inf"
extern const Message message_unknown_state;  // "Unkwnown state."
extern const Message message_out_of_memory;  // "Out of memory."

// Precondition: every field of call_context is bound, start points are
// vertex indices in [0, n) after truncation, and W_jc holds n + 1 entries;
// D and S overlap none of the inputs (they may overlap each other: the front
// then reads back whatever one did to the other, see propagate_front.cpp).
// Grows the front: every vertex starts Unvisited at initial_distance, the
// start points enter the heap at distance 0, and vertices are extracted in
// priority order (D, plus H when given) until the heap is empty,
// iteration_limit vertices have been extracted, or an end point has been
// extracted and its edges relaxed. Leaves every distance in D and every state
// in S. Everything the front allocates is released whatever the outcome.
// Fails: outcome.error is one of the messages above; D and S then hold what
// the front had written when it stopped (nothing, when "Out of memory." came
// from its first allocation).
PropagationOutcome propagate_front();

// The memory a front keeps between the calls that share it: one block,
// grown when a call needs more and reused as it is otherwise, so that a
// caller running many fronts (one per worker thread) allocates once. It is
// taken through the module's allocation seam only. Empty: {nullptr, 0}.
struct FrontWorkspace {
  unsigned char *block;
  std::size_t bytes;
};

// Gives back the workspace's block and leaves it empty. Cannot fail.
void front_workspace_release(FrontWorkspace *workspace);

// propagate_front over `cx` instead of call_context, with its memory taken
// from (and left in) `workspace`, which the caller releases. Reads and
// writes nothing of the module's own but the workspace, so that fronts over
// distinct contexts and workspaces may run at once on distinct threads,
// except when D and S overlap: that road reads call_context, and `cx` must
// then be call_context itself. Same contract otherwise.
PropagationOutcome propagate_front(const CallContext &cx, FrontWorkspace *workspace);

// propagate_front as grown in the Fibonacci heap alone, whatever the call:
// propagate_front's route when the order of tied vertices can show, and the
// tests' measure of the other route. Same contract.
PropagationOutcome propagate_fibonacci_front();

#endif
