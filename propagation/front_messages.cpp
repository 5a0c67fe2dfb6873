// The messages of the front (front_messages.h), with their identifiers.
#include "propagation/front_messages.h"

#define QUILLOMAR_FRONT_MESSAGE(row, name, text) \
  const Message message_##row = {"quillomar:" name, text};
QUILLOMAR_FRONT_MESSAGES(QUILLOMAR_FRONT_MESSAGE)
#undef QUILLOMAR_FRONT_MESSAGE

const Message message_out_of_memory = {"quillomar:outOfMemory", "Out of memory."};
