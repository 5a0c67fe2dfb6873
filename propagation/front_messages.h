// The messages a front can end with, with their identifiers
// (front_messages.cpp): what propagate_front hands back, in quillomar's
// words and under its identifiers, which quillomar and quillomar_batch
// raise as they are and the grid front each under its own identifier
// (gateway/grid_arguments/grid_front_messages.h). An entry that raises them needs nothing
// else of the front.
#ifndef QUILLOMAR_PROPAGATION_FRONT_MESSAGES_H
#define QUILLOMAR_PROPAGATION_FRONT_MESSAGES_H

#include "propagation/message.h"

// How every entry ends a call it stopped at Ctrl-C where the host has no
// interrupt of its own (host/host_interrupt.h), under its own identifier.
#define QUILLOMAR_TEXT_INTERRUPTED "Interrupted."

// The front's own, one ROW(row, name, text) each: message_<row> is
// {"quillomar:" name, text}. An entry that raises them in its own voice
// gives each a form of its own from this list, so that none can be missed.
#define QUILLOMAR_FRONT_MESSAGES(ROW)                                                   \
  ROW(duplicate_start, "duplicateStart", "start_points should not contain duplicates.") \
  ROW(not_monotone, "notMonotone", "The update is not monotone")                        \
  ROW(heap_pool, "heapPool", "Error in heap pool allocation.")                          \
  ROW(not_initial, "notInitial", "Distance must be initialized to Inf")                 \
  ROW(unknown_state, "unknownState", "Unkwnown state.")                                 \
  ROW(front_interrupted, "interrupted", QUILLOMAR_TEXT_INTERRUPTED)

extern const Message message_duplicate_start;    // "start_points should not contain duplicates."
extern const Message message_not_monotone;       // "The update is not monotone"
extern const Message message_heap_pool;          // "Error in heap pool allocation."
extern const Message message_not_initial;        // "Distance must be initialized to Inf"
extern const Message message_unknown_state;      // "Unkwnown state."
extern const Message message_front_interrupted;  // "Interrupted.": the call's stop question said so

// Memory the front, or an entry, cannot have: one identifier for one
// condition whichever entry raises it (quillomar_path and
// quillomar_allocation aside, which say it in their own words).
extern const Message message_out_of_memory;  // "Out of memory."

#endif
