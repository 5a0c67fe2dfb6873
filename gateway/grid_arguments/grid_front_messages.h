// The grid front's messages. quillomar_grid_front answers every call as
// quillomar(quillomar_grid(cost, options...), ...) does, text for text, so
// its messages are those two functions' and the front's, each under an
// identifier of its own (quillomar_grid_front: and the same short name),
// one form for each row of their lists (grid_messages.h,
// entry_arguments.h, front_messages.h); two more say what only its own
// form of call can get wrong, and a warning what only it can see: a start
// point on a wall. The one condition every entry shares, memory the host
// cannot give, stays quillomar's "Out of memory." (quillomar:outOfMemory),
// as in quillomar_grid and quillomar_batch.
#ifndef QUILLOMAR_GATEWAY_GRID_FRONT_MESSAGES_H
#define QUILLOMAR_GATEWAY_GRID_FRONT_MESSAGES_H

#include "propagation/message.h"

// Its own, in the order of the tests that raise them.
extern const Message message_grid_front_input_count;   // "At least 4 input arguments are required."
extern const Message message_grid_front_option_pairs;  // "Options come in name-value pairs after H."
// A warning, raised once a call when any start point is a wall cell:
// "A start point lies on a wall (cost Inf or NaN): nothing is reached from it."
extern const Message message_grid_front_start_on_wall;
// Its options beside the grid's, 'MaxDistance' and 'Progress', with its
// messages for them (as quillomar_batch words them) and for an unknown
// name, which lists all ten, under its own identifier (grid_options.h).
extern const struct GridEntryOptions grid_front_entry_options;

// The grid front's own form of `message`, one of quillomar_grid's,
// quillomar's or the front's: the same text under its own identifier (but
// H's class, which the grid front takes as it takes costs: "H must be a
// real numeric array (double, single or an integer class)."), and
// quillomar's "Out of memory." as it is. Precondition: `message` is one of
// those (form_of, message_tables.h).
const Message &grid_front_message(const Message &message);

#endif
