% QUILLOMAR_GRID  The weight matrix of a grid of per-cell costs, for quillomar.
%
%   W = quillomar_grid(cost)
%   W = quillomar_grid(cost, Name, Value, ...)
%
%   Turns an image, a speed map or a volume of costs into the graph quillomar
%   takes: every cell is a vertex, joined to its neighbours by edges whose
%   weights come from the costs of the two cells. W is built directly in the
%   order a sparse matrix stores it, in time linear in the number of edges.
%
%   Vertices are the cells in the host's column-major order, numbered from
%   0 as quillomar numbers them: vertex v is cost(v + 1). For a cell at
%   subscripts (r, c) of a 2-D cost, or (r, c, p) of a 3-D one:
%     v = sub2ind(size(cost), r, c) - 1       (quillomar_sub2vertex)
%     [r, c] = ind2sub(size(cost), v + 1)     (quillomar_vertex2sub)
%   and the same with p; the two helpers also take the paths quillomar_path
%   returns.
%
%   Inputs
%     cost  real array of 2 or 3 dimensions, one cost per cell, none
%           negative: double, single or any integer class (int8 ... uint64),
%           read where it lies, never copied. Each cost is taken as the
%           double of itself, so W is quillomar_grid(double(cost), ...)'s
%           to the bit (an int64 or uint64 beyond 2^53 rounds as double()
%           rounds it). A cell whose cost is NaN or +Inf is a wall: no edge
%           enters or leaves it; an integer cost is never one. A logical
%           image is refused: double(image).
%           A start point on a wall gets D = 0 from quillomar and reaches
%           nothing, in silence: W holds no trace of the wall, and
%           quillomar cannot tell it from a cell walled in.
%           quillomar_grid_front, which sees the costs, warns of it
%           (quillomar_grid_front:startOnWall).
%
%   Options (name-value pairs after cost; names, and the rules of 'Weight'
%   and 'Walk', are matched whole, at their full length, and without regard
%   to case, so one with a NUL in it, char(0), is none; a name given twice
%   takes its last value)
%     'Connectivity'  which neighbours a cell is joined to: 4 (left, right,
%                     up, down), 8 (and the diagonals) or 16 (and the
%                     knight's moves: 1 cell along one dimension and 2
%                     along the other) for a 2-D cost, default 8; 6 (the
%                     faces), 18 (and the edges) or 26 (and the corners)
%                     for a 3-D cost, default 26. A 2-D cost is also taken
%                     as a volume of one slice, so 6, 18 and 26 work on it
%                     as 4, 8 and 8. A diagonal step joins two cells
%                     whatever the cells beside it, walls included; a
%                     knight's step crosses two cells between its ends (for
%                     the step (+2, +1) from (r, c): (r+1, c) and
%                     (r+1, c+1); for (+1, +2): (r, c+1) and (r+1, c+1)),
%                     and exists only when none of its four cells is a
%                     wall: it never leaps over a wall one cell thick.
%     'Weight'        how an edge's weight comes from the step length L and
%                     the costs c_a of the cell left and c_b of the cell
%                     entered (the cost integrated along the straight step
%                     between the two cell centres, for 'mean'):
%                       'mean'    L * (c_a + c_b) / 2  (default); for a
%                                 knight's step, which crosses four cells
%                                 for a quarter of its length each,
%                                 L * (((c_1 + c_2) + c_3) + c_4) / 4, the
%                                 four costs summed in ascending order of
%                                 their cells' vertex numbers, so that a
%                                 step and its reverse weigh the same
%                       'target'  L * c_b
%                       'source'  L * c_a
%     'Spacing'       the length of a step along each dimension: one value
%                     for every dimension, or one per dimension of cost (a
%                     2-D cost also takes three, the third unused); each
%                     positive and finite, and every step length they give
%                     finite (below). Default 1.
%     'Elevation'     real double or single array of cost's size (every
%                     dimension alike), the height of each cell, read in
%                     place, in the unit of Spacing (metres for the walking
%                     times below); finite at every cell that is no wall (a
%                     wall's is never read: NaN will do). Used by 'Walk'.
%     'Walk'          a walking rule, which weighs each step by the time it
%                     takes to walk it on the elevation model, uphill and
%                     downhill apart: 'none' (default; the costs alone),
%                     'tobler' or 'langmuir', each as "Walking rules" below.
%                     Both need 'Elevation'.
%     'WalkCoefficients'  [a b c d] for 'langmuir', each finite, seconds a
%                     metre: a on the flat, b a metre climbed, c a metre
%                     descended on a moderate slope, d on a steep one.
%                     Default [0.72 6.0 1.9998 -1.9998] (Langmuir's). No step
%                     may take a negative time: a >= 0, b >= 0, d <= 0 and
%                     a + c * SlopeThreshold >= 0.
%     'SlopeThreshold'  for 'langmuir', the slope dh / L at and above which
%                     (up to 0) a descent is moderate, below which it is
%                     steep: finite, 0 or below. Default -0.2125 (tan of
%                     -12 degrees).
%     'Friction'      for 'langmuir', the weight lambda of the costs' term:
%                     finite, 0 or above. Default 1.
%     'Progress'      true or false (default): true prints, at most about
%                     once a second, the pass under way (checking costs,
%                     counting edges, writing W) and the cells it has
%                     passed,
%                       "quillomar_grid: counting edges, C of N cells (T s)"
%                     and, once W is made,
%                       "quillomar_grid: W of N cells and E edges made in T s"
%                     on the calling thread, through the host's print. W is
%                     the same with it or without.
%
%   Step lengths and weights, exactly: with s = Spacing (one value repeated
%   for every dimension), a step along dimension a has L = s(a); a diagonal
%   step along dimensions a < b has L = sqrt(s(a)*s(a) + s(b)*s(b)), and
%   along all three L = sqrt(s(1)*s(1) + s(2)*s(2) + s(3)*s(3)); a
%   knight's step (+-2, +-1) has L = sqrt((2*s(1))*(2*s(1)) + s(2)*s(2)),
%   and (+-1, +-2) L = sqrt(s(1)*s(1) + (2*s(2))*(2*s(2))). Each
%   operation, of L and of the weight above, is rounded once, from left to
%   right: host code that computes them the same way, with .* and ./ or as
%   written (s.^2 gives the same squares; s(a)^2 of a scalar may not, in its
%   last bit), gets the same weights to the bit. With the default spacing,
%   L is 1, sqrt(2), sqrt(3) or sqrt(5).
%
%   The bound of Spacing: every L of the grid's steps must be finite, the
%   squares under each root summing to at most realmax; a spacing that
%   gives a diagonal, a corner or a knight's step of L = Inf is refused as
%   too large. With one spacing s for every dimension, s may be at most
%   9.4807519081091759e153 (about sqrt(realmax / 2)) for 8 or 18
%   neighbours, 7.7410015175951555e153 for 26 and 5.9961539921224769e153
%   for 16, and any finite value for 4 or 6. Only the steps the grid has
%   count: a cost of one row has no diagonal, and a 2-D cost no step along
%   the third spacing. (A weight can still overflow to Inf where every L is
%   finite, when the costs are large; that edge then weighs Inf.)
%
%   Walking rules: a step of length L (above; metres when Spacing is in
%   metres) from cell a to cell b climbs dh = e_b - e_a, e = Elevation (a
%   single one widened to double first, exactly), at slope q = dh / L;
%   F(x) is the weight the 'Weight' rule above gives the step with x in
%   place of L (for 'mean', x * (c_a + c_b) / 2; with cost 1 everywhere,
%   F(x) = x). In seconds when L and dh are in metres:
%     'tobler'    T = L / ((6 / 3.6) * exp(-3.5 * abs(q + 0.05))), the time
%                 at Tobler's speed of 6 exp(-3.5 |q + 0.05|) km/h (6 / 3.6
%                 rounded once: metres a second), fastest at q = -0.05.
%                 The weight is F(T): the walking time scaled by the costs
%                 of the cells crossed, by the 'Weight' rule (cost 1: the
%                 time itself; cost 2: twice as slow).
%     'langmuir'  T = a * L + k * dh, with k = b uphill (q > 0), c on a
%                 moderate descent (SlopeThreshold <= q <= 0) and d on a
%                 steep one (q < SlopeThreshold), a, b, c, d the
%                 WalkCoefficients. The weight is T + Friction * F(L): the
%                 walking time plus Friction times the costs, seconds a
%                 metre, integrated along the step by the 'Weight' rule
%                 ('mean': their mean, for a knight's step the mean of its
%                 four cells); with Friction 0 the term is left out.
%   Each operation is rounded once, from left to right as written (q, then
%   q + 0.05, abs, -3.5 * it, exp, (6 / 3.6) * it, L / it; a * L, k * dh,
%   their sum, Friction * F(L), the sum), exp as the C library computes it:
%   host code written the same way gets W to the bit where its exp agrees
%   (GNU Octave's does). W is then not symmetric: W(u + 1, v + 1), the step
%   v -> u, climbs e_u - e_v, and the step back descends as much. What only
%   overflow can give is kept from W: a 'tobler' weight that is NaN (an
%   endless time across cells of cost 0) is 0; a 'langmuir' time below 0
%   (a rounding at a + c * SlopeThreshold = 0) is 0, and a NaN one (an
%   infinite climb less an infinite descent) Inf.
%
%   Output
%     W  n x n real double sparse matrix, n = numel(cost), as quillomar
%        takes it: column v lists the edges that leave vertex v, and row u
%        of column v holds the weight of the edge v -> u (the transpose of
%        the usual adjacency matrix A, where A(v + 1, u + 1) would be that
%        edge; A = W.' if you need it). Rows are sorted within each column.
%        With 'mean' (and no walking rule) the graph is symmetric and W
%        equals W.'; with 'target' or 'source' it is not: the edge v -> u
%        costs the cell it enters (or leaves), and W.' is the graph walked
%        the other way.
%        W holds the matrix and nothing else: 16 bytes an edge and 8 bytes
%        a column; the call takes no other memory of its own.
%
%   Edges of weight 0: an edge between cells of cost 0 (or into a cell of
%   cost 0, with 'target') is kept, as a stored zero in W, so that a cell of
%   cost 0 is free to cross; quillomar takes it as an edge of weight 0. That
%   is where W differs from a matrix built with sparse(), which drops stored
%   zeros: nnz(W) counts them, and host arithmetic on W (W + 0, 2 * W) may
%   drop them and with them the edges. Give W to quillomar as it is.
%
%   Errors: err.message holds the text below, err.identifier the identifier
%   beside it. Every one is checked, in this order, before W exists, so a
%   call that fails leaves nothing behind; but the options' messages (from
%   "An option name ..." to "Progress ...") come pair by pair, in the order
%   the pairs are given, each name before its value: 'Weight', 'max',
%   'Connectivity', 5 fails on Weight. A value is checked even when a later
%   pair of the same name replaces it.
%     "At least 1 input argument is required."             quillomar_grid:inputCount
%     "Options come in name-value pairs after cost."       quillomar_grid:optionPairs
%     "quillomar_grid returns 1 output argument."          quillomar_grid:outputCount
%     "cost must be a real numeric array (double, single or an integer class)."
%                                                          quillomar_grid:costClass
%     "cost must have 2 or 3 dimensions."                  quillomar_grid:costDimensions
%     "cost must have at most 2147483647 cells."           quillomar_grid:costTooLarge
%     "An option name must be a character string."         quillomar_grid:optionName
%     "Unknown option 'NAME'; the options are 'Connectivity', 'Weight', 'Spacing', 'Elevation', 'Walk', 'WalkCoefficients', 'SlopeThreshold', 'Friction' and 'Progress'."
%                                                          quillomar_grid:unknownOption
%       NAME is the name given, up to 40 characters, or its first 40 and
%       "..."; a byte that is not part of UTF-8 text, and a NUL, shows as
%       "?". A name of more than 256 characters is named by its length N,
%       in characters too (each UTF-8 sequence one, each byte "?" stands
%       for one; not bytes); a name of more than 65536 elements (in Octave,
%       bytes of UTF-8) by that count:
%     "Unknown option of N characters; the options are 'Connectivity', 'Weight', 'Spacing', 'Elevation', 'Walk', 'WalkCoefficients', 'SlopeThreshold', 'Friction' and 'Progress'."
%                                                          quillomar_grid:unknownOption
%     "Connectivity must be 4, 8 or 16 for a 2-D cost, 6, 18 or 26 for a 3-D one."
%                                                          quillomar_grid:connectivity
%     "Weight must be 'mean', 'target' or 'source'."       quillomar_grid:weight
%     "Spacing must be positive and finite: one value, or one per dimension of cost."
%                                                          quillomar_grid:spacing
%     "Elevation must be a real double or single array of cost's size."
%                                                          quillomar_grid:elevation
%     "Walk must be 'none', 'tobler' or 'langmuir'."        quillomar_grid:walk
%     "WalkCoefficients must be 4 finite values [a b c d]." quillomar_grid:walkCoefficients
%     "SlopeThreshold must be a finite value, 0 or below."  quillomar_grid:slopeThreshold
%     "Friction must be a finite value, 0 or above."       quillomar_grid:friction
%     "Progress must be true or false."                    quillomar_grid:progress
%       (not a logical scalar, nor a double 0 or 1; the option messages
%       come in the order of the options given; once every option is read:)
%     "Spacing is too large: a step length overflows."     quillomar_grid:spacingTooLarge
%       (since the connectivity decides the steps: a step length of the
%       grid's moves is not finite, as the bound of Spacing above says)
%     "Walk 'tobler' and 'langmuir' need an Elevation."    quillomar_grid:elevationMissing
%     "WalkCoefficients must give no step a negative time: a >= 0, b >= 0, d <= 0 and a + c * SlopeThreshold >= 0."
%                                                          quillomar_grid:walkCoefficients
%     "cost must not be negative; NaN and Inf mark walls." quillomar_grid:costNegative
%     "Elevation must be finite at every cell that is no wall."
%                                                          quillomar_grid:elevationValues
%     "Out of memory."                                     quillomar:outOfMemory
%   (A complex cost is a class error; -Inf is negative. "Out of memory."
%   comes when W, as the host would hold it, exceeds what the process may
%   still take: before the first pass when even the fewest edges the walls
%   allow would not fit, else once the edges are counted, before W exists.
%   When MATLAB or Octave still cannot make W, the call ends with the
%   host's own out-of-memory error instead, and leaves nothing behind
%   either.)
%
%   Ctrl-C stops a call within a fraction of a second, in either pass:
%   nothing is assigned and nothing is held, and no last progress line is
%   printed. In GNU Octave it is Octave's
%   own interrupt, as at any Ctrl-C; in MATLAB the call ends with the error
%     "Interrupted."                                       quillomar:interrupted
%   That holds for the module's own work. Once it has returned, Octave
%   copies W into its own value (some 0.6 s a GB on a quiet machine, several
%   seconds a GB on a loaded one), and a Ctrl-C during that copy is taken
%   only after it, with W assigned: W of 0.1 + rand(3000) at 16 neighbours
%   holds 2.4 GB, and at that rate its copy is some 1.4 s of the call's
%   1.7 s.
%
%   Example: a path across a cost image
%     cost = ones(60, 80); cost(10:50, 40) = Inf;   % a wall with gaps
%     W = quillomar_grid(cost);                     % 8 neighbours, mean cost
%     start = quillomar_sub2vertex(size(cost), 30, 1);
%     [D, S] = quillomar(W, start, [], Inf);
%     [r, c] = quillomar_vertex2sub(size(cost), quillomar_path(W, D, numel(cost) - 1, S));
%
%   See also quillomar, quillomar_grid_front, quillomar_path, quillomar_sub2vertex,
%   quillomar_vertex2sub.

% The module itself is the compiled quillomar_grid.mex beside this file,
% which Octave and MATLAB call in preference to it; this file holds its help
% text and, for Octave's `test quillomar_grid` and `pkg test quillomar`, its
% tests.

%!test  # a 2 x 2 image, 8 neighbours, the mean rule: every weight written out
%! W = quillomar_grid ([1 2; 3 4]);
%! d = sqrt (2);
%! expected = [0      2      1.5    d*2.5
%!             2      0      d*2.5  3.5
%!             1.5    d*2.5  0      3
%!             d*2.5  3.5    3      0];
%! assert (issparse (W) && isequal (W, sparse (expected)));

%!test  # the orientation: with 'target' the edge v -> u costs the cell entered
%! cost = [1 5];
%! W = quillomar_grid (cost, 'Weight', 'target');
%! assert (full (W), [0 1; 5 0]);      % W(u + 1, v + 1): 0 -> 1 costs 5, 1 -> 0 costs 1
%! assert (quillomar (W, 0, [], Inf), [0; 5]);
%! assert (full (quillomar_grid (cost, 'Weight', 'source')), [0 5; 1 0]);

%!test  # a wall cuts the grid; the example of the help text finds a way round it
%! cost = ones (60, 80); cost(10:50, 40) = Inf;
%! W = quillomar_grid (cost);
%! start = quillomar_sub2vertex (size (cost), 30, 1);
%! [D, S] = quillomar (W, start, [], Inf);
%! [r, c] = quillomar_vertex2sub (size (cost), quillomar_path (W, D, numel (cost) - 1, S));
%! assert ([r(1) c(1) r(end) c(end)], [30 1 60 80]);
%! assert (all (isfinite (cost(sub2ind (size (cost), r, c)))));
%! walled = quillomar_grid ([1 Inf 1]);
%! assert (nnz (walled), 0);

%!test  # a cell of cost 0 is free to cross: its edges are kept as stored zeros
%! W = quillomar_grid ([1 0 0 1], 'Connectivity', 4);
%! [i, j, w] = find (W);
%! assert ([i j w], [2 1 0.5; 1 2 0.5; 3 2 0; 2 3 0; 4 3 0.5; 3 4 0.5]);
%! assert (quillomar (W, 0, [], Inf), [0; 0.5; 0.5; 1]);

%!test  # a volume, 26 neighbours, with its spacing
%! W = quillomar_grid (ones (2, 2, 2), 'Spacing', [1 2 3]);
%! assert (size (W), [8 8]);
%! assert (nnz (W), 56);
%! assert (full (W(8, 1)), sqrt (1*1 + 2*2 + 3*3));
%! assert (full (W(5, 1)), 3);

%!test  # knight's moves: 3 x 2, costs 1 .. 6; the step 0 <-> 5 crosses cells 1 and 4
%! W = quillomar_grid (reshape (1:6, 3, 2), 'Connectivity', 16);
%! assert (nnz (W), 26);
%! assert (full (W(6, 1)), sqrt (5) * (((1 + 2) + 5) + 6) / 4);
%! assert (isequal (W, W.'));
%! walled = quillomar_grid ([1 2; 3 Inf; 5 6], 'Connectivity', 16);
%! assert (full (walled(6, 1)), 0);   % crosses the wall: no step

%!error <cost must not be negative> W = quillomar_grid ([1 -1])
%!error <Connectivity must be 4, 8 or 16> W = quillomar_grid (ones (2, 2, 2), 'Connectivity', 8)
%!error <Unknown option 'Conectivity'> W = quillomar_grid (1, 'Conectivity', 4)
%!error <Spacing is too large: a step length overflows.> W = quillomar_grid (ones (2), 'Spacing', 1e154)
%!error <Unknown option 'Weight\?x'> W = quillomar_grid (1, ['Weight' char(0) 'x'], 'mean')
