% QUILLOMAR_ALLOCATION  The start point each vertex's shortest path comes from.
%
%   A = quillomar_allocation(W, D, S, start_points)
%   A = quillomar_allocation(cost, D, S, start_points, Name, Value, ...)
%
%   For every vertex that a front from start_points reached, the start
%   point (its vertex number, from 0) that its shortest path comes from: the
%   allocation map, or the nearest source of every cell, of cost-distance
%   tools. W, D and S are the graph and the two outputs of quillomar (or
%   quillomar_batch's column); start_points are the front's start points.
%   A vertex never reached (S == 1) gets -1, which is no vertex. A is n x 1
%   over a W, and of the size of cost over a cost array.
%
%   The rule, which depends on D alone and not on the queue or the threads
%   that grew it: a breadth-first search forward over tight edges (those
%   along which D(u) + w equals D(v) to within eps(D(v)), as
%   quillomar_path reads them) from all the start points at once, in their
%   given order. So A(v) is the start point from which the fewest tight
%   edges lead to v, and of several such, the one first in start_points.
%   Where shortest paths from two start points tie, the vertex goes to the
%   one fewer edges away. A start point given twice counts once. The
%   search takes time linear in the edges and holds 4 bytes a vertex.
%
%   quillomar_path's second output is the start of the path it reads back
%   to a target, by a search backward from that target; where shortest
%   paths tie, that start may differ from A's.
%
%   Over a cost array: cost and the options of quillomar_grid stand for
%   quillomar_grid(cost, Name, Value, ...), which is never made, as in
%   quillomar_path; D and S may have the size of cost or be n x 1.
%
%   Errors, as err.message and err.identifier, every argument checked before
%   the map exists:
%     "quillomar_allocation: call it as quillomar_allocation (W, D, S, start_points)"
%                                            quillomar_allocation:inputCount
%     "quillomar_allocation: returns 1 output"
%                                            quillomar_allocation:outputCount
%     "quillomar_allocation: W must be a real double sparse matrix"
%                                            quillomar_allocation:wClass
%     "quillomar_allocation: W must have at most 2147483647 rows"
%                                            quillomar_allocation:wTooLarge
%     "quillomar_allocation: W must have at least as many columns as rows"
%                                            quillomar_allocation:wColumns
%     "quillomar_allocation: options come in name-value pairs after start_points"
%                                            quillomar_allocation:optionPairs
%     "quillomar_allocation: cost must have 2 or 3 dimensions"
%                                            quillomar_allocation:costDimensions
%     "quillomar_allocation: cost must have at most 2147483647 cells"
%                                            quillomar_allocation:costTooLarge
%     quillomar_grid's option messages, after "quillomar_allocation: ", under
%     quillomar_allocation:optionName, :unknownOption, :connectivity,
%     :weight, :spacing, :elevation, :walk, :walkCoefficients,
%     :slopeThreshold, :friction and :elevationMissing
%     "quillomar_allocation: cost must not be negative; NaN and Inf mark walls"
%                                            quillomar_allocation:costNegative
%     "quillomar_allocation: Elevation must be finite at every cell that is no wall."
%                                            quillomar_allocation:elevationValues
%     "quillomar_allocation: D must be the n x 1 distances quillomar returned for W"
%                                            quillomar_allocation:dSize
%     "quillomar_allocation: D must hold one distance per cell of cost"
%                                            quillomar_allocation:dSize
%     "quillomar_allocation: S must be the n x 1 states quillomar returned for W"
%                                            quillomar_allocation:sStates
%     "quillomar_allocation: S must hold one state, -1, 0 or 1, per cell of cost"
%                                            quillomar_allocation:sStates
%     "quillomar_allocation: start_points must be a real double array"
%                                            quillomar_allocation:startPointsClass
%     "quillomar_allocation: start_points must be vertex indices in [0, n)"
%                                            quillomar_allocation:startPointsRange
%     "quillomar_allocation: start point P is not a reached vertex at distance 0"
%                                            quillomar_allocation:startDistance
%     "quillomar_allocation: no tight path leads to vertex V from a start
%      point; D does not come from this W" (or "this cost and these options")
%                                            quillomar_allocation:inconsistent
%     "quillomar_allocation: out of memory"  quillomar_allocation:outOfMemory
%      (before any search when the map, as the host holds it, would not
%      fit in what the process may still take; or the search's queue
%      cannot be had)
%
%   Example
%     cost = ones (5, 9);
%     starts = quillomar_sub2vertex (size (cost), [3 3], [1 9]);
%     [D, S] = quillomar (quillomar_grid (cost), starts, [], Inf);
%     A = quillomar_allocation (cost, D, S, starts)   % the nearer of the two
%
%   See also quillomar, quillomar_path, quillomar_grid.

%!test  # two starts on a line: each vertex goes to the nearer, a tie to the first
%! W = sparse ([2 1 3 2 4 3 5 4], [1 2 2 3 3 4 4 5], 1, 5, 5);   % 0 - 1 - 2 - 3 - 4
%! [D, S] = quillomar (W, [0 4], [], Inf);
%! assert (quillomar_allocation (W, D, S, [0 4]), [0; 0; 0; 4; 4]);
%! assert (quillomar_allocation (W, D, S, [4 0]), [0; 0; 4; 4; 4]);

%!test  # over a cost array, of its size; unreached cells are -1
%! cost = [1 1 Inf 1; 1 1 Inf 1];
%! [D, S] = quillomar (quillomar_grid (cost), 0, [], Inf);
%! assert (quillomar_allocation (cost, D, S, 0), [0 0 -1 -1; 0 0 -1 -1]);

%!error id=quillomar_allocation:startDistance quillomar_allocation (sparse (2, 2), [0; 1e9], [-1; 1], 1)
