/*
 * Formats a message into the caller's record and returns a pointer into it, so the result lasts
 * only as long as the record.
 */
#include "gateway/message_text.h"

#include <cstdarg>
#include <cstdio>

const Message *format_message(MessageText *out, const char *identifier, const char *format, ...) {
  va_list arguments;
  va_start(arguments, format);
  const int written = std::vsnprintf(out->text, sizeof out->text, format, arguments);
  va_end(arguments);
  // A failed format leaves an empty text, still terminated.
  if (written < 0) out->text[0] = '\0';
  out->message = Message{identifier, out->text};
  return &out->message;
}
