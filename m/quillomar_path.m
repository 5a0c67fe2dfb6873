% QUILLOMAR_PATH  Shortest paths read back from the distances quillomar returns.
%
%   path = quillomar_path(W, D, target)
%   paths = quillomar_path(W, D, targets)
%   ... = quillomar_path(W, D, targets, S)
%   [paths, starts] = quillomar_path(...)
%   ... = quillomar_path(cost, D, targets)
%   ... = quillomar_path(cost, D, targets, S, Name, Value, ...)
%   ... = quillomar_path(cost, D, targets, Name, Value, ...)
%
%   Returns the vertices of a path that ends at target, as a row vector of
%   vertex numbers from 0, the first vertex first. W is the graph given to
%   quillomar and D its first output. Along the path every edge u -> v is
%   tight: D(u) + w(u -> v) equals D(v), so the path's length is D(target).
%   D, and S below, are n x 1 as quillomar returns them, but any real
%   double array of n elements is taken (1 x n, n x 1, the size of cost,
%   full or sparse), read in storage order.
%
%   With several targets (any array of more than one element) it returns a
%   cell array of the size of targets holding one such row vector per
%   target, in the same order; with none, an empty cell array of that size.
%   The edges that enter each vertex are found once for all of them (in
%   time linear in the edges of W), so one call for many targets costs much
%   less than one call per target. targets may be of any real numeric class.
%
%   starts, the second output, is the first vertex of each path: the start
%   it comes from, a number for one target, otherwise an array of the size
%   of targets.
%
%   Over a cost array: cost, a full real array of 2 or 3 dimensions (double,
%   single or an integer class, read in place, each cost as its double),
%   and the options of quillomar_grid ('Connectivity', 'Weight', 'Spacing',
%   and a walking rule: 'Elevation', 'Walk', 'WalkCoefficients',
%   'SlopeThreshold', 'Friction'; its 'Progress' is no option here)
%   stand for W = quillomar_grid(cost, Name, Value, ...), which is never
%   made: the edges into each cell come from its neighbours and their costs,
%   so the call holds nothing but what its searches visit (see Time and
%   memory).
%   The paths are those of quillomar_path(quillomar_grid(cost, ...), D(:),
%   targets, S(:)), vertex for vertex. D and S may have the size of cost, or
%   any other shape of as many elements (n x 1, 1 x n); quillomar_vertex2sub
%   turns the paths into subscripts. The options follow S, or the targets
%   when no S is given. Spacing is bound as quillomar_grid bounds it: every
%   step length finite (one spacing s for every dimension at most
%   9.4807519081091759e153 for 8 or 18 neighbours, 7.7410015175951555e153
%   for 26, 5.9961539921224769e153 for 16; any finite s for 4 or 6).
%
%   S, the second output of the same quillomar call, tells which vertices
%   were reached: those with S == 1 were not, and a path neither ends at one
%   nor passes through one. Without S a target counts as unreached when its
%   distance is 1e9; but 1e9 is also a distance a vertex can truly have (an
%   edge of weight 1e9 from a start), so pass S whenever distances can come
%   near 1e9.
%
%   The path begins at a vertex whose distance is 0: a start point of the
%   call (with weights that are not negative, no other vertex is at 0;
%   sparse() drops stored zeros, so a W built with it holds no edge of
%   weight 0). A W from quillomar_grid keeps the edges of weight 0 between
%   cells of cost 0, and a path may then begin at such a cell joined to a
%   start point by them.
%
%   A target may be any vertex the front reached: a settled one (its
%   distance is exact, and so is the path) or one on the front (the best
%   path that the front had found to it). A front cut short ('MaxDistance'
%   of quillomar_batch and quillomar_grid_front, an end point, a limit) is
%   read as any other: a target it never reached is refused as unreached. A vertex settled at distance Inf
%   (through an edge of weight Inf, or beyond one) has a path too: one
%   along which the sum reaches Inf, each edge's sum equal to the distance
%   it leads to.
%
%   Tolerance: an edge counts as tight when |D(u) + w - D(v)| <= eps(D(v)),
%   one unit in the last place of D(v), or when D(u) + w equals D(v)
%   exactly (which matters only where D(v) is infinite). quillomar computes
%   every distance as exactly such a sum, the distance of the vertex it
%   came from plus the edge's weight in double, so the edges it followed
%   pass with no slack at all; the one unit admits distances rounded once
%   more elsewhere (summed in another order, or written out and read back).
%   An edge that lies on no shortest path misses by far more, unless
%   weights differ by no more than rounding, and then either way is as
%   short.
%
%   Ties and weights too small to change a sum (which act as zero-weight
%   edges, cycles of them included): the search runs backwards from the
%   target over tight edges, breadth first, and never visits a vertex twice,
%   so no cycle can hold it and a tie that leads nowhere is left for another
%   branch. Of the edges into a vertex it tries the one from the lowest
%   vertex number first, and it stops at the first start it meets.
%
%   Time and memory: every call reads all of cost, to check that none is
%   negative, and all of S, to check its states, at the speed of memory
%   (some 0.04 s for both over 54 million cells measured); nothing else in
%   a call over a cost array grows with its cells. There a path costs the
%   vertices its search visits: the path's own where no two ways tie, and
%   where they tie, those as few edges from the target as the start it
%   meets. The search holds 24 to 48 bytes a vertex it visits, and the
%   paths are gathered in a room of the host's doubles, 65536 at first,
%   grown as the paths fill it, at most n. Over a W the tight edges into each
%   vertex are found once a call, by a pass over all of W (again only after
%   the paths' vertices fill n): 4 bytes each, about one a vertex after a
%   front, and 8 bytes a vertex to find them; and the paths are gathered in
%   n doubles of the host's. Ctrl-C stops a call at once (the module's own
%   work; a Ctrl-C while Octave copies the outputs once the call has
%   returned, some 0.6 s a GB, is taken only after the copy).
%
%   Errors, as err.message and err.identifier; every argument is checked
%   and every target judged reached before any path is searched.
%     "quillomar_path: call it as quillomar_path (W, D, target)"
%                                                  quillomar_path:inputCount
%     "quillomar_path: call it with at most 2 outputs, [paths, starts]"
%                                                  quillomar_path:outputCount
%     "quillomar_path: W must be a real double sparse matrix"
%                                                  quillomar_path:wClass
%     "quillomar_path: W must have at most 2147483647 rows"
%                                                  quillomar_path:wTooLarge
%     "quillomar_path: W must have at least as many columns as rows"
%                                                  quillomar_path:wColumns
%     "quillomar_path: options come in name-value pairs after S"
%                                                  quillomar_path:optionPairs
%     "quillomar_path: cost must have 2 or 3 dimensions"
%                                                  quillomar_path:costDimensions
%     "quillomar_path: cost must have at most 2147483647 cells"
%                                                  quillomar_path:costTooLarge
%     quillomar_grid's option messages, after "quillomar_path: ", under
%     quillomar_path:optionName, :unknownOption, :connectivity, :weight,
%     :spacing, :elevation, :walk, :walkCoefficients, :slopeThreshold and
%     :friction (pair by pair in the order given, each name before its
%     value, as quillomar_grid checks them) and, once every option is read,
%     :spacingTooLarge ("Spacing is too large: a step length overflows.",
%     for the bound of Spacing in help quillomar_grid), :elevationMissing
%     and langmuir's :walkCoefficients, in that order
%     "quillomar_path: cost must not be negative; NaN and Inf mark walls"
%                                                  quillomar_path:costNegative
%     "quillomar_path: Elevation must be finite at every cell that is no wall."
%                                                  quillomar_path:elevationValues
%     "quillomar_path: D must be the n x 1 distances quillomar returned for W"
%                                                  quillomar_path:dSize
%      (D is not real double, or has other than n elements; its shape
%      is not checked, and neither is S's below)
%     "quillomar_path: D must hold one distance per cell of cost"
%                                                  quillomar_path:dSize
%     "quillomar_path: target must be a vertex number in [0, n)"
%                                   (for every element) quillomar_path:targetRange
%     "quillomar_path: S must be the n x 1 states quillomar returned for W"
%                                                  quillomar_path:sStates
%     "quillomar_path: S must hold one state, -1, 0 or 1, per cell of cost"
%                                                  quillomar_path:sStates
%     The first target not reached (S == 1, or without S a distance of
%     1e9), with the reason when it is known, all under one identifier:
%     "quillomar_path: vertex T was not reached: it lies on a wall (cost Inf or NaN)"
%                                                  quillomar_path:unreached
%       (over a cost array)
%     "quillomar_path: vertex T was not reached: every start point lies on
%      a wall (cost Inf or NaN), from which nothing is reached"
%                                                  quillomar_path:unreached
%       (over a cost array: every vertex of D at distance 0 not marked
%       unreached by S is a wall cell)
%     "quillomar_path: vertex T was not reached: walls cut it off from every start point"
%                                                  quillomar_path:unreached
%       (over a cost array: no step of the grid leads to it from a start)
%     "quillomar_path: vertex T was not reached: no path of W's edges leads
%      to it from a start point"                   quillomar_path:unreached
%       (over a W: no edge path, whatever its weights, from a start; no
%       start at all included)
%     "quillomar_path: vertex T was not reached (its distance is 1e9)"
%                                                  quillomar_path:unreached
%       (a path leads there, but the front stopped short of it: an end
%       point, an iteration limit; or without S a true distance of 1e9;
%       or the memory to look for the reason, 5 bytes a vertex, could not
%       be had)
%     "quillomar_path: vertex T is at distance NaN, set by an edge of
%      weight NaN on the way to it; no path follows such an edge"
%                                                  quillomar_path:nanDistance
%       (over a W, a target's search finds no path and its distance is
%       NaN: a sum with NaN is never tight)
%     "quillomar_path: no tight path leads to vertex T from a start; D does
%      not come from this W"                       quillomar_path:inconsistent
%     "quillomar_path: no tight path leads to vertex T from a start; D does
%      not come from this cost and these options"  quillomar_path:inconsistent
%     "quillomar_path: out of memory"              quillomar_path:outOfMemory
%      (before any search when the paths' rows, the cell array and the
%      starts, as the host holds them, would not fit in what the process
%      may still take; or the searches' memory cannot be had)
%
%   Example
%     W = sparse([1 2 2] + 1, [0 0 1] + 1, [2 10 3], 3, 3);
%     [D, S] = quillomar(W, 0, [], 100);
%     quillomar_path(W, D, 2)                  % [0 1 2]
%     [paths, starts] = quillomar_path(W, D, [1 2], S)  % {[0 1], [0 1 2]}, [0 0]
%
%   See also quillomar, quillomar_grid, quillomar_allocation, quillomar_vertex2sub.

%!shared W, D, S
%! % 0 -> 1 (2), 1 -> 2 (3), 0 -> 2 (10); 3 alone.
%! W = sparse ([1 2 2] + 1, [0 0 1] + 1, [2 10 3], 4, 4);
%! [D, S] = quillomar (W, 0, [], 100);

%!assert (quillomar_path (W, D, 2), [0 1 2])
%!assert (quillomar_path (W, D, 0), 0)
%!assert (quillomar_path (W, D, [2 1 0]), {[0 1 2], [0 1], 0})
%!assert (quillomar_path (W, D, [2; 1], S), {[0 1 2]; [0 1]})
%!assert (quillomar_path (W, D, zeros (1, 0)), cell (1, 0))

%!test  # a vertex reached at exactly 1e9 has a path, when S says it was reached
%! far = sparse ([2 3], [1 2], [1e9 1], 3, 3);    % 0 -> 1 (1e9) -> 2 (1)
%! [D_far, S_far] = quillomar (far, 0, [], 100);
%! assert (quillomar_path (far, D_far, [1 2], S_far), {[0 1], [0 1 2]});
%! fail ('quillomar_path (far, D_far, 1)', 'vertex 1 was not reached');

%!error id=quillomar_path:inputCount quillomar_path (W, D)
%!error id=quillomar_path:wClass quillomar_path (W > 0, D, 2)
%!error id=quillomar_path:dSize quillomar_path (full (W), D, 2)   # a cost array of 16 cells
%!error id=quillomar_path:wColumns quillomar_path (W(:, 1:3), D, 2)
%!error id=quillomar_path:dSize quillomar_path (W, D(1:3), 2)
%!error id=quillomar_path:targetRange quillomar_path (W, D, [1 4])
%!error id=quillomar_path:sStates quillomar_path (W, D, 2, S(1:3))
%!error id=quillomar_path:unreached quillomar_path (W, D, 3)
%!error id=quillomar_path:unreached quillomar_path (W, D, 3, S)
%!error id=quillomar_path:inconsistent quillomar_path (W, [0; 2; 6; 1e9], 2)
%!error <quillomar_path: no tight path leads to vertex 2 from a start> quillomar_path (W, [0; 2; 6; 1e9], 2)

%!test  # the starts, and a path over a cost array without W
%! [paths, starts] = quillomar_path (W, D, [2 1], S);
%! assert ({paths, starts}, {{[0 1 2], [0 1]}, [0 0]});
%! cost = [1 1 1; 9 9 1; 1 1 1];
%! G = quillomar_grid (cost, 'Connectivity', 4);
%! [DG, SG] = quillomar (G, 0, [], Inf);
%! assert (quillomar_path (cost, reshape (DG, 3, 3), 2, SG, 'Connectivity', 4), ...
%!         quillomar_path (G, DG, 2, SG));

%!test  # a vertex settled at Inf through an edge of weight Inf has its path
%! I = sparse (2, 1, Inf, 2, 2);
%! [DI, SI] = quillomar (I, 0, [], Inf);
%! assert (quillomar_path (I, DI, 1, SI), [0 1]);
