#include "gateway/option_names.h"

#include <cctype>
#include <cstring>

#include "gateway/entry_arguments.h"

namespace {

// An unknown option name is shown whole up to this many characters, and
// longer ones as their first this many and "...": enough to recognise a
// mistyped name, short enough to keep the message one line.
constexpr std::size_t shown_name_characters = 40;

}  // namespace

bool read_option_name(const mxArray *array, OptionName *name) {
  if (!mxIsChar(array) || mxGetM(array) > 1) return false;
  name->characters = mxGetNumberOfElements(array);
  name->bytes = 0;
  // Zeros first, so that every byte read below is defined whatever the
  // host wrote. The buffer is read only after mxGetString said it wrote the
  // whole name: on a nonzero return Octave has written nothing into it.
  std::memset(name->text, 0, sizeof name->text);
  name->whole = name->characters <= fetched_option_name_characters &&
                mxGetString(array, name->text, sizeof name->text) == 0;
  if (!name->whole) {
    name->text[0] = '\0';
    return true;
  }
  // mxGetString copies a NUL of the name as it copies any character, and a
  // host writes at least one byte a character (Octave and the built-in host
  // exactly one): the terminator is the first NUL from the element count
  // on, and a NUL before it is the caller's.
  std::size_t end = name->characters;
  while (end + 1 < sizeof name->text && name->text[end] != '\0') ++end;
  name->bytes = end;
  name->text[end] = '\0';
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
