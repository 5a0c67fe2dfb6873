function test_grid_subscripts ()
% quillomar_sub2vertex and quillomar_vertex2sub: every input either refuses
% ends in a message and an identifier of its own, the first fault given
% first; and the numbers they give for the inputs they take, checked
% against the host's own sub2ind and ind2sub.
  s2v = 'quillomar_sub2vertex';
  v2s = 'quillomar_vertex2sub';
  s2v_inputs = {[s2v ': call it as quillomar_sub2vertex (size(cost), r, c)'], [s2v ':inputCount']};
  s2v_outputs = {[s2v ': returns 1 output'], [s2v ':outputCount']};
  s2v_dimensions = {[s2v ': dimensions must be size(cost), a row of whole sizes'], [s2v ':dimensions']};
  s2v_cells = {[s2v ': dimensions must give at most 2^53 cells, so that every vertex number is exact'], ...
               [s2v ':dimensionsTooLarge']};
  s2v_class = @(k) {sprintf('%s: subscript %d must be a real numeric array', s2v, k), [s2v ':subscriptClass']};
  s2v_size = {[s2v ': the subscripts must be arrays of one size'], [s2v ':subscriptSize']};
  s2v_range = @(k, x, n) {sprintf('%s: subscript %d is %s, outside 1 to %s', s2v, k, x, n), ...
                          [s2v ':subscriptRange']};
  v2s_inputs = {[v2s ': call it as [r, c] = quillomar_vertex2sub (size(cost), v)'], [v2s ':inputCount']};
  v2s_dimensions = {[v2s ': dimensions must be size(cost), a row of whole sizes'], [v2s ':dimensions']};
  v2s_cells = {[v2s ': dimensions must give at most 2^53 cells, so that every vertex number is exact'], ...
               [v2s ':dimensionsTooLarge']};
  v2s_class = {[v2s ': v must be a real numeric array of vertex numbers'], [v2s ':vertexClass']};
  v2s_range = @(x, n) {sprintf('%s: vertex %s is not in [0, %s), the cells of the grid', v2s, x, n), ...
                       [v2s ':vertexRange']};

  % Each row: the message, the outputs asked for, the call.
  cases = {
    s2v_inputs,      1, @() quillomar_sub2vertex ()
    s2v_inputs,      1, @() quillomar_sub2vertex ([20 30])
    s2v_inputs,      1, @() quillomar_sub2vertex ({})          % before the dimensions
    s2v_outputs,     2, @() quillomar_sub2vertex ([20 30], 1, 1)
    s2v_dimensions,  1, @() quillomar_sub2vertex ([], 1, 1)
    s2v_dimensions,  1, @() quillomar_sub2vertex ([true true], 1, 1)
    s2v_dimensions,  1, @() quillomar_sub2vertex ({20, 30}, 1, 1)
    s2v_dimensions,  1, @() quillomar_sub2vertex ([20 30i], 1, 1)
    s2v_dimensions,  1, @() quillomar_sub2vertex ([20 NaN], 1, 1)
    s2v_dimensions,  1, @() quillomar_sub2vertex ([20 Inf], 1, 1)
    s2v_dimensions,  1, @() quillomar_sub2vertex ([20 2.5], 1, 1)
    s2v_dimensions,  1, @() quillomar_sub2vertex ([20 -30], 1, 1)
    s2v_dimensions,  1, @() quillomar_sub2vertex (ones (2), 1, 1)
    s2v_dimensions,  1, @() quillomar_sub2vertex ('ab', 1, 1)
    s2v_cells,       1, @() quillomar_sub2vertex ([2^40 2^40], 2^40, 2^40)
    s2v_cells,       1, @() quillomar_sub2vertex ([2^26 2^27 2], 1, 1)
    % 3 * 3002399751580331 is 2^53 + 1, whose double rounds to 2^53.
    s2v_cells,       1, @() quillomar_sub2vertex ([3 3002399751580331], 1, 1)
    s2v_cells,       1, @() quillomar_sub2vertex ([2^40 2^40], 2^40)  % before a subscript
    s2v_class(1),    1, @() quillomar_sub2vertex ([20 30], true, true)
    s2v_class(2),    1, @() quillomar_sub2vertex ([20 30], 1, true)
    s2v_class(1),    1, @() quillomar_sub2vertex ([20 30], {1}, 1)
    s2v_class(1),    1, @() quillomar_sub2vertex ([20 30], 1 + 1i, 1)
    s2v_class(2),    1, @() quillomar_sub2vertex ([20 30], 1, 'a')
    s2v_class(1),    1, @() quillomar_sub2vertex ([20 30], struct ('r', 1), 1)
    s2v_class(2),    1, @() quillomar_sub2vertex ([20 30], [1 2], {1})   % the class before the size
    s2v_size,        1, @() quillomar_sub2vertex ([20 30], [1 2], 1)
    s2v_size,        1, @() quillomar_sub2vertex ([20 30], [1 2], [1; 2])
    s2v_range(1, '0', '20'),    1, @() quillomar_sub2vertex ([20 30], 0, 1)
    s2v_range(1, '21', '20'),   1, @() quillomar_sub2vertex ([20 30], 21, 1)
    s2v_range(2, 'NaN', '30'),  1, @() quillomar_sub2vertex ([20 30], [1 2], [1 NaN])
    s2v_range(2, 'Inf', '30'),  1, @() quillomar_sub2vertex ([20 30], 1, Inf)
    s2v_range(1, '-1', '20'),   1, @() quillomar_sub2vertex ([20 30], int8 (-1), 1)
    s2v_range(2, '2.5', '30'),  1, @() quillomar_sub2vertex ([20 30], 1, single (2.5))
    s2v_range(1, '601', '600'), 1, @() quillomar_sub2vertex ([20 30], 601)
    s2v_range(3, '2', '1'),     1, @() quillomar_sub2vertex ([20 30], 1, 1, 2)
    s2v_range(1, '1', '0'),     1, @() quillomar_sub2vertex ([0 30], 1, 1)
    v2s_inputs,      1, @() quillomar_vertex2sub ()
    v2s_inputs,      1, @() quillomar_vertex2sub ([3 3])
    v2s_inputs,      2, @() quillomar_vertex2sub ([3 3], 1, 2)
    v2s_dimensions,  1, @() quillomar_vertex2sub ([], 1)
    v2s_dimensions,  1, @() quillomar_vertex2sub ([true true], 1)
    v2s_dimensions,  1, @() quillomar_vertex2sub ({3, 3}, 1)
    v2s_dimensions,  1, @() quillomar_vertex2sub ([3 3i], 1)
    v2s_dimensions,  1, @() quillomar_vertex2sub ([3 NaN], 1)
    v2s_dimensions,  1, @() quillomar_vertex2sub ([3 Inf], 1)
    v2s_dimensions,  1, @() quillomar_vertex2sub ([3 1.5], 1)
    v2s_dimensions,  1, @() quillomar_vertex2sub ([3 -3], 1)
    v2s_cells,       2, @() quillomar_vertex2sub ([2^40 2^40], 2^53)
    v2s_cells,       2, @() quillomar_vertex2sub ([3 3002399751580331], 0)
    v2s_cells,       2, @() quillomar_vertex2sub ([2^40 2^40], true)  % before v's class
    v2s_class,       2, @() quillomar_vertex2sub ([3 3], true)
    v2s_class,       2, @() quillomar_vertex2sub ([3 3], {{0}})
    v2s_class,       2, @() quillomar_vertex2sub ([3 3], {0, true})
    v2s_class,       2, @() quillomar_vertex2sub ([3 3], 1 + 1i)
    v2s_class,       2, @() quillomar_vertex2sub ([3 3], '1')
    v2s_class,       2, @() quillomar_vertex2sub ([3 3], struct ('v', 1))
    v2s_class,       2, @() quillomar_vertex2sub ([3 3], {0, 'a', 99})  % the elements in order
    v2s_range('99', '9'),   2, @() quillomar_vertex2sub ([3 3], {0, 99, 'a'})
    v2s_range('9', '9'),    2, @() quillomar_vertex2sub ([3 3], 9)
    v2s_range('-1', '9'),   2, @() quillomar_vertex2sub ([3 3], int16 (-1))
    v2s_range('0.5', '9'),  2, @() quillomar_vertex2sub ([3 3], single (0.5))
    v2s_range('NaN', '9'),  2, @() quillomar_vertex2sub ([3 3], [0 NaN])
    v2s_range('Inf', '9'),  2, @() quillomar_vertex2sub ([3 3], {0, Inf})
    v2s_range('0', '0'),    2, @() quillomar_vertex2sub ([0 3], 0)
    v2s_range('9007199254740992', '9007199254740992'), 2, @() quillomar_vertex2sub ([2^26 2^27], 2^53)
  };
  for k = 1:rows (cases)
    [expected, outputs, call] = cases{k, :};
    try
      expect_error (expected, outputs, call);
    catch err
      error ('case %d, %s: %s', k, func2str (call), err.message);
    end
  end

  % What they give for what they take: the host's own numbers, less 1 or
  % plus 1, and a double whatever the subscripts' class.
  volume = [3 4 5];
  [r, c, p] = ind2sub (volume, 1:60);
  assert (quillomar_sub2vertex (volume, r, c, p), 0:59);
  assert (quillomar_sub2vertex (volume, int32 (r), uint8 (c), single (p)), 0:59);
  assert (quillomar_sub2vertex (volume, r, c + 4 * (p - 1)), 0:59);   % the last counts on
  assert (quillomar_sub2vertex (volume, 1:60), 0:59);
  assert (quillomar_sub2vertex (volume, r, c, p, ones (1, 60)), 0:59);
  assert (quillomar_sub2vertex ([2^26 2^27], 2^26, 2^27), 2^53 - 1);
  assert (quillomar_sub2vertex ([0 3], zeros (1, 0), zeros (1, 0)), zeros (1, 0));
  [r2, c2, p2] = quillomar_vertex2sub (volume, int32 (0:59));
  assert ({r2, c2, p2}, {r, c, p});
  [r2, c2] = quillomar_vertex2sub (volume, 0:59);
  assert ({r2, c2}, {r, c + 4 * (p - 1)});
  [r2, c2, p2, q2] = quillomar_vertex2sub ([3 4], 0:11);
  assert (isequal (p2, ones (1, 12)) && isequal (q2, ones (1, 12)));
  [r2, c2] = quillomar_vertex2sub ([2^26 2^27], 2^53 - 1);
  assert ([r2 c2], [2^26 2^27]);
  [r2, c2] = quillomar_vertex2sub ([3 4], {[0 11], zeros(0, 1); 5, uint8(7)});
  assert (r2, {[1 3], zeros(0, 1); 3, 2});
  assert (c2, {[1 4], zeros(0, 1); 2, 3});
  [r2, c2] = quillomar_vertex2sub ([3 4], cell (2, 0));
  assert (isequal (r2, cell (2, 0)) && isequal (c2, cell (2, 0)));
end
