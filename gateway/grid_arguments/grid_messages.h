// The grid entry's messages. Those of a grid's cost and options come in
// two lists, one ROW(row, name, text) each: message_grid_<row> is
// {"quillomar_grid:" name, text}, and every other entry that reads a grid
// gives each a form of its own from the same list, so that none can be
// missed (the grid front: grid_front_messages.h; quillomar_path and
// quillomar_allocation, options alone: path_messages.h). The one condition
// it shares with quillomar, memory the host cannot give, is quillomar's
// "Out of memory." (quillomar:outOfMemory), and Ctrl-C ends it as it ends
// a front, as in quillomar_batch.
#ifndef QUILLOMAR_GATEWAY_GRID_MESSAGES_H
#define QUILLOMAR_GATEWAY_GRID_MESSAGES_H

#include "gateway/arguments/message_texts.h"
#include "propagation/message.h"

// The cost array: its class, its dimensions and size (read_grid_call), and
// after every option the costs themselves.
#define QUILLOMAR_GRID_COST_MESSAGES(ROW)                                         \
  ROW(cost_class, "costClass", "cost" QUILLOMAR_TEXT_NUMERIC_ARRAY)               \
  ROW(cost_dimensions, "costDimensions", "cost must have 2 or 3 dimensions.")     \
  ROW(cost_too_large, "costTooLarge", "cost must have at most 2147483647 cells.") \
  ROW(cost_negative, "costNegative", "cost must not be negative; NaN and Inf mark walls.")

// The grid's options (grid_options.h), pair by pair; after every option,
// in this order: the steps the spacing makes, a rule without its
// elevations, then langmuir's coefficients and threshold together; and
// after the costs, the elevations of the cells that are no walls.
#define QUILLOMAR_GRID_OPTION_MESSAGES(ROW)                                                      \
  ROW(option_name, "optionName", QUILLOMAR_TEXT_OPTION_NAME)                                     \
  ROW(connectivity, "connectivity",                                                              \
      "Connectivity must be 4, 8 or 16 for a 2-D cost, 6, 18 or 26 for a 3-D one.")              \
  ROW(weight, "weight", "Weight must be 'mean', 'target' or 'source'.")                          \
  ROW(spacing, "spacing",                                                                        \
      "Spacing must be positive and finite: one value, or one per dimension of cost.")           \
  ROW(elevation, "elevation", "Elevation must be a real double or single array of cost's size.") \
  ROW(walk, "walk", "Walk must be 'none', 'tobler' or 'langmuir'.")                              \
  ROW(walk_coefficients, "walkCoefficients",                                                     \
      "WalkCoefficients must be 4 finite values [a b c d].")                                     \
  ROW(slope_threshold, "slopeThreshold", "SlopeThreshold must be a finite value, 0 or below.")   \
  ROW(friction, "friction", "Friction must be a finite value, 0 or above.")                      \
  ROW(spacing_too_large, "spacingTooLarge", "Spacing is too large: a step length overflows.")    \
  ROW(elevation_missing, "elevationMissing", "Walk 'tobler' and 'langmuir' need an Elevation.")  \
  ROW(walk_time, "walkCoefficients",                                                             \
      "WalkCoefficients must give no step a negative time: a >= 0, b >= 0, d <= 0 and a + c * "  \
      "SlopeThreshold >= 0.")                                                                    \
  ROW(elevation_values, "elevationValues",                                                       \
      "Elevation must be finite at every cell that is no wall.")

// Its own, in the order of the tests that raise them.
extern const Message message_grid_input_count;    // "At least 1 input argument is required."
extern const Message message_grid_option_pairs;   // "Options come in name-value pairs after cost."
extern const Message message_grid_output_count;   // "quillomar_grid returns 1 output argument."
extern const Message message_grid_cost_class;     // "cost must be a real numeric array (...)."
extern const Message message_grid_cost_dimensions;  // "cost must have 2 or 3 dimensions."
extern const Message message_grid_cost_too_large;   // "cost must have at most 2147483647 cells."
extern const Message message_grid_option_name;  // "An option name must be a character string."
// The name given is put in for %s, as unknown_option shows it (whole up to
// 40 characters, else its first 40 and "..."); one too long to fetch is
// named by its length, for %zu.
extern const Message format_grid_unknown_option;  // "Unknown option '%s'; the options are ... 'Progress'."
extern const Message format_grid_long_option;     // "Unknown option of %zu characters; ..."
// quillomar_grid's own options beside the grid's, and its messages for them
// (grid_options.h).
extern const struct GridEntryOptions grid_entry_options;
extern const Message message_grid_connectivity;   // "Connectivity must be 4, 8 or 16 ..."
extern const Message message_grid_weight;         // "Weight must be 'mean', 'target' or 'source'."
extern const Message message_grid_spacing;        // "Spacing must be positive and finite: ..."
extern const Message message_grid_elevation;      // "Elevation must be a real double or ..."
extern const Message message_grid_walk;           // "Walk must be 'none', 'tobler' or 'langmuir'."
extern const Message message_grid_walk_coefficients;  // "WalkCoefficients must be 4 finite ..."
extern const Message message_grid_slope_threshold;    // "SlopeThreshold must be a finite ..."
extern const Message message_grid_friction;           // "Friction must be a finite value, ..."
extern const Message message_grid_progress;       // "Progress must be true or false."
extern const Message message_grid_spacing_too_large;  // "Spacing is too large: a step length overflows."
extern const Message message_grid_elevation_missing;  // "Walk 'tobler' and 'langmuir' need ..."
extern const Message message_grid_walk_time;          // "WalkCoefficients must give no step ..."
extern const Message message_grid_cost_negative;  // "cost must not be negative; ..."
extern const Message message_grid_elevation_values;  // "Elevation must be finite at every ..."

#endif
