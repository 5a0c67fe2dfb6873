// A message whose text is made for one call: the batch entry names the
// query at fault ("start_points{3} should not contain duplicates.") or the
// option it does not know. The text lives in the record, on the calling
// thread's stack, so that nothing is left to free when the host ends the
// call inside its error call.
#ifndef QUILLOMAR_GATEWAY_MESSAGE_TEXT_H
#define QUILLOMAR_GATEWAY_MESSAGE_TEXT_H

#include "propagation/message.h"

struct MessageText {
  Message message;  // message.text points into `text`
  char text[256];   // long enough for every format here and a cut option name
};

// Formats `format` (printf-style) into `out->text`, cut at its size, and
// returns &out->message with `identifier`. Cannot fail.
const Message *format_message(MessageText *out, const char *identifier, const char *format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 3, 4)))
#endif
    ;

#endif
