#include "gateway/arguments/batch_options.h"

#include <cmath>
#include <cstdint>

#include "gateway/arguments/batch_messages.h"
#include "gateway/arguments/entry_arguments.h"
#include "gateway/arguments/option_names.h"
#include "gateway/arguments/option_values.h"
#include "host/compute_threads.h"
#include "host/process_cores.h"
#include "propagation/propagate_front.h"

const Message *read_batch_options(const mxArray *const *pairs, int count, std::int32_t n,
                                  BatchOptions *options, MessageText *text) {
  *options = BatchOptions{nullptr, 0, false, HUGE_VAL, 0, false};
  for (int i = 0; i + 1 < count; i += 2) {
    const mxArray *name_array = pairs[i];
    const mxArray *value = pairs[i + 1];
    OptionName name;
    if (!read_option_name(name_array, &name)) return &message_batch_option_name;
    if (same_name(name, "Rows")) {
      if (!is_real_double_array(value)) return &message_batch_rows_class;
      const std::size_t rows = mxGetNumberOfElements(value);
      const double *values = elements_of(value);
      for (std::size_t r = 0; r < rows; r += 1)
        if (!are_vertex_indices(values + r, 1, n)) return &message_batch_rows_range;
      options->rows = values;
      options->row_count = rows;
      options->rows_given = true;
    } else if (same_name(name, "MaxDistance")) {
      if (!read_max_distance(value, &options->max_distance)) return &message_batch_max_distance;
    } else if (same_name(name, "Threads")) {
      if (!is_real_double_scalar(value)) return &message_batch_threads;
      const double threads = mxGetPr(value)[0];
      if (!(threads >= 1 && threads <= 1e15 && std::floor(threads) == threads))
        return &message_batch_threads;
      // Capped at the cores by batch_threads; 10^15 fits a size_t.
      options->threads = static_cast<std::size_t>(threads);
    } else if (same_name(name, "Progress")) {
      if (!read_progress(value, &options->progress)) return &message_batch_progress;
    } else {
      // A name too long to read whole is here too: its text is "".
      return unknown_option(name, format_batch_unknown_option, format_batch_long_option, text);
    }
  }
  return nullptr;
}

std::size_t batch_threads(const BatchOptions &options, std::size_t k, const CallContext &graph) {
  // The question costs a host call and a look at the system: a loop of
  // small calls does not pay for it. One query can use threads only for a
  // front on several threads, which needs a graph large enough even for a
  // full front.
  if (k <= 1) {
    CallContext full_front = graph;
    full_front.H = nullptr;
    full_front.end_points = nullptr;
    full_front.end_count = 0;
    full_front.iteration_limit = INT32_MAX;
    if (k == 0 || !front_may_use_threads(full_front)) return 1;
  }
  // More threads than cores cannot run at once, and each would hold its own
  // memory (about 50 bytes a vertex): the count is capped at the cores the
  // process may run on. run_batch starts no more than queries.
  if (options.threads == 0) return static_cast<std::size_t>(host_threads_allowed());
  if (options.threads == 1) return 1;
  const auto cores = static_cast<std::size_t>(process_cores());
  return options.threads < cores ? options.threads : cores;
}
