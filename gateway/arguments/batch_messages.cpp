/*
 * Holds the messages the batch entry has in its own words and gathers them with quillomar's into
 * the batch's table. Constants named format_ are formats, not finished texts: raise_error prints a
 * text through "%s", so one raised unfilled would show its %zu as typed. read_batch_options
 * returns the addresses of the option messages, and the table's rows point to the same constants.
 * A new message needs its constant here, its declaration in the header and its row.
 */
#include "gateway/arguments/batch_messages.h"

#include <iterator>

#include "gateway/arguments/entry_arguments.h"
#include "gateway/arguments/message_tables.h"
#include "gateway/arguments/message_texts.h"
#include "propagation/front_messages.h"

const Message message_batch_input_count = {"quillomar_batch:inputCount",
                                           QUILLOMAR_TEXT_AT_LEAST_4_INPUTS};
// read_batch_options needs an even count: its loop stops at i + 1 < count, so with 3 inputs after
// H the third would be passed over in silence if this were not raised first.
const Message message_batch_option_pairs = {
    "quillomar_batch:optionPairs", "Options come in name-value pairs after H (give [] for no H)."};
const Message message_batch_start_class = {
    "quillomar_batch:startPointsClass",
    "start_points must be a real double array or a cell array of them."};
// Conditions the single entry has too keep its identifiers, read from its
// messages (constant-initialized, so set before these are).
const Message format_batch_start_cell_class = {message_start_class.identifier,
                                               "start_points{%zu} must be a real double array."};
// Parentheses for an element of a plain array, braces for a cell: both range messages carry one
// identifier, so host code that catches it handles either shape of start_points.
const Message format_batch_start_point_range = {
    message_start_range.identifier, "start_points(%zu) must be a vertex index in [0, n)."};
const Message format_batch_start_cell_range = {
    message_start_range.identifier, "start_points{%zu} must be vertex indices in [0, n)."};
const Message message_batch_end_class = {
    "quillomar_batch:endPointsClass",
    "end_points must be a real double array or a cell array of them."};
const Message message_batch_end_count = {
    "quillomar_batch:endPointsCount",
    "end_points must have one cell per query: as many as start_points has elements."};
const Message format_batch_end_cell_class = {message_end_class.identifier,
                                             "end_points{%zu} must be a real double array."};
const Message message_batch_limit_count = {"quillomar_batch:iterationLimitCount",
                                           "iteration_limit must have 1 element or one per query."};
const Message format_batch_limit_nan = {message_limit_nan.identifier,
                                        "iteration_limit(%zu) must not be NaN."};
const Message message_batch_H_size = {"quillomar_batch:hSize",
                                      "H must be of size n x 1 or n x k (k queries)."};
const Message format_batch_duplicate_start = {message_duplicate_start.identifier,
                                              "start_points{%zu} should not contain duplicates."};
// Takes three size_t values in this order: the queries it holds for, all queries, the 1-based
// number of the first. Given 2, 5 and 3 it reads "not monotone in 2 of 5 queries; the first is
// query 3".
const Message format_batch_not_monotone = {
    message_not_monotone.identifier,
    "The update is not monotone in %zu of %zu queries; the first is query %zu."};

const Message message_batch_option_name = {"quillomar_batch:optionName",
                                           QUILLOMAR_TEXT_OPTION_NAME};
// Joined to the two texts below at compile time. The names repeat those read_batch_options
// compares with, so an option added there has to be added here too, or the message leaves it out.
#define BATCH_OPTIONS "'Rows', 'MaxDistance', 'Threads' and 'Progress'."
const Message format_batch_unknown_option = {"quillomar_batch:unknownOption",
                                             QUILLOMAR_TEXT_UNKNOWN_OPTION BATCH_OPTIONS};
const Message format_batch_long_option = {"quillomar_batch:unknownOption",
                                          QUILLOMAR_TEXT_UNKNOWN_LONG_OPTION BATCH_OPTIONS};
const Message message_batch_rows_class = {"quillomar_batch:rowsClass",
                                          "Rows must be a real double array."};
// Values are truncated toward zero before the test, so 2.7 passes as vertex 2 and -0.5 as vertex
// 0, while n itself fails. An empty Rows has nothing to test and passes.
const Message message_batch_rows_range = {"quillomar_batch:rowsRange",
                                          "Rows must be vertex indices in [0, n)."};
const Message message_batch_max_distance = {"quillomar_batch:maxDistance",
                                            QUILLOMAR_TEXT_MAX_DISTANCE};
// One text for several failures: not a real scalar, below 1, above 1e15, or fractional such as
// 2.5. NaN ends here too, as it fails the comparisons.
const Message message_batch_threads = {"quillomar_batch:threads",
                                       "Threads must be a positive whole number."};
const Message message_batch_progress = {"quillomar_batch:progress", QUILLOMAR_TEXT_PROGRESS};

namespace {

// Its own, then quillomar's that it raises as they are.
const MessageRow rows[] = {
    {"input_count", &message_batch_input_count},
    {"option_pairs", &message_batch_option_pairs},
    {"start_class", &message_batch_start_class},
    {"start_cell_class", &format_batch_start_cell_class},
    {"start_point_range", &format_batch_start_point_range},
    {"start_cell_range", &format_batch_start_cell_range},
    {"end_class", &message_batch_end_class},
    {"end_count", &message_batch_end_count},
    {"end_cell_class", &format_batch_end_cell_class},
    {"limit_count", &message_batch_limit_count},
    {"limit_nan_of_query", &format_batch_limit_nan},
    {"H_size", &message_batch_H_size},
    {"duplicate_start", &format_batch_duplicate_start},
    {"not_monotone", &format_batch_not_monotone},
    {"option_name", &message_batch_option_name},
    {"unknown_option", &format_batch_unknown_option},
    {"unknown_long_option", &format_batch_long_option},
    {"rows_class", &message_batch_rows_class},
    {"rows_range", &message_batch_rows_range},
    {"max_distance", &message_batch_max_distance},
    {"threads", &message_batch_threads},
    {"progress", &message_batch_progress},
    {"output_count", &message_output_count},
    {"W_class", &message_W_class},
    {"W_too_large", &message_W_too_large},
    {"W_columns", &message_W_columns},
    {"limit_class", &message_limit_class},
    {"limit_empty", &message_limit_empty},
    {"limit_nan", &message_limit_nan},
    {"H_class", &message_H_class},
    // What a query's front can end with besides (run_batch): its
    // duplicates and warnings are the batch's own above.
    {"heap_pool", &message_heap_pool},
    {"not_initial", &message_not_initial},
    {"unknown_state", &message_unknown_state},
    {"out_of_memory", &message_out_of_memory},
    {"front_interrupted", &message_front_interrupted},
};

}  // namespace

// The count is taken from the array, so a row added above needs no other change.
const MessageTable batch_message_table = {"quillomar_batch", rows, std::size(rows)};
