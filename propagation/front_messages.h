// The messages a front can end with, with their identifiers
// (front_messages.cpp): what propagate_front hands back, and what every
// entry raises for the same conditions of its own ("Out of memory." when the
// host or the seam cannot give an entry its memory), so that host code sees
// one identifier for one condition whichever module it called. An entry
// that raises them needs nothing else of the front.
#ifndef QUILLOMAR_PROPAGATION_FRONT_MESSAGES_H
#define QUILLOMAR_PROPAGATION_FRONT_MESSAGES_H

#include "propagation/message.h"

extern const Message message_duplicate_start;    // "start_points should not contain duplicates."
extern const Message message_not_monotone;       // "The update is not monotone"
extern const Message message_heap_pool;          // "Error in heap pool allocation."
extern const Message message_not_initial;        // "Distance must be initialized to Inf"
extern const Message message_unknown_state;      // "Unkwnown state."
extern const Message message_out_of_memory;      // "Out of memory."
extern const Message message_front_interrupted;  // "Interrupted.": the call's stop question said so

#endif
