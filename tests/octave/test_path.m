function test_path ()
% quillomar_path: hand-checked graphs (a unique path, edges too light to
% change a sum and cycles of them, ties, a tie that leads nowhere), several
% targets in one call, reachability read from S (a vertex reached at exactly
% 1e9), every error with its identifier, and on random graphs a path to
% every reached vertex that checks out edge by edge, alone and among
% several targets.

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
  % target is named, before any path is searched.
  expect_error_id ('quillomar_path:unreached', ...
                   'quillomar_path: vertex 3 was not reached (its distance is 1e9)', ...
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
    'wClass',       W_class,      @() quillomar_path (full (W), D, 3)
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
    'unreached',    'quillomar_path: vertex 4 was not reached (its distance is 1e9)', ...
                                  @() quillomar_path (W, D, 4)
    'unreached',    'quillomar_path: vertex 4 was not reached (its distance is 1e9)', ...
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
