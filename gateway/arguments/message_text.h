// A message whose text is made for one call: the batch entry names the
// query at fault ("start_points{3} should not contain duplicates.") or the
// option it does not know. The text lives in the record, on the calling
// thread's stack, so that nothing is left to free when the host ends the
// call inside its error call.
#ifndef QUILLOMAR_GATEWAY_MESSAGE_TEXT_H
#define QUILLOMAR_GATEWAY_MESSAGE_TEXT_H

#include <cstddef>

#include "propagation/message.h"

struct MessageText {
  Message message;  // message.text points into `text`
  // Long enough for every format here and a cut option name: 40
  // characters of up to 4 bytes each, with the longest list of options and
  // a path entry's name before it.
  char text[512];
};

// Formats `format` (printf-style) into `out->text`, cut at its size, and
// returns &out->message with `identifier`. Cannot fail.
const Message *format_message(MessageText *out, const char *identifier, const char *format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 3, 4)))
#endif
    ;

// Writes into `out` (of `out_size` bytes, at least 8) the first
// `most_characters` characters of `text` (`length` bytes), and "..." after
// them when there were more, NUL-terminated: always valid UTF-8, whatever
// `text` holds. A character is a whole UTF-8 sequence, never cut; each byte
// that does not begin one (Latin-1 or other non-UTF-8 text, a stray
// continuation byte), and each NUL, which would end the text, is written
// as '?' and counts as one character. Stops
// early, with "...", where `out` is full. Cannot fail.
void copy_cut_text(char *out, std::size_t out_size, const char *text, std::size_t length,
                   std::size_t most_characters);

// The characters of `text` (`length` bytes) as copy_cut_text counts them:
// each whole UTF-8 sequence one, and each byte that begins none one.
// Cannot fail.
std::size_t text_characters(const char *text, std::size_t length);

#endif
