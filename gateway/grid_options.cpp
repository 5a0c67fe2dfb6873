#include "gateway/grid_options.h"

#include <cctype>

#include "gateway/entry_arguments.h"
#include "gateway/grid_messages.h"

namespace {

// Longer than every option name and value, so that a longer one is never
// taken for one.
constexpr std::size_t text_buffer = 32;

bool same_name(const char *given, const char *option) {
  for (; *given != '\0' && *option != '\0'; ++given, ++option)
    if (std::tolower(static_cast<unsigned char>(*given)) !=
        std::tolower(static_cast<unsigned char>(*option)))
      return false;
  return *given == '\0' && *option == '\0';
}

// The text of a char row into buffer (text_buffer bytes). False when the
// array is not a char row or its text does not fit; the buffer is then not
// to be read (a host may leave it as it was).
bool read_text(const mxArray *array, char *buffer) {
  if (!mxIsChar(array) || mxGetM(array) > 1) return false;
  return mxGetString(array, buffer, text_buffer) == 0;
}

bool is_real_double_scalar(const mxArray *value) {
  return is_real_double_array(value) && mxGetNumberOfElements(value) == 1;
}

bool is_spacing(double value) { return value > 0 && value <= 1.7976931348623157e308; }

}  // namespace

const Message *read_grid_options(const mxArray *const *pairs, int count, const std::size_t d[3],
                                 std::size_t dimensions, GridOptions *options, MessageText *text) {
  const bool flat = d[2] == 1;
  *options = GridOptions{flat ? 8 : 26, GridWeight::mean, {1, 1, 1}};
  for (int i = 0; i + 1 < count; i += 2) {
    const mxArray *name_array = pairs[i];
    const mxArray *value = pairs[i + 1];
    if (!mxIsChar(name_array) || mxGetM(name_array) > 1) return &message_grid_option_name;
    char name[text_buffer];
    if (!read_text(name_array, name))
      return format_message(text, format_grid_long_option.identifier, format_grid_long_option.text,
                            mxGetNumberOfElements(name_array));

    if (same_name(name, "Connectivity")) {
      if (!is_real_double_scalar(value)) return &message_grid_connectivity;
      const double c = mxGetPr(value)[0];
      const bool flat_only = c == 4 || c == 8;
      if (!(flat_only || c == 6 || c == 18 || c == 26) || (flat_only && !flat))
        return &message_grid_connectivity;
      options->connectivity = static_cast<int>(c);
    } else if (same_name(name, "Weight")) {
      char rule[text_buffer];
      if (!read_text(value, rule)) return &message_grid_weight;
      if (same_name(rule, "mean"))
        options->weight = GridWeight::mean;
      else if (same_name(rule, "target"))
        options->weight = GridWeight::target;
      else if (same_name(rule, "source"))
        options->weight = GridWeight::source;
      else
        return &message_grid_weight;
    } else if (same_name(name, "Spacing")) {
      if (!is_real_double_array(value)) return &message_grid_spacing;
      const std::size_t given = mxGetNumberOfElements(value);
      // One for every dimension, one per dimension, or three: a 2-D cost is
      // a volume of one slice, and the spacing between slices is unused.
      if (given != 1 && given != dimensions && given != 3) return &message_grid_spacing;
      const double *values = mxGetPr(value);
      for (std::size_t a = 0; a < given; ++a)
        if (!is_spacing(values[a])) return &message_grid_spacing;
      for (int a = 0; a < 3; ++a)
        options->spacing[a] = given == 1 ? values[0] : (static_cast<std::size_t>(a) < given ? values[a] : 1.0);
    } else {
      return format_message(text, format_grid_unknown_option.identifier,
                            format_grid_unknown_option.text, name);
    }
  }
  return nullptr;
}
