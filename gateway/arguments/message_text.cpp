#include "gateway/arguments/message_text.h"

#include <cstdarg>
#include <cstdio>

const Message *format_message(MessageText *out, const char *identifier, const char *format, ...) {
  va_list arguments;
  va_start(arguments, format);
  const int written = std::vsnprintf(out->text, sizeof out->text, format, arguments);
  va_end(arguments);
  if (written < 0) out->text[0] = '\0';
  out->message = Message{identifier, out->text};
  return &out->message;
}

namespace {

// The length of the valid UTF-8 sequence that starts `text` (of `length`
// bytes), or 0 when none does: no overlong form, no surrogate, nothing
// above U+10FFFF. A NUL is taken for none: written out, it would end the
// text there.
std::size_t utf8_sequence(const unsigned char *text, std::size_t length) {
  const unsigned char lead = text[0];
  if (lead == 0) return 0;
  if (lead < 0x80) return 1;
  std::size_t size = 0;
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    size = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    size = 3;
    if (lead == 0xE0) low = 0xA0;   // overlong below
    if (lead == 0xED) high = 0x9F;  // surrogates above
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    size = 4;
    if (lead == 0xF0) low = 0x90;   // overlong below
    if (lead == 0xF4) high = 0x8F;  // beyond U+10FFFF above
  } else {
    return 0;
  }
  if (size > length) return 0;
  if (text[1] < low || text[1] > high) return 0;
  for (std::size_t i = 2; i < size; ++i)
    if (text[i] < 0x80 || text[i] > 0xBF) return 0;
  return size;
}

}  // namespace

std::size_t text_characters(const char *text, std::size_t length) {
  const auto *bytes = reinterpret_cast<const unsigned char *>(text);
  std::size_t characters = 0;
  for (std::size_t read = 0; read < length; ++characters) {
    const std::size_t size = utf8_sequence(bytes + read, length - read);
    read += size == 0 ? 1 : size;
  }
  return characters;
}

void copy_cut_text(char *out, std::size_t out_size, const char *text, std::size_t length,
                   std::size_t most_characters) {
  const auto *bytes = reinterpret_cast<const unsigned char *>(text);
  constexpr std::size_t ellipsis = 3;  // "..."
  std::size_t at = 0;                  // bytes written
  std::size_t read = 0;
  std::size_t characters = 0;
  while (read < length) {
    const std::size_t size = utf8_sequence(bytes + read, length - read);
    const std::size_t written = size == 0 ? 1 : size;
    // Room is kept for "..." and the NUL after whatever is written.
    if (characters == most_characters || at + written + ellipsis + 1 > out_size) break;
    if (size == 0) {
      out[at] = '?';
    } else {
      for (std::size_t i = 0; i < size; ++i) out[at + i] = text[read + i];
    }
    at += written;
    read += size == 0 ? 1 : size;
    characters += 1;
  }
  if (read < length)
    for (std::size_t i = 0; i < ellipsis; ++i) out[at++] = '.';
  out[at] = '\0';
}
