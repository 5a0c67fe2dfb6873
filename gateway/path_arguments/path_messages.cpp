/*
 * Builds the two entries' constant messages by expanding shared row lists, once per entry, and
 * adds the rows each entry alone needs. Each entry's constants then feed two structures: a
 * GraphMessages, from which read_graph and read_front_values pick the fault they return, and a
 * MessageTable listing the rows by name. The shared lists are expanded up to three times per
 * entry, as definitions, as table rows and as pairs with the grid's messages, so one edit to a
 * list reaches all of them. A constant must be defined before the table or structure that takes
 * its address.
 */
#include "gateway/path_arguments/path_messages.h"

#include <iterator>

#include "gateway/arguments/message_tables.h"
#include "gateway/arguments/message_texts.h"
#include "gateway/grid_arguments/grid_messages.h"
#include "gateway/grid_arguments/grid_options.h"
#include "propagation/front_messages.h"

// An entry's form of a row that both say: message_<entry>_<row>, its
// identifier under quillomar_<entry>, its text after "quillomar_<entry>: ".
#define READ_BACK_FORM(entry, row, name, text) \
  const Message message_##entry##_##row = {"quillomar_" #entry ":" name, "quillomar_" #entry ": " text};
// Its row in the entry's table, and its form of the grid's option message.
#define READ_BACK_ROW(entry, row) {#row, &message_##entry##_##row},
// The left side is the grid's own message object, the one a grid reader reports; the right side is
// what the entry says instead. Both names are pasted from the same row, so a row needs a
// message_grid_ constant as well as the entry's.
#define READ_BACK_OPTION_FORM(entry, row) {&message_grid_##row, &message_##entry##_##row},

// The grid's options alone: the two take none of their own.
#define READ_BACK_OPTIONS QUILLOMAR_TEXT_GRID_OPTIONS " and 'Friction'."
// Why a vertex reached has no tight path from a start: D is another's.
#define NOT_OF_THIS_W "; D does not come from this W"
#define NOT_OF_THIS_COST "; D does not come from this cost and these options"

// --- quillomar_path --------------------------------------------------------

#define PATH_FORM(row, name, text) READ_BACK_FORM(path, row, name, text)
// Takes all three columns because the lists call every macro as ROW(row, name, text), but uses the
// row name alone: w_class becomes {"w_class", &message_path_w_class}, with its comma.
#define PATH_ROW(row, name, text) READ_BACK_ROW(path, row)
#define PATH_OPTION_FORM(row, name, text) READ_BACK_OPTION_FORM(path, row)
// The row w_class becomes message_path_w_class, with identifier "quillomar_path:wClass" and text
// "quillomar_path: W must be a real double sparse matrix". A row name present in both lists would
// define one constant twice and not compile. Of the first list's rows, path_messages.h declares
// nan_distance and out_of_memory, which gives them external linkage; nan_distance holds a %zu
// although its name starts with message_.
QUILLOMAR_READ_BACK_MESSAGES(PATH_FORM)
QUILLOMAR_GRID_OPTION_MESSAGES(PATH_FORM)

const Message message_path_input_count = {"quillomar_path:inputCount",
                                          "quillomar_path: call it as quillomar_path (W, D, target)"};
const Message message_path_output_count = {
    "quillomar_path:outputCount", "quillomar_path: call it with at most 2 outputs, [paths, starts]"};
const Message message_path_target_range = {"quillomar_path:targetRange",
                                           "quillomar_path: target must be a vertex number in [0, n)"};
// The text is a printf format: %zu needs a std::size_t, so a 32-bit vertex number has to be
// widened before it is passed.
const Message format_path_unreached = {
    "quillomar_path:unreached", "quillomar_path: vertex %zu was not reached (its distance is 1e9)"};
const Message format_path_unreached_wall = {
    "quillomar_path:unreached",
    "quillomar_path: vertex %zu was not reached: it lies on a wall (cost Inf or NaN)"};
const Message format_path_unreached_start_walls = {
    "quillomar_path:unreached",
    "quillomar_path: vertex %zu was not reached: every start point lies on a wall (cost Inf or NaN), from which nothing is reached"};
const Message format_path_unreached_walled_in = {
    "quillomar_path:unreached",
    "quillomar_path: vertex %zu was not reached: walls cut it off from every start point"};
// Speaks of W's edges, so it suits a sparse W; the wall texts above suit a cost array.
const Message format_path_unreached_cut_off = {
    "quillomar_path:unreached",
    "quillomar_path: vertex %zu was not reached: no path of W's edges leads to it from a start point"};
const Message format_path_inconsistent = {
    "quillomar_path:inconsistent",
    "quillomar_path: no tight path leads to vertex %zu from a start" NOT_OF_THIS_W};
const Message format_path_inconsistent_cost = {
    "quillomar_path:inconsistent",
    "quillomar_path: no tight path leads to vertex %zu from a start" NOT_OF_THIS_COST};
// The shared text stands alone here, without the "quillomar_path: " that the other texts start
// with.
const Message message_path_interrupted = {"quillomar_path:interrupted",
                                          QUILLOMAR_TEXT_INTERRUPTED};

namespace {

// read_graph does not raise this one: it expects an even pair_count, so the count is to be tested
// before the call.
const Message message_path_option_pairs = {
    "quillomar_path:optionPairs", "quillomar_path: options come in name-value pairs after S"};
const Message format_path_unknown_option = {
    "quillomar_path:unknownOption",
    "quillomar_path: " QUILLOMAR_TEXT_UNKNOWN_OPTION READ_BACK_OPTIONS};
// Takes a character count where the format above takes the name itself: unknown_option passes the
// count when the name was not kept whole.
const Message format_path_long_option = {
    "quillomar_path:unknownOption",
    "quillomar_path: " QUILLOMAR_TEXT_UNKNOWN_LONG_OPTION READ_BACK_OPTIONS};
const GridEntryOptions path_grid_options = {nullptr, nullptr, &format_path_unknown_option,
                                            &format_path_long_option};
// Searched by form_of for a fault that is neither one of the cost's own tests nor a message made
// for the call. The rows come from the grid's list, so an option message added there gets its path
// form here without an edit.
const MessageForm path_option_forms[] = {QUILLOMAR_GRID_OPTION_MESSAGES(PATH_OPTION_FORM)};

// The entry's own rows are written by hand, so a new message needs its line here; the two lists at
// the end add theirs. The macros' rows bring their own commas, hence none between them. A row's
// name need not match its constant: "unknown_long_option" is format_path_long_option.
const MessageRow path_rows[] = {
    {"input_count", &message_path_input_count},
    {"output_count", &message_path_output_count},
    {"option_pairs", &message_path_option_pairs},
    {"unknown_option", &format_path_unknown_option},
    {"unknown_long_option", &format_path_long_option},
    {"target_range", &message_path_target_range},
    {"unreached", &format_path_unreached},
    {"unreached_wall", &format_path_unreached_wall},
    {"unreached_start_walls", &format_path_unreached_start_walls},
    {"unreached_walled_in", &format_path_unreached_walled_in},
    {"unreached_cut_off", &format_path_unreached_cut_off},
    {"inconsistent", &format_path_inconsistent},
    {"inconsistent_cost", &format_path_inconsistent_cost},
    {"interrupted", &message_path_interrupted},
    QUILLOMAR_READ_BACK_MESSAGES(PATH_ROW)
    QUILLOMAR_GRID_OPTION_MESSAGES(PATH_ROW)
};

}  // namespace

// Filled by position, in the order of GraphMessages' fields. The first eleven are all pointers to
// Message, so two swapped entries still compile and a caller gets the wrong text.
const GraphMessages path_graph_messages = {
    &message_path_w_class,      &message_path_w_too_large,     &message_path_w_columns,
    &message_path_option_pairs, &message_path_cost_dimensions, &message_path_cost_too_large,
    &message_path_cost_negative, &message_path_d_size,         &message_path_d_size_cost,
    &message_path_s_states,     &message_path_s_states_cost,   &path_grid_options,
    path_option_forms,          std::size(path_option_forms)};

const MessageTable path_message_table = {"quillomar_path", path_rows, std::size(path_rows)};

// --- quillomar_allocation --------------------------------------------------

#define ALLOCATION_FORM(row, name, text) READ_BACK_FORM(allocation, row, name, text)
#define ALLOCATION_ROW(row, name, text) READ_BACK_ROW(allocation, row)
#define ALLOCATION_OPTION_FORM(row, name, text) READ_BACK_OPTION_FORM(allocation, row)
// The same rows under the other prefix: d_size becomes message_allocation_d_size, with identifier
// "quillomar_allocation:dSize".
QUILLOMAR_READ_BACK_MESSAGES(ALLOCATION_FORM)
QUILLOMAR_GRID_OPTION_MESSAGES(ALLOCATION_FORM)

const Message message_allocation_input_count = {
    "quillomar_allocation:inputCount",
    "quillomar_allocation: call it as quillomar_allocation (W, D, S, start_points)"};
const Message message_allocation_output_count = {"quillomar_allocation:outputCount",
                                                 "quillomar_allocation: call it with at most 2 outputs, [A, L]"};
const Message message_allocation_start_class = {
    "quillomar_allocation:startPointsClass",
    "quillomar_allocation: start_points must be a real double array"};
const Message message_allocation_start_range = {
    "quillomar_allocation:startPointsRange",
    "quillomar_allocation: start_points must be vertex indices in [0, n)"};
// Covers two failures in one text: a start point that was not reached, and one whose distance is
// not 0.
const Message format_allocation_start_distance = {
    "quillomar_allocation:startDistance",
    "quillomar_allocation: start point %zu is not a reached vertex at distance 0"};
const Message format_allocation_inconsistent = {
    "quillomar_allocation:inconsistent",
    "quillomar_allocation: no tight path leads to vertex %zu from a start point" NOT_OF_THIS_W};
// Shares its identifier with the W form above, so code that tests identifiers need not know which
// kind of graph was given.
const Message format_allocation_inconsistent_cost = {
    "quillomar_allocation:inconsistent",
    "quillomar_allocation: no tight path leads to vertex %zu from a start point" NOT_OF_THIS_COST};
const Message message_allocation_interrupted = {"quillomar_allocation:interrupted",
                                                QUILLOMAR_TEXT_INTERRUPTED};

namespace {

// Not shared with quillomar_path, because the text names the last input before the options, and
// that differs.
const Message message_allocation_option_pairs = {
    "quillomar_allocation:optionPairs",
    "quillomar_allocation: options come in name-value pairs after start_points"};
const Message format_allocation_unknown_option = {
    "quillomar_allocation:unknownOption",
    "quillomar_allocation: " QUILLOMAR_TEXT_UNKNOWN_OPTION READ_BACK_OPTIONS};
const Message format_allocation_long_option = {
    "quillomar_allocation:unknownOption",
    "quillomar_allocation: " QUILLOMAR_TEXT_UNKNOWN_LONG_OPTION READ_BACK_OPTIONS};
// The two nulls stand for options of the entry's own, of which it has none.
const GridEntryOptions allocation_grid_options = {
    nullptr, nullptr, &format_allocation_unknown_option, &format_allocation_long_option};
const MessageForm allocation_option_forms[] = {
    QUILLOMAR_GRID_OPTION_MESSAGES(ALLOCATION_OPTION_FORM)};

const MessageRow allocation_rows[] = {
    {"input_count", &message_allocation_input_count},
    {"output_count", &message_allocation_output_count},
    {"option_pairs", &message_allocation_option_pairs},
    {"unknown_option", &format_allocation_unknown_option},
    {"unknown_long_option", &format_allocation_long_option},
    {"start_class", &message_allocation_start_class},
    {"start_range", &message_allocation_start_range},
    {"start_distance", &format_allocation_start_distance},
    {"inconsistent", &format_allocation_inconsistent},
    {"inconsistent_cost", &format_allocation_inconsistent_cost},
    {"interrupted", &message_allocation_interrupted},
    QUILLOMAR_READ_BACK_MESSAGES(ALLOCATION_ROW)
    QUILLOMAR_GRID_OPTION_MESSAGES(ALLOCATION_ROW)
};

}  // namespace

// Must keep the field order, as path_graph_messages does. A field added at the end of
// GraphMessages and forgotten here would be null without a compile error; one added in the middle
// would shift those after it.
const GraphMessages allocation_graph_messages = {
    &message_allocation_w_class,         &message_allocation_w_too_large,
    &message_allocation_w_columns,       &message_allocation_option_pairs,
    &message_allocation_cost_dimensions, &message_allocation_cost_too_large,
    &message_allocation_cost_negative,   &message_allocation_d_size,
    &message_allocation_d_size_cost,     &message_allocation_s_states,
    &message_allocation_s_states_cost,   &allocation_grid_options,
    allocation_option_forms,             std::size(allocation_option_forms)};

const MessageTable allocation_message_table = {"quillomar_allocation", allocation_rows,
                                               std::size(allocation_rows)};
