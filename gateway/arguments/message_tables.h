// Every entry's table of messages: one row for each message the entry
// raises, its own and those of a lower layer it raises (the front's, the
// grid's, quillomar's), each with the identifier and text host code sees
// from that entry. The entries raise the rows' messages themselves; the
// tables say which they are, so that a test can hold every row to a call
// that raises it.
//
// Where an entry raises a lower layer's message in its own voice, its
// form of it comes from the lower layer's list (QUILLOMAR_*_MESSAGES),
// one form for each row there, and the entry finds it with form_of, which
// knows no other message: a row missed would end the call loudly, never
// under another entry's identifier.
#ifndef QUILLOMAR_GATEWAY_MESSAGE_TABLES_H
#define QUILLOMAR_GATEWAY_MESSAGE_TABLES_H

#include <cstddef>

#include "propagation/message.h"

struct MessageRow {
  const char *name;        // the row's, unique in its table
  const Message *message;  // its identifier and text, as raised (a format for some: %zu, %s)
};

struct MessageTable {
  const char *entry;  // "quillomar_path"
  const MessageRow *rows;
  std::size_t count;
};

extern const MessageTable quillomar_message_table;
extern const MessageTable batch_message_table;
extern const MessageTable grid_message_table;
extern const MessageTable grid_front_message_table;
extern const MessageTable path_message_table;
extern const MessageTable allocation_message_table;

// A lower layer's message and an entry's form of it.
struct MessageForm {
  const Message *of;
  const Message *form;
};

// The form of `message` among the `count` forms at `forms`. Precondition:
// one of them is of `message`; otherwise the module is wrong, and the
// process ends (std::abort) with the message's identifier on stderr, so
// that no test can pass over it. Cannot fail otherwise.
const Message &form_of(const Message &message, const MessageForm *forms, std::size_t count);

#endif
