/*
 * Gives the grid front its messages under quillomar_grid_front identifiers, although the code it
 * shares with quillomar_grid and the propagation raises its own. Faults particular to the front,
 * and those of the options it adds, are constants that already carry the right identifier; the
 * option reader gets the latter through grid_front_entry_options. A message from shared code goes
 * through grid_front_message, which looks up its address in a table and returns the renamed twin.
 * The lookup needs the original constant, not a copy of it.
 */
#include "gateway/grid_front_messages.h"

#include <iterator>

#include "gateway/entry_arguments.h"
#include "gateway/grid_messages.h"
#include "gateway/grid_options.h"
#include "propagation/front_messages.h"
#include "propagation/propagate_front.h"

const Message message_grid_front_input_count = {"quillomar_grid_front:inputCount",
                                                "At least 4 input arguments are required."};
// Worded apart from message_grid_option_pairs, since the pairs follow H here and cost there; the
// table below therefore has no row for that one.
const Message message_grid_front_option_pairs = {"quillomar_grid_front:optionPairs",
                                                 "Options come in name-value pairs after H."};
const Message message_grid_front_start_on_wall = {
    "quillomar_grid_front:startOnWall",
    "A start point lies on a wall (cost Inf or NaN): nothing is reached from it."};
// Spelled the same as the identifier in the two formats below, so a change to one must reach all
// three.
const char *const grid_front_unknown_option_identifier = "quillomar_grid_front:unknownOption";

namespace {

// The %s takes the name as a C string. The rest is 172 characters, so a name cut to 40 characters
// and "..." gives 215, which fits MessageText's 256 bytes; an option added to the list uses up
// that room.
const Message format_grid_front_unknown_option = {
    "quillomar_grid_front:unknownOption",
    "Unknown option '%s'; the options are 'Connectivity', 'Weight', 'Spacing', 'Elevation', "
    "'Walk', 'WalkCoefficients', 'SlopeThreshold', 'Friction', 'MaxDistance' and 'Progress'."};
const Message format_grid_front_long_option = {
    "quillomar_grid_front:unknownOption",
    "Unknown option of %zu characters; the options are 'Connectivity', 'Weight', 'Spacing', "
    "'Elevation', 'Walk', 'WalkCoefficients', 'SlopeThreshold', 'Friction', 'MaxDistance' and "
    "'Progress'."};
const Message message_grid_front_max_distance = {
    "quillomar_grid_front:maxDistance", "MaxDistance must be a real double scalar, not NaN."};
const Message message_grid_front_progress = {"quillomar_grid_front:progress",
                                             "Progress must be true or false."};

}  // namespace

// The order is that of GridEntryOptions' fields: max_distance, progress, unknown, unknown_long.
// All four are Message pointers, so a swap would still compile.
const GridEntryOptions grid_front_entry_options = {
    &message_grid_front_max_distance, &message_grid_front_progress,
    &format_grid_front_unknown_option, &format_grid_front_long_option};

namespace {

// A row copies the text pointer of its source when the program is loaded, so the wording stays in
// one place; only H's class is reworded. This relies on the sources being set up earlier, which
// holds for those of gateway/grid_messages.cpp because they are built from literals alone.
struct Renamed {
  const Message *from;
  Message to;
};

// Every message the grid front can raise from the two functions it stands
// for, and from the front, with its own identifier beside it.
const Renamed renamed[] = {
    {&message_grid_cost_class, {"quillomar_grid_front:costClass", message_grid_cost_class.text}},
    {&message_grid_cost_dimensions,
     {"quillomar_grid_front:costDimensions", message_grid_cost_dimensions.text}},
    {&message_grid_cost_too_large,
     {"quillomar_grid_front:costTooLarge", message_grid_cost_too_large.text}},
    {&message_grid_option_name, {"quillomar_grid_front:optionName", message_grid_option_name.text}},
    {&message_grid_connectivity,
     {"quillomar_grid_front:connectivity", message_grid_connectivity.text}},
    {&message_grid_weight, {"quillomar_grid_front:weight", message_grid_weight.text}},
    {&message_grid_spacing, {"quillomar_grid_front:spacing", message_grid_spacing.text}},
    {&message_grid_elevation, {"quillomar_grid_front:elevation", message_grid_elevation.text}},
    {&message_grid_walk, {"quillomar_grid_front:walk", message_grid_walk.text}},
    {&message_grid_walk_coefficients,
     {"quillomar_grid_front:walkCoefficients", message_grid_walk_coefficients.text}},
    {&message_grid_slope_threshold,
     {"quillomar_grid_front:slopeThreshold", message_grid_slope_threshold.text}},
    {&message_grid_friction, {"quillomar_grid_front:friction", message_grid_friction.text}},
    {&message_grid_spacing_too_large,
     {"quillomar_grid_front:spacingTooLarge", message_grid_spacing_too_large.text}},
    {&message_grid_elevation_missing,
     {"quillomar_grid_front:elevationMissing", message_grid_elevation_missing.text}},
    {&message_grid_walk_time,
     {"quillomar_grid_front:walkCoefficients", message_grid_walk_time.text}},
    {&message_grid_cost_negative,
     {"quillomar_grid_front:costNegative", message_grid_cost_negative.text}},
    {&message_grid_elevation_values,
     {"quillomar_grid_front:elevationValues", message_grid_elevation_values.text}},
    {&message_output_count, {"quillomar_grid_front:outputCount", message_output_count.text}},
    {&message_start_class, {"quillomar_grid_front:startPointsClass", message_start_class.text}},
    {&message_start_range, {"quillomar_grid_front:startPointsRange", message_start_range.text}},
    {&message_end_class, {"quillomar_grid_front:endPointsClass", message_end_class.text}},
    {&message_limit_class, {"quillomar_grid_front:iterationLimitClass", message_limit_class.text}},
    {&message_limit_empty, {"quillomar_grid_front:iterationLimitEmpty", message_limit_empty.text}},
    {&message_limit_nan, {"quillomar_grid_front:iterationLimitNaN", message_limit_nan.text}},
    // The grid front takes H of the costs' classes, and says so.
    {&message_H_class,
     {"quillomar_grid_front:hClass",
      "H must be a real numeric array (double, single or an integer class)."}},
    {&message_H_size, {"quillomar_grid_front:hSize", message_H_size.text}},
    {&message_duplicate_start,
     {"quillomar_grid_front:duplicateStart", message_duplicate_start.text}},
    {&message_not_monotone, {"quillomar_grid_front:notMonotone", message_not_monotone.text}},
    {&message_heap_pool, {"quillomar_grid_front:heapPool", message_heap_pool.text}},
    {&message_not_initial, {"quillomar_grid_front:notInitial", message_not_initial.text}},
    {&message_unknown_state, {"quillomar_grid_front:unknownState", message_unknown_state.text}},
    {&message_front_interrupted,
     {"quillomar_grid_front:interrupted", message_front_interrupted.text}},
};

}  // namespace

// The result refers either to the table, which lasts as long as the program, or to the argument
// itself. A message formatted into a MessageText comes back as it was, so its record must outlive
// the use of the result.
const Message &grid_front_message(const Message &message) {
  // Identifiers could not serve as the key: message_grid_walk_coefficients and
  // message_grid_walk_time share quillomar_grid:walkCoefficients but have different texts.
  for (const Renamed &r : renamed)
    if (r.from == &message) return r.to;
  return message;
}
