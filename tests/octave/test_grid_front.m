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
  check_errors ();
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
  cases = {
    {{'cost must be a real double array.', 'quillomar_grid_front:costClass'}, 1, @() quillomar_grid_front (int8 (cost), 0, [], Inf)}
    {{'cost must have 2 or 3 dimensions.', 'quillomar_grid_front:costDimensions'}, 1, @() quillomar_grid_front (ones (2, 2, 2, 2), 0, [], Inf)}
    {{'cost must not be negative; NaN and Inf mark walls.', 'quillomar_grid_front:costNegative'}, 1, @() quillomar_grid_front (-cost, 0, [], Inf)}
    {{'Connectivity must be 4, 8 or 16 for a 2-D cost, 6, 18 or 26 for a 3-D one.', 'quillomar_grid_front:connectivity'}, 1, @() quillomar_grid_front (ones (3, 3, 3), 0, [], Inf, [], 'Connectivity', 16)}
    {{'Weight must be ''mean'', ''target'' or ''source''.', 'quillomar_grid_front:weight'}, 1, @() quillomar_grid_front (cost, 0, [], Inf, [], 'weight', 'max')}
    {{'Unknown option ''Conectivity''; the options are ''Connectivity'', ''Weight'', ''Spacing'', ''Elevation'', ''Walk'', ''WalkCoefficients'', ''SlopeThreshold'' and ''Friction''.', 'quillomar_grid_front:unknownOption'}, 1, @() quillomar_grid_front (cost, 0, [], Inf, [], 'Conectivity', 4)}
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
