% QUILLOMAR_GRID_FRONT  Shortest-path distances over a grid of per-cell costs, no W made.
%
%   D = quillomar_grid_front(cost, start_points, end_points, iteration_limit)
%   [D, S] = quillomar_grid_front(cost, start_points, end_points, iteration_limit)
%   [D, S] = quillomar_grid_front(cost, start_points, end_points, iteration_limit, H)
%   [D, S] = quillomar_grid_front(cost, start_points, end_points, iteration_limit, H, Name, Value, ...)
%
%   Grows, on the cost array itself, the front that
%     quillomar(quillomar_grid(cost, Name, Value, ...), start_points, end_points, iteration_limit, H(:))
%   grows, and returns the same result to the bit: D(:) and S(:) are that
%   call's D and S, its warnings are this call's warnings, and its errors
%   this call's errors, text for text, each under an identifier of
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
%     cost             real double array of 2 or 3 dimensions, one cost per
%                      cell, none negative; NaN or +Inf marks a wall, which
%                      no step enters, leaves or crosses (quillomar_grid).
%     start_points, end_points, iteration_limit
%                      as quillomar takes them, over n = numel(cost)
%                      vertices.
%     H                (optional) real double array of cost's size, or
%                      n x 1, added to each distance to form the priority
%                      (A*); an empty fifth input, of any class, means none.
%                      Give [] to set options without H.
%
%   Options (name-value pairs after H): 'Connectivity' (4, 8 or 16 for a
%   2-D cost, 6, 18 or 26 for a 3-D one), 'Weight' ('mean', 'target',
%   'source'), 'Spacing', and the walking rule over an elevation model
%   ('Elevation', 'Walk' 'tobler' or 'langmuir', 'WalkCoefficients',
%   'SlopeThreshold', 'Friction'), exactly as quillomar_grid takes them;
%   its help writes out every step length and weight with its rounding,
%   knight's moves (16) and the walking times included. Under a walking
%   rule a step's weight depends on its direction: D is the time to walk
%   from the start points out (an H for A* must not exceed the time left
%   to walk downhill at Tobler's fastest, or at Langmuir's cheapest slope).
%
%   Outputs
%     D  distances, of cost's size: 1e9 for a cell never reached.
%     S  states, of cost's size: 1 never reached, 0 on the front, -1
%        settled. Without S the front runs the same.
%
%   Memory: beyond cost and the outputs, the call holds the front's own
%   records (and 8 bytes a cell for the states when S is not asked for),
%   and nothing per edge: 32 bytes a cell in its heaps; a whole front grown
%   in buckets of distance (on several threads, or on one from 65,536
%   cells where the costs' weights lie near each cell's lightest and the
%   start cells among the first eighth of the cells), 14 bytes a cell and
%   4 bytes for each lowered distance not yet taken.
%
%   Threads: as quillomar's, a large whole front (no H, no end point, no
%   limit below the cell count) is grown on as many threads as the host's
%   compute-thread setting allows (maxNumCompThreads in MATLAB, nproc in
%   Octave, never more than the cores the process may run on); any other
%   call runs on the calling thread. D and S are the same, to the bit,
%   whatever the number of threads.
%
%   Errors: err.message holds the text below, err.identifier the identifier
%   beside it. They are checked in this order, before any output exists
%   (quillomar_grid's tests first, then quillomar's, as in the call it
%   stands for); the last ones arise while the front runs.
%     "At least 4 input arguments are required."           quillomar_grid_front:inputCount
%     "Options come in name-value pairs after H."          quillomar_grid_front:optionPairs
%     "cost must be a real double array."                  quillomar_grid_front:costClass
%     "cost must have 2 or 3 dimensions."                  quillomar_grid_front:costDimensions
%     "cost must have at most 2147483647 cells."           quillomar_grid_front:costTooLarge
%     "An option name must be a character string."         quillomar_grid_front:optionName
%     "Unknown option 'NAME'; the options are 'Connectivity', 'Weight', 'Spacing', 'Elevation', 'Walk', 'WalkCoefficients', 'SlopeThreshold' and 'Friction'."
%                                                          quillomar_grid_front:unknownOption
%       (NAME as quillomar_grid shows it; a name of more than 256
%       characters is named by its length N:)
%     "Unknown option of N characters; the options are 'Connectivity', 'Weight', 'Spacing', 'Elevation', 'Walk', 'WalkCoefficients', 'SlopeThreshold' and 'Friction'."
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
%     "H must be a real double array."                     quillomar_grid_front:hClass
%     "H must be of size n x 1."                           quillomar_grid_front:hSize
%       (H of cost's size is taken too; any other shape is refused)
%     "start_points should not contain duplicates."        quillomar_grid_front:duplicateStart
%     "Out of memory."                                     quillomar:outOfMemory
%       (D and S would not fit in what the process may still take, asked
%       before any work; or the front's own records cannot be had)
%   Ctrl-C stops a long call within a fraction of a second, as it stops
%   quillomar, holding nothing.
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
