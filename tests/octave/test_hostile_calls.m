function test_hostile_calls ()
% Calls no one should make, made to quillomar, quillomar_batch, the grid
% modules, quillomar_vertex2sub and quillomar_sub2vertex from Octave: very
% long and non-ASCII option names, names and text values with a NUL in
% them, char arrays where numbers belong, cells of cells, int64 and single
% where doubles belong, empty sparse and 0 x 0 inputs, NaN and Inf wherever
% a number is read, a spacing at the edge of a step's overflow. Each row:
% what the call must end in ({message, identifier}; 'runs' for a call that
% is valid and must return; or a number, the value it must return to the
% bit), how many outputs it asks for, and the call. After every row a plain
% call to each module must still give its plain result. Messages are
% compared whole, so a name shown in one must come out as the valid text
% given here, whatever bytes the name held.
  W = sparse ([1 2 2] + 1, [0 0 1] + 1, [2 10 3], 3, 3);
  Wi = sparse ([1 2] + 1, [0 1] + 1, [NaN Inf], 3, 3);  % a NaN and an infinite weight
  options = '''Rows'', ''MaxDistance'', ''Threads'' and ''Progress''.';
  unknown = @(name) {sprintf('Unknown option ''%s''; the options are %s', name, options), ...
                     'quillomar_batch:unknownOption'};
  unknown_long = @(length) {sprintf('Unknown option of %d characters; the options are %s', length, options), ...
                            'quillomar_batch:unknownOption'};
  W_class = {'W must be a real double sparse matrix.', 'quillomar:wClass'};
  starts_class = {'start_points must be a real double array.', 'quillomar:startPointsClass'};
  starts_range = {'start_points must be vertex indices in [0, n).', 'quillomar:startPointsRange'};
  ends_class = {'end_points must be a real double array.', 'quillomar:endPointsClass'};
  limit_class = {'iteration_limit must be a real double array.', 'quillomar:iterationLimitClass'};
  limit_empty = {'iteration_limit must not be empty.', 'quillomar:iterationLimitEmpty'};
  limit_nan = {'iteration_limit must not be NaN.', 'quillomar:iterationLimitNaN'};
  H_class = {'H must be a real double array.', 'quillomar:hClass'};
  b_starts_class = {'start_points must be a real double array or a cell array of them.', ...
                    'quillomar_batch:startPointsClass'};
  b_cell_class = @(j) {sprintf('start_points{%d} must be a real double array.', j), 'quillomar:startPointsClass'};
  b_start_range = @(j) {sprintf('start_points(%d) must be a vertex index in [0, n).', j), ...
                        'quillomar:startPointsRange'};
  b_ends_class = {'end_points must be a real double array or a cell array of them.', ...
                  'quillomar_batch:endPointsClass'};
  b_end_cell_class = @(j) {sprintf('end_points{%d} must be a real double array.', j), 'quillomar:endPointsClass'};
  option_name = {'An option name must be a character string.', 'quillomar_batch:optionName'};
  rows_class = {'Rows must be a real double array.', 'quillomar_batch:rowsClass'};
  rows_range = {'Rows must be vertex indices in [0, n).', 'quillomar_batch:rowsRange'};
  max_distance = {'MaxDistance must be a real double scalar, not NaN.', 'quillomar_batch:maxDistance'};
  threads = {'Threads must be a positive whole number.', 'quillomar_batch:threads'};
  progress = {'Progress must be true or false.', 'quillomar_batch:progress'};
  b = @(varargin) @() quillomar_batch (varargin{:});
  q = @(varargin) @() quillomar (varargin{:});
  % The grid modules: the grid's messages, under each entry's identifier
  % (and after "quillomar_path: " or "quillomar_allocation: "); each lists
  % its own options.
  grid_and_walk = ['''Connectivity'', ''Weight'', ''Spacing'', ''Elevation'', ''Walk'', ' ...
                   '''WalkCoefficients'', ''SlopeThreshold'''];
  grid_options = struct ('quillomar_grid', [grid_and_walk ', ''Friction'' and ''Progress''.'], ...
                         'quillomar_grid_front', [grid_and_walk ', ''Friction'', ' ...
                                                  '''MaxDistance'' and ''Progress''.'], ...
                         'quillomar_path', [grid_and_walk ' and ''Friction''.'], ...
                         'quillomar_allocation', [grid_and_walk ' and ''Friction''.']);
  in_words = @(entry, identifier, message, name) {[entry message], [identifier ':' name]};
  grid_unknown = @(entry, identifier, name) ...
      in_words (entry, identifier, sprintf ('Unknown option ''%s''; the options are %s', name, ...
                                            grid_options.(identifier)), 'unknownOption');
  grid_weight = @(entry, identifier) ...
      in_words (entry, identifier, 'Weight must be ''mean'', ''target'' or ''source''.', 'weight');
  grid_walk = @(entry, identifier) ...
      in_words (entry, identifier, 'Walk must be ''none'', ''tobler'' or ''langmuir''.', 'walk');
  too_large = @(entry, identifier) ...
      in_words (entry, identifier, 'Spacing is too large: a step length overflows.', 'spacingTooLarge');
  g = @(varargin) @() quillomar_grid (varargin{:});
  gf = @(varargin) @() quillomar_grid_front (varargin{:});
  p = @(varargin) @() quillomar_path (varargin{:});
  a = @(varargin) @() quillomar_allocation (varargin{:});
  NUL = char (0);
  % One spacing for every dimension: the largest whose diagonal (along two
  % dimensions), knight's move and corner (along three) are finite, and the
  % next double above each, whose step overflows. At the largest, over unit
  % costs, the step's weight L * (1 + 1) / 2 (over a knight's four cells
  % L * 4 / 4) is L, as host code computes it.
  s8 = 9.4807519081091759e+153;   s8_above = 9.4807519081091774e+153;
  s16 = 5.9961539921224769e+153;  s16_above = 5.9961539921224776e+153;
  s26 = 7.7410015175951555e+153;  s26_above = 7.741001517595157e+153;
  diagonal = sqrt (s8 * s8 + s8 * s8);
  knight = sqrt ((2 * s16) * (2 * s16) + s16 * s16);
  corner = sqrt (s26 * s26 + s26 * s26 + s26 * s26);
  D8 = quillomar_grid_front (ones (3), 0, [], Inf, [], 'Spacing', s8);
  cost_class = {'cost must be a real numeric array (double, single or an integer class).', 'quillomar_grid:costClass'};
  gf_cost_class = {cost_class{1}, 'quillomar_grid_front:costClass'};
  gf_H_class = {'H must be a real numeric array (double, single or an integer class).', ...
                'quillomar_grid_front:hClass'};
  D_H = quillomar_grid_front (ones (2), 0, 3, Inf, [3; 2; 1; 0]);
  c4 = [1 2; 3 4];
  [D4, S4] = quillomar_grid_front (c4, 0, [], Inf);
  gf_negative = {'cost must not be negative; NaN and Inf mark walls.', 'quillomar_grid_front:costNegative'};

  cases = {
    % Option names: long, longer than can be fetched, not ASCII, not UTF-8.
    unknown([repmat('x', 1, 40) '...']), 1, b(W, 0, [], Inf, [], repmat ('x', 1, 64), 0)
    unknown(repmat('x', 1, 40)),         1, b(W, 0, [], Inf, [], repmat ('x', 1, 40), 0)
    unknown([repmat('y', 1, 40) '...']), 1, b(W, 0, [], Inf, [], repmat ('y', 1, 256), 0)
    unknown_long(257),                   1, b(W, 0, [], Inf, [], repmat ('z', 1, 257), 0)
    unknown_long(100000),                1, b(W, 0, [], Inf, [], repmat ('z', 1, 100000), 0)
    unknown('Zeilenhöhe'),               1, b(W, 0, [], Inf, [], 'Zeilenhöhe', 0)
    unknown([repmat('a', 1, 39) 'é...']), 1, b(W, 0, [], Inf, [], [repmat('a', 1, 39) 'éé'], 0)
    unknown('R?ws?'),                    1, b(W, 0, [], Inf, [], char ([82 255 119 115 233]), 0)
    unknown(''),                         1, b(W, 0, [], Inf, [], '', 0)
    option_name,                         1, b(W, 0, [], Inf, [], ['Rows'; 'Rows'], 0)
    option_name,                         1, b(W, 0, [], Inf, [], {'Rows'}, 0)
    option_name,                         1, b(W, 0, [], Inf, [], int64 (1), 0)
    'runs',                              1, b(W, 0, [], Inf, [], 'tHREADs', 1)
    % A NUL is a character of a name or a text value like any other: a
    % known name or rule with one before, in or after it is none, and the
    % NUL is shown as '?' so that the message holds the whole name.
    unknown('Rows?junk'),     1, b(W, 0, [], Inf, [], ['Rows' NUL 'junk'], 8)
    unknown('?Threads'),      1, b(W, 0, [], Inf, [], [NUL 'Threads'], 1)
    unknown('Max?Distance'),  1, b(W, 0, [], Inf, [], ['Max' NUL 'Distance'], 1)
    grid_unknown('', 'quillomar_grid', 'Weight?junk'), 1, g(ones (3), ['Weight' NUL 'junk'], 'target')
    grid_unknown('', 'quillomar_grid', 'Spacing?'),    1, g(ones (3), ['Spacing' NUL], 2)
    grid_weight('', 'quillomar_grid'),                 1, g(ones (3), 'Weight', ['target' NUL 'junk'])
    grid_weight('', 'quillomar_grid'),                 1, g(ones (3), 'Weight', ['mean' NUL])
    grid_unknown('', 'quillomar_grid_front', 'Connectivity?'), 2, gf(ones (3), 0, [], Inf, [], ['Connectivity' NUL], 4)
    grid_weight('', 'quillomar_grid_front'),           2, gf(ones (3), 0, [], Inf, [], 'Weight', ['source' NUL])
    grid_unknown('quillomar_path: ', 'quillomar_path', '?Weight'), 1, p(ones (3), D8, 8, [NUL 'Weight'], 'mean')
    grid_weight('quillomar_path: ', 'quillomar_path'), 1, p(ones (3), D8, 8, 'Weight', ['mean' NUL 'x'])
    grid_unknown('quillomar_allocation: ', 'quillomar_allocation', 'Spacing?x'), ...
                              1, a(ones (3), D8, -ones (3), 0, ['Spacing' NUL 'x'], 1)
    grid_weight('quillomar_allocation: ', 'quillomar_allocation'), ...
                              1, a(ones (3), D8, -ones (3), 0, 'Weight', [NUL 'target'])
    grid_walk('', 'quillomar_grid'),                   1, g(ones (3), 'Walk', ['tobler' NUL])
    grid_unknown('', 'quillomar_grid', 'Elevation?'),  1, g(ones (3), ['Elevation' NUL], ones (3))
    grid_walk('', 'quillomar_grid_front'),             2, gf(ones (3), 0, [], Inf, [], 'Walk', [NUL 'langmuir'])
    grid_walk('quillomar_path: ', 'quillomar_path'),   1, p(ones (3), D8, 8, 'Walk', ['none' NUL 'x'])
    grid_walk('quillomar_allocation: ', 'quillomar_allocation'), ...
                              1, a(ones (3), D8, -ones (3), 0, 'Walk', ['to' NUL 'bler'])
    % Char arrays where numbers belong.
    W_class,        1, q('abc', 0, [], 1)
    starts_class,   1, q(W, '0', [], 1)
    ends_class,     1, q(W, 0, '2', 1)
    limit_class,    1, q(W, 0, [], '1')
    H_class,        1, q(W, 0, [], 1, 'abc')
    W_class,        1, b('abc', 0, [], 1)
    b_starts_class, 1, b(W, '0', [], 1)
    b_ends_class,   1, b(W, 0, '2', 1)
    limit_class,    1, b(W, 0, [], '1')
    H_class,        1, b(W, 0, [], 1, 'abc')
    rows_class,     1, b(W, 0, [], 1, [], 'Rows', '0')
    max_distance,   1, b(W, 0, [], 1, [], 'MaxDistance', '1')
    threads,        1, b(W, 0, [], 1, [], 'Threads', '2')
    progress,       1, b(W, 0, [], 1, [], 'Progress', 'on')
    % Cells of cells.
    W_class,           1, q({W}, 0, [], 1)
    starts_class,      1, q(W, {{0}}, [], 1)
    ends_class,        1, q(W, 0, {{2}}, 1)
    limit_class,       1, q(W, 0, [], {{1}})
    H_class,           1, q(W, 0, [], 1, {{1; 2; 3}})
    b_cell_class(1),   1, b(W, {{0}}, [], 1)
    b_cell_class(2),   1, b(W, {0, {1, 2}}, [], 1)
    b_end_cell_class(1), 1, b(W, {0}, {{2}}, 1)
    limit_class,       1, b(W, 0, [], {{1}})
    rows_class,        1, b(W, 0, [], 1, [], 'Rows', {{0}})
    threads,           1, b(W, 0, [], 1, [], 'Threads', {2})
    % int64 and single where doubles belong.
    W_class,        1, q(int64 (full (W)), 0, [], 1)
    W_class,        1, q(single (full (W)), 0, [], 1)
    starts_class,   1, q(W, int64 (0), [], 1)
    ends_class,     1, q(W, 0, single (2), 1)
    limit_class,    1, q(W, 0, [], int64 (1))
    H_class,        1, q(W, 0, [], 1, single ([1; 2; 3]))
    W_class,        1, b(int64 (full (W)), 0, [], 1)
    b_starts_class, 1, b(W, single ([0 1]), [], 1)
    b_cell_class(1), 1, b(W, {int64(0)}, [], 1)
    b_ends_class,   1, b(W, 0, int64 (2), 1)
    limit_class,    1, b(W, 0, [], single (1))
    H_class,        1, b(W, 0, [], 1, int64 ([1; 2; 3]))
    rows_class,     1, b(W, 0, [], 1, [], 'Rows', int64 (0))
    max_distance,   1, b(W, 0, [], 1, [], 'MaxDistance', single (1))
    threads,        1, b(W, 0, [], 1, [], 'Threads', int64 (2))
    progress,       1, b(W, 0, [], 1, [], 'Progress', int64 (1))
    % Empty sparse and 0 x 0 inputs.
    W_class,        1, q([], 0, [], 1)
    'runs',         2, q(sparse (0, 0), [], [], 1)
    starts_range,   1, q(sparse (0, 0), 0, [], 1)
    'runs',         2, q(sparse (3, 3), 0, [], 1)
    starts_class,   1, q(W, sparse (1, 0), [], 1)
    ends_class,     1, q(W, 0, sparse (0, 0), 1)
    limit_class,    1, q(W, 0, [], sparse (0, 0))
    limit_empty,    1, q(W, 0, [], zeros (0, 0))
    'runs',         1, q(W, 0, [], 1, sparse (0, 0))   % an empty H of any class is none
    'runs',         1, q(W, zeros (0, 0), zeros (0, 0), 1, zeros (0, 0))
    W_class,        1, b([], 0, [], 1)
    'runs',         2, b(sparse (0, 0), [], [], 1)
    'runs',         2, b(sparse (3, 3), [0 1], [], 1)
    b_starts_class, 1, b(W, sparse (1, 0), [], 1)
    b_ends_class,   1, b(W, 0, sparse (0, 0), 1)
    limit_empty,    1, b(W, 0, [], zeros (0, 0))
    'runs',         1, b(W, zeros (0, 0), [], 1)
    'runs',         1, b(W, {}, {}, 1)
    'runs',         1, b(W, {[], 1}, {[], []}, 1, sparse (0, 0))
    'runs',         1, b(W, 0, [], 1, [], 'Rows', zeros (0, 0))
    rows_class,     1, b(W, 0, [], 1, [], 'Rows', sparse (1, 0))
    max_distance,   1, b(W, 0, [], 1, [], 'MaxDistance', zeros (0, 0))
    threads,        1, b(W, 0, [], 1, [], 'Threads', zeros (0, 0))
    progress,       1, b(W, 0, [], 1, [], 'Progress', zeros (0, 0))
    % NaN and Inf wherever a number is read.
    starts_range,   1, q(W, NaN, [], 1)
    starts_range,   1, q(W, Inf, [], 1)
    starts_range,   1, q(W, -Inf, [], 1)
    'runs',         2, q(W, 0, [NaN Inf -Inf], Inf)   % end points that name no vertex never match
    limit_nan,      1, q(W, 0, [], NaN)
    'runs',         2, q(W, 0, [], Inf)
    'runs',         2, q(W, 0, [], -Inf)
    'runs',         2, q(W, 0, [], 1, [NaN; Inf; -Inf])
    'runs',         2, q(Wi, 0, [], Inf)
    b_start_range(2), 1, b(W, [0 NaN], [], 1)
    b_start_range(1), 1, b(W, Inf, [], 1)
    {'start_points{1} must be vertex indices in [0, n).', 'quillomar:startPointsRange'}, 1, b(W, {[0 -Inf]}, [], 1)
    'runs',         2, b(W, [0 1], [NaN Inf], Inf)
    'runs',         2, b(W, {0, 1}, {NaN, -Inf}, Inf)
    limit_nan,      1, b(W, [0 1], [], NaN)
    {'iteration_limit(2) must not be NaN.', 'quillomar:iterationLimitNaN'}, 1, b(W, [0 1], [], [Inf NaN])
    'runs',         2, b(W, [0 1], [], [Inf -Inf])
    'runs',         2, b(W, [0 1], [], Inf, [NaN 0; Inf 0; -Inf 0])
    'runs',         2, b(Wi, [0 1], [], Inf)
    rows_range,     1, b(W, 0, [], 1, [], 'Rows', NaN)
    rows_range,     1, b(W, 0, [], 1, [], 'Rows', [0 Inf])
    max_distance,   1, b(W, 0, [], 1, [], 'MaxDistance', NaN)
    'runs',         2, b(W, 0, [], Inf, [], 'MaxDistance', -Inf)
    'runs',         2, b(W, 0, [], Inf, [], 'MaxDistance', Inf)
    threads,        1, b(W, 0, [], 1, [], 'Threads', NaN)
    threads,        1, b(W, 0, [], 1, [], 'Threads', Inf)
    threads,        1, b(W, 0, [], 1, [], 'Threads', -Inf)
    'runs',         1, b(W, 0, [], 1, [], 'Threads', 1e15)   % more than the cores: as many as there are
    progress,       1, b(W, 0, [], 1, [], 'Progress', NaN)
    progress,       1, b(W, 0, [], 1, [], 'Progress', Inf)
    % A spacing at the edge of a step's overflow: 8 and 16 neighbours of an
    % image, 26 of a volume; the largest taken gives the exact step.
    diagonal, 1, @() full (quillomar_grid (ones (2), 'Spacing', s8)(4, 1))
    too_large('', 'quillomar_grid'), 1, g(ones (2), 'Spacing', s8_above)
    knight,   1, @() full (quillomar_grid (ones (3), 'Connectivity', 16, 'Spacing', s16)(6, 1))
    too_large('', 'quillomar_grid'), 1, g(ones (3), 'Connectivity', 16, 'Spacing', s16_above)
    corner,   1, @() full (quillomar_grid (ones (2, 2, 2), 'Spacing', s26)(8, 1))
    too_large('', 'quillomar_grid'), 1, g(ones (2, 2, 2), 'Connectivity', 26, 'Spacing', s26_above)
    too_large('', 'quillomar_grid'), 1, g(ones (2), 'Spacing', [1e300 1])
    'runs',   1, g(ones (2), 'Connectivity', 4, 'Spacing', 1e300)   % no diagonal, no overflow
    'runs',   1, g(ones (1, 3), 'Spacing', 1e300)                   % a row has no diagonal
    diagonal, 1, @() quillomar_grid_front (ones (3), 0, [], Inf, [], 'Spacing', s8)(2, 2)
    too_large('', 'quillomar_grid_front'), 2, gf(ones (3), 0, [], Inf, [], 'Spacing', s8_above)
    knight,   1, @() quillomar_grid_front (ones (3), 0, [], Inf, [], 'Connectivity', 16, 'Spacing', s16)(3, 2)
    too_large('', 'quillomar_grid_front'), 2, gf(ones (3), 0, [], Inf, [], 'Connectivity', 16, 'Spacing', s16_above)
    corner,   1, @() quillomar_grid_front (ones (2, 2, 2), 0, [], Inf, [], 'Spacing', s26)(2, 2, 2)
    too_large('', 'quillomar_grid_front'), 2, gf(ones (2, 2, 2), 0, [], Inf, [], 'Spacing', s26_above)
    [0 4 8],  1, p(ones (3), D8, 8, 'Spacing', s8)
    too_large('quillomar_path: ', 'quillomar_path'), 1, p(ones (3), D8, 8, 'Spacing', s8_above)
    too_large('quillomar_path: ', 'quillomar_path'), 1, p(ones (3), D8, 8, 'Connectivity', 16, 'Spacing', s16_above)
    zeros(3),  1, a(ones (3), D8, -ones (3), 0, 'Spacing', s8)
    too_large('quillomar_allocation: ', 'quillomar_allocation'), 1, a(ones (3), D8, -ones (3), 0, 'Spacing', s8_above)
    too_large('quillomar_allocation: ', 'quillomar_allocation'), ...
              1, a(ones (2, 2, 2), zeros (8, 1), -ones (8, 1), 0, 'Spacing', s26_above)
    % Rasters as they come: single and integer costs run, as do options
    % straight after the limit, and so do single and integer H, each as
    % double (H) gives; logical, char and complex costs, a negative
    % integer and an H that is logical, char or complex are refused.
    'runs',         1, g(single ([1 NaN; Inf 2]))
    'runs',         1, g(int64 ([0 intmax('int64'); 1 2]))
    'runs',         1, g(uint64 (intmax ('uint64')) * ones (2, 2, 'uint64'))
    'runs',         1, g(zeros (0, 0, 'uint8'))
    'runs',         2, gf(single ([1 NaN; Inf 2]), 0, [], Inf)
    'runs',         2, gf(int8 ([1 2; 3 4]), 0, [], Inf, 'Connectivity', 4)
    'runs',         2, gf(uint16 ([1 2; 3 4]), 0, [], Inf, [], 'Weight', 'target')
    'runs',         1, @() quillomar_path (single (c4), D4, 3, S4)
    'runs',         1, @() quillomar_allocation (uint8 (c4), D4, S4, 0)
    cost_class,     1, g(true (2))
    cost_class,     1, g('ab')
    cost_class,     1, g(single ([1 2]) + 1i)
    gf_cost_class,  1, gf(true (2), 0, [], Inf)
    gf_negative,    1, gf(int32 ([1 -1]), 0, [], Inf)
    D_H,            1, gf(ones (2), 0, 3, Inf, single ([3; 2; 1; 0]))
    D_H,            1, gf(ones (2), 0, 3, Inf, int64 ([3; 2; 1; 0]))
    D_H,            1, gf(ones (2), 0, 3, Inf, uint8 ([3 1; 2 0]))
    gf_H_class,     1, gf(ones (2), 0, [], Inf, true (4, 1))
    gf_H_class,     1, gf(ones (2), 0, [], Inf, single ([0; 0; 0; 0]) + 1i)
    gf_H_class,     1, gf(ones (2), 0, [], Inf, 'Connectivity')
    % The grid helpers, with a vertex and a subscript outside the grid.
    {'quillomar_vertex2sub: vertex -1 is not in [0, 9), the cells of the grid', ...
     'quillomar_vertex2sub:vertexRange'}, 2, @() quillomar_vertex2sub ([3 3], -1)
    {'quillomar_sub2vertex: subscript 2 is 4, outside 1 to 3', ...
     'quillomar_sub2vertex:subscriptRange'}, 1, @() quillomar_sub2vertex ([3 3], 1, 4)
    % Logicals, cells of cells, NaN, no subscript, and grids whose cells
    % pass 2^53: each the conversions' own message, none the host's.
    {'quillomar_sub2vertex: subscript 1 must be a real numeric array', ...
     'quillomar_sub2vertex:subscriptClass'}, 1, @() quillomar_sub2vertex ([20 30], true, true)
    {'quillomar_sub2vertex: call it as quillomar_sub2vertex (size(cost), r, c)', ...
     'quillomar_sub2vertex:inputCount'}, 1, @() quillomar_sub2vertex ([20 30])
    {'quillomar_sub2vertex: dimensions must give at most 2^53 cells, so that every vertex number is exact', ...
     'quillomar_sub2vertex:dimensionsTooLarge'}, 1, @() quillomar_sub2vertex ([2^40 2^40], 2^40, 2^40)
    {'quillomar_sub2vertex: subscript 1 is NaN, outside 1 to 20', ...
     'quillomar_sub2vertex:subscriptRange'}, 1, @() quillomar_sub2vertex ([20 30], NaN, 1)
    {'quillomar_vertex2sub: dimensions must give at most 2^53 cells, so that every vertex number is exact', ...
     'quillomar_vertex2sub:dimensionsTooLarge'}, 2, @() quillomar_vertex2sub ([2^40 2^40], 2^53)
    {'quillomar_vertex2sub: v must be a real numeric array of vertex numbers', ...
     'quillomar_vertex2sub:vertexClass'}, 2, @() quillomar_vertex2sub ([3 3], true)
    {'quillomar_vertex2sub: v must be a real numeric array of vertex numbers', ...
     'quillomar_vertex2sub:vertexClass'}, 2, @() quillomar_vertex2sub ([3 3], {{0}})
    {'quillomar_vertex2sub: dimensions must be size(cost), a row of whole sizes', ...
     'quillomar_vertex2sub:dimensions'}, 2, @() quillomar_vertex2sub ([3 NaN], 0)
    % A path over a weight of NaN, which quillomar follows to a distance of NaN.
    {'quillomar_path: vertex 1 is at distance NaN, set by an edge of weight NaN on the way to it; no path follows such an edge', ...
     'quillomar_path:nanDistance'}, 1, @() quillomar_path (Wi, [0; NaN; NaN], 1, [-1; -1; -1])
  };

  % A NaN or infinite H can lower a settled vertex; the warning is not
  % what these rows are about.
  state = warning ('off', 'quillomar:notMonotone');
  restore = onCleanup (@() warning (state));
  for k = 1:rows (cases)
    [expected, outputs, call] = cases{k, :};
    try
      if (ischar (expected))
        expect_runs (outputs, call);
      elseif (iscell (expected))
        expect_error (expected, outputs, call);
      else
        expect_value (expected, call);
      end
      % The next call works, to either module.
      assert (quillomar (W, 0, [], Inf), [0; 2; 5]);
      assert (quillomar_batch (W, [0 1], [], Inf), [0 1e9; 2 0; 5 3]);
    catch err
      error ('case %d, %s: %s', k, func2str (call), err.message);
    end
  end
end

function expect_runs (outputs, call)
% The call returns, without an error.
  try
    if (outputs == 1)
      a = call ();
    else
      [a, b] = call ();
    end
  catch err
    error ('expected the call to run; it raised "%s" (%s)', err.message, err.identifier);
  end
end

function expect_value (expected, call)
% The call returns `expected`, to the bit.
  try
    got = call ();
  catch err
    error ('expected the call to return; it raised "%s" (%s)', err.message, err.identifier);
  end
  if (~isequal (got, expected))
    error ('expected %s, got %s', mat2str (expected, 17), mat2str (got, 17));
  end
end
