/*
 * Defines the errors of two host functions as constant pairs of an identifier and a text, first
 * for quillomar_path, then for quillomar_allocation. Each set ends in a GraphMessages table that
 * ties the function's name to its messages about W, cost, D, S and the options, so code handed one
 * table can report under the right name. Constants named format_ hold exactly one %zu and need one
 * std::size_t argument when printed; those named message_ hold no conversion and are complete as
 * they stand.
 */
#include "gateway/path_messages.h"

const Message message_path_input_count = {"quillomar_path:inputCount",
                                          "quillomar_path: call it as quillomar_path (W, D, target)"};
const Message message_path_output_count = {
    "quillomar_path:outputCount", "quillomar_path: call it with at most 2 outputs, [paths, starts]"};
const Message message_path_w_class = {"quillomar_path:wClass",
                                      "quillomar_path: W must be a real double sparse matrix"};
// 2147483647 is 2^31 - 1, the largest std::int32_t, the type in which ColumnGraph keeps n and its
// vertex numbers.
const Message message_path_w_too_large = {"quillomar_path:wTooLarge",
                                          "quillomar_path: W must have at most 2147483647 rows"};
// ColumnGraph reads jc[v + 1] for each vertex v below n. A 5 x 4 W has column starts jc[0] to
// jc[4] only, so visiting vertex 4 would read jc[5], past the end.
const Message message_path_w_columns = {
    "quillomar_path:wColumns", "quillomar_path: W must have at least as many columns as rows"};
const Message message_path_option_pairs = {
    "quillomar_path:optionPairs", "quillomar_path: options come in name-value pairs after S"};
const Message message_path_cost_dimensions = {"quillomar_path:costDimensions",
                                              "quillomar_path: cost must have 2 or 3 dimensions"};
// The limit is on the product of the dimensions, not on each one: 2048 x 1024 x 1024 is 2^31
// cells, one too many.
const Message message_path_cost_too_large = {
    "quillomar_path:costTooLarge", "quillomar_path: cost must have at most 2147483647 cells"};
// NaN passes a test such as the cost[v] < 0 of grid_first_negative, since that comparison is false
// for it, so walls given as NaN do not count as negative.
const Message message_path_cost_negative = {
    "quillomar_path:costNegative", "quillomar_path: cost must not be negative; NaN and Inf mark walls"};
const Message message_path_d_size = {
    "quillomar_path:dSize", "quillomar_path: D must be the n x 1 distances quillomar returned for W"};
// Shares its identifier with the W form, so a caller that tests identifiers handles both alike.
// The size is put in cells: a 4 x 5 cost needs 20 distances.
const Message message_path_d_size_cost = {"quillomar_path:dSize",
                                          "quillomar_path: D must hold one distance per cell of cost"};
// Words the rule that are_targets_in_range applies: negative numbers, n itself, fractions and NaN
// all break it. That test returns only a bool, so the text can name no particular element.
const Message message_path_target_range = {"quillomar_path:targetRange",
                                           "quillomar_path: target must be a vertex number in [0, n)"};
const Message message_path_s_states = {
    "quillomar_path:sStates", "quillomar_path: S must be the n x 1 states quillomar returned for W"};
const Message message_path_s_states_cost = {
    "quillomar_path:sStates", "quillomar_path: S must hold one state, -1, 0 or 1, per cell of cost"};
// The five texts from here on share the identifier unreached and differ only in the cause they
// give. This one gives none beyond the distance itself; the three that speak of walls suit a cost,
// and the last speaks of W's edges.
const Message format_path_unreached = {
    "quillomar_path:unreached", "quillomar_path: vertex %zu was not reached (its distance is 1e9)"};
const Message format_path_unreached_wall = {
    "quillomar_path:unreached",
    "quillomar_path: vertex %zu was not reached: it lies on a wall (cost Inf or NaN)"};
// CostGridGraph visits no edge from a wall cell, so a front whose starts are all walls has no way
// to spread.
const Message format_path_unreached_start_walls = {
    "quillomar_path:unreached",
    "quillomar_path: vertex %zu was not reached: every start point lies on a wall (cost Inf or NaN), from which nothing is reached"};
const Message format_path_unreached_walled_in = {
    "quillomar_path:unreached",
    "quillomar_path: vertex %zu was not reached: walls cut it off from every start point"};
const Message format_path_unreached_cut_off = {
    "quillomar_path:unreached",
    "quillomar_path: vertex %zu was not reached: no path of W's edges leads to it from a start point"};
// Adding a weight to NaN gives NaN again, so the edge at fault may lie well before the vertex
// named here.
const Message format_path_nan_distance = {
    "quillomar_path:nanDistance",
    "quillomar_path: vertex %zu is at distance NaN, set by an edge of weight NaN on the way to it; no path follows such an edge"};
const Message format_path_inconsistent = {
    "quillomar_path:inconsistent",
    "quillomar_path: no tight path leads to vertex %zu from a start; D does not come from this W"};
// Names the options too, because CostGridGraph computes weights from its rule and walk as edges
// are read: the same cost under another rule can give other distances.
const Message format_path_inconsistent_cost = {
    "quillomar_path:inconsistent",
    "quillomar_path: no tight path leads to vertex %zu from a start; D does not come from this cost and these options"};
const Message message_path_out_of_memory = {"quillomar_path:outOfMemory",
                                            "quillomar_path: out of memory"};
// Unlike the other texts of this set, it does not start with the function's name.
const Message message_path_interrupted = {"quillomar_path:interrupted", "Interrupted."};

// Filled by position, and the message pointers share one type, so two swapped entries would still
// compile and report the wrong fault. The order must match the members of GraphMessages and the
// allocation table below.
const GraphMessages path_graph_messages = {
    "quillomar_path",           &message_path_w_class,        &message_path_w_too_large,
    &message_path_w_columns,    &message_path_option_pairs,   &message_path_cost_dimensions,
    &message_path_cost_too_large, &message_path_cost_negative, &message_path_d_size,
    &message_path_d_size_cost,  &message_path_s_states,       &message_path_s_states_cost};

const Message message_allocation_input_count = {
    "quillomar_allocation:inputCount",
    "quillomar_allocation: call it as quillomar_allocation (W, D, S, start_points)"};
const Message message_allocation_output_count = {"quillomar_allocation:outputCount",
                                                 "quillomar_allocation: call it with at most 2 outputs, [A, L]"};
const Message message_allocation_w_class = {
    "quillomar_allocation:wClass", "quillomar_allocation: W must be a real double sparse matrix"};
const Message message_allocation_w_too_large = {
    "quillomar_allocation:wTooLarge", "quillomar_allocation: W must have at most 2147483647 rows"};
const Message message_allocation_w_columns = {
    "quillomar_allocation:wColumns",
    "quillomar_allocation: W must have at least as many columns as rows"};
// Differs from the path text in the argument that options follow: start_points here, S there.
const Message message_allocation_option_pairs = {
    "quillomar_allocation:optionPairs",
    "quillomar_allocation: options come in name-value pairs after start_points"};
const Message message_allocation_cost_dimensions = {
    "quillomar_allocation:costDimensions", "quillomar_allocation: cost must have 2 or 3 dimensions"};
const Message message_allocation_cost_too_large = {
    "quillomar_allocation:costTooLarge",
    "quillomar_allocation: cost must have at most 2147483647 cells"};
const Message message_allocation_cost_negative = {
    "quillomar_allocation:costNegative",
    "quillomar_allocation: cost must not be negative; NaN and Inf mark walls"};
const Message message_allocation_d_size = {
    "quillomar_allocation:dSize",
    "quillomar_allocation: D must be the n x 1 distances quillomar returned for W"};
const Message message_allocation_d_size_cost = {
    "quillomar_allocation:dSize", "quillomar_allocation: D must hold one distance per cell of cost"};
const Message message_allocation_s_states = {
    "quillomar_allocation:sStates",
    "quillomar_allocation: S must be the n x 1 states quillomar returned for W"};
const Message message_allocation_s_states_cost = {
    "quillomar_allocation:sStates",
    "quillomar_allocation: S must hold one state, -1, 0 or 1, per cell of cost"};
// Stricter than the targets of a path, which read_target_list takes in any real numeric class.
const Message message_allocation_start_class = {
    "quillomar_allocation:startPointsClass",
    "quillomar_allocation: start_points must be a real double array"};
const Message message_allocation_start_range = {
    "quillomar_allocation:startPointsRange",
    "quillomar_allocation: start_points must be vertex indices in [0, n)"};
// Covers two cases in one text: a start that was not reached, and one reached at a distance other
// than 0.
const Message format_allocation_start_distance = {
    "quillomar_allocation:startDistance",
    "quillomar_allocation: start point %zu is not a reached vertex at distance 0"};
const Message format_allocation_inconsistent = {
    "quillomar_allocation:inconsistent",
    "quillomar_allocation: no tight path leads to vertex %zu from a start point; D does not come from this W"};
const Message format_allocation_inconsistent_cost = {
    "quillomar_allocation:inconsistent",
    "quillomar_allocation: no tight path leads to vertex %zu from a start point; D does not come from this cost and these options"};
const Message format_allocation_nan_distance = {
    "quillomar_allocation:nanDistance",
    "quillomar_allocation: vertex %zu is at distance NaN, set by an edge of weight NaN on the way to it; no path follows such an edge"};
const Message message_allocation_out_of_memory = {"quillomar_allocation:outOfMemory",
                                                  "quillomar_allocation: out of memory"};
const Message message_allocation_interrupted = {"quillomar_allocation:interrupted", "Interrupted."};

// Same member order as path_graph_messages, with each W message before its cost counterpart for D
// and S. A member added to GraphMessages needs an entry in both tables, since an aggregate's
// omitted trailing pointers become null without an error.
const GraphMessages allocation_graph_messages = {
    "quillomar_allocation",           &message_allocation_w_class,
    &message_allocation_w_too_large,  &message_allocation_w_columns,
    &message_allocation_option_pairs, &message_allocation_cost_dimensions,
    &message_allocation_cost_too_large, &message_allocation_cost_negative,
    &message_allocation_d_size,       &message_allocation_d_size_cost,
    &message_allocation_s_states,     &message_allocation_s_states_cost};
