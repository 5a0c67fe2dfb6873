function test_path ()
% quillomar_path: hand-checked graphs (a unique path, edges too light to
% change a sum and cycles of them, ties, a tie that leads nowhere), several
% targets in one call, reachability read from S (a vertex reached at exactly
% 1e9), every error with its identifier, and on random graphs a path to
% every reached vertex that checks out edge by edge, alone and among
% several targets. Then the module held to the m-file it once was
% (private/path_model.m) over a table of random graphs, path for path and
% message for message; the cost-array form held to the W form over random
% grids; the starts; the Inf distances; and quillomar_allocation.

  % 0 -> 1 (2), 1 -> 2 (3), 0 -> 2 (10), 2 -> 3 (1), 3 -> 0 (1); 4 alone.
  W = graph_of ([0 1 2; 1 2 3; 0 2 10; 2 3 1; 3 0 1], 5);
  D = quillomar (W, 0, [], 100);
  assert (quillomar_path (W, D, 3), [0 1 2 3]);
  assert (quillomar_path (W, D, 0), 0);                 % a start is its own path
  % From a front stopped early: the best path found so far, to a Frontier
  % vertex too (2 was reached from 0 directly, at 10).
  [D1, S1] = quillomar (W, 0, [], 1);
  assert (S1(3), 0);
  assert (quillomar_path (W, D1, 2), [0 2]);
  % More columns than rows: only the first n count.
  wide = [W, sparse(5, 3)];
  assert (quillomar_path (wide, D, 3), [0 1 2 3]);

  % Edges that act as zero-weight ones: sparse matrices cannot store a
  % weight of 0, but a weight of 1e-20 vanishes when added to a distance of
  % 1 or more. 1 <-> 2 <-> 3 and 4 <-> 5 are such cycles; the path must not
  % loop in them.
  tiny = 1e-20;
  zero = graph_of ([0 1 1; 1 2 tiny; 2 1 tiny; 2 3 tiny; 3 2 tiny; 3 4 1;
                    4 5 tiny; 5 4 tiny; 5 6 2], 7);
  D = quillomar (zero, 0, [], 100);
  assert (D, [0; 1; 1; 1; 2; 2; 4]);
  assert (quillomar_path (zero, D, 6), [0 1 2 3 4 5 6]);
  assert (quillomar_path (zero, D, 2), [0 1 2]);

  % A tie that leads nowhere: 3 is as close by way of 4 (a cycle 3 <-> 4 of
  % such edges) as by way of 2, but only 2 leads back to the start. A walk
  % that took 4 would be stuck there.
  dead_end = graph_of ([0 1 1; 1 2 tiny; 2 3 tiny; 3 4 tiny; 4 3 tiny], 5);
  D = quillomar (dead_end, 0, [], 100);
  assert (D, [0; 1; 1; 1; 1]);
  assert (quillomar_path (dead_end, D, 3), [0 1 2 3]);
  assert (quillomar_path (dead_end, D, 4), [0 1 2 3 4]);

  % Ties: on a 6 x 6 4-neighbour grid of unit steps there are many shortest
  % ways from corner to corner; any one will do, if it checks out.
  side = 6;
  [x, y] = meshgrid (0:side - 1);
  id = @(x, y) y * side + x;
  right = x < side - 1;
  down = y < side - 1;
  edges = [id(x(right), y(right)), id(x(right) + 1, y(right));
           id(x(down), y(down)), id(x(down), y(down) + 1)];
  edges = [edges; edges(:, [2 1])];
  grid = graph_of ([edges, ones(rows (edges), 1)], side ^ 2);
  D = quillomar (grid, 0, [], 1000);
  check_path (grid, D, 0, side ^ 2 - 1, quillomar_path (grid, D, side ^ 2 - 1), 'grid');

  % Several targets in one call: a cell of the targets' shape, each entry
  % the path that a call for that target alone gives; with S too.
  W = graph_of ([0 1 2; 1 2 3; 0 2 10; 2 3 1; 3 0 1], 5);
  [D, S] = quillomar (W, 0, [], 100);
  several = {
    % targets,        expected
    [3 0 2],          {[0 1 2 3], 0, [0 1 2]}
    [3; 1],           {[0 1 2 3]; [0 1]}
    [1 2; 3 0],       {[0 1], [0 1 2]; [0 1 2 3], 0}
    [2 2],            {[0 1 2], [0 1 2]}
    int32([1 3]),     {[0 1], [0 1 2 3]}
    [],               cell(0, 0)
    zeros(1, 0),      cell(1, 0)
    zeros(0, 3),      cell(0, 3)
  };
  for k = 1:rows (several)
    [targets, expected] = several{k, :};
    label = sprintf ('targets %s', mat2str (targets));
    expect_equal (quillomar_path (W, D, targets), expected, label);
    expect_equal (quillomar_path (W, D, targets, S), expected, [label ' with S']);
  end
  % One target, in any one-element shape, still gives a row vector.
  expect_equal (quillomar_path (W, D, int8 (3)), [0 1 2 3], 'one int8 target');
  expect_equal (quillomar_path (W, D, 3, S), [0 1 2 3], 'one target with S');

  % S decides what was reached. 1 is reached at exactly 1e9 (the distance
  % of a vertex never reached) and 2 at 1e9 + 1 through it; 3 is alone.
  far = graph_of ([0 1 1e9; 1 2 1], 4);
  [D, S] = quillomar (far, 0, [], 100);
  assert ({D, S}, {[0; 1e9; 1e9 + 1; 1e9], [-1; -1; -1; 1]});
  assert (quillomar_path (far, D, 1, S), [0 1]);
  expect_equal (quillomar_path (far, D, [2 1 0], S), {[0 1 2], [0 1], 0}, 'far, with S');
  % Without S, 1 looks unreached by its distance, though a path runs through it.
  assert (quillomar_path (far, D, 2), [0 1 2]);
  expect_error_id ('quillomar_path:unreached', ...
                   'quillomar_path: vertex 1 was not reached (its distance is 1e9)', ...
                   @() quillomar_path (far, D, 1));
  % With S, a vertex it marks never reached is refused, and the first such
  % target is named, before any path is searched; 3 has no edge at all.
  expect_error_id ('quillomar_path:unreached', ...
                   'quillomar_path: vertex 3 was not reached: no path of W''s edges leads to it from a start point', ...
                   @() quillomar_path (far, D, [2 3 1], S));
  % A front stopped by the limit: 1 is on the front at 1e9 (S == 0), 2 not
  % reached; S tells them apart though both distances read 1e9 or more.
  [D, S] = quillomar (far, 0, [], 1);
  assert ({D, S}, {[0; 1e9; 1e9; 1e9], [-1; 0; 1; 1]});
  assert (quillomar_path (far, D, 1, S), [0 1]);
  expect_error_id ('quillomar_path:unreached', ...
                   'quillomar_path: vertex 2 was not reached (its distance is 1e9)', ...
                   @() quillomar_path (far, D, 2, S));

  % Random graphs: a path to every vertex reached, each one checked; the
  % same paths from one call for all of them, with S.
  for seed = 1:3
    n = 120;
    R = random_graph (n, 3 * n, 20 + seed);
    starts = [0 n - 1];
    [D, S] = quillomar (R, starts, [], n / 2);
    targets = find (D < 1e9)' - 1;
    routes = quillomar_path (R, D, targets, S);
    assert (iscell (routes) && isequal (size (routes), size (targets)));
    for k = 1:numel (targets)
      route = quillomar_path (R, D, targets(k));
      label = sprintf ('seed %d, vertex %d', seed, targets(k));
      check_path (R, D, starts, targets(k), route, label);
      expect_equal (routes{k}, route, [label ', among several targets']);
    end
  end

  % The errors: each with its identifier and its text.
  W = graph_of ([0 1 2; 1 2 3; 0 2 10; 2 3 1; 3 0 1], 5);
  [D, S] = quillomar (W, 0, [], 100);
  input_count = 'quillomar_path: call it as quillomar_path (W, D, target)';
  W_class = 'quillomar_path: W must be a real double sparse matrix';
  W_columns = 'quillomar_path: W must have at least as many columns as rows';
  D_size = 'quillomar_path: D must be the n x 1 distances quillomar returned for W';
  target_range = 'quillomar_path: target must be a vertex number in [0, n)';
  S_states = 'quillomar_path: S must be the n x 1 states quillomar returned for W';
  errors = {
    'inputCount',   input_count,  @() quillomar_path (W, D)
    'inputCount',   input_count,  @() quillomar_path (W, D, 3, S, 0)
    'wClass',       W_class,      @() quillomar_path ({W}, D, 3)
    'dSize',        'quillomar_path: D must hold one distance per cell of cost', ...
                                  @() quillomar_path (full (W), D, 3)    % a cost array of 25 cells
    'wClass',       W_class,      @() quillomar_path (W > 0, D, 3)
    'wClass',       W_class,      @() quillomar_path (1i * W, D, 3)
    'wColumns',     W_columns,    @() quillomar_path (W(:, 1:4), D, 3)
    'dSize',        D_size,       @() quillomar_path (W, D(1:4), 3)
    'dSize',        D_size,       @() quillomar_path (W, single (D), 3)
    'targetRange',  target_range, @() quillomar_path (W, D, 5)
    'targetRange',  target_range, @() quillomar_path (W, D, -1)
    'targetRange',  target_range, @() quillomar_path (W, D, 1.5)
    'targetRange',  target_range, @() quillomar_path (W, D, NaN)
    'targetRange',  target_range, @() quillomar_path (W, D, [1 5])    % any one of them
    'targetRange',  target_range, @() quillomar_path (W, D, {1})
    'targetRange',  target_range, @() quillomar_path (W, D, '1')
    'targetRange',  target_range, @() quillomar_path (W, D, true)
    'targetRange',  target_range, @() quillomar_path (W, D, 5, S)     % before S
    'sStates',      S_states,     @() quillomar_path (W, D, 3, 0)
    'sStates',      S_states,     @() quillomar_path (W, D, 3, S(1:4))
    'sStates',      S_states,     @() quillomar_path (W, D, 3, [S(1:4); 2])
    'sStates',      S_states,     @() quillomar_path (W, D, 3, int8 (S))
    'sStates',      S_states,     @() quillomar_path (W, D, 3, [])
    'unreached',    'quillomar_path: vertex 4 was not reached: no path of W''s edges leads to it from a start point', ...
                                  @() quillomar_path (W, D, 4)
    'unreached',    'quillomar_path: vertex 4 was not reached: no path of W''s edges leads to it from a start point', ...
                                  @() quillomar_path (W, D, [3 4], S)
    'inconsistent', 'quillomar_path: no tight path leads to vertex 3 from a start; D does not come from this W', ...
                                  @() quillomar_path (W, [0; 2; 5; 7; 1e9], 3)
    'inconsistent', 'quillomar_path: no tight path leads to vertex 3 from a start; D does not come from this W', ...
                                  @() quillomar_path (W, [0; 2; 5; 7; 1e9], [2 3], S)
  };
  for k = 1:rows (errors)
    try
      expect_error_id (['quillomar_path:' errors{k, 1}], errors{k, 2}, errors{k, 3});
    catch err
      error ('case %d, %s: %s', k, func2str (errors{k, 3}), err.message);
    end
  end

  model_table ();
  messages_as_the_model ();
  cost_arrays ();
  infinite_distances ();
  allocation ();
end

function model_table ()
% The module against the m-file model over random graphs: real weights
% (distances unique), whole weights of 1 to 3 (ties everywhere), weights too
% light to change a sum (zero-weight cycles), one and several starts, fronts
% stopped early (targets on the front), every reached vertex a target, with
% S and without; the paths in one call and the starts beside them.
  table = {
  % n,    edges, weights,  starts,            limit
    60,   180,   'real',   0,                 Inf
    120,  360,   'real',   [0 119],           60
    200,  800,   'whole',  [5 17 100],        Inf
    200,  600,   'whole',  0,                 40
    150,  500,   'tiny',   [0 1],             Inf
    300,  900,   'mixed',  [3 250 299],       Inf
    1,    0,     'real',   0,                 Inf
  };
  for row = 1:rows (table)
    [n, edges, kind, starts, limit] = table{row, :};
    for seed = 1:3
      label = sprintf ('row %d (%s), seed %d', row, kind, seed);
      R = weighted_graph (n, edges, kind, 100 * row + seed);
      [D, S] = quillomar (R, starts, [], limit);
      targets = find (S ~= 1)' - 1;
      expected = path_model (R, D, targets, S);
      [routes, first] = quillomar_path (R, D, targets, S);
      expect_equal (routes, expected, [label ', with S']);
      if (numel (targets) == 1)
        expected = {expected};
        routes = {routes};
      end
      expect_equal (first, cellfun (@(p) p(1), expected), [label ', starts']);
      reached = targets(D(targets + 1) ~= 1e9);
      expect_equal (quillomar_path (R, D, reached), path_model (R, D, reached), [label ', no S']);
      for t = reached(1:min (5, end))
        expect_equal (quillomar_path (R, D, t), path_model (R, D, t), sprintf ('%s, vertex %d', label, t));
      end
    end
  end
end

function W = weighted_graph (n, edges, kind, seed)
% A random graph of the table's kind of weights.
  W = random_graph (n, edges, seed);
  [i, j, w] = find (W);
  switch (kind)
    case 'whole'
      w = 1 + mod (round (w * 7), 3);
    case 'tiny'
      w = 1 + mod (round (w * 7), 2);
      w(mod (1:numel (w), 3) == 0) = 1e-20;   % too light to change a sum
    case 'mixed'
      w(mod (1:numel (w), 4) == 0) = round (w(mod (1:numel (w), 4) == 0));
  end
  W = sparse (i, j, w, n, n);
end

function messages_as_the_model ()
% Every message of the model, raised by the same bad call to both, with
% the same identifier and text; the first fault found is the same one.
  W = sparse ([1 2 2 3] + 1, [0 0 1 2] + 1, [2 10 3 1], 5, 5);
  [D, S] = quillomar (W, 0, [], 100);
  calls = {
    @(f) f (W, D)
    @(f) f (W, D, 3, S, 0)
    @(f) f (W > 0, D, 3)
    @(f) f (1i * W, D, 3)
    @(f) f ('W', D, 3)
    @(f) f (W(:, 1:4), D, 3)
    @(f) f (W, D(1:4), 3)
    @(f) f (W, single (D), 3)
    @(f) f (W, 1i * D, 3)
    @(f) f (W, D, 5)
    @(f) f (W, D, -1)
    @(f) f (W, D, 0.5)
    @(f) f (W, D, NaN)
    @(f) f (W, D, Inf)
    @(f) f (W, D, {1})
    @(f) f (W, D, true)
    @(f) f (W, D, 1i)
    @(f) f (W, D(1:4), 7, 0)          % D before the targets
    @(f) f (W, D, 7, 0)               % the targets before S
    @(f) f (W, D, 3, 0)
    @(f) f (W, D, 3, [S(1:4); 2])
    @(f) f (W, D, 3, int8 (S))
    @(f) f (W, D, 3, 1i * S)
    @(f) f (W, D, 4)
    @(f) f (W, D, [3 4 2], S)
    @(f) f (W, [0; 2; 5; 7; 1e9], 3)
    @(f) f (W, [0; 2; 5; 7; 1e9], [2 3], S)
    @(f) f (W, [0; 2; NaN; 7; 1e9], 3)
  };
  for k = 1:numel (calls)
    [model_id, model_text] = raised (@() calls{k} (@path_model));
    [id, text] = raised (@() calls{k} (@quillomar_path));
    if (isempty (model_id))
      error ('call %d raises nothing in the model', k);
    end
    expect_equal ({id, text}, {model_id, model_text}, sprintf ('call %d, %s', k, func2str (calls{k})));
  end
  % Sparse D, S and targets are read as their full forms are.
  expect_equal (quillomar_path (W, sparse (D), sparse ([3 0 2]), sparse (S)), ...
                path_model (W, D, [3 0 2], S), 'sparse inputs');
  for type = {'single', 'int8', 'uint16', 'int32', 'uint64'}
    expect_equal (quillomar_path (W, D, cast ([3 1], type{1})), path_model (W, D, [3 1]), type{1});
  end
  expect_equal (quillomar_path (W, D, zeros (2, 0, 3)), cell (2, 0, 3), 'an empty 3-D array');
  expect_equal (quillomar_path (W, D, [1 2; 3 0](:, :, [1 1])), ...
                path_model (W, D, [1 2; 3 0](:, :, [1 1])), 'a 3-D array of targets');
end

function [id, text] = raised (call)
  id = '';
  text = '';
  try
    call ();
  catch err
    id = err.identifier;
    text = err.message;
  end
end

function cost_arrays ()
% The cost-array form against the W form and the model, over random grids:
% 2-D and 3-D, every connectivity and rule, a spacing, walls, cells of cost
% 0 (edges of weight 0 in W), D and S of cost's size and as columns.
  cases = {
  % size,        options
    [12 15],     {}
    [12 15],     {'Connectivity', 4}
    [9 11],      {'Weight', 'target', 'Spacing', [1 2.5]}
    [9 11],      {'weight', 'SOURCE', 'connectivity', 4}
    [1 20],      {}
    [20 1],      {'Connectivity', 4}
    [5 6 4],     {}
    [5 6 4],     {'Connectivity', 6, 'Spacing', [1 1 3]}
    [4 5 3],     {'Connectivity', 18, 'Weight', 'target'}
  };
  for row = 1:rows (cases)
    [dims, options] = cases{row, :};
    for seed = 1:2
      rand ('state', 10 * row + seed);
      cost = 0.5 + floor (3 * rand (dims)) / 2;   % few values: ties
      cost(rand (dims) < 0.12) = Inf;
      cost(rand (dims) < 0.08) = 0;
      cost(rand (dims) < 0.03) = NaN;
      label = sprintf ('grid %s %s, seed %d', mat2str (dims), disp_options (options), seed);
      G = quillomar_grid (cost, options{:});
      starts = unique ([0, numel(cost) - 1, floor(numel (cost) / 2)]);
      [D, S] = quillomar (G, starts, [], Inf);
      targets = find (S ~= 1)' - 1;
      if (isempty (targets))
        continue;
      end
      expected = quillomar_path (G, D, targets, S);
      expect_equal (expected, path_model (G, D, targets, S), [label ', W against the model']);
      [on_cost, first] = quillomar_path (cost, reshape (D, size (cost)), targets, ...
                                         reshape (S, size (cost)), options{:});
      expect_equal (on_cost, expected, [label ', cost array']);
      [~, first_W] = quillomar_path (G, D, targets, S);
      expect_equal (first, first_W, [label ', starts']);
      expect_equal (quillomar_path (cost, D, targets, options{:}), quillomar_path (G, D, targets), ...
                    [label ', no S']);
    end
  end
  % The options' messages, in quillomar_path's words.
  cost = ones (3, 4);
  [D, S] = quillomar (quillomar_grid (cost), 0, [], Inf);
  errors = {
    'optionPairs',   'quillomar_path: options come in name-value pairs after S', ...
                     @() quillomar_path (cost, D, 2, S, 'Connectivity')
    'optionPairs',   'quillomar_path: options come in name-value pairs after S', ...
                     @() quillomar_path (cost, D, 2, 'Connectivity')
    'connectivity',  'quillomar_path: Connectivity must be 4, 8 or 16 for a 2-D cost, 6, 18 or 26 for a 3-D one.', ...
                     @() quillomar_path (cost, D, 2, S, 'Connectivity', 5)
    'unknownOption', 'quillomar_path: Unknown option ''Rows''; the options are ''Connectivity'', ''Weight'', ''Spacing'', ''Elevation'', ''Walk'', ''WalkCoefficients'', ''SlopeThreshold'' and ''Friction''.', ...
                     @() quillomar_path (cost, D, 2, S, 'Rows', 1)
    'costDimensions','quillomar_path: cost must have 2 or 3 dimensions', ...
                     @() quillomar_path (ones (2, 2, 2, 2), D, 2)
    'costNegative',  'quillomar_path: cost must not be negative; NaN and Inf mark walls', ...
                     @() quillomar_path (-cost, D, 2)
    'dSize',         'quillomar_path: D must hold one distance per cell of cost', ...
                     @() quillomar_path (cost, D(1:11), 2)
    'sStates',       'quillomar_path: S must hold one state, -1, 0 or 1, per cell of cost', ...
                     @() quillomar_path (cost, D, 2, S(1:11))
    'inconsistent',  'quillomar_path: no tight path leads to vertex 11 from a start; D does not come from this cost and these options', ...
                     @() quillomar_path (2 * cost, D, 11, S)
    'outputCount',   'quillomar_path: call it with at most 2 outputs, [paths, starts]', ...
                     @() three_outputs (cost, D)
  };
  for k = 1:rows (errors)
    expect_error_id (['quillomar_path:' errors{k, 1}], errors{k, 2}, errors{k, 3});
  end
  check_why_no_path ();
end

function check_why_no_path ()
% Why no path is read back, named in the message: over W a target no edge
% leads to from a start, and one whose distance an edge of weight NaN made
% NaN; over a cost array a target on a wall, one walls cut off, starts all
% on walls; and the plain message where the front stopped short. Each
% call over a grid's cost array says what it says over its W where the W
% can tell (no path of W's edges for a target walls cut off), and the
% cost array's own reason where only the costs show it.
  unreached = @(v, why) sprintf ('quillomar_path: vertex %d was not reached%s', v, why);
  by_edges = ': no path of W''s edges leads to it from a start point';
  plain = ' (its distance is 1e9)';
  Wn = sparse ([2 3], [1 2], [NaN 1], 3, 3);   % 0 -> 1 (NaN), 1 -> 2 (1)
  [Dn, Sn] = quillomar (Wn, 0, [], Inf);
  nan_text = ['quillomar_path: vertex 2 is at distance NaN, set by an edge of weight NaN ' ...
              'on the way to it; no path follows such an edge'];
  expect_error_id ('quillomar_path:nanDistance', nan_text, @() quillomar_path (Wn, Dn, 2, Sn));
  expect_error_id ('quillomar_path:nanDistance', nan_text, @() quillomar_path (Wn, Dn, 2));
  expect_error_id ('quillomar_allocation:nanDistance', ...
                   strrep (strrep (nan_text, 'quillomar_path', 'quillomar_allocation'), 'vertex 2', 'vertex 1'), ...
                   @() quillomar_allocation (Wn, Dn, Sn, 0));

  % 3 x 4 grid: column 2 a wall (Inf, NaN, Inf), column 3 open, 4 open.
  cost = [1 Inf 1 1; 1 NaN 1 1; 1 Inf 1 1];
  G = quillomar_grid (cost);
  on_wall = ': it lies on a wall (cost Inf or NaN)';
  walled = ': walls cut it off from every start point';
  starts_on_walls = [': every start point lies on a wall (cost Inf or NaN), ' ...
                     'from which nothing is reached'];
  % Each row: start points, iteration limit, target, the reason over the
  % cost array and over W.
  calls = {
    0,      Inf, 4,  on_wall,         by_edges
    0,      Inf, 5,  on_wall,         by_edges
    0,      Inf, 11, walled,          by_edges
    3,      Inf, 0,  starts_on_walls, by_edges
    [3 4],  Inf, 11, starts_on_walls, by_edges
    [3 0],  Inf, 11, walled,          by_edges
    0,      1,   2,  plain,           plain
  };
  for k = 1:rows (calls)
    [starts, limit, target, on_cost, on_W] = calls{k, :};
    state = warning ('off', 'quillomar_grid_front:startOnWall');
    [D, S] = quillomar_grid_front (cost, starts, [], limit);
    warning (state);
    expect_error_id ('quillomar_path:unreached', unreached (target, on_cost), ...
                     @() quillomar_path (cost, D, target, S));
    expect_error_id ('quillomar_path:unreached', unreached (target, on_cost), ...
                     @() quillomar_path (cost, D, [target 1], S));
    expect_error_id ('quillomar_path:unreached', unreached (target, on_W), ...
                     @() quillomar_path (G, D(:), target, S(:)));
    [id, text] = raised (@() path_model (G, D(:), target, S(:)));
    expect_equal ({id, text}, {'quillomar_path:unreached', unreached(target, on_W)}, ...
                  sprintf ('call %d, the model', k));
  end
end

function three_allocation_outputs (W, D, S)
  [~, ~, ~] = quillomar_allocation (W, D, S, 0);
end

function three_outputs (cost, D)
  [~, ~, ~] = quillomar_path (cost, D, 2);
end

function text = disp_options (options)
  shown = options;
  for k = 1:numel (options)
    if (~ischar (options{k}))
      shown{k} = mat2str (options{k});
    end
  end
  text = strjoin (shown, ' ');
end

function infinite_distances ()
% A vertex settled at +Inf through an edge of weight +Inf is reached, and
% its path is read back; so is one beyond it, and one reached two ways.
  I = sparse (2, 1, Inf, 2, 2);
  [D, S] = quillomar (I, 0, [], Inf);
  assert ({D, S}, {[0; Inf], [-1; -1]});
  [route, first] = quillomar_path (I, D, 1, S);
  assert ({route, first}, {[0 1], 0});
  beyond = graph_of ([0 1 Inf; 1 2 1; 0 3 1; 3 2 Inf], 4);
  [D, S] = quillomar (beyond, 0, [], Inf);
  assert (D, [0; Inf; Inf; 1]);
  expect_equal (quillomar_path (beyond, D, [2 1 3], S), {[0 1 2], [0 1], [0 3]}, 'beyond Inf');
  % Finite paths are as the model reads them, Inf ones where the model fails.
  expect_equal (quillomar_path (beyond, D, 3, S), path_model (beyond, D, 3, S), 'finite');
  assert (~isempty (raised (@() path_model (beyond, D, 2, S))));
  A = quillomar_allocation (beyond, D, S, 0);
  assert (A, [0; 0; 0; 0]);
end

function allocation ()
% quillomar_allocation: a table of small graphs with the map written out,
% then the rule held to a model of it (a breadth-first search forward over
% tight edges from the start points in order) over random graphs and
% grids, W and cost array alike; and its messages.
  line = graph_of ([0 1 1; 1 0 1; 1 2 1; 2 1 1; 2 3 1; 3 2 1; 3 4 1; 4 3 1], 6);   % 5 alone
  [D, S] = quillomar (line, [0 4], [], Inf);
  % 2 is as near to 0 as to 4: it goes to the one first in start_points.
  % The second output, L, is each start's index in start_points, the first
  % where it is listed twice (4.5 is read as 4), 0 where the map has none.
  table = {
  % W,     D, S, start_points, map,                 L
    line,  D, S, [0 4],        [0; 0; 0; 4; 4; -1], [1; 1; 1; 2; 2; 0]
    line,  D, S, [4 0],        [0; 0; 4; 4; 4; -1], [2; 2; 1; 1; 1; 0]
    line,  D, S, [4 0 4],      [0; 0; 4; 4; 4; -1], [2; 2; 1; 1; 1; 0]
    line,  D, S, [0 0.5 4.5],  [0; 0; 0; 4; 4; -1], [1; 1; 1; 3; 3; 0]
  };
  % Two ways of one length from 0 to 3; the fewer edges win: 0 -> 3 (2)
  % against 0 -> 1 -> 2 -> 3 from start 5 at equal distance.
  two = graph_of ([0 3 2; 5 1 0.5; 1 2 0.5; 2 3 1], 6);
  [D2, S2] = quillomar (two, [5 0], [], Inf);
  table(end + 1, :) = {two, D2, S2, [5 0], [0; 5; 5; 0; -1; 5], [2; 1; 1; 2; 0; 1]};
  for k = 1:rows (table)
    [W, Dk, Sk, starts, expected, places] = table{k, :};
    expect_equal (quillomar_allocation (W, Dk, Sk, starts), expected, sprintf ('table row %d', k));
    [A, L] = quillomar_allocation (W, Dk, Sk, starts);
    expect_equal ({A, L}, {expected, places}, sprintf ('table row %d, with L', k));
  end

  for seed = 1:4
    R = weighted_graph (200, 700, 'whole', seed);
    starts = [3 50 120 199];
    [D, S] = quillomar (R, starts, [], Inf);
    expect_equal (quillomar_allocation (R, D, S, starts), allocation_model (R, D, S, starts), ...
                  sprintf ('random graph %d', seed));
    rand ('state', seed);
    cost = 1 + floor (2 * rand (30, 40));
    cost(rand (30, 40) < 0.1) = Inf;
    cost(rand (30, 40) < 0.05) = 0;
    starts = [0 599 1199];
    G = quillomar_grid (cost);
    [D, S] = quillomar (G, starts, [], Inf);
    expected = allocation_model (G, D, S, starts);
    expect_equal (quillomar_allocation (G, D, S, starts), expected, sprintf ('grid W %d', seed));
    expect_equal (quillomar_allocation (cost, reshape (D, size (cost)), S, starts), ...
                  reshape (expected, size (cost)), sprintf ('cost array %d', seed));
    % L names A's start by its first index in start_points, on W and the
    % costs alike, in A's shape; 1199 listed again keeps its index 3.
    listed = [starts 1199];
    [A, L] = quillomar_allocation (cost, reshape (D, size (cost)), S, listed);
    [A_W, L_W] = quillomar_allocation (G, D, S, listed);
    places = zeros (size (expected));
    for k = numel (listed):-1:1
      places(expected == listed(k)) = k;
    end
    expect_equal ({A, L}, {reshape(expected, size (cost)), reshape(places, size (cost))}, ...
                  sprintf ('cost array %d, with L', seed));
    expect_equal ({A_W, L_W}, {expected, places}, sprintf ('grid W %d, with L', seed));
  end

  [D, S] = quillomar (line, 0, [], Inf);
  errors = {
    'inputCount',   @() quillomar_allocation (line, D, S)
    'outputCount',  @() three_allocation_outputs (line, D, S)
    'inputCount',   @() quillomar_allocation (line, D, S, 0, 'Connectivity', 4)
    'wClass',       @() quillomar_allocation (line > 0, D, S, 0)
    'dSize',        @() quillomar_allocation (line, D(1:5), S, 0)
    'sStates',      @() quillomar_allocation (line, D, 2 * S, 0)
    'startPointsClass', @() quillomar_allocation (line, D, S, int8 (0))
    'startPointsRange', @() quillomar_allocation (line, D, S, 6)
    'startDistance', @() quillomar_allocation (line, D, S, 1)
    'inconsistent', @() quillomar_allocation (line, [0; 1; 2; 3; 5; 1e9], S, 0)
    'nanDistance',  @() quillomar_allocation (line, [0; 1; NaN; NaN; NaN; 1e9], S, 0)
    'optionPairs',  @() quillomar_allocation (ones (2, 3), zeros (6, 1), -ones (6, 1), 0, 'Weight')
    'weight',       @() quillomar_allocation (ones (2, 3), zeros (6, 1), -ones (6, 1), 0, 'Weight', 'max')
  };
  for k = 1:rows (errors)
    [id, text] = raised (errors{k, 2});
    assert (strcmp (id, ['quillomar_allocation:' errors{k, 1}]), '%s: %s', func2str (errors{k, 2}), id);
    assert (strncmp (text, 'quillomar_allocation: ', 22), text);
  end

  % As the help says: start points truncated toward zero (the message
  % names the vertex so read); D and S of any shape of n elements, for
  % the path too; of several vertices no tight path reaches, the lowest.
  chain = sparse ([2 1 3 2 4 3 5 4], [1 2 2 3 3 4 4 5], 1, 5, 5);   % 0 - 1 - 2 - 3 - 4
  [D, S] = quillomar (chain, [0 4], [], Inf);
  A = quillomar_allocation (chain, D, S, [0 4]);
  expect_equal (quillomar_allocation (chain, D, S, [-0.5 4.9]), A, 'fractional start points');
  expect_equal (quillomar_allocation (chain, D.', S.', [0 4]), A, 'D and S as rows');
  expect_equal (quillomar_allocation (chain, sparse (D), sparse (S), [0 4]), A, 'sparse D and S');
  expect_equal (quillomar_path (chain, D.', [1 3], S.'), quillomar_path (chain, D, [1 3], S), ...
                'a path from D and S as rows');
  expect_error_id ('quillomar_allocation:startDistance', ...
                   'quillomar_allocation: start point 1 is not a reached vertex at distance 0', ...
                   @() quillomar_allocation (chain, D, S, 1.7));
  expect_error_id ('quillomar_allocation:inconsistent', ...
                   'quillomar_allocation: no tight path leads to vertex 2 from a start point; D does not come from this W', ...
                   @() quillomar_allocation (chain, [0; 1; 7; 7; 0], S, [0 4]));
end

function A = allocation_model (W, D, S, starts)
% The rule as the help writes it: breadth first, forward over tight edges
% between reached vertices, from every start point at once in their order.
  n = rows (W);
  A = -ones (n, 1);
  reached = S ~= 1;
  queue = [];
  for s = starts
    if (A(s + 1) < 0)
      A(s + 1) = s;
      queue(end + 1) = s + 1;
    end
  end
  head = 1;
  while (head <= numel (queue))
    u = queue(head);
    head = head + 1;
    [v, ~, w] = find (W(:, u));
    for k = 1:numel (v)
      sum = D(u) + w(k);
      if (A(v(k)) < 0 && reached(v(k)) && (sum == D(v(k)) || abs (sum - D(v(k))) <= eps (D(v(k)))))
        A(v(k)) = A(u);
        queue(end + 1) = v(k);
      end
    end
  end
end

function check_path (W, D, starts, target, route, label)
% A path checks out when it begins at a start, ends at target, visits no
% vertex twice, and runs along edges of W whose weights add up, in order,
% to D(target) to within one rounding per edge.
  if (~any (route(1) == starts) || route(end) ~= target || numel (unique (route)) ~= numel (route))
    error ('%s: path %s does not run from a start to %d without repeats', label, ...
           mat2str (route), target);
  end
  length = 0;
  for k = 2:numel (route)
    w = W(route(k) + 1, route(k - 1) + 1);
    if (w == 0)
      error ('%s: no edge %d -> %d', label, route(k - 1), route(k));
    end
    length = length + w;
  end
  if (abs (length - D(target + 1)) > numel (route) * eps (D(target + 1)))
    error ('%s: the path is %.17g long, D says %.17g', label, length, D(target + 1));
  end
end

function expect_error_id (id, message, call)
  try
    call ();
  catch err
    assert ({err.identifier, err.message}, {id, message});
    return;
  end
  error ('expected the error "%s"', message);
end

function W = graph_of (edges, n)
% W from rows [source target weight], 0-based.
  W = sparse (edges(:, 2) + 1, edges(:, 1) + 1, edges(:, 3), n, n);
end
