/*
 * Defines quillomar_grid's messages, the option set its reader is given and the table that lists
 * them by row name. The cost and option messages are expanded from the lists in the header, once
 * as constants and once as table rows, so the two stay in step; the rest are written out by hand
 * and need a row of their own.
 */
#include "gateway/grid_arguments/grid_messages.h"

#include <iterator>

#include "gateway/arguments/message_tables.h"
#include "gateway/grid_arguments/grid_options.h"
#include "propagation/front_messages.h"

#define QUILLOMAR_GRID_MESSAGE(row, name, text) \
  const Message message_grid_##row = {"quillomar_grid:" name, text};
// Rows walk_coefficients and walk_time share the identifier "quillomar_grid:walkCoefficients" but
// stay two constants, as the row names differ.
QUILLOMAR_GRID_COST_MESSAGES(QUILLOMAR_GRID_MESSAGE)
QUILLOMAR_GRID_OPTION_MESSAGES(QUILLOMAR_GRID_MESSAGE)
#undef QUILLOMAR_GRID_MESSAGE

const Message message_grid_input_count = {"quillomar_grid:inputCount",
                                          "At least 1 input argument is required."};
const Message message_grid_option_pairs = {"quillomar_grid:optionPairs",
                                           "Options come in name-value pairs after cost."};
const Message message_grid_output_count = {"quillomar_grid:outputCount",
                                           "quillomar_grid returns 1 output argument."};
const Message message_grid_progress = {"quillomar_grid:progress", QUILLOMAR_TEXT_PROGRESS};
// The grid's options and its own.
#define GRID_OPTIONS QUILLOMAR_TEXT_GRID_OPTIONS ", 'Friction' and 'Progress'."
const Message format_grid_unknown_option = {"quillomar_grid:unknownOption",
                                            QUILLOMAR_TEXT_UNKNOWN_OPTION GRID_OPTIONS};
const Message format_grid_long_option = {"quillomar_grid:unknownOption",
                                         QUILLOMAR_TEXT_UNKNOWN_LONG_OPTION GRID_OPTIONS};
// The null first slot makes read_grid_options treat 'MaxDistance' as an unknown name here, which
// is why the list above leaves it out.
const GridEntryOptions grid_entry_options = {nullptr, &message_grid_progress,
                                             &format_grid_unknown_option,
                                             &format_grid_long_option};

namespace {

// Its own, then quillomar's that it raises as they are: memory, and Ctrl-C
// as a front ends.
#define GRID_ROW(row, name, text) {#row, &message_grid_##row},
// #row turns the row's name into its key: weight gives {"weight", &message_grid_weight}.
const MessageRow rows[] = {
    {"input_count", &message_grid_input_count},
    {"option_pairs", &message_grid_option_pairs},
    {"output_count", &message_grid_output_count},
    {"progress", &message_grid_progress},
    {"unknown_option", &format_grid_unknown_option},
    {"unknown_long_option", &format_grid_long_option},
    QUILLOMAR_GRID_COST_MESSAGES(GRID_ROW)
    QUILLOMAR_GRID_OPTION_MESSAGES(GRID_ROW)
    {"out_of_memory", &message_out_of_memory},
    {"front_interrupted", &message_front_interrupted},
};
#undef GRID_ROW

}  // namespace

const MessageTable grid_message_table = {"quillomar_grid", rows, std::size(rows)};
