#include "gateway/arguments/option_names.h"

#include <cctype>
#include <cstring>

#include "gateway/arguments/entry_arguments.h"
#include "host/allocation.h"

namespace {

// An unknown option name is shown whole up to this many characters, and
// longer ones as their first this many and "...": enough to recognise a
// mistyped name, short enough to keep the message one line.
constexpr std::size_t shown_name_characters = 40;

// The most elements of a name too long for OptionName's buffer that are
// fetched to count its characters: far beyond any name typed, small enough
// to fetch at once; a longer name is counted by its elements.
constexpr std::size_t counted_name_elements = std::size_t{1} << 16;

// The bytes of a name that mxGetString wrote into `text` (of `room`
// bytes) for `elements` elements. mxGetString copies a NUL of the name as
// it copies any character, and a host writes at least one byte a character
// (Octave and the built-in host exactly one): the terminator is the first
// NUL from the element count on, and a NUL before it is the caller's.
std::size_t fetched_name_bytes(const char *text, std::size_t elements, std::size_t room) {
  std::size_t end = elements;
  while (end + 1 < room && text[end] != '\0') ++end;
  return end;
}

// The characters of a name too long for OptionName's buffer, fetched into
// a block of the module's own and given back; its element count when it
// has more than counted_name_elements or the block cannot be had.
std::size_t long_name_characters(const mxArray *array, std::size_t elements) {
  if (elements > counted_name_elements) return elements;
  // A host may hand over an element as up to 3 bytes of UTF-8.
  const std::size_t room = 3 * elements + 1;
  char *text = module_new_array<char>(room);
  std::size_t characters = elements;
  if (text != nullptr) {
    std::memset(text, 0, room);
    if (mxGetString(array, text, static_cast<mwSize>(room)) == 0)
      characters = text_characters(text, fetched_name_bytes(text, elements, room));
  }
  module_delete_array(text);
  return characters;
}

}  // namespace

bool read_option_name(const mxArray *array, OptionName *name) {
  if (!mxIsChar(array) || mxGetM(array) > 1) return false;
  name->characters = mxGetNumberOfElements(array);
  const std::size_t elements = name->characters;
  name->bytes = 0;
  // Zeros first, so that every byte read below is defined whatever the
  // host wrote. The buffer is read only after mxGetString said it wrote the
  // whole name: on a nonzero return Octave has written nothing into it. A
  // name is counted in characters, as its cut for the message counts them
  // (an element of Octave's is a byte of UTF-8); one too long for the
  // buffer has more than fetched_option_name_characters of them, whatever
  // their encoding, and is counted apart.
  std::memset(name->text, 0, sizeof name->text);
  const bool fetched = elements < sizeof name->text &&
                       mxGetString(array, name->text, sizeof name->text) == 0;
  if (fetched) {
    name->bytes = fetched_name_bytes(name->text, elements, sizeof name->text);
    name->text[name->bytes] = '\0';
  }
  name->characters = fetched ? text_characters(name->text, name->bytes)
                             : long_name_characters(array, elements);
  name->whole = fetched && name->characters <= fetched_option_name_characters;
  if (!name->whole) {
    name->bytes = 0;
    name->text[0] = '\0';
  }
  return true;
}

bool same_name(const OptionName &given, const char *option) {
  const std::size_t length = std::strlen(option);
  if (given.bytes != length) return false;
  for (std::size_t i = 0; i < length; ++i)
    if (std::tolower(static_cast<unsigned char>(given.text[i])) !=
        std::tolower(static_cast<unsigned char>(option[i])))
      return false;
  return true;
}

bool is_real_double_scalar(const mxArray *value) {
  return is_real_double_array(value) && mxGetNumberOfElements(value) == 1;
}

const Message *unknown_option(const OptionName &name, const Message &unknown,
                              const Message &unknown_long, MessageText *text) {
  if (!name.whole)
    return format_message(text, unknown_long.identifier, unknown_long.text, name.characters);
  // 4 bytes a character shown, "..." and the NUL.
  char shown[4 * shown_name_characters + 8];
  copy_cut_text(shown, sizeof shown, name.text, name.bytes, shown_name_characters);
  return format_message(text, unknown.identifier, unknown.text, shown);
}
