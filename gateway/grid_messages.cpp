/*
 * Holds the messages of quillomar_grid as constants built from literals, and the record by which
 * the shared option reader gets the entry's own ones. A reader reports a fault by the address of
 * such a constant, and the grid front recognises it by that address, so each condition needs an
 * object of its own even where identifiers coincide.
 */
#include "gateway/grid_messages.h"

#include "gateway/grid_options.h"

const Message message_grid_input_count = {"quillomar_grid:inputCount",
                                          "At least 1 input argument is required."};
const Message message_grid_option_pairs = {"quillomar_grid:optionPairs",
                                           "Options come in name-value pairs after cost."};
const Message message_grid_output_count = {"quillomar_grid:outputCount",
                                           "quillomar_grid returns 1 output argument."};
const Message message_grid_cost_class = {
    "quillomar_grid:costClass", "cost must be a real numeric array (double, single or an integer class)."};
const Message message_grid_cost_dimensions = {"quillomar_grid:costDimensions",
                                              "cost must have 2 or 3 dimensions."};
// The bound repeats largest_vertex_count as a literal, so the two must agree: 46340 x 46340 is
// 2147395600 cells and passes, 46341 x 46341 is 2147488281 and fails.
const Message message_grid_cost_too_large = {"quillomar_grid:costTooLarge",
                                             "cost must have at most 2147483647 cells."};
const Message message_grid_option_name = {"quillomar_grid:optionName",
                                          "An option name must be a character string."};
// Each text is one literal, however long, as the help's test reads them.
const Message format_grid_unknown_option = {
    "quillomar_grid:unknownOption",
    "Unknown option '%s'; the options are 'Connectivity', 'Weight', 'Spacing', 'Elevation', 'Walk', 'WalkCoefficients', 'SlopeThreshold', 'Friction' and 'Progress'."};
// The %zu needs a std::size_t, here the name's element count. The text reaches format_message
// through a field, not as a literal, so the compiler cannot check the arguments against it.
const Message format_grid_long_option = {
    "quillomar_grid:unknownOption",
    "Unknown option of %zu characters; the options are 'Connectivity', 'Weight', 'Spacing', 'Elevation', 'Walk', 'WalkCoefficients', 'SlopeThreshold', 'Friction' and 'Progress'."};
const Message message_grid_connectivity = {
    "quillomar_grid:connectivity",
    "Connectivity must be 4, 8 or 16 for a 2-D cost, 6, 18 or 26 for a 3-D one."};
const Message message_grid_weight = {"quillomar_grid:weight",
                                     "Weight must be 'mean', 'target' or 'source'."};
// Three values pass for a 2-D cost too, and the third is tested although unused: [1 1 0] is
// refused.
const Message message_grid_spacing = {
    "quillomar_grid:spacing",
    "Spacing must be positive and finite: one value, or one per dimension of cost."};
const Message message_grid_elevation = {
    "quillomar_grid:elevation", "Elevation must be a real double or single array of cost's size."};
const Message message_grid_walk = {"quillomar_grid:walk",
                                   "Walk must be 'none', 'tobler' or 'langmuir'."};
const Message message_grid_walk_coefficients = {
    "quillomar_grid:walkCoefficients", "WalkCoefficients must be 4 finite values [a b c d]."};
const Message message_grid_slope_threshold = {"quillomar_grid:slopeThreshold",
                                              "SlopeThreshold must be a finite value, 0 or below."};
const Message message_grid_friction = {"quillomar_grid:friction",
                                       "Friction must be a finite value, 0 or above."};
const Message message_grid_progress = {"quillomar_grid:progress",
                                       "Progress must be true or false."};
// Finite spacings can still overflow together: two of 1.7e308 make a diagonal of about 2.4e308,
// above the largest double, about 1.8e308.
const Message message_grid_spacing_too_large = {"quillomar_grid:spacingTooLarge",
                                                "Spacing is too large: a step length overflows."};
// Tested after the last pair because Elevation may come after Walk.
const Message message_grid_elevation_missing = {"quillomar_grid:elevationMissing",
                                                "Walk 'tobler' and 'langmuir' need an Elevation."};
// SlopeThreshold is at most 0, so a positive c lowers the sum: with a = 1 and c = 2, a threshold
// of -0.5 gives 0 and passes, while -0.6 gives -0.2 and fails.
const Message message_grid_walk_time = {
    "quillomar_grid:walkCoefficients",
    "WalkCoefficients must give no step a negative time: a >= 0, b >= 0, d <= 0 and a + c * SlopeThreshold >= 0."};
// The null is there because quillomar_grid has no MaxDistance, which its two option lists leave
// out as well.
const GridEntryOptions grid_entry_options = {nullptr, &message_grid_progress,
                                             &format_grid_unknown_option,
                                             &format_grid_long_option};
const Message message_grid_cost_negative = {"quillomar_grid:costNegative",
                                            "cost must not be negative; NaN and Inf mark walls."};
// A NaN elevation under an Inf cost is accepted, since that cell is a wall.
const Message message_grid_elevation_values = {
    "quillomar_grid:elevationValues", "Elevation must be finite at every cell that is no wall."};
