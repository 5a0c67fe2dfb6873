// The messages of the front (front_messages.h), with their identifiers.
#include "propagation/front_messages.h"

// Gives each condition that can end a front one constant with static storage, so grow_front can
// return its address and the pointer stays valid after the call.
const Message message_duplicate_start = {"quillomar:duplicateStart",
                                         "start_points should not contain duplicates."};
const Message message_not_monotone = {"quillomar:notMonotone", "The update is not monotone"};
// Raised when a Frontier vertex whose distance was just lowered has no queue entry to reorder.
const Message message_heap_pool = {"quillomar:heapPool", "Error in heap pool allocation."};
const Message message_not_initial = {"quillomar:notInitial", "Distance must be initialized to Inf"};
const Message message_unknown_state = {"quillomar:unknownState", "Unkwnown state."};
const Message message_out_of_memory = {"quillomar:outOfMemory", "Out of memory."};
const Message message_front_interrupted = {"quillomar:interrupted", "Interrupted."};
