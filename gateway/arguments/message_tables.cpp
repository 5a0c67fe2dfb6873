/*
 * Builds quillomar's message table by expanding the shared message lists, so a row added to one of
 * them enters the table too, and finds an entry's form of a lower layer's message.
 */
#include "gateway/arguments/message_tables.h"

#include <cstdio>
#include <cstdlib>
#include <iterator>

#include "gateway/arguments/entry_arguments.h"
#include "propagation/front_messages.h"

namespace {

// quillomar's: its argument contract's and the front's, as they are.
#define QUILLOMAR_ROW(row, name, text) {#row, &message_##row},
const MessageRow quillomar_rows[] = {
    QUILLOMAR_CALL_MESSAGES(QUILLOMAR_ROW)
    QUILLOMAR_POINT_MESSAGES(QUILLOMAR_ROW)
    QUILLOMAR_FRONT_MESSAGES(QUILLOMAR_ROW)
    {"out_of_memory", &message_out_of_memory},
};
#undef QUILLOMAR_ROW

}  // namespace

const MessageTable quillomar_message_table = {"quillomar", quillomar_rows,
                                              std::size(quillomar_rows)};

const Message &form_of(const Message &message, const MessageForm *forms, std::size_t count) {
  // Compares addresses, not identifiers: a copy of a message would not be found, and the process
  // would end.
  for (std::size_t i = 0; i < count; ++i)
    if (forms[i].of == &message) return *forms[i].form;
  std::fprintf(stderr, "quillomar: no form of %s in the entry's table\n", message.identifier);
  std::abort();
}
