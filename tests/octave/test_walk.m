function test_walk ()
% The walking rules in Octave: quillomar_grid's W under 'tobler' and
% 'langmuir' against the formulas of its help, written here with Octave's
% own arithmetic, entry for entry and to the bit, for every connectivity,
% rule and elevation class; the grid front against quillomar over that W;
% the paths and allocations over the cost array against those over W; and
% every message of the walking options, with its identifier, from all four
% functions.
  rand ('seed', 41);
  shapes = {[6 7], [5 4 3]};
  for s = 1:numel (shapes)
    dimensions = shapes{s};
    if (numel (dimensions) == 2)
      connectivities = [4 8 16];
    else
      connectivities = [6 18 26];
    end
    % Costs above 0, so that W has no stored zero for find to pass over.
    cost = 0.5 + 4 * rand (dimensions);
    elevation = 40 * randn (dimensions);
    spacing = [30 20 10];
    walls = cost;
    walls(rand (dimensions) < 0.12) = Inf;
    for connectivity = connectivities
      for rule = {'mean', 'target', 'source'}
        for e = {elevation, single(elevation)}
          for walk = {{'Walk', 'tobler'}, ...
                      {'Walk', 'langmuir'}, ...
                      {'Walk', 'langmuir', 'WalkCoefficients', [0.5 3 -1 -4], ...
                       'SlopeThreshold', -0.1, 'Friction', 2.5}}
            options = [{'Connectivity', connectivity, 'Weight', rule{1}, 'Spacing', spacing, ...
                        'Elevation', e{1}}, walk{1}];
            label = sprintf ('%s, connectivity %d, %s, %s, %s', mat2str (dimensions), ...
                             connectivity, rule{1}, class (e{1}), strjoin (cellfun (@num2str, ...
                             walk{1}, 'UniformOutput', false), ' '));
            W = quillomar_grid (cost, options{:});
            [i, j, w] = find (W);
            [i0, j0] = find (quillomar_grid (cost, 'Connectivity', connectivity));
            assert (isequal ([i j], [i0 j0]), label);
            expected = model_weights (cost, double (e{1}), spacing, rule{1}, walk{1}, j - 1, i - 1);
            assert (isequal (typecast (w, 'uint64'), typecast (expected, 'uint64')), label);
            assert (~isequal (W, W.'), label);
            check_front_and_paths (walls, options, label);
          end
        end
      end
    end
  end
  check_hand_computed ();
  check_errors ();
end

% The weights of the steps from vertices v to vertices u (column vectors)
% by the help's formulas.
function w = model_weights (cost, elevation, spacing, rule, walk, v, u)
  d = size (cost);
  d(end + 1:3) = 1;
  spacing = spacing(1:3);
  [a1, a2, a3] = ind2sub (d, v + 1);
  [b1, b2, b3] = ind2sub (d, u + 1);
  m = [b1 - a1, b2 - a2, b3 - a3];
  p = abs (m) .* spacing;
  L = sqrt ((p(:, 1) .* p(:, 1) + p(:, 2) .* p(:, 2)) + p(:, 3) .* p(:, 3));
  ca = cost(v + 1);
  cb = cost(u + 1);
  knight = abs (m(:, 1)) + abs (m(:, 2)) == 3;
  % The two cells a knight's step crosses: half its long offset along that
  % axis, then none or all of the short one.
  four_sum = zeros (size (v));
  t = find (knight);
  along1 = abs (m(t, 1)) == 2;
  f1 = a1(t) + along1 .* m(t, 1) / 2;
  f2 = a2(t) + ~along1 .* m(t, 2) / 2;
  s1 = f1 + ~along1 .* m(t, 1);
  s2 = f2 + along1 .* m(t, 2);
  four = sort ([v(t) + 1, sub2ind(d, f1, f2, a3(t)), sub2ind(d, s1, s2, a3(t)), u(t) + 1], 2);
  four_sum(t) = ((cost(four(:, 1)) + cost(four(:, 2))) + cost(four(:, 3))) + cost(four(:, 4));
  F = @(x) cost_term (rule, x, ca(:), cb(:), knight, four_sum);
  dh = elevation(u + 1) - elevation(v + 1);
  if (strcmp (walk{2}, 'tobler'))
    T = L ./ ((6 / 3.6) .* exp (-3.5 .* abs (dh ./ L + 0.05)));
    w = F (T);
    return;
  end
  k = [0.72 6.0 1.9998 -1.9998]; threshold = -0.2125; friction = 1;
  for o = 3:2:numel (walk)
    switch (walk{o})
      case 'WalkCoefficients', k = walk{o + 1};
      case 'SlopeThreshold', threshold = walk{o + 1};
      case 'Friction', friction = walk{o + 1};
    end
  end
  q = dh ./ L;
  by = repmat (k(4), size (q));
  by(q >= threshold) = k(3);
  by(q > 0) = k(2);
  T = k(1) .* L + by .* dh;
  T(T < 0) = 0;
  w = T + friction .* F (L);
end

% The 'Weight' rule's weight with x in place of the step length.
function f = cost_term (rule, x, ca, cb, knight, four_sum)
  switch (rule)
    case 'target', f = x .* cb;
    case 'source', f = x .* ca;
    otherwise
      f = x .* (ca + cb) / 2;
      f(knight) = x(knight) .* four_sum(knight) / 4;
  end
end

% The grid front and the read-backs over the cost array against the same
% calls over W: D and S to the bit, the same paths, starts and map.
function check_front_and_paths (cost, options, label)
  n = numel (cost);
  W = quillomar_grid (cost, options{:});
  starts = unique ([0, floor(n / 2)]);
  starts = starts(isfinite (cost(starts + 1)));
  if (isempty (starts))
    return;
  end
  [D0, S0] = quillomar (W, starts, [], Inf);
  [D, S] = quillomar_grid_front (cost, starts, [], Inf, [], options{:});
  assert (isequal (typecast (D(:), 'uint64'), typecast (D0, 'uint64')), label);
  assert (isequal (S(:), S0), label);
  targets = find (S0 ~= 1) - 1;
  [paths0, from0] = quillomar_path (W, D0, targets, S0);
  [paths, from] = quillomar_path (cost, D, targets, S, options{:});
  assert (isequal (paths, paths0) && isequal (from, from0), label);
  map0 = quillomar_allocation (W, D0, S0, starts);
  map = quillomar_allocation (cost, D, S, starts, options{:});
  assert (isequal (map(:), map0(:)), label);
end

% A ridge walked both ways, by hand: 30 m steps, Langmuir's defaults.
function check_hand_computed ()
  e = [0 3 -12];  % up 3 m (10 %), then down 15 m (-50 %, steep)
  W = quillomar_grid (ones (1, 3), 'Spacing', 30, 'Elevation', e, 'Walk', 'langmuir', ...
                      'Connectivity', 4);
  assert (full (W(2, 1)), 0.72 * 30 + 6 * 3 + 30);
  assert (full (W(1, 2)), 0.72 * 30 + 1.9998 * -3 + 30);
  assert (full (W(3, 2)), 0.72 * 30 + -1.9998 * -15 + 30);
  assert (full (W(2, 3)), 0.72 * 30 + 6 * 15 + 30);
  % At the threshold itself (-6.375 / 30 is -0.2125 to the bit) a descent
  % is still moderate.
  W = quillomar_grid ([1 1], 'Spacing', 30, 'Elevation', [0 -6.375], 'Walk', 'langmuir');
  assert (full (W(2, 1)), 0.72 * 30 + 1.9998 * -6.375 + 30);
  % Tobler on the flat at 5 km/h, faster 5 % down, slower both ways off it.
  T = quillomar_grid (ones (1, 3), 'Spacing', 100, 'Elevation', [0 0 -5], 'Walk', 'TOBLER', ...
                      'Connectivity', 4);
  assert (full (T(2, 1)), 100 / ((6 / 3.6) * exp (-3.5 * 0.05)));
  assert (full (T(3, 2)), 100 / (6 / 3.6));
  assert (full (T(2, 3)) > full (T(2, 1)));
  % 'none' and an unused Elevation leave W as it is.
  cost = 1 + rand (5, 6);
  assert (isequal (quillomar_grid (cost, 'Elevation', rand (5, 6), 'Walk', 'none'), ...
                   quillomar_grid (cost)));
  % A wall's elevation is never read.
  cost = ones (2, 2); cost(2, 2) = NaN;
  e = [1 2; 3 NaN];
  W = quillomar_grid (cost, 'Elevation', e, 'Walk', 'tobler');
  assert (nnz (W), 6);
end

function check_errors ()
  cost = ones (3, 4);
  e = zeros (3, 4);
  cases = {
    {'elevation', {'Elevation', zeros(4, 3), 'Walk', 'tobler'}}
    {'elevation', {'Elevation', int16(e), 'Walk', 'tobler'}}
    {'elevation', {'Elevation', complex(e, 1), 'Walk', 'tobler'}}
    {'elevation', {'Elevation', sparse(e), 'Walk', 'tobler'}}
    {'walk', {'Elevation', e, 'Walk', 'naismith'}}
    {'walk', {'Elevation', e, 'Walk', 1}}
    {'walkCoefficients', {'WalkCoefficients', [1 2 3]}}
    {'walkCoefficients', {'WalkCoefficients', [1 2 3 NaN]}}
    {'walkCoefficients', {'WalkCoefficients', single([1 2 3 4])}}
    {'slopeThreshold', {'SlopeThreshold', 0.1}}
    {'slopeThreshold', {'SlopeThreshold', -Inf}}
    {'slopeThreshold', {'SlopeThreshold', [-0.1 -0.2]}}
    {'friction', {'Friction', -1}}
    {'friction', {'Friction', NaN}}
    {'elevationMissing', {'Walk', 'tobler'}}
    {'elevationMissing', {'Walk', 'langmuir', 'WalkCoefficients', [-1 0 0 0]}}
    {'walkCoefficients', {'Walk', 'langmuir', 'Elevation', e, 'WalkCoefficients', [-1 0 0 0]}}
    {'walkCoefficients', {'Walk', 'langmuir', 'Elevation', e, 'WalkCoefficients', [1 -1 0 0]}}
    {'walkCoefficients', {'Walk', 'langmuir', 'Elevation', e, 'WalkCoefficients', [1 0 0 1]}}
    {'walkCoefficients', {'Walk', 'langmuir', 'Elevation', e, 'WalkCoefficients', [1 0 5 0], ...
                          'SlopeThreshold', -0.5}}
    {'elevationValues', {'Walk', 'tobler', 'Elevation', [0 0 0 0; 0 NaN 0 0; 0 0 0 0]}}
    {'elevationValues', {'Walk', 'langmuir', 'Elevation', single([0 0 0 0; 0 0 0 0; 0 0 0 -Inf])}}
  };
  texts = struct ('elevation', 'Elevation must be a real double or single array of cost''s size.', ...
                  'walk', 'Walk must be ''none'', ''tobler'' or ''langmuir''.', ...
                  'slopeThreshold', 'SlopeThreshold must be a finite value, 0 or below.', ...
                  'friction', 'Friction must be a finite value, 0 or above.', ...
                  'elevationMissing', 'Walk ''tobler'' and ''langmuir'' need an Elevation.', ...
                  'elevationValues', 'Elevation must be finite at every cell that is no wall.');
  [D, S] = quillomar_grid_front (cost, 0, [], Inf);
  for k = 1:numel (cases)
    [name, options] = cases{k}{:};
    if (isfield (texts, name))
      text = texts.(name);
    elseif (numel (options) == 2)
      text = 'WalkCoefficients must be 4 finite values [a b c d].';
    else
      text = ['WalkCoefficients must give no step a negative time: a >= 0, b >= 0, d <= 0 and ' ...
              'a + c * SlopeThreshold >= 0.'];
    end
    calls = {
      {'quillomar_grid', text, @() quillomar_grid (cost, options{:})}
      {'quillomar_grid_front', text, @() quillomar_grid_front (cost, 0, [], Inf, [], options{:})}
      {'quillomar_path', ['quillomar_path: ' text], @() quillomar_path (cost, D, 5, S, options{:})}
      {'quillomar_allocation', ['quillomar_allocation: ' text], ...
       @() quillomar_allocation (cost, D, S, 0, options{:})}
    };
    for c = 1:numel (calls)
      [module, message, call] = calls{c}{:};
      try
        call ();
        error ('test_walk:noError', '%s: no error for case %d', module, k);
      catch err
        assert (err.identifier, [module ':' name], sprintf ('case %d', k));
        assert (err.message, message, sprintf ('case %d', k));
      end
    end
  end
end
