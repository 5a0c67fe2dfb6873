// The grid entry's own messages, in the order of the tests that raise them.
// The one condition it shares with quillomar, memory the host cannot give,
// is quillomar's "Out of memory." (quillomar:outOfMemory), as in
// quillomar_batch; everything else is identified under quillomar_grid:.
#ifndef QUILLOMAR_GATEWAY_GRID_MESSAGES_H
#define QUILLOMAR_GATEWAY_GRID_MESSAGES_H

#include "propagation/message.h"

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
// After every option, in this order: the steps the spacing makes, a rule
// without its elevations, then langmuir's coefficients and threshold
// together.
extern const Message message_grid_spacing_too_large;  // "Spacing is too large: a step length overflows."
extern const Message message_grid_elevation_missing;  // "Walk 'tobler' and 'langmuir' need ..."
extern const Message message_grid_walk_time;          // "WalkCoefficients must give no step ..."
extern const Message message_grid_cost_negative;  // "cost must not be negative; ..."
// After the costs: the elevations of the cells that are no walls.
extern const Message message_grid_elevation_values;  // "Elevation must be finite at every ..."

#endif
