// How the entries that take name-value options read an option's name (and
// a text value, as the grid's 'Weight'): the match, case aside, of a name
// given against one the entry knows, at its full length, and the text of
// the message for a name it does not know. Every entry reports an unknown
// name the same way: whole up to 40 characters, else its first 40 and
// "...", and a name of more than 256 characters by its length alone,
// counted in characters as the cut counts them; each entry keeps its own
// identifier and list of options in the message.
#ifndef QUILLOMAR_GATEWAY_OPTION_NAMES_H
#define QUILLOMAR_GATEWAY_OPTION_NAMES_H

#include <cstddef>

#include "gateway/arguments/message_text.h"
#include "host/mex_api.h"
#include "propagation/message.h"

// The longest name, in characters, matched and shown: a name of more is
// named by its length alone. No option name comes near it; it only bounds
// the buffer.
constexpr std::size_t fetched_option_name_characters = 256;

// An option name as the caller gave it.
//   1. text[0 .. bytes) holds the whole name when `whole`, a NUL of the
//      caller's included, and text[bytes] is NUL; otherwise bytes is 0 and
//      text is "", which is no option's name.
//   2. `characters` is the name's length in characters (each UTF-8
//      sequence one, each byte of none one, a NUL one, as copy_cut_text
//      counts); for a name of more than 65536 elements, or one whose count
//      could not have its memory, its element count as the host gives it,
//      which is then above fetched_option_name_characters too.
// A NUL is a character like any other: host code can put one in a char
// array, and the name is the whole array, never what comes before it.
struct OptionName {
  std::size_t characters;
  std::size_t bytes;
  bool whole;  // false: longer than fetched_option_name_characters
  // 4 bytes a character, since a host may hand over each character as up
  // to 4 bytes of UTF-8.
  char text[4 * fetched_option_name_characters + 1];
};

// Reads the option name `array` into *name. Calling thread only. Returns
// false when `array` is not a char row (an empty one is a name: ''), and
// *name is then not to be used; true otherwise, with *name as its
// invariants say. Cannot fail otherwise.
bool read_option_name(const mxArray *array, OptionName *name);

// True when `given` is `option` whole, at its full length, letters matched
// without regard to case ("maxdistance" is "MaxDistance", "Max" is not, nor
// is "MaxDistance" followed by a NUL and more). `option` is NUL-terminated
// and holds none. Cannot fail.
bool same_name(const OptionName &given, const char *option);

// Real, full, double and of one element. Cannot fail.
bool is_real_double_scalar(const mxArray *value);

// The message for the name `name`, which the entry does not know: the
// format `unknown` with the name shown for its one %s, whole up to 40
// characters, else its first 40 and "..." (copy_cut_text: never cut inside
// a character, '?' for a byte of no UTF-8 sequence and for a NUL, so that
// the message shows the whole name); or, when the name was
// not read whole, the format `unknown_long` with its length for its one
// %zu. Each message keeps its identifier. Written into *text; returns
// &text->message. Cannot fail.
const Message *unknown_option(const OptionName &name, const Message &unknown,
                              const Message &unknown_long, MessageText *text);

#endif
