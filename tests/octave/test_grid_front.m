function test_grid_front ()
% quillomar_grid_front in Octave against the two calls it stands for,
% quillomar (quillomar_grid (cost, options...), start_points, end_points,
% iteration_limit, H(:)): over random costs with walls and zeros, shapes
% from 1 x 1 to volumes, every connectivity and rule, spacing, several
% starts, end points, limits and H, D(:) and S(:) are that call's to the
% bit and have cost's shape; every error is that call's, text for text,
% under quillomar_grid_front's identifier; and a one-output call gives the
% same D.
  rand ('seed', 27);
  shapes = {[1 1], [1 9], [8 1], [2 2], [7 6], [30 40], [3 4 5], [6 5 4]};
  spacings = {[], 0.5, [0.3 1.7 2.9]};
  rules = {'mean', 'target', 'source'};
  for s = 1:numel (shapes)
    dimensions = shapes{s};
    n = prod (dimensions);
    cost = 0.1 + 10 * rand (dimensions);
    roll = rand (dimensions);
    cost(roll < 0.08) = NaN;
    cost(roll >= 0.08 & roll < 0.12) = Inf;
    cost(roll >= 0.12 & roll < 0.15) = 0;
    if (numel (dimensions) == 2)
      connectivities = [4 8 16 26];
    else
      connectivities = [6 18 26];
    end
    H = rand (dimensions);
    calls = {
      {0, [], Inf, []}
      {unique([0, n - 1, floor(n / 2)]), [], Inf, []}
      {0, n - 1, Inf, H}
      {floor(n / 3), [], floor(n / 4), H(:)}
      {0, n - 1, Inf, []}
    };
    for connectivity = connectivities
      for r = 1:numel (rules)
        for p = 1:numel (spacings)
          options = {'Connectivity', connectivity, 'Weight', rules{r}};
          if (~isempty (spacings{p}))
            options = [options, {'Spacing', spacings{p}}];
          end
          W = quillomar_grid (cost, options{:});
          for k = 1:numel (calls)
            [starts, ends, limit, h] = calls{k}{:};
            label = sprintf ('%s, connectivity %d, %s, spacing %s, call %d', mat2str (dimensions), ...
                             connectivity, rules{r}, mat2str (spacings{p}), k);
            if (isempty (h))
              [D0, S0] = quillomar (W, starts, ends, limit);
            else
              [D0, S0] = quillomar (W, starts, ends, limit, h(:));
            end
            [D, S] = quillomar_grid_front (cost, starts, ends, limit, h, options{:});
            assert (isequal (size (D), size (cost)) && isequal (size (S), size (cost)), label);
            assert (isequal (typecast (D(:), 'uint64'), typecast (D0, 'uint64')), label);
            assert (isequal (S(:), S0), label);
          end
        end
      end
    end
  end
  % One output, the defaults, no fifth input.
  cost = 0.5 + rand (40, 50);
  D = quillomar_grid_front (cost, 0, [], Inf);
  assert (isequal (D(:), quillomar (quillomar_grid (cost), 0, [], Inf)));
  check_knights_around_a_wall ();
  check_start_on_a_wall ();
  check_cost_classes ();
  check_options_after_the_limit ();
  check_max_distance ();
  check_progress ();
  check_errors ();
end

function check_start_on_a_wall ()
% A start point on a wall (Inf or NaN) warns once a call, however many
% start points lie on walls, under quillomar_grid_front:startOnWall; D and
% S are those of quillomar over the grid's W, which cannot warn (a wall
% cell has no edge). A start on open ground says nothing.
  text = 'A start point lies on a wall (cost Inf or NaN): nothing is reached from it.';
  identifier = 'quillomar_grid_front:startOnWall';
  cost = ones (4, 5);
  cost(2, 3) = Inf;   % vertex 9
  cost(4, 1) = NaN;   % vertex 3
  W = quillomar_grid (cost);
  % Each row: start points, end points, limit, whether it warns.
  calls = {
    9,          [], Inf, true
    3,          [], Inf, true
    [3 9 0],    [], Inf, true
    [9.7 19],   9,  Inf, true
    9,          [], 0,   true
    [0 19],     [], Inf, false
    zeros(1, 0), [], Inf, false
  };
  for k = 1:rows (calls)
    [starts, ends, limit, warns] = calls{k, :};
    lastwarn ('');
    shown = evalc ('[D, S] = quillomar_grid_front (cost, starts, ends, limit);');
    [message, last_id] = lastwarn ();
    [D0, S0] = quillomar (W, starts, ends, limit);
    assert (isequal (typecast (D(:), 'uint64'), typecast (D0, 'uint64')) && isequal (S(:), S0), ...
            'call %d', k);
    if (warns)
      assert ({message, last_id}, {text, identifier});
      assert (numel (strfind (shown, text)) == 1, 'call %d', k);
    else
      assert ({message, last_id, shown}, {'', '', ''});
    end
  end
  % One output warns the same; the host's warning switch silences it or
  % makes it the call's error.
  lastwarn ('');
  D = quillomar_grid_front (cost, 9, [], Inf);
  assert (lastwarn (), text);
  state = warning ('off', identifier);
  lastwarn ('');
  D = quillomar_grid_front (cost, 9, [], Inf);
  assert (lastwarn (), '');
  warning ('error', identifier);
  try
    D = quillomar_grid_front (cost, 9, [], Inf);
    error ('a start on a wall did not end the call with warnings as errors');
  catch err
    assert (err.identifier, identifier);
  end
  warning (state);
  assert (quillomar_grid_front (cost, 0, [], Inf), reshape (quillomar (W, 0, [], Inf), 4, 5));
end

function check_cost_classes ()
% A cost of single or of an integer class, read as it lies, gives in every
% grid function what double (cost) gives, to the bit: walls of single NaN
% and Inf, 64-bit integers past 2^53 as double () rounds them.
  rand ('seed', 3);
  values = floor (10 * rand (6, 7));
  walled = single (values + 0.1);
  walled(9) = NaN;
  walled(20) = Inf;
  wide = int64 (values) + int64 (2) ^ 53 + 1;
  wide(1) = 0;
  costs = {walled, int8(values), uint8(values), int16(values), uint16(values), int32(values), ...
           uint32(values), int64(values), uint64(values), wide, uint64(values)+intmax('uint64')-9, ...
           single(ones(3, 2, 2)), uint16(values(1:3, 1:4)), single([]), zeros(0, 3, 'int32')};
  options = {{}, {'Connectivity', 16}, {'Connectivity', 4, 'Weight', 'target'}, {'Weight', 'source'}};
  for k = 1:numel (costs)
    cost = costs{k};
    for o = 1:numel (options)
      if (ndims (cost) == 3 && (o == 2 || o == 3))
        continue;
      end
      option = options{o};
      what = sprintf ('%s cost %d, options %d', class (cost), k, o);
      assert (isequal (quillomar_grid (cost, option{:}), quillomar_grid (double (cost), option{:})), what);
      starts = 0;
      if (isempty (cost))
        starts = [];
      end
      [D, S] = quillomar_grid_front (cost, starts, [], Inf, option{:});
      [D2, S2] = quillomar_grid_front (double (cost), starts, [], Inf, option{:});
      assert (isequal (class (D), 'double') && isequal (D, D2) && isequal (S, S2), what);
      targets = find (S ~= 1)' - 1;
      [paths, from] = quillomar_path (cost, D, targets, S, option{:});
      [paths2, from2] = quillomar_path (double (cost), D, targets, S, option{:});
      assert (isequal (paths, paths2) && isequal (from, from2), what);
      assert (isequal (quillomar_allocation (cost, D, S, starts, option{:}), ...
                       quillomar_allocation (double (cost), D, S, starts, option{:})), what);
    end
  end
  % H of single or an integer class, of cost's size or n x 1, read as
  % double (H): NaN and Inf in a single H, 64-bit values past 2^53, an H
  % of negative integers; to an end point and whole.
  cost = values + 1;
  cost(9) = NaN;
  heights = floor (5 * rand (6, 7));
  single_H = single (heights + 0.3);
  single_H(4) = NaN;
  single_H(11) = Inf;
  single_H(12) = -Inf;
  wide_H = int64 (heights) * (int64 (2) ^ 53 + 1);
  Hs = {single_H, int8(heights), uint8(heights), int16(-heights), uint16(heights), ...
        int32(heights), uint32(heights), int64(-heights), uint64(heights), wide_H};
  state = warning ('off', 'quillomar_grid_front:notMonotone');
  for k = 1:numel (Hs)
    for shape = {size(cost), [numel(cost) 1]}
      H = reshape (Hs{k}, shape{1});
      for ends = {41, []}
        what = sprintf ('%s H %d, %d x %d', class (H), k, rows (H), columns (H));
        lastwarn ('');
        [D, S] = quillomar_grid_front (cost, 0, ends{1}, Inf, H, 'Connectivity', 16);
        warned = lastwarn ();
        lastwarn ('');
        [D2, S2] = quillomar_grid_front (cost, 0, ends{1}, Inf, double (H), 'Connectivity', 16);
        assert (isequal (typecast (D(:), 'uint64'), typecast (D2(:), 'uint64')) && isequal (S, S2), what);
        assert (strcmp (warned, lastwarn ()), what);
      end
    end
  end
  warning (state);
  % With the start-on-wall warning made an error, an integer H ends the
  % call there as a double one does.
  state = warning ('error', 'quillomar_grid_front:startOnWall');
  try
    D = quillomar_grid_front (cost, 8, [], Inf, int16 (heights));
    error ('a start on a wall did not end the call with warnings as errors');
  catch err
    assert (err.identifier, 'quillomar_grid_front:startOnWall');
  end
  warning (state);
  expect_error ({'H must be a real numeric array (double, single or an integer class).', ...
                 'quillomar_grid_front:hClass'}, 1, @() quillomar_grid_front (cost, 0, [], Inf, heights > 2));
  % A whole front over a single raster large enough for the threads.
  big = single (0.1 + rand (400, 300));
  big(rand (size (big)) < 0.02) = NaN;
  [D, S] = quillomar_grid_front (big, 0, [], Inf);
  [D2, S2] = quillomar_grid_front (double (big), 0, [], Inf);
  assert (isequal (D, D2) && isequal (S, S2));
  % 2^53 + 1 is read as 2^53, as double () reads it.
  W = quillomar_grid ([int64(0), int64(2) ^ 53 + 1], 'Weight', 'target');
  assert (full (W(2, 1)) == 2 ^ 53);
  % Negative integers are negative costs in each function.
  for cost = {int8([1 -1]), int64([1 -1]), single([1 -Inf])}
    expect_error ({'cost must not be negative; NaN and Inf mark walls.', 'quillomar_grid_front:costNegative'}, ...
                  1, @() quillomar_grid_front (cost{1}, 0, [], Inf));
    expect_error ({'quillomar_path: cost must not be negative; NaN and Inf mark walls', 'quillomar_path:costNegative'}, ...
                  1, @() quillomar_path (cost{1}, [0 1], 1));
  end
end

function check_options_after_the_limit ()
% Text in H's place, with the inputs after the limit in pairs, starts the
% options: the call is the one with [] for H.
  rand ('seed', 5);
  cost = 0.1 + rand (8, 9);
  cost(30) = NaN;
  [D, S] = quillomar_grid_front (cost, 0, [], Inf, 'Connectivity', 16, 'weight', 'target');
  [D2, S2] = quillomar_grid_front (cost, 0, [], Inf, [], 'Connectivity', 16, 'weight', 'target');
  assert (isequal (D, D2) && isequal (S, S2));
  assert (~isequal (D, quillomar_grid_front (cost, 0, [], Inf)));
end

function check_max_distance ()
% 'MaxDistance' is quillomar_batch's, over the batch's one query: D and S
% are that call's to the bit. Without H the settled cells are exactly the
% whole front's within the limit, with its D; quillomar_path and
% quillomar_allocation read the cut front as any front.
  rand ('seed', 5);
  cost = 0.1 + rand (70, 90);
  cost(rand (size (cost)) < 0.05) = Inf;
  starts = [0 3000 6299];
  H = 0.5 * rand (size (cost));
  for connectivity = [4 8 16]
    options = {'Connectivity', connectivity};
    W = quillomar_grid (cost, options{:});
    [D0, S0] = quillomar_grid_front (cost, starts, [], Inf, [], options{:});
    finite = sort (D0(S0 == -1 & D0 < Inf));
    for limit = [finite(round (end / 20)), finite(round (end / 2)), 0, -Inf, Inf]
      for h = {[], H}
        label = sprintf ('connectivity %d, MaxDistance %g, H %d', connectivity, limit, ~isempty (h{1}));
        [D, S] = quillomar_grid_front (cost, starts, [], Inf, h{1}, options{:}, 'MaxDistance', limit);
        [Db, Sb] = quillomar_batch (W, {starts}, [], Inf, h{1}(:), 'MaxDistance', limit);
        assert (isequal (typecast (D(:), 'uint64'), typecast (Db, 'uint64')) && isequal (S(:), Sb), label);
        assert (all (D(S == -1) <= limit), label);
        if (isempty (h{1}))
          settled = S0 == -1 & D0 <= limit;
          assert (isequal (S == -1, settled), label);
          assert (isequal (typecast (D(settled), 'uint64'), typecast (D0(settled), 'uint64')), label);
        end
      end
    end
    % Paths to cells on the edge of a cut front, and none beyond it.
    limit = finite(round (end / 10));
    [D, S] = quillomar_grid_front (cost, starts, [], Inf, [], options{:}, 'MaxDistance', limit);
    edge = find (S(:) == 0) - 1;
    paths = quillomar_path (cost, D, edge(1:10:end), S, options{:});
    for k = 1:numel (paths)
      assert (ismember (paths{k}(1), starts) && all (S(paths{k}(1:end - 1) + 1) == -1));
    end
    beyond = find (S(:) == 1, 1) - 1;
    expect_error ({sprintf('quillomar_path: vertex %d was not reached (its distance is 1e9)', beyond), ...
                   'quillomar_path:unreached'}, 1, @() quillomar_path (cost, D, beyond, S, options{:}));
    A = quillomar_allocation (cost, D, S, starts, options{:});
    assert (all (A(S == 1) == -1) && all (ismember (A(S ~= 1), starts)));
  end
end

function check_progress ()
% 'Progress' prints a last line counting the settled cells, for the front
% and for quillomar_grid, and changes nothing; false prints nothing.
  cost = 0.1 + rand (60, 80);
  [D0, S0] = quillomar_grid_front (cost, 0, [], Inf, [], 'MaxDistance', 20);
  printed = evalc ('[D, S] = quillomar_grid_front (cost, 0, [], Inf, [], ''MaxDistance'', 20, ''Progress'', true);');
  assert (isequal (D, D0) && isequal (S, S0));
  last = sprintf ('quillomar_grid_front: %d of 4800 cells settled in ', nnz (S == -1));
  assert (! isempty (strfind (printed, last)), printed);
  assert (isempty (evalc ('D = quillomar_grid_front (cost, 0, [], Inf, [], ''Progress'', false);')));
  printed = evalc ('W = quillomar_grid (cost, ''Progress'', 1);');
  assert (isequal (W, quillomar_grid (cost)));
  assert (strncmp (printed, sprintf ('quillomar_grid: W of 4800 cells and %d edges made in ', nnz (W)), 40), printed);
end

function check_knights_around_a_wall ()
% A wall one cell thick, down a whole column or along a whole row: no
% step, a knight's included, crosses it, so nothing beyond it is reached.
  for wall_along = 1:2
    cost = ones (9, 11);
    if (wall_along == 1)
      cost(:, 6) = Inf;
      beyond = false (size (cost)); beyond(:, 7:end) = true;
    else
      cost(5, :) = NaN;
      beyond = false (size (cost)); beyond(6:end, :) = true;
    end
    [D, S] = quillomar_grid_front (cost, 0, [], Inf, [], 'Connectivity', 16);
    assert (all (S(beyond) == 1) && all (S(~beyond & isfinite (cost)) == -1));
  end
end

function check_errors ()
% Each error is quillomar (quillomar_grid (...))'s text, under the grid
% front's own identifier.
  cost = ones (4, 5);
  % The longest message: a name cut at 40 characters of 4 bytes each.
  face = char ([240 159 152 128]);
  options = '; the options are ''Connectivity'', ''Weight'', ''Spacing'', ''Elevation'', ''Walk'', ''WalkCoefficients'', ''SlopeThreshold'', ''Friction'', ''MaxDistance'' and ''Progress''.';
  cases = {
    {{['Unknown option ''' repmat(face, 1, 40) '...''' options], 'quillomar_grid_front:unknownOption'}, 1, @() quillomar_grid_front (cost, 0, [], Inf, repmat (face, 1, 41), 4)}
    {{'cost must be a real numeric array (double, single or an integer class).', 'quillomar_grid_front:costClass'}, 1, @() quillomar_grid_front (cost > 0, 0, [], Inf)}
    {{'cost must be a real numeric array (double, single or an integer class).', 'quillomar_grid_front:costClass'}, 1, @() quillomar_grid_front (single (cost) + 1i, 0, [], Inf)}
    {{'cost must not be negative; NaN and Inf mark walls.', 'quillomar_grid_front:costNegative'}, 1, @() quillomar_grid_front (-int8 (cost), 0, [], Inf)}
    {{'H must be of size n x 1.', 'quillomar_grid_front:hSize'}, 1, @() quillomar_grid_front (cost, 0, [], Inf, ones (5, 4), 'Weight', 'mean')}
    {{'Options come in name-value pairs after H.', 'quillomar_grid_front:optionPairs'}, 1, @() quillomar_grid_front (cost, 0, [], Inf, 1, 'Weight')}
    {{'cost must have 2 or 3 dimensions.', 'quillomar_grid_front:costDimensions'}, 1, @() quillomar_grid_front (ones (2, 2, 2, 2), 0, [], Inf)}
    {{'cost must not be negative; NaN and Inf mark walls.', 'quillomar_grid_front:costNegative'}, 1, @() quillomar_grid_front (-cost, 0, [], Inf)}
    {{'Connectivity must be 4, 8 or 16 for a 2-D cost, 6, 18 or 26 for a 3-D one.', 'quillomar_grid_front:connectivity'}, 1, @() quillomar_grid_front (ones (3, 3, 3), 0, [], Inf, [], 'Connectivity', 16)}
    {{'Weight must be ''mean'', ''target'' or ''source''.', 'quillomar_grid_front:weight'}, 1, @() quillomar_grid_front (cost, 0, [], Inf, [], 'weight', 'max')}
    {{'Unknown option ''Conectivity''; the options are ''Connectivity'', ''Weight'', ''Spacing'', ''Elevation'', ''Walk'', ''WalkCoefficients'', ''SlopeThreshold'', ''Friction'', ''MaxDistance'' and ''Progress''.', 'quillomar_grid_front:unknownOption'}, 1, @() quillomar_grid_front (cost, 0, [], Inf, [], 'Conectivity', 4)}
    {{'Unknown option ''Rows''; the options are ''Connectivity'', ''Weight'', ''Spacing'', ''Elevation'', ''Walk'', ''WalkCoefficients'', ''SlopeThreshold'', ''Friction'', ''MaxDistance'' and ''Progress''.', 'quillomar_grid_front:unknownOption'}, 1, @() quillomar_grid_front (cost, 0, [], Inf, [], 'Rows', 4)}
    {{'MaxDistance must be a real double scalar, not NaN.', 'quillomar_grid_front:maxDistance'}, 1, @() quillomar_grid_front (cost, 0, [], Inf, [], 'MaxDistance', NaN)}
    {{'MaxDistance must be a real double scalar, not NaN.', 'quillomar_grid_front:maxDistance'}, 1, @() quillomar_grid_front (cost, 0, [], Inf, [], 'maxdistance', single (1))}
    {{'MaxDistance must be a real double scalar, not NaN.', 'quillomar_grid_front:maxDistance'}, 1, @() quillomar_grid_front (cost, 0, [], Inf, [], 'MaxDistance', [])}
    {{'MaxDistance must be a real double scalar, not NaN.', 'quillomar_grid_front:maxDistance'}, 1, @() quillomar_grid_front (cost, 0, [], Inf, [], 'MaxDistance', '1', 'Weight', 'max')}
    {{'Progress must be true or false.', 'quillomar_grid_front:progress'}, 1, @() quillomar_grid_front (cost, 0, [], Inf, [], 'Progress', 0.5)}
    {{'Progress must be true or false.', 'quillomar_grid_front:progress'}, 1, @() quillomar_grid_front (-cost, 0, [], Inf, [], 'Progress', 'yes')}
    {{'Options come in name-value pairs after H.', 'quillomar_grid_front:optionPairs'}, 1, @() quillomar_grid_front (cost, 0, [], Inf, [], 'Weight')}
    {{'At least 4 input arguments are required.', 'quillomar_grid_front:inputCount'}, 1, @() quillomar_grid_front (cost, 0, [])}
    {{'1 or 2 output arguments are required.', 'quillomar_grid_front:outputCount'}, 0, @() quillomar_grid_front (cost, 0, [], Inf)}
    {{'start_points must be vertex indices in [0, n).', 'quillomar_grid_front:startPointsRange'}, 1, @() quillomar_grid_front (cost, 20, [], Inf)}
    {{'end_points must be a real double array.', 'quillomar_grid_front:endPointsClass'}, 1, @() quillomar_grid_front (cost, 0, 'a', Inf)}
    {{'iteration_limit must not be NaN.', 'quillomar_grid_front:iterationLimitNaN'}, 1, @() quillomar_grid_front (cost, 0, [], NaN)}
    {{'H must be of size n x 1.', 'quillomar_grid_front:hSize'}, 1, @() quillomar_grid_front (cost, 0, [], Inf, ones (5, 4))}
    {{'start_points should not contain duplicates.', 'quillomar_grid_front:duplicateStart'}, 1, @() quillomar_grid_front (cost, [2 2], [], Inf)}
  };
  for k = 1:numel (cases)
    expect_error (cases{k}{1}, cases{k}{2}, cases{k}{3});
  end
  % The same texts from the two calls it stands for.
  expect_error ('start_points must be vertex indices in [0, n).', 1, @() quillomar (quillomar_grid (cost), 20, [], Inf));
  expect_error ('H must be of size n x 1.', 1, @() quillomar (quillomar_grid (cost), 0, [], Inf, ones (20, 2)));
end
