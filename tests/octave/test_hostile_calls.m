function test_hostile_calls ()
% Calls no one should make, made to quillomar, quillomar_batch, the grid functions and helpers from Octave: very long
% and non-ASCII option names, char arrays where numbers belong, cells of
% cells, int64 and single where doubles belong, empty sparse and 0 x 0
% inputs, NaN and Inf wherever a number is read. Each row: what the call
% must end in ({message, identifier}, or 'runs' for a call that is valid
% and must return), how many outputs it asks for, and the call. After
% every row a plain call to each module must still give its plain result.
% Messages are compared whole, so a name shown in one must come out as the
% valid text given here, whatever bytes the name held.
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
  gf = @(varargin) @() quillomar_grid_front (varargin{:});
  g = @(varargin) @() quillomar_grid (varargin{:});
  cost_class = {'cost must be a real numeric array (double, single or an integer class).', 'quillomar_grid:costClass'};
  gf_cost_class = {cost_class{1}, 'quillomar_grid_front:costClass'};
  gf_H_class = {'H must be a real double array.', 'quillomar_grid_front:hClass'};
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
    % Rasters as they come: single and integer costs run, as do options
    % straight after the limit; logical, char and complex costs, a
    % negative integer and an H that is not double are refused.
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
    gf_H_class,     1, gf(ones (2), 0, [], Inf, single ([0; 0; 0; 0]))
    gf_H_class,     1, gf(ones (2), 0, [], Inf, int64 ([0; 0; 0; 0]))
    gf_H_class,     1, gf(ones (2), 0, [], Inf, 'Connectivity')
    % The grid helpers, with a vertex and a subscript outside the grid.
    {'quillomar_vertex2sub: vertex -1 is not in [0, 9), the cells of the grid', ...
     'quillomar_vertex2sub:vertexRange'}, 2, @() quillomar_vertex2sub ([3 3], -1)
    {'quillomar_sub2vertex: subscript 2 is 4, outside 1 to 3', ...
     'quillomar_sub2vertex:subscriptRange'}, 1, @() quillomar_sub2vertex ([3 3], 1, 4)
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
      else
        expect_error (expected, outputs, call);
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
