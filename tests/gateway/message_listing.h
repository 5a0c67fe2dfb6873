// Every row of every entry's table of messages as host code sees it: the
// entry, the row's name, the identifier and the text, a tab between each,
// one row a line, in the tables' order. Host code branches on these
// identifiers and reads these texts, byte for byte; a change to any of
// them is a change of the module's contract, and is made here too.
#ifndef QUILLOMAR_TESTS_GATEWAY_MESSAGE_LISTING_H
#define QUILLOMAR_TESTS_GATEWAY_MESSAGE_LISTING_H

// Holds the expected messages as one raw string, which the test HoldTheListedMessages compares
// whole with a string it builds by walking the six tables from quillomar to quillomar_allocation.
// A moved row therefore fails just as a reworded one does. The first row starts right after the
// opening parenthesis and the last ends in a newline before the closing one, because the test adds
// a newline after each row and none before the first. Placeholders stay unfilled, so
// start_points{%zu} is listed with its %zu. Indentation, spaces in place of tabs, or a C++ comment
// between rows would become part of the string and break the match.
inline constexpr const char *message_listing = R"(quillomar	input_count	quillomar:inputCount	4 or 5 input arguments are required.
quillomar	W_class	quillomar:wClass	W must be a real double sparse matrix.
quillomar	W_too_large	quillomar:wTooLarge	W must have at most 2147483647 rows.
quillomar	W_columns	quillomar:wColumns	W must have at least as many columns as rows.
quillomar	H_class	quillomar:hClass	H must be a real double array.
quillomar	output_count	quillomar:outputCount	1 or 2 output arguments are required.
quillomar	start_class	quillomar:startPointsClass	start_points must be a real double array.
quillomar	start_range	quillomar:startPointsRange	start_points must be vertex indices in [0, n).
quillomar	end_class	quillomar:endPointsClass	end_points must be a real double array.
quillomar	limit_class	quillomar:iterationLimitClass	iteration_limit must be a real double array.
quillomar	limit_empty	quillomar:iterationLimitEmpty	iteration_limit must not be empty.
quillomar	limit_nan	quillomar:iterationLimitNaN	iteration_limit must not be NaN.
quillomar	H_size	quillomar:hSize	H must be of size n x 1.
quillomar	duplicate_start	quillomar:duplicateStart	start_points should not contain duplicates.
quillomar	not_monotone	quillomar:notMonotone	The update is not monotone
quillomar	heap_pool	quillomar:heapPool	Error in heap pool allocation.
quillomar	not_initial	quillomar:notInitial	Distance must be initialized to Inf
quillomar	unknown_state	quillomar:unknownState	Unkwnown state.
quillomar	front_interrupted	quillomar:interrupted	Interrupted.
quillomar	out_of_memory	quillomar:outOfMemory	Out of memory.
quillomar_batch	input_count	quillomar_batch:inputCount	At least 4 input arguments are required.
quillomar_batch	option_pairs	quillomar_batch:optionPairs	Options come in name-value pairs after H (give [] for no H).
quillomar_batch	start_class	quillomar_batch:startPointsClass	start_points must be a real double array or a cell array of them.
quillomar_batch	start_cell_class	quillomar:startPointsClass	start_points{%zu} must be a real double array.
quillomar_batch	start_point_range	quillomar:startPointsRange	start_points(%zu) must be a vertex index in [0, n).
quillomar_batch	start_cell_range	quillomar:startPointsRange	start_points{%zu} must be vertex indices in [0, n).
quillomar_batch	end_class	quillomar_batch:endPointsClass	end_points must be a real double array or a cell array of them.
quillomar_batch	end_count	quillomar_batch:endPointsCount	end_points must have one cell per query: as many as start_points has elements.
quillomar_batch	end_cell_class	quillomar:endPointsClass	end_points{%zu} must be a real double array.
quillomar_batch	limit_count	quillomar_batch:iterationLimitCount	iteration_limit must have 1 element or one per query.
quillomar_batch	limit_nan_of_query	quillomar:iterationLimitNaN	iteration_limit(%zu) must not be NaN.
quillomar_batch	H_size	quillomar_batch:hSize	H must be of size n x 1 or n x k (k queries).
quillomar_batch	duplicate_start	quillomar:duplicateStart	start_points{%zu} should not contain duplicates.
quillomar_batch	not_monotone	quillomar:notMonotone	The update is not monotone in %zu of %zu queries; the first is query %zu.
quillomar_batch	option_name	quillomar_batch:optionName	An option name must be a character string.
quillomar_batch	unknown_option	quillomar_batch:unknownOption	Unknown option '%s'; the options are 'Rows', 'MaxDistance', 'Threads' and 'Progress'.
quillomar_batch	unknown_long_option	quillomar_batch:unknownOption	Unknown option of %zu characters; the options are 'Rows', 'MaxDistance', 'Threads' and 'Progress'.
quillomar_batch	rows_class	quillomar_batch:rowsClass	Rows must be a real double array.
quillomar_batch	rows_range	quillomar_batch:rowsRange	Rows must be vertex indices in [0, n).
quillomar_batch	max_distance	quillomar_batch:maxDistance	MaxDistance must be a real double scalar, not NaN.
quillomar_batch	threads	quillomar_batch:threads	Threads must be a positive whole number.
quillomar_batch	progress	quillomar_batch:progress	Progress must be true or false.
quillomar_batch	output_count	quillomar:outputCount	1 or 2 output arguments are required.
quillomar_batch	W_class	quillomar:wClass	W must be a real double sparse matrix.
quillomar_batch	W_too_large	quillomar:wTooLarge	W must have at most 2147483647 rows.
quillomar_batch	W_columns	quillomar:wColumns	W must have at least as many columns as rows.
quillomar_batch	limit_class	quillomar:iterationLimitClass	iteration_limit must be a real double array.
quillomar_batch	limit_empty	quillomar:iterationLimitEmpty	iteration_limit must not be empty.
quillomar_batch	limit_nan	quillomar:iterationLimitNaN	iteration_limit must not be NaN.
quillomar_batch	H_class	quillomar:hClass	H must be a real double array.
quillomar_batch	heap_pool	quillomar:heapPool	Error in heap pool allocation.
quillomar_batch	not_initial	quillomar:notInitial	Distance must be initialized to Inf
quillomar_batch	unknown_state	quillomar:unknownState	Unkwnown state.
quillomar_batch	out_of_memory	quillomar:outOfMemory	Out of memory.
quillomar_batch	front_interrupted	quillomar:interrupted	Interrupted.
quillomar_grid	input_count	quillomar_grid:inputCount	At least 1 input argument is required.
quillomar_grid	option_pairs	quillomar_grid:optionPairs	Options come in name-value pairs after cost.
quillomar_grid	output_count	quillomar_grid:outputCount	quillomar_grid returns 1 output argument.
quillomar_grid	progress	quillomar_grid:progress	Progress must be true or false.
quillomar_grid	unknown_option	quillomar_grid:unknownOption	Unknown option '%s'; the options are 'Connectivity', 'Weight', 'Spacing', 'Elevation', 'Walk', 'WalkCoefficients', 'SlopeThreshold', 'Friction' and 'Progress'.
quillomar_grid	unknown_long_option	quillomar_grid:unknownOption	Unknown option of %zu characters; the options are 'Connectivity', 'Weight', 'Spacing', 'Elevation', 'Walk', 'WalkCoefficients', 'SlopeThreshold', 'Friction' and 'Progress'.
quillomar_grid	cost_class	quillomar_grid:costClass	cost must be a real numeric array (double, single or an integer class).
quillomar_grid	cost_dimensions	quillomar_grid:costDimensions	cost must have 2 or 3 dimensions.
quillomar_grid	cost_too_large	quillomar_grid:costTooLarge	cost must have at most 2147483647 cells.
quillomar_grid	cost_negative	quillomar_grid:costNegative	cost must not be negative; NaN and Inf mark walls.
quillomar_grid	option_name	quillomar_grid:optionName	An option name must be a character string.
quillomar_grid	connectivity	quillomar_grid:connectivity	Connectivity must be 4, 8 or 16 for a 2-D cost, 6, 18 or 26 for a 3-D one.
quillomar_grid	weight	quillomar_grid:weight	Weight must be 'mean', 'target' or 'source'.
quillomar_grid	spacing	quillomar_grid:spacing	Spacing must be positive and finite: one value, or one per dimension of cost.
quillomar_grid	elevation	quillomar_grid:elevation	Elevation must be a real double or single array of cost's size.
quillomar_grid	walk	quillomar_grid:walk	Walk must be 'none', 'tobler' or 'langmuir'.
quillomar_grid	walk_coefficients	quillomar_grid:walkCoefficients	WalkCoefficients must be 4 finite values [a b c d].
quillomar_grid	slope_threshold	quillomar_grid:slopeThreshold	SlopeThreshold must be a finite value, 0 or below.
quillomar_grid	friction	quillomar_grid:friction	Friction must be a finite value, 0 or above.
quillomar_grid	spacing_too_large	quillomar_grid:spacingTooLarge	Spacing is too large: a step length overflows.
quillomar_grid	elevation_missing	quillomar_grid:elevationMissing	Walk 'tobler' and 'langmuir' need an Elevation.
quillomar_grid	walk_time	quillomar_grid:walkCoefficients	WalkCoefficients must give no step a negative time: a >= 0, b >= 0, d <= 0 and a + c * SlopeThreshold >= 0.
quillomar_grid	elevation_values	quillomar_grid:elevationValues	Elevation must be finite at every cell that is no wall.
quillomar_grid	out_of_memory	quillomar:outOfMemory	Out of memory.
quillomar_grid	front_interrupted	quillomar:interrupted	Interrupted.
quillomar_grid_front	input_count	quillomar_grid_front:inputCount	At least 4 input arguments are required.
quillomar_grid_front	option_pairs	quillomar_grid_front:optionPairs	Options come in name-value pairs after H.
quillomar_grid_front	start_on_wall	quillomar_grid_front:startOnWall	A start point lies on a wall (cost Inf or NaN): nothing is reached from it.
quillomar_grid_front	unknown_option	quillomar_grid_front:unknownOption	Unknown option '%s'; the options are 'Connectivity', 'Weight', 'Spacing', 'Elevation', 'Walk', 'WalkCoefficients', 'SlopeThreshold', 'Friction', 'MaxDistance' and 'Progress'.
quillomar_grid_front	unknown_long_option	quillomar_grid_front:unknownOption	Unknown option of %zu characters; the options are 'Connectivity', 'Weight', 'Spacing', 'Elevation', 'Walk', 'WalkCoefficients', 'SlopeThreshold', 'Friction', 'MaxDistance' and 'Progress'.
quillomar_grid_front	max_distance	quillomar_grid_front:maxDistance	MaxDistance must be a real double scalar, not NaN.
quillomar_grid_front	progress	quillomar_grid_front:progress	Progress must be true or false.
quillomar_grid_front	cost_class	quillomar_grid_front:costClass	cost must be a real numeric array (double, single or an integer class).
quillomar_grid_front	cost_dimensions	quillomar_grid_front:costDimensions	cost must have 2 or 3 dimensions.
quillomar_grid_front	cost_too_large	quillomar_grid_front:costTooLarge	cost must have at most 2147483647 cells.
quillomar_grid_front	cost_negative	quillomar_grid_front:costNegative	cost must not be negative; NaN and Inf mark walls.
quillomar_grid_front	option_name	quillomar_grid_front:optionName	An option name must be a character string.
quillomar_grid_front	connectivity	quillomar_grid_front:connectivity	Connectivity must be 4, 8 or 16 for a 2-D cost, 6, 18 or 26 for a 3-D one.
quillomar_grid_front	weight	quillomar_grid_front:weight	Weight must be 'mean', 'target' or 'source'.
quillomar_grid_front	spacing	quillomar_grid_front:spacing	Spacing must be positive and finite: one value, or one per dimension of cost.
quillomar_grid_front	elevation	quillomar_grid_front:elevation	Elevation must be a real double or single array of cost's size.
quillomar_grid_front	walk	quillomar_grid_front:walk	Walk must be 'none', 'tobler' or 'langmuir'.
quillomar_grid_front	walk_coefficients	quillomar_grid_front:walkCoefficients	WalkCoefficients must be 4 finite values [a b c d].
quillomar_grid_front	slope_threshold	quillomar_grid_front:slopeThreshold	SlopeThreshold must be a finite value, 0 or below.
quillomar_grid_front	friction	quillomar_grid_front:friction	Friction must be a finite value, 0 or above.
quillomar_grid_front	spacing_too_large	quillomar_grid_front:spacingTooLarge	Spacing is too large: a step length overflows.
quillomar_grid_front	elevation_missing	quillomar_grid_front:elevationMissing	Walk 'tobler' and 'langmuir' need an Elevation.
quillomar_grid_front	walk_time	quillomar_grid_front:walkCoefficients	WalkCoefficients must give no step a negative time: a >= 0, b >= 0, d <= 0 and a + c * SlopeThreshold >= 0.
quillomar_grid_front	elevation_values	quillomar_grid_front:elevationValues	Elevation must be finite at every cell that is no wall.
quillomar_grid_front	output_count	quillomar_grid_front:outputCount	1 or 2 output arguments are required.
quillomar_grid_front	start_class	quillomar_grid_front:startPointsClass	start_points must be a real double array.
quillomar_grid_front	start_range	quillomar_grid_front:startPointsRange	start_points must be vertex indices in [0, n).
quillomar_grid_front	end_class	quillomar_grid_front:endPointsClass	end_points must be a real double array.
quillomar_grid_front	limit_class	quillomar_grid_front:iterationLimitClass	iteration_limit must be a real double array.
quillomar_grid_front	limit_empty	quillomar_grid_front:iterationLimitEmpty	iteration_limit must not be empty.
quillomar_grid_front	limit_nan	quillomar_grid_front:iterationLimitNaN	iteration_limit must not be NaN.
quillomar_grid_front	H_size	quillomar_grid_front:hSize	H must be of size n x 1.
quillomar_grid_front	duplicate_start	quillomar_grid_front:duplicateStart	start_points should not contain duplicates.
quillomar_grid_front	not_monotone	quillomar_grid_front:notMonotone	The update is not monotone
quillomar_grid_front	heap_pool	quillomar_grid_front:heapPool	Error in heap pool allocation.
quillomar_grid_front	not_initial	quillomar_grid_front:notInitial	Distance must be initialized to Inf
quillomar_grid_front	unknown_state	quillomar_grid_front:unknownState	Unkwnown state.
quillomar_grid_front	front_interrupted	quillomar_grid_front:interrupted	Interrupted.
quillomar_grid_front	H_class	quillomar_grid_front:hClass	H must be a real numeric array (double, single or an integer class).
quillomar_grid_front	out_of_memory	quillomar:outOfMemory	Out of memory.
quillomar_path	input_count	quillomar_path:inputCount	quillomar_path: call it as quillomar_path (W, D, target)
quillomar_path	output_count	quillomar_path:outputCount	quillomar_path: call it with at most 2 outputs, [paths, starts]
quillomar_path	option_pairs	quillomar_path:optionPairs	quillomar_path: options come in name-value pairs after S
quillomar_path	unknown_option	quillomar_path:unknownOption	quillomar_path: Unknown option '%s'; the options are 'Connectivity', 'Weight', 'Spacing', 'Elevation', 'Walk', 'WalkCoefficients', 'SlopeThreshold' and 'Friction'.
quillomar_path	unknown_long_option	quillomar_path:unknownOption	quillomar_path: Unknown option of %zu characters; the options are 'Connectivity', 'Weight', 'Spacing', 'Elevation', 'Walk', 'WalkCoefficients', 'SlopeThreshold' and 'Friction'.
quillomar_path	target_range	quillomar_path:targetRange	quillomar_path: target must be a vertex number in [0, n)
quillomar_path	unreached	quillomar_path:unreached	quillomar_path: vertex %zu was not reached (its distance is 1e9)
quillomar_path	unreached_wall	quillomar_path:unreached	quillomar_path: vertex %zu was not reached: it lies on a wall (cost Inf or NaN)
quillomar_path	unreached_start_walls	quillomar_path:unreached	quillomar_path: vertex %zu was not reached: every start point lies on a wall (cost Inf or NaN), from which nothing is reached
quillomar_path	unreached_walled_in	quillomar_path:unreached	quillomar_path: vertex %zu was not reached: walls cut it off from every start point
quillomar_path	unreached_cut_off	quillomar_path:unreached	quillomar_path: vertex %zu was not reached: no path of W's edges leads to it from a start point
quillomar_path	inconsistent	quillomar_path:inconsistent	quillomar_path: no tight path leads to vertex %zu from a start; D does not come from this W
quillomar_path	inconsistent_cost	quillomar_path:inconsistent	quillomar_path: no tight path leads to vertex %zu from a start; D does not come from this cost and these options
quillomar_path	interrupted	quillomar_path:interrupted	Interrupted.
quillomar_path	w_class	quillomar_path:wClass	quillomar_path: W must be a real double sparse matrix
quillomar_path	w_too_large	quillomar_path:wTooLarge	quillomar_path: W must have at most 2147483647 rows
quillomar_path	w_columns	quillomar_path:wColumns	quillomar_path: W must have at least as many columns as rows
quillomar_path	cost_dimensions	quillomar_path:costDimensions	quillomar_path: cost must have 2 or 3 dimensions
quillomar_path	cost_too_large	quillomar_path:costTooLarge	quillomar_path: cost must have at most 2147483647 cells
quillomar_path	cost_negative	quillomar_path:costNegative	quillomar_path: cost must not be negative; NaN and Inf mark walls
quillomar_path	d_size	quillomar_path:dSize	quillomar_path: D must be the n x 1 distances quillomar returned for W
quillomar_path	d_size_cost	quillomar_path:dSize	quillomar_path: D must hold one distance per cell of cost
quillomar_path	s_states	quillomar_path:sStates	quillomar_path: S must be the n x 1 states quillomar returned for W
quillomar_path	s_states_cost	quillomar_path:sStates	quillomar_path: S must hold one state, -1, 0 or 1, per cell of cost
quillomar_path	nan_distance	quillomar_path:nanDistance	quillomar_path: vertex %zu is at distance NaN, set by an edge of weight NaN on the way to it; no path follows such an edge
quillomar_path	out_of_memory	quillomar_path:outOfMemory	quillomar_path: out of memory
quillomar_path	option_name	quillomar_path:optionName	quillomar_path: An option name must be a character string.
quillomar_path	connectivity	quillomar_path:connectivity	quillomar_path: Connectivity must be 4, 8 or 16 for a 2-D cost, 6, 18 or 26 for a 3-D one.
quillomar_path	weight	quillomar_path:weight	quillomar_path: Weight must be 'mean', 'target' or 'source'.
quillomar_path	spacing	quillomar_path:spacing	quillomar_path: Spacing must be positive and finite: one value, or one per dimension of cost.
quillomar_path	elevation	quillomar_path:elevation	quillomar_path: Elevation must be a real double or single array of cost's size.
quillomar_path	walk	quillomar_path:walk	quillomar_path: Walk must be 'none', 'tobler' or 'langmuir'.
quillomar_path	walk_coefficients	quillomar_path:walkCoefficients	quillomar_path: WalkCoefficients must be 4 finite values [a b c d].
quillomar_path	slope_threshold	quillomar_path:slopeThreshold	quillomar_path: SlopeThreshold must be a finite value, 0 or below.
quillomar_path	friction	quillomar_path:friction	quillomar_path: Friction must be a finite value, 0 or above.
quillomar_path	spacing_too_large	quillomar_path:spacingTooLarge	quillomar_path: Spacing is too large: a step length overflows.
quillomar_path	elevation_missing	quillomar_path:elevationMissing	quillomar_path: Walk 'tobler' and 'langmuir' need an Elevation.
quillomar_path	walk_time	quillomar_path:walkCoefficients	quillomar_path: WalkCoefficients must give no step a negative time: a >= 0, b >= 0, d <= 0 and a + c * SlopeThreshold >= 0.
quillomar_path	elevation_values	quillomar_path:elevationValues	quillomar_path: Elevation must be finite at every cell that is no wall.
quillomar_allocation	input_count	quillomar_allocation:inputCount	quillomar_allocation: call it as quillomar_allocation (W, D, S, start_points)
quillomar_allocation	output_count	quillomar_allocation:outputCount	quillomar_allocation: call it with at most 2 outputs, [A, L]
quillomar_allocation	option_pairs	quillomar_allocation:optionPairs	quillomar_allocation: options come in name-value pairs after start_points
quillomar_allocation	unknown_option	quillomar_allocation:unknownOption	quillomar_allocation: Unknown option '%s'; the options are 'Connectivity', 'Weight', 'Spacing', 'Elevation', 'Walk', 'WalkCoefficients', 'SlopeThreshold' and 'Friction'.
quillomar_allocation	unknown_long_option	quillomar_allocation:unknownOption	quillomar_allocation: Unknown option of %zu characters; the options are 'Connectivity', 'Weight', 'Spacing', 'Elevation', 'Walk', 'WalkCoefficients', 'SlopeThreshold' and 'Friction'.
quillomar_allocation	start_class	quillomar_allocation:startPointsClass	quillomar_allocation: start_points must be a real double array
quillomar_allocation	start_range	quillomar_allocation:startPointsRange	quillomar_allocation: start_points must be vertex indices in [0, n)
quillomar_allocation	start_distance	quillomar_allocation:startDistance	quillomar_allocation: start point %zu is not a reached vertex at distance 0
quillomar_allocation	inconsistent	quillomar_allocation:inconsistent	quillomar_allocation: no tight path leads to vertex %zu from a start point; D does not come from this W
quillomar_allocation	inconsistent_cost	quillomar_allocation:inconsistent	quillomar_allocation: no tight path leads to vertex %zu from a start point; D does not come from this cost and these options
quillomar_allocation	interrupted	quillomar_allocation:interrupted	Interrupted.
quillomar_allocation	w_class	quillomar_allocation:wClass	quillomar_allocation: W must be a real double sparse matrix
quillomar_allocation	w_too_large	quillomar_allocation:wTooLarge	quillomar_allocation: W must have at most 2147483647 rows
quillomar_allocation	w_columns	quillomar_allocation:wColumns	quillomar_allocation: W must have at least as many columns as rows
quillomar_allocation	cost_dimensions	quillomar_allocation:costDimensions	quillomar_allocation: cost must have 2 or 3 dimensions
quillomar_allocation	cost_too_large	quillomar_allocation:costTooLarge	quillomar_allocation: cost must have at most 2147483647 cells
quillomar_allocation	cost_negative	quillomar_allocation:costNegative	quillomar_allocation: cost must not be negative; NaN and Inf mark walls
quillomar_allocation	d_size	quillomar_allocation:dSize	quillomar_allocation: D must be the n x 1 distances quillomar returned for W
quillomar_allocation	d_size_cost	quillomar_allocation:dSize	quillomar_allocation: D must hold one distance per cell of cost
quillomar_allocation	s_states	quillomar_allocation:sStates	quillomar_allocation: S must be the n x 1 states quillomar returned for W
quillomar_allocation	s_states_cost	quillomar_allocation:sStates	quillomar_allocation: S must hold one state, -1, 0 or 1, per cell of cost
quillomar_allocation	nan_distance	quillomar_allocation:nanDistance	quillomar_allocation: vertex %zu is at distance NaN, set by an edge of weight NaN on the way to it; no path follows such an edge
quillomar_allocation	out_of_memory	quillomar_allocation:outOfMemory	quillomar_allocation: out of memory
quillomar_allocation	option_name	quillomar_allocation:optionName	quillomar_allocation: An option name must be a character string.
quillomar_allocation	connectivity	quillomar_allocation:connectivity	quillomar_allocation: Connectivity must be 4, 8 or 16 for a 2-D cost, 6, 18 or 26 for a 3-D one.
quillomar_allocation	weight	quillomar_allocation:weight	quillomar_allocation: Weight must be 'mean', 'target' or 'source'.
quillomar_allocation	spacing	quillomar_allocation:spacing	quillomar_allocation: Spacing must be positive and finite: one value, or one per dimension of cost.
quillomar_allocation	elevation	quillomar_allocation:elevation	quillomar_allocation: Elevation must be a real double or single array of cost's size.
quillomar_allocation	walk	quillomar_allocation:walk	quillomar_allocation: Walk must be 'none', 'tobler' or 'langmuir'.
quillomar_allocation	walk_coefficients	quillomar_allocation:walkCoefficients	quillomar_allocation: WalkCoefficients must be 4 finite values [a b c d].
quillomar_allocation	slope_threshold	quillomar_allocation:slopeThreshold	quillomar_allocation: SlopeThreshold must be a finite value, 0 or below.
quillomar_allocation	friction	quillomar_allocation:friction	quillomar_allocation: Friction must be a finite value, 0 or above.
quillomar_allocation	spacing_too_large	quillomar_allocation:spacingTooLarge	quillomar_allocation: Spacing is too large: a step length overflows.
quillomar_allocation	elevation_missing	quillomar_allocation:elevationMissing	quillomar_allocation: Walk 'tobler' and 'langmuir' need an Elevation.
quillomar_allocation	walk_time	quillomar_allocation:walkCoefficients	quillomar_allocation: WalkCoefficients must give no step a negative time: a >= 0, b >= 0, d <= 0 and a + c * SlopeThreshold >= 0.
quillomar_allocation	elevation_values	quillomar_allocation:elevationValues	quillomar_allocation: Elevation must be finite at every cell that is no wall.
)";

#endif
