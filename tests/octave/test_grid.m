function test_grid ()
% quillomar_grid in Octave: on random costs with walls, for every
% connectivity, weight rule and some spacings, W is to the bit the matrix
% host code builds with sparse() from the formulas of the help text, and
% quillomar's D over it is the same; cells of cost 0 keep their edges as
% stored zeros; every argument error comes with its identifier; and the
% subscript helpers turn paths into subscripts and back.
  rand ('seed', 23);
  shapes = {[1 9], [8 1], [7 6], [2 5], [5 2], [30 40], [3 4 5], [6 5 4], [1 4 3]};
  spacings = {[], 0.5, [0.3 1.7 2.9]};
  rules = {'mean', 'target', 'source'};
  for s = 1:numel (shapes)
    dimensions = shapes{s};
    cost = 0.1 + 10 * rand (dimensions);
    roll = rand (dimensions);
    cost(roll < 0.1) = NaN;
    cost(roll >= 0.1 & roll < 0.15) = Inf;
    if (numel (dimensions) == 2)
      connectivities = [4 8 16 6 18 26];
    else
      connectivities = [6 18 26];
    end
    for connectivity = connectivities
      for r = 1:numel (rules)
        for p = 1:numel (spacings)
          label = sprintf ('%s, connectivity %d, %s, spacing %s', mat2str (dimensions), ...
                           connectivity, rules{r}, mat2str (spacings{p}));
          options = {'Connectivity', connectivity, 'Weight', rules{r}};
          if (~isempty (spacings{p}))
            options = [options, {'Spacing', spacings{p}}];
          end
          W = quillomar_grid (cost, options{:});
          expected = by_sparse (cost, connectivity, rules{r}, spacings{p});
          assert (issparse (W) && isa (W, 'double') && isreal (W), label);
          assert (isequal (W, expected), label);
          % The same entries in the same order, to the bit.
          [i, j, w] = find (W);
          [ei, ej, ew] = find (expected);
          assert (isequal ([i j], [ei ej]) && isequal (typecast (w, 'uint64'), typecast (ew, 'uint64')), label);
        end
      end
    end
  end
  check_defaults ();
  check_front_over_it ();
  check_zero_cost ();
  check_errors ();
  check_helpers ();
end

function W = by_sparse (cost, connectivity, rule, spacing)
% W as host code builds it: every move, the cells that have a neighbour
% there, the weights from the formulas, then sparse().
  dimensions = size (cost);
  dimensions(end + 1:3) = 1;
  if (isempty (spacing))
    spacing = [1 1 1];
  elseif (isscalar (spacing))
    spacing = spacing * [1 1 1];
  end
  spacing(end + 1:3) = 1;
  most = 3;
  if (any (connectivity == [4 6]))
    most = 1;
  elseif (any (connectivity == [8 18]))
    most = 2;
  end
  n = numel (cost);
  vertex = reshape (0:n - 1, dimensions);
  % Columns, so that indexing them keeps the cells' lists columns.
  c = cost(:);
  wall = isnan (c) | c == Inf;
  sources = [];
  targets = [];
  weights = [];
  % The moves of one cell along each dimension, then (16) the knight's
  % moves, each with the two cells it crosses between its ends.
  moves = {};
  for dk = -1:1
    for dj = -1:1
      for di = -1:1
        move = [di dj dk];
        moved = find (move ~= 0);
        if (~isempty (moved) && numel (moved) <= most)
          moves{end + 1} = {move, [], []};
        end
      end
    end
  end
  if (connectivity == 16)
    for move = [2 1; 2 -1; -2 1; -2 -1; 1 2; -1 2; 1 -2; -1 -2].'
      a = move(1); b = move(2);
      if (abs (a) == 2)   % (2 a', b): the cells (a', 0) and (a', b)
        moves{end + 1} = {[a b 0], [a / 2 0 0], [a / 2 b 0]};
      else                % (a, 2 b'): the cells (0, b') and (a, b')
        moves{end + 1} = {[a b 0], [0 b / 2 0], [a b / 2 0]};
      end
    end
  end
  for m = 1:numel (moves)
    move = moves{m}{1};
    di = move(1); dj = move(2); dk = move(3);
    moved = find (move ~= 0);
    rows = max (1, 1 - di):min (dimensions(1), dimensions(1) - di);
    cols = max (1, 1 - dj):min (dimensions(2), dimensions(2) - dj);
    pages = max (1, 1 - dk):min (dimensions(3), dimensions(3) - dk);
    from = vertex(rows, cols, pages)(:);
    to = vertex(rows + di, cols + dj, pages + dk)(:);
    keep = ~wall(from + 1) & ~wall(to + 1);
    knight = ~isempty (moves{m}{2});
    if (knight)
      x = moves{m}{2}; y = moves{m}{3};
      via1 = vertex(rows + x(1), cols + x(2), pages)(:);
      via2 = vertex(rows + y(1), cols + y(2), pages)(:);
      keep = keep & ~wall(via1 + 1) & ~wall(via2 + 1);
      via1 = via1(keep);
      via2 = via2(keep);
    end
    from = from(keep);
    to = to(keep);
    e = abs (move) .* spacing;   % 2 * s along a dimension moved by 2
    if (numel (moved) == 1)
      step = e(moved);
    elseif (numel (moved) == 2)
      step = sqrt (e(moved(1)) * e(moved(1)) + e(moved(2)) * e(moved(2)));
    else
      step = sqrt (spacing(1) * spacing(1) + spacing(2) * spacing(2) + spacing(3) * spacing(3));
    end
    switch (rule)
      case 'mean'
        if (knight)
          cells = sort ([from via1 via2 to], 2);   % ascending vertex numbers
          w = step * (((c(cells(:, 1) + 1) + c(cells(:, 2) + 1)) + c(cells(:, 3) + 1)) + c(cells(:, 4) + 1)) / 4;
        else
          w = step * (c(from + 1) + c(to + 1)) / 2;
        end
      case 'target'
        w = step * c(to + 1);
      case 'source'
        w = step * c(from + 1);
    end
    sources = [sources; from];
    targets = [targets; to];
    weights = [weights; w];
  end
  W = sparse (targets + 1, sources + 1, weights, n, n);
end

function check_defaults ()
% Without options: 8 neighbours in 2-D, 26 in 3-D, the mean rule, spacing 1.
  cost = 1 + rand (5, 6);
  assert (isequal (quillomar_grid (cost), by_sparse (cost, 8, 'mean', [])));
  volume = 1 + rand (3, 4, 5);
  assert (isequal (quillomar_grid (volume), by_sparse (volume, 26, 'mean', [])));
  % An image is a volume of one slice: 26 gives its 8 neighbours.
  assert (isequal (quillomar_grid (cost, 'Connectivity', 26, 'Spacing', [1 1 7]), quillomar_grid (cost)));
  % Names and rules take any case; a name given twice takes its last value.
  assert (isequal (quillomar_grid (cost, 'weight', 'TARGET', 'CONNECTIVITY', 8, 'Weight', 'source'), ...
                   by_sparse (cost, 8, 'source', [])));
  % An empty cost makes an empty graph.
  assert (isequal (size (quillomar_grid (zeros (0, 3))), [0 0]));
  % Printed as ans when not assigned.
  shown = evalc ('quillomar_grid ([1 2])');
  assert (~isempty (strfind (shown, 'ans =')), shown);
end

function check_front_over_it ()
% quillomar over quillomar_grid's W gives, to the bit, what it gives over
% the W built with sparse(), for a full front and a corner-to-corner one.
  cost = 0.5 + rand (60, 70);
  cost(20:50, 30) = Inf;
  for connectivity = [4 8]
    W = quillomar_grid (cost, 'Connectivity', connectivity);
    expected = by_sparse (cost, connectivity, 'mean', []);
    [D, S] = quillomar (W, 0, [], Inf);
    [eD, eS] = quillomar (expected, 0, [], Inf);
    assert (isequal ({D, S}, {eD, eS}));
    [D, S] = quillomar (W, 0, numel (cost) - 1, Inf);
    [eD, eS] = quillomar (expected, 0, numel (cost) - 1, Inf);
    assert (isequal ({D, S}, {eD, eS}));
  end
end

function check_zero_cost ()
% A cell of cost 0 is free to cross: the edges of weight 0 stay, as stored
% zeros, where sparse() would drop them; the front crosses them at no cost.
  cost = [1 0 0 0 1];
  W = quillomar_grid (cost, 'Connectivity', 4);
  [i, j, w] = find (W);
  assert ([i j w], [2 1 0.5; 1 2 0.5; 3 2 0; 2 3 0; 4 3 0; 3 4 0; 5 4 0.5; 4 5 0.5]);
  assert (nnz (W), 8);
  [D, S] = quillomar (W, 0, [], Inf);
  assert ({D, S}, {[0; 0.5; 0.5; 0.5; 1], -ones(5, 1)});
  % With 'target' every edge into a cell of cost 0 weighs 0.
  W = quillomar_grid ([3 0; 0 3], 'Weight', 'target');
  assert (nnz (W), 12);
  assert (quillomar (W, 3, [], Inf), [3; 0; 0; 0]);
  % A path over them still satisfies D(u) + w = D(v) on every edge.
  path = quillomar_path (W, quillomar (W, 0, [], Inf), 3);
  assert (path(end), 3);
end

function check_errors ()
  image = [1 2; 3 4];
  volume = ones (2, 2, 2);
  % An unknown name is shown as quillomar_batch shows one: whole up to 40
  % characters, its first 40 and "..." beyond, by its length beyond 256.
  options = '; the options are ''Connectivity'', ''Weight'', ''Spacing'', ''Elevation'', ''Walk'', ''WalkCoefficients'', ''SlopeThreshold'', ''Friction'' and ''Progress''.';
  unknown = @(name) ['Unknown option ''' name '''' options];
  unknown_long = @(length) sprintf ('Unknown option of %d characters%s', length, options);
  cut = [repmat('x', 1, 40) '...'];
  face = char ([240 159 152 128]);
  weight = 'Weight must be ''mean'', ''target'' or ''source''.';
  connectivity = 'Connectivity must be 4, 8 or 16 for a 2-D cost, 6, 18 or 26 for a 3-D one.';
  spacing = 'Spacing must be positive and finite: one value, or one per dimension of cost.';
  class_text = 'cost must be a real numeric array (double, single or an integer class).';
  cases = {
    'At least 1 input argument is required.', 'quillomar_grid:inputCount', @() quillomar_grid ()
    'Options come in name-value pairs after cost.', 'quillomar_grid:optionPairs', @() quillomar_grid (image, 'Weight')
    class_text, 'quillomar_grid:costClass', @() quillomar_grid (single (image) + 1i)
    class_text, 'quillomar_grid:costClass', @() quillomar_grid (image > 2)
    class_text, 'quillomar_grid:costClass', @() quillomar_grid ('ab')
    class_text, 'quillomar_grid:costClass', @() quillomar_grid (image + 1i)
    class_text, 'quillomar_grid:costClass', @() quillomar_grid (sparse (image))
    class_text, 'quillomar_grid:costClass', @() quillomar_grid ({1})
    'cost must have 2 or 3 dimensions.', 'quillomar_grid:costDimensions', @() quillomar_grid (ones (2, 2, 2, 2))
    'An option name must be a character string.', 'quillomar_grid:optionName', @() quillomar_grid (image, 4, 4)
    'Unknown option ''Conn''; the options are ''Connectivity'', ''Weight'', ''Spacing'', ''Elevation'', ''Walk'', ''WalkCoefficients'', ''SlopeThreshold'', ''Friction'' and ''Progress''.', 'quillomar_grid:unknownOption', @() quillomar_grid (image, 'Conn', 4)
    unknown('MaxDistance'), 'quillomar_grid:unknownOption', @() quillomar_grid (image, 'MaxDistance', 4)
    unknown(repmat('x', 1, 31)), 'quillomar_grid:unknownOption', @() quillomar_grid (image, repmat ('x', 1, 31), 4)
    unknown(repmat('x', 1, 32)), 'quillomar_grid:unknownOption', @() quillomar_grid (image, repmat ('x', 1, 32), 4)
    unknown(repmat('x', 1, 40)), 'quillomar_grid:unknownOption', @() quillomar_grid (image, repmat ('x', 1, 40), 4)
    unknown(cut), 'quillomar_grid:unknownOption', @() quillomar_grid (image, repmat ('x', 1, 41), 4)
    unknown(cut), 'quillomar_grid:unknownOption', @() quillomar_grid (image, repmat ('x', 1, 256), 4)
    unknown_long(257), 'quillomar_grid:unknownOption', @() quillomar_grid (image, repmat ('x', 1, 257), 4)
    unknown('Zeilenhöhe'), 'quillomar_grid:unknownOption', @() quillomar_grid (image, 'Zeilenhöhe', 4)
    unknown([repmat('a', 1, 39) 'é...']), 'quillomar_grid:unknownOption', @() quillomar_grid (image, [repmat('a', 1, 39) 'éé'], 4)
    unknown('R?ws?'), 'quillomar_grid:unknownOption', @() quillomar_grid (image, char ([82 255 119 115 233]), 4)
    % Lengths in characters, not bytes: "é" takes 2 bytes, U+1F600 4.
    unknown([repmat('é', 1, 40) '...']), 'quillomar_grid:unknownOption', @() quillomar_grid (image, repmat ('é', 1, 129), 4)
    unknown([repmat('é', 1, 40) '...']), 'quillomar_grid:unknownOption', @() quillomar_grid (image, repmat ('é', 1, 256), 4)
    unknown_long(257), 'quillomar_grid:unknownOption', @() quillomar_grid (image, repmat ('é', 1, 257), 4)
    unknown([repmat(face, 1, 40) '...']), 'quillomar_grid:unknownOption', @() quillomar_grid (image, repmat (face, 1, 256), 4)
    unknown_long(257), 'quillomar_grid:unknownOption', @() quillomar_grid (image, repmat (face, 1, 257), 4)
    unknown_long(257), 'quillomar_grid:unknownOption', @() quillomar_grid (image, repmat (char (255), 1, 257), 4)
    unknown_long(513), 'quillomar_grid:unknownOption', @() quillomar_grid (image, repmat ('é', 1, 513), 4)
    unknown_long(70000), 'quillomar_grid:unknownOption', @() quillomar_grid (image, repmat ('x', 1, 70000), 4)
    % Pair by pair, in the order given, each name before its value; a value
    % replaced by a later pair is checked all the same.
    weight, 'quillomar_grid:weight', @() quillomar_grid (image, 'Weight', 'max', 'Connectivity', 5)
    connectivity, 'quillomar_grid:connectivity', @() quillomar_grid (image, 'Connectivity', 5, 'Weight', 'max')
    connectivity, 'quillomar_grid:connectivity', @() quillomar_grid (image, 'Connectivity', 5, 3, 1)
    connectivity, 'quillomar_grid:connectivity', @() quillomar_grid (image, 'Connectivity', 5, 'Connectivity', 8)
    unknown('Foo'), 'quillomar_grid:unknownOption', @() quillomar_grid (image, 'Foo', 1, 'Spacing', -1)
    spacing, 'quillomar_grid:spacing', @() quillomar_grid (image, 'Spacing', -1, 'Foo', 1)
    class_text, 'quillomar_grid:costClass', @() quillomar_grid ({1}, 'Spacing', -1)
    spacing, 'quillomar_grid:spacing', @() quillomar_grid (-image, 'Spacing', -1)
    'Connectivity must be 4, 8 or 16 for a 2-D cost, 6, 18 or 26 for a 3-D one.', 'quillomar_grid:connectivity', @() quillomar_grid (image, 'Connectivity', 9)
    'Connectivity must be 4, 8 or 16 for a 2-D cost, 6, 18 or 26 for a 3-D one.', 'quillomar_grid:connectivity', @() quillomar_grid (volume, 'Connectivity', 8)
    'Connectivity must be 4, 8 or 16 for a 2-D cost, 6, 18 or 26 for a 3-D one.', 'quillomar_grid:connectivity', @() quillomar_grid (image, 'Connectivity', int32 (8))
    'Weight must be ''mean'', ''target'' or ''source''.', 'quillomar_grid:weight', @() quillomar_grid (image, 'Weight', 'max')
    'Weight must be ''mean'', ''target'' or ''source''.', 'quillomar_grid:weight', @() quillomar_grid (image, 'Weight', repmat ('m', 1, 100))
    'Spacing must be positive and finite: one value, or one per dimension of cost.', 'quillomar_grid:spacing', @() quillomar_grid (image, 'Spacing', [1 0])
    'Spacing must be positive and finite: one value, or one per dimension of cost.', 'quillomar_grid:spacing', @() quillomar_grid (volume, 'Spacing', [1 1])
    'Spacing must be positive and finite: one value, or one per dimension of cost.', 'quillomar_grid:spacing', @() quillomar_grid (image, 'Spacing', Inf)
    'Progress must be true or false.', 'quillomar_grid:progress', @() quillomar_grid (image, 'Progress', 2)
    'Progress must be true or false.', 'quillomar_grid:progress', @() quillomar_grid (image, 'progress', 'on')
    'Progress must be true or false.', 'quillomar_grid:progress', @() quillomar_grid (image, 'Progress', [true true])
    'Progress must be true or false.', 'quillomar_grid:progress', @() quillomar_grid ([1 -2], 'Progress', NaN, 'Weight', 'max')
    'cost must not be negative; NaN and Inf mark walls.', 'quillomar_grid:costNegative', @() quillomar_grid ([1 -2])
    'cost must not be negative; NaN and Inf mark walls.', 'quillomar_grid:costNegative', @() quillomar_grid ([1 -Inf])
    'cost must not be negative; NaN and Inf mark walls.', 'quillomar_grid:costNegative', @() quillomar_grid (single ([1 -Inf]))
    'cost must not be negative; NaN and Inf mark walls.', 'quillomar_grid:costNegative', @() quillomar_grid (int8 ([1 -128]))
    'cost must not be negative; NaN and Inf mark walls.', 'quillomar_grid:costNegative', @() quillomar_grid (int64 ([1 -1]))
  };
  for k = 1:rows (cases)
    expect_error (cases(k, 1:2), 1, cases{k, 3});
  end
  expect_error ({'quillomar_grid returns 1 output argument.', 'quillomar_grid:outputCount'}, 2, ...
                @() quillomar_grid (image));
end

function check_helpers ()
% The helpers convert both ways, and take quillomar_path's outputs.
  cost = ones (20, 30);
  cost(5:20, 15) = NaN;
  W = quillomar_grid (cost);
  start = quillomar_sub2vertex (size (cost), 20, 1);
  goal = quillomar_sub2vertex (size (cost), 20, 30);
  assert ([start goal], [19 599]);
  [D, S] = quillomar (W, start, goal, Inf);
  [r, c] = quillomar_vertex2sub (size (cost), quillomar_path (W, D, goal, S));
  assert ([r(1) c(1) r(end) c(end)], [20 1 20 30]);
  % Over the wall's top: the path passes row 4 or above at column 15.
  assert (min (r(c == 15)) <= 4);
  % Neighbouring cells all along.
  assert (all (abs (diff (r)) <= 1 & abs (diff (c)) <= 1));
  paths = quillomar_path (W, D, [start goal], S);
  [r, c] = quillomar_vertex2sub (size (cost), paths);
  assert (iscell (r) && isequal (size (r), [1 2]) && isequal ([r{1} c{1}], [20 1]));
  volume = rand (3, 4, 5);
  [r, c, p] = quillomar_vertex2sub (size (volume), 0:59);
  assert (quillomar_sub2vertex (size (volume), r, c, p), 0:59);
end
