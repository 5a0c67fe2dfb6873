% QUILLOMAR_GRID_FRONT  Shortest-path distances over a grid of per-cell costs, no W made.
%
%   D = quillomar_grid_front(cost, start_points, end_points, iteration_limit)
%   [D, S] = quillomar_grid_front(cost, start_points, end_points, iteration_limit)
%   [D, S] = quillomar_grid_front(cost, start_points, end_points, iteration_limit, H)
%   [D, S] = quillomar_grid_front(cost, start_points, end_points, iteration_limit, H, Name, Value, ...)
%   [D, S] = quillomar_grid_front(cost, start_points, end_points, iteration_limit, Name, Value, ...)
%
%   Grows, on the cost array itself, the front that
%     quillomar(quillomar_grid(cost, Name, Value, ...), start_points, end_points, iteration_limit, double(H(:)))
%   grows, and returns the same result to the bit: D(:) and S(:) are that
%   call's D and S, its warnings are this call's warnings (and one of its
%   own, for a start point on a wall; see Warnings), and its errors this
%   call's errors, text for text, each under an identifier of
%   quillomar_grid_front's own. A cell's neighbours come from the stencil,
%   each edge's weight is computed when the front follows it, by the same
%   rule and with the same rounding, in the order of W's rows; W itself is
%   never made. So a raster far too large for its W (16 bytes an edge,
%   some 128 bytes a cell at 8 neighbours) can be searched in the memory of
%   its front.
%
%   Vertices are the cells in column-major order, numbered from 0: vertex v
%   is cost(v + 1) (quillomar_sub2vertex, quillomar_vertex2sub).
%
%   Inputs
%     cost             real array of 2 or 3 dimensions, one cost per
%                      cell, none negative: double, single or any integer
%                      class, read where it lies (never copied) and each
%                      cost taken as its double, so the call is
%                      quillomar_grid_front(double(cost), ...)'s to the bit;
%                      NaN or +Inf marks a wall, which no step enters,
%                      leaves or crosses (quillomar_grid); D stays double.
%     start_points, end_points, iteration_limit
%                      as quillomar takes them, over n = numel(cost)
%                      vertices.
%     H                (optional) real array of cost's size, or n x 1,
%                      added to each distance to form the priority (A*):
%                      double, read where it lies, or single or any
%                      integer class, each value taken as its double (the
%                      call is the one with double(H) to the bit), which
%                      the call copies into doubles of its own once the
%                      outputs are made (8 bytes a cell, counted with D
%                      and S before any work); an empty fifth input, of
%                      any class, means none.
%                      The options may follow the limit itself: a fifth
%                      input that is text, with the inputs after the limit
%                      in pairs, is the first option's name, and there is
%                      no H (the call is the one with [] for H). With an odd
%                      count after the limit, the fifth input is H, text or
%                      not.
%
%   Options (name-value pairs after H, or straight after the limit; names are matched whole and without
%   regard to case; a name given twice takes its last value; checked in the
%   order given): 'Connectivity' (4, 8 or 16 for a 2-D cost, 6, 18 or 26
%   for a 3-D one), 'Weight' ('mean', 'target', 'source'), 'Spacing', and
%   the walking rule over an elevation model ('Elevation', 'Walk' 'tobler'
%   or 'langmuir', 'WalkCoefficients', 'SlopeThreshold', 'Friction'),
%   exactly as quillomar_grid takes them; its help writes out every step
%   length and weight with its rounding, knight's moves (16) and the
%   walking times included, and the bound of Spacing: every step length
%   must be finite (one spacing s for every dimension at most
%   9.4807519081091759e153 for 8 or 18 neighbours, 7.7410015175951555e153
%   for 26, 5.9961539921224769e153 for 16; any finite s for 4 or 6). Under
%   a walking rule a step's weight depends on its direction: D is the time
%   to walk from the start points out (an H for A* must not exceed the time
%   left to walk downhill at Tobler's fastest, or at Langmuir's cheapest
%   slope). And two of quillomar_batch's, with which the call stands for that batch's
%   one query, quillomar_batch(quillomar_grid(cost, ...), {start_points},
%   end_points, iteration_limit, H(:), 'MaxDistance', M, 'Progress', P):
%     'MaxDistance'  real double scalar, default Inf: the front stops before
%                    settling a cell whose distance is above it. That cell
%                    stays on the front (S == 0), as does every other cell
%                    with a step from a settled one, at the least distance
%                    over those steps (and a start point above the limit,
%                    at 0); the rest are never reached (S == 1, D == 1e9).
%                    Without H, the settled cells are exactly those that
%                    the whole front (the same call without 'MaxDistance')
%                    settles at a distance of at most MaxDistance, each
%                    with the same D, to the bit. The front reads only the
%                    cells within the limit and their steps; D, S and the
%                    front's records still cover every cell (see
%                    doc/benchmarks.md for times). With H the front is
%                    ordered by D + H, not by D: it still stops before
%                    settling a cell whose D is above MaxDistance, so
%                    every settled cell has D <= MaxDistance, but a cell
%                    within it may be left on the front or unreached. The
%                    cells it settles are the whole front's first ones, in
%                    its order, each at the D the whole front has for it
%                    when it settles it; the whole front may lower a
%                    settled cell's D later (with the warning below),
%                    never where H is consistent (H(u) <= w(u -> v) + H(v)
%                    on every step, up to rounding): then every settled D
%                    is the cell's shortest distance.
%     'Progress'     true or false (default): true prints, at most about
%                    once a second while the front runs, the cells settled
%                    so far and the seconds since the start,
%                      "quillomar_grid_front: S of N cells settled (T s)"
%                    and, once the front has run to its end (no error),
%                      "quillomar_grid_front: S of N cells settled in T s"
%                    on the calling thread, through the host's print. D,
%                    S, the warnings and the errors are the same with it
%                    or without.
%   quillomar_path and quillomar_allocation read a front cut at MaxDistance
%   as any front's D and S: a path to a cell on its edge (S == 0), none to
%   a cell it never reached.
%
%   Outputs
%     D  distances, of cost's size: 1e9 for a cell never reached.
%     S  states, of cost's size: 1 never reached, 0 on the front, -1
%        settled. Without S the front runs the same.
%
%   Memory: beyond cost (and Elevation, read in place too) and the
%   outputs, the call holds the front's own records (and 8 bytes a cell
%   for the states when S is not asked for, and 8 bytes a cell for the
%   copy of an H that is not double), and nothing per edge: 32 bytes a
%   cell in its heaps; a whole front grown
%   in buckets of distance, 14 bytes a cell on several threads, or 9 on
%   one (from 65,536 cells where the costs' weights lie within some 8
%   times each cell's lightest and the start cells among the first eighth
%   of the cells), and 4 bytes for each lowered distance not yet taken.
%   cost is read where it lies, in its own class: a single raster of n
%   cells is 4n bytes (an integer one 1 to 8 bytes a cell), where
%   double(cost) would hold 8n more; so a call over it holds 4n for cost,
%   8n for D, 8n for S (or the working states) and the front's records:
%   20n + 32n in the heaps, or 20n + 14n in buckets (20n + 9n on one
%   thread).
%
%   Threads: as quillomar's, a large whole front (no H, no end point, no
%   limit below the cell count; 'MaxDistance' allowed) is grown on as many
%   threads as the host's
%   compute-thread setting allows (maxNumCompThreads in MATLAB, nproc in
%   Octave, never more than the cores the process may run on); any other
%   call runs on the calling thread. D and S are the same, to the bit,
%   whatever the number of threads. On a busy machine, as quillomar's: the
%   front gives the call to fewer threads when they are not given their
%   cores; with a busy loop on each of 6 cores, a whole front over a
%   1000 x 1000 cost array took 0.14 to 0.15 s on 6 threads against 0.14 on
%   one (0.31 to 0.39 before the front weighed it); on idle cores 0.025 to
%   0.028 s against 0.06 to 0.07.
%
%   Errors: err.message holds the text below, err.identifier the identifier
%   beside it. They are checked in this order, before any output exists
%   (quillomar_grid's tests first, then quillomar's, as in the call it
%   stands for; the options pair by pair, as quillomar_grid takes them, in
%   the order given, each name before its value); the last ones arise while
%   the front runs.
%     "At least 4 input arguments are required."           quillomar_grid_front:inputCount
%     "Options come in name-value pairs after H."          quillomar_grid_front:optionPairs
%     "cost must be a real numeric array (double, single or an integer class)."
%                                                          quillomar_grid_front:costClass
%     "cost must have 2 or 3 dimensions."                  quillomar_grid_front:costDimensions
%     "cost must have at most 2147483647 cells."           quillomar_grid_front:costTooLarge
%     "An option name must be a character string."         quillomar_grid_front:optionName
%     "Unknown option 'NAME'; the options are 'Connectivity', 'Weight', 'Spacing', 'Elevation', 'Walk', 'WalkCoefficients', 'SlopeThreshold', 'Friction', 'MaxDistance' and 'Progress'."
%                                                          quillomar_grid_front:unknownOption
%       (NAME as quillomar_grid shows it, a NUL as "?"; a name of more
%       than 256 characters is named by its length N, counted as
%       quillomar_grid counts it:)
%     "Unknown option of N characters; the options are 'Connectivity', 'Weight', 'Spacing', 'Elevation', 'Walk', 'WalkCoefficients', 'SlopeThreshold', 'Friction', 'MaxDistance' and 'Progress'."
%                                                          quillomar_grid_front:unknownOption
%     "Connectivity must be 4, 8 or 16 for a 2-D cost, 6, 18 or 26 for a 3-D one."
%                                                          quillomar_grid_front:connectivity
%     "Weight must be 'mean', 'target' or 'source'."       quillomar_grid_front:weight
%     "Spacing must be positive and finite: one value, or one per dimension of cost."
%                                                          quillomar_grid_front:spacing
%     "Elevation must be a real double or single array of cost's size."
%                                                          quillomar_grid_front:elevation
%     "Walk must be 'none', 'tobler' or 'langmuir'."        quillomar_grid_front:walk
%     "WalkCoefficients must be 4 finite values [a b c d]." quillomar_grid_front:walkCoefficients
%     "SlopeThreshold must be a finite value, 0 or below."  quillomar_grid_front:slopeThreshold
%     "Friction must be a finite value, 0 or above."       quillomar_grid_front:friction
%     "MaxDistance must be a real double scalar, not NaN." quillomar_grid_front:maxDistance
%     "Progress must be true or false."                    quillomar_grid_front:progress
%       (not a logical scalar, nor a double 0 or 1; the option messages
%       come in the order of the options given; once every option is read:)
%     "Spacing is too large: a step length overflows."     quillomar_grid_front:spacingTooLarge
%     "Walk 'tobler' and 'langmuir' need an Elevation."    quillomar_grid_front:elevationMissing
%     "WalkCoefficients must give no step a negative time: a >= 0, b >= 0, d <= 0 and a + c * SlopeThreshold >= 0."
%                                                          quillomar_grid_front:walkCoefficients
%     "cost must not be negative; NaN and Inf mark walls." quillomar_grid_front:costNegative
%     "Elevation must be finite at every cell that is no wall."
%                                                          quillomar_grid_front:elevationValues
%     "1 or 2 output arguments are required."              quillomar_grid_front:outputCount
%     "start_points must be a real double array."          quillomar_grid_front:startPointsClass
%     "start_points must be vertex indices in [0, n)."     quillomar_grid_front:startPointsRange
%     "end_points must be a real double array."            quillomar_grid_front:endPointsClass
%     "iteration_limit must be a real double array."       quillomar_grid_front:iterationLimitClass
%     "iteration_limit must not be empty."                 quillomar_grid_front:iterationLimitEmpty
%     "iteration_limit must not be NaN."                   quillomar_grid_front:iterationLimitNaN
%     "H must be a real numeric array (double, single or an integer class)."
%                                                          quillomar_grid_front:hClass
%       (logical, char, complex and sparse H are refused; quillomar's and
%       quillomar_batch's H stay double, "H must be a real double array.")
%     "H must be of size n x 1."                           quillomar_grid_front:hSize
%       (H of cost's size is taken too; any other shape is refused)
%     "start_points should not contain duplicates."        quillomar_grid_front:duplicateStart
%     "Out of memory."                                     quillomar:outOfMemory
%       (D and S, with the copy of an H that is not double, would not fit
%       in what the process may still take, asked before any work; or
%       the copy of H or the front's own records cannot be had)
%   Ctrl-C stops a long call within a fraction of a second, as it stops
%   quillomar, holding nothing; with 'Progress', no last line is printed.
%   As there, that holds for the module's own work, not for Octave's copy
%   of D and S once it has returned (some 0.6 s a GB on a quiet machine),
%   during which a Ctrl-C is taken only after it.
%
%   Warnings, as lastwarn gives them; the call goes on.
%     "A start point lies on a wall (cost Inf or NaN): nothing is reached from it."
%                                                          quillomar_grid_front:startOnWall
%       Once a call, however many start points (truncated toward zero) are
%       cells of cost Inf or NaN, once every argument has been checked and
%       before the front runs (so before "start_points should not contain
%       duplicates.", which the front raises as it starts). D and S are what they are without it: D is 0
%       at such a start, which stays on the front or is settled, and
%       nothing is reached from it. quillomar over quillomar_grid's W cannot
%       tell (a wall cell has no edge, as a cell walled in has none), so
%       it does not warn; nor do quillomar_path and quillomar_allocation.
%       warning('off', 'quillomar_grid_front:startOnWall') silences it.
%     "The update is not monotone"                         quillomar_grid_front:notMonotone
%       As quillomar raises it (an H that is NaN or infinite can lower a
%       settled cell), once per such step, after the one above.
%
%   Example: travel times over a cost image, and a path back
%     cost = ones(200, 300); cost(50:200, 150) = Inf;            % a wall
%     start = quillomar_sub2vertex(size(cost), 1, 1);
%     [D, S] = quillomar_grid_front(cost, start, [], Inf, [], 'Connectivity', 16);
%     imagesc(D .* (S == -1)); axis image;                       % the travel-time map
%
%   See also quillomar, quillomar_grid, quillomar_path, quillomar_sub2vertex,
%   quillomar_vertex2sub.

% The module itself is the compiled quillomar_grid_front.mex beside this
% file, which Octave and MATLAB call in preference to it; this file holds
% its help text and, for Octave's `test quillomar_grid_front`, its tests.

%!test  # the same bits as quillomar over quillomar_grid's W, in cost's shape
%! cost = 0.1 + rand (20, 30); cost(5:15, 12) = Inf;
%! [D, S] = quillomar_grid_front (cost, [0 77], [], Inf, [], 'Connectivity', 16);
%! [D0, S0] = quillomar (quillomar_grid (cost, 'Connectivity', 16), [0 77], [], Inf);
%! assert (size (D), size (cost));
%! assert (isequal (D(:), D0) && isequal (S(:), S0));

%!test  # H of cost's size, an end point, a limit
%! cost = ones (10, 12); H = rand (size (cost));
%! [D, S] = quillomar_grid_front (cost, 0, 119, 50, H);
%! [D0, S0] = quillomar (quillomar_grid (cost), 0, 119, 50, H(:));
%! assert (isequal (D(:), D0) && isequal (S(:), S0));

%!error <start_points must be vertex indices> D = quillomar_grid_front (ones (3), 9, [], Inf)
%!error <cost must not be negative> D = quillomar_grid_front ([1 -1], 0, [], Inf)
