/*
 * Words the grid front's messages under its own identifiers and finds them again. The shared row
 * lists are expanded three times: once to define a grid_front_<row> constant per row, once into
 * forms, which pairs each source message with that constant, and once into rows, which pairs it
 * with its row name. A row added to a list so reaches all three without an edit here. A message
 * raised by the shared readers goes through grid_front_message, which looks it up in forms.
 */
#include "gateway/grid_arguments/grid_front_messages.h"

#include <iterator>

#include "gateway/arguments/entry_arguments.h"
#include "gateway/arguments/message_tables.h"
#include "gateway/arguments/message_texts.h"
#include "gateway/grid_arguments/grid_messages.h"
#include "gateway/grid_arguments/grid_options.h"
#include "propagation/front_messages.h"

const Message message_grid_front_input_count = {"quillomar_grid_front:inputCount",
                                                QUILLOMAR_TEXT_AT_LEAST_4_INPUTS};
const Message message_grid_front_option_pairs = {"quillomar_grid_front:optionPairs",
                                                 "Options come in name-value pairs after H."};
const Message message_grid_front_start_on_wall = {
    "quillomar_grid_front:startOnWall",
    "A start point lies on a wall (cost Inf or NaN): nothing is reached from it."};

namespace {

// The grid's options and the two of its own.
#define GRID_FRONT_OPTIONS \
  QUILLOMAR_TEXT_GRID_OPTIONS ", 'Friction', 'MaxDistance' and 'Progress'."
// The %s takes the name given; the option list is joined on as adjacent string literals, so it
// must name just what read_grid_options accepts for this entry.
const Message format_grid_front_unknown_option = {
    "quillomar_grid_front:unknownOption", QUILLOMAR_TEXT_UNKNOWN_OPTION GRID_FRONT_OPTIONS};
const Message format_grid_front_long_option = {
    "quillomar_grid_front:unknownOption", QUILLOMAR_TEXT_UNKNOWN_LONG_OPTION GRID_FRONT_OPTIONS};
const Message message_grid_front_max_distance = {"quillomar_grid_front:maxDistance",
                                                 QUILLOMAR_TEXT_MAX_DISTANCE};
const Message message_grid_front_progress = {"quillomar_grid_front:progress",
                                             QUILLOMAR_TEXT_PROGRESS};

// Its form of each row of the lists: grid_front_<row>.
#define GRID_FRONT_FORM(row, name, text) \
  const Message grid_front_##row = {"quillomar_grid_front:" name, text};
// For example, the row weight becomes grid_front_weight, with the identifier
// "quillomar_grid_front:weight" and the list's text unchanged.
QUILLOMAR_GRID_COST_MESSAGES(GRID_FRONT_FORM)
QUILLOMAR_GRID_OPTION_MESSAGES(GRID_FRONT_FORM)
QUILLOMAR_POINT_MESSAGES(GRID_FRONT_FORM)
QUILLOMAR_FRONT_MESSAGES(GRID_FRONT_FORM)
#undef GRID_FRONT_FORM
// The grid front takes H of the costs' classes, and says so.
const Message grid_front_H_class = {"quillomar_grid_front:hClass", "H" QUILLOMAR_TEXT_NUMERIC_ARRAY};

// Two macros, as the source constants differ in prefix: row weight pairs message_grid_weight with
// grid_front_weight, while a point or front row starts from plain message_<row>.
#define OF_GRID(row, name, text) {&message_grid_##row, &grid_front_##row},
#define OF_QUILLOMAR(row, name, text) {&message_##row, &grid_front_##row},
// The unknown-option formats need no pair: read_grid_options takes them from
// grid_front_entry_options, so their text is already this entry's.
const MessageForm forms[] = {
    QUILLOMAR_GRID_COST_MESSAGES(OF_GRID)
    QUILLOMAR_GRID_OPTION_MESSAGES(OF_GRID)
    QUILLOMAR_POINT_MESSAGES(OF_QUILLOMAR)
    QUILLOMAR_FRONT_MESSAGES(OF_QUILLOMAR)
    {&message_H_class, &grid_front_H_class},
    {&message_out_of_memory, &message_out_of_memory},  // every entry's
    // Its own options', which the grid's reader hands back as they are.
    {&message_grid_front_max_distance, &message_grid_front_max_distance},
    {&message_grid_front_progress, &message_grid_front_progress},
};
#undef OF_GRID
#undef OF_QUILLOMAR

#define ROW_OF_FORM(row, name, text) {#row, &grid_front_##row},
const MessageRow rows[] = {
    {"input_count", &message_grid_front_input_count},
    {"option_pairs", &message_grid_front_option_pairs},
    {"start_on_wall", &message_grid_front_start_on_wall},
    {"unknown_option", &format_grid_front_unknown_option},
    {"unknown_long_option", &format_grid_front_long_option},
    {"max_distance", &message_grid_front_max_distance},
    {"progress", &message_grid_front_progress},
    QUILLOMAR_GRID_COST_MESSAGES(ROW_OF_FORM)
    QUILLOMAR_GRID_OPTION_MESSAGES(ROW_OF_FORM)
    QUILLOMAR_POINT_MESSAGES(ROW_OF_FORM)
    QUILLOMAR_FRONT_MESSAGES(ROW_OF_FORM)
    {"H_class", &grid_front_H_class},
    {"out_of_memory", &message_out_of_memory},
};
#undef ROW_OF_FORM

}  // namespace

// Filled by position: max_distance, progress, unknown, unknown_long. As the first two are not
// null, read_grid_options accepts both names and writes their values through entry_values, which
// must then not be null.
const GridEntryOptions grid_front_entry_options = {
    &message_grid_front_max_distance, &message_grid_front_progress,
    &format_grid_front_unknown_option, &format_grid_front_long_option};

const MessageTable grid_front_message_table = {"quillomar_grid_front", rows, std::size(rows)};

const Message &grid_front_message(const Message &message) {
  return form_of(message, forms, std::size(forms));
}
