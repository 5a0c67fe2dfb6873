#include "gateway/option_names.h"

#include <cctype>
#include <cstring>

#include "gateway/entry_arguments.h"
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

// The characters of a name too long for OptionName's buffer, fetched into
// a block of the module's own and given back; its element count when it
// has more than counted_name_elements or the block cannot be had.
std::size_t long_name_characters(const mxArray *array, std::size_t elements) {
  if (elements > counted_name_elements) return elements;
  // A host may hand over an element as up to 3 bytes of UTF-8.
  const std::size_t room = 3 * elements + 1;
  char *text = module_new_array<char>(room);
  std::size_t characters = elements;
  if (text != nullptr && mxGetString(array, text, static_cast<mwSize>(room)) == 0)
    characters = text_characters(text, std::strlen(text));
  module_delete_array(text);
  return characters;
}

}  // namespace

bool read_option_name(const mxArray *array, OptionName *name) {
  if (!mxIsChar(array) || mxGetM(array) > 1) return false;
  name->characters = mxGetNumberOfElements(array);
  // The buffer is read only after mxGetString said it wrote the whole name:
  // on a nonzero return Octave has written nothing into it. A name is
  // counted in characters, as its cut for the message counts them (an
  // element of Octave's is a byte of UTF-8); one too long for the buffer
  // has more than fetched_option_name_characters of them, whatever their
  // encoding, and is counted apart.
  const bool fetched = name->characters < sizeof name->text &&
                       mxGetString(array, name->text, sizeof name->text) == 0;
  name->characters = fetched ? text_characters(name->text, std::strlen(name->text))
                             : long_name_characters(array, name->characters);
  name->whole = fetched && name->characters <= fetched_option_name_characters;
  if (!name->whole) name->text[0] = '\0';
  return true;
}

bool same_name(const char *given, const char *option) {
  for (; *given != '\0' && *option != '\0'; ++given, ++option)
    if (std::tolower(static_cast<unsigned char>(*given)) !=
        std::tolower(static_cast<unsigned char>(*option)))
      return false;
  return *given == '\0' && *option == '\0';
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
  copy_cut_text(shown, sizeof shown, name.text, std::strlen(name.text), shown_name_characters);
  return format_message(text, unknown.identifier, unknown.text, shown);
}
