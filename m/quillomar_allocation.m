% QUILLOMAR_ALLOCATION  The start point each vertex's shortest path comes from.
%
%   A = quillomar_allocation(W, D, S, start_points)
%   A = quillomar_allocation(cost, D, S, start_points, Name, Value, ...)
%   [A, L] = quillomar_allocation(...)
%
%   For every vertex that a front from start_points reached, the start
%   point (its vertex number, from 0) that its shortest path comes from: the
%   allocation map, or the nearest source of every cell, of cost-distance
%   tools. W, D and S are the graph and the two outputs of quillomar (or
%   quillomar_batch's column); start_points are the front's start points,
%   each truncated toward zero as quillomar reads it (2.7 is vertex 2), and
%   each must then be a reached vertex at distance 0. D and S are n x 1 as
%   quillomar returns them, but any real double array of n elements is
%   taken (1 x n, n x 1, the size of cost, full or sparse), read in
%   storage order.
%   A vertex never reached (S == 1) gets -1, which is no vertex; so does
%   every vertex beyond a front cut short ('MaxDistance' of quillomar_batch
%   and quillomar_grid_front, an end point, a limit) that it never reached,
%   while one on its edge (S == 0) gets a start point as any reached vertex
%   does. A is n x 1 over a W, and of the size of cost over a cost array.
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
%   L, the second output, of A's size, gives each vertex its start point's
%   index in start_points, from 1 (so that L colours a map by start
%   point, as start_points orders them), and 0 where A is -1: A(v) is
%   fix(start_points(L(v))). start_points are read as quillomar reads
%   them, truncated toward zero (4.7 is vertex 4); a start point listed
%   twice, or two values that truncate to the same vertex, count where it
%   first stands, so L never holds a later index of it. L adds 8 bytes a
%   vertex, one double of the host's beside A's, and as Octave copies it
%   when the call returns, as it copies A, 16 at the peak (measured over
%   4000 x 4000 cells: 16 bytes a cell above what was held before for A
%   alone, 32 for A and L); the search holds no more for it.
%
%   quillomar_path's second output is the start of the path it reads back
%   to a target, by a search backward from that target; where shortest
%   paths tie, that start may differ from A's.
%
%   Over a cost array: cost and the options of quillomar_grid
%   ('Connectivity', 'Weight', 'Spacing', and a walking rule: 'Elevation',
%   'Walk', 'WalkCoefficients', 'SlopeThreshold', 'Friction'; its
%   'Progress' is no option here) stand for
%   quillomar_grid(cost, Name, Value, ...), which is never made, as in
%   quillomar_path; cost may be double, single or of an integer class (each
%   cost read as its double); D and S may have the size of cost, or any
%   other shape of as many elements. Spacing is bound as quillomar_grid
%   bounds it: every step length finite (one spacing s for every dimension
%   at most 9.4807519081091759e153 for 8 or 18 neighbours,
%   7.7410015175951555e153 for 26, 5.9961539921224769e153 for 16; any
%   finite s for 4 or 6).
%
%   Errors, as err.message and err.identifier, every argument checked before
%   the map exists:
%     "quillomar_allocation: call it as quillomar_allocation (W, D, S, start_points)"
%                                            quillomar_allocation:inputCount
%     "quillomar_allocation: call it with at most 2 outputs, [A, L]"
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
%     :slopeThreshold and :friction (pair by pair in the order given, each
%     name before its value, as quillomar_grid checks them) and, once every
%     option is read, :spacingTooLarge ("Spacing is too large: a step
%     length overflows.", for the bound of Spacing in help quillomar_grid),
%     :elevationMissing and langmuir's :walkCoefficients, in that order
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
%      (after truncation toward zero: -0.5 and 2.9 name 0 and 2)
%     "quillomar_allocation: start point P is not a reached vertex at distance 0"
%                                            quillomar_allocation:startDistance
%     "quillomar_allocation: vertex V is at distance NaN, set by an edge of
%      weight NaN on the way to it; no path follows such an edge"
%                                            quillomar_allocation:nanDistance
%     "quillomar_allocation: no tight path leads to vertex V from a start
%      point; D does not come from this W" (or "this cost and these options")
%                                            quillomar_allocation:inconsistent
%      (V is the lowest vertex, reached by S, that no tight path reaches
%      from a start point; the first of the two when its distance is NaN
%      over a W, which only an edge of weight NaN gives it; over a cost
%      array no weight is NaN, and the second is said)
%     "quillomar_allocation: out of memory"  quillomar_allocation:outOfMemory
%      (before any search when the map, and L when asked for, as the
%      host holds them, would not fit in what the process may still take;
%      or the search's queue cannot be had)
%
%   Example
%     cost = ones (5, 9);
%     starts = quillomar_sub2vertex (size (cost), [3 3], [1 9]);
%     [D, S] = quillomar (quillomar_grid (cost), starts, [], Inf);
%     A = quillomar_allocation (cost, D, S, starts)   % the nearer of the two
%     [A, L] = quillomar_allocation (cost, D, S, starts);
%     imagesc (L)                                     % 1 left, 2 right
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

%!test  # L: each vertex's start as its index in start_points; a start listed again keeps its first
%! W = sparse ([2 1 3 2 4 3 5 4], [1 2 2 3 3 4 4 5], 1, 6, 6);   % 0 - 1 - 2 - 3 - 4; 5 alone
%! [D, S] = quillomar (W, [0 4], [], Inf);
%! [A, L] = quillomar_allocation (W, D, S, [4 0 4.5]);
%! assert ({A, L}, {[0; 0; 4; 4; 4; -1], [2; 2; 1; 1; 1; 0]});

%!error id=quillomar_allocation:outputCount [a, b, c] = quillomar_allocation (sparse (2, 2), [0; 1e9], [-1; 1], 0)
%!error id=quillomar_allocation:startDistance quillomar_allocation (sparse (2, 2), [0; 1e9], [-1; 1], 1)
