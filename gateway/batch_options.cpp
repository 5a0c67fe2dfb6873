#include "gateway/batch_options.h"

#include <cctype>
#include <cmath>
#include <cstring>
#include <thread>

#include "gateway/entry_arguments.h"

namespace {

const Message message_option_name = {"quillomar_batch:optionName",
                                     "An option name must be a character string."};
// The name given is put in for %s (cut when very long).
const Message format_unknown_option = {
    "quillomar_batch:unknownOption",
    "Unknown option '%s'; the options are 'Rows', 'MaxDistance', 'Threads' and 'Progress'."};
const Message message_rows_class = {"quillomar_batch:rowsClass",
                                    "Rows must be a real double array."};
const Message message_rows_range = {"quillomar_batch:rowsRange",
                                    "Rows must be vertex indices in [0, n)."};
const Message message_max_distance = {"quillomar_batch:maxDistance",
                                      "MaxDistance must be a real double scalar, not NaN."};
const Message message_threads = {"quillomar_batch:threads",
                                 "Threads must be a positive whole number."};
const Message message_progress = {"quillomar_batch:progress", "Progress must be true or false."};

// Longer than every option name, so that a longer name is never taken for one.
constexpr std::size_t name_buffer = 64;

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

// The threads a call runs on when it does not say: one per core, as the
// standard library counts them (1 when it cannot tell).
std::size_t every_core() {
  const unsigned cores = std::thread::hardware_concurrency();
  return cores > 0 ? cores : 1;
}

}  // namespace

const Message *read_batch_options(const mxArray *const *pairs, int count, std::int32_t n,
                                  BatchOptions *options, MessageText *text) {
  *options = BatchOptions{nullptr, 0, false, HUGE_VAL, every_core(), false};
  for (int i = 0; i + 1 < count; i += 2) {
    const mxArray *name_array = pairs[i];
    const mxArray *value = pairs[i + 1];
    char name[name_buffer];
    if (!mxIsChar(name_array) || mxGetM(name_array) > 1) return &message_option_name;
    if (mxGetString(name_array, name, name_buffer) != 0) {
      // Too long for any option name: named in the message, cut.
      name[name_buffer - 1] = '\0';
      return format_message(text, format_unknown_option.identifier, format_unknown_option.text,
                            name);
    }

    if (same_name(name, "Rows")) {
      if (!is_real_double_array(value)) return &message_rows_class;
      const std::size_t rows = mxGetNumberOfElements(value);
      const double *values = elements_of(value);
      for (std::size_t r = 0; r < rows; r += 1)
        if (!are_vertex_indices(values + r, 1, n)) return &message_rows_range;
      options->rows = values;
      options->row_count = rows;
      options->rows_given = true;
    } else if (same_name(name, "MaxDistance")) {
      if (!is_real_double_scalar(value)) return &message_max_distance;
      const double stop = mxGetPr(value)[0];
      if (stop != stop) return &message_max_distance;
      options->max_distance = stop;
    } else if (same_name(name, "Threads")) {
      if (!is_real_double_scalar(value)) return &message_threads;
      const double threads = mxGetPr(value)[0];
      if (!(threads >= 1 && threads <= 1e15 && std::floor(threads) == threads))
        return &message_threads;
      // More than a call can start is as many as it can: run_batch starts
      // no more workers than queries, nor than its own bound.
      options->threads = threads > 1e6 ? 1000000 : static_cast<std::size_t>(threads);
    } else if (same_name(name, "Progress")) {
      const bool logical = mxIsLogical(value) && mxGetNumberOfElements(value) == 1;
      if (!logical && !is_real_double_scalar(value)) return &message_progress;
      const double on = mxGetScalar(value);
      if (!logical && on != 0 && on != 1) return &message_progress;
      options->progress = on != 0;
    } else {
      return format_message(text, format_unknown_option.identifier, format_unknown_option.text,
                            name);
    }
  }
  return nullptr;
}
