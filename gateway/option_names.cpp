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
  // The buffer is read only after mxGetString said it wrote the whole name:
  // on a nonzero return Octave has written nothing into it.
  name->whole = name->characters <= fetched_option_name_characters &&
                mxGetString(array, name->text, sizeof name->text) == 0;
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
