function test_call_forms ()
% The four call forms and the edge cases of the arguments, on a small graph
% whose results are worked out by hand:
%
%   0 -> 1 (2), 1 -> 2 (3), 0 -> 2 (10), 2 -> 3 (1), 3 -> 0 (1); 4 alone.
%
% From 0 the distances are 0, 2, 5, 6 and the front settles 0, 1, 2, 3 in
% that order; 4 is never reached.
  W = graph_of ([0 1 2; 1 2 3; 0 2 10; 2 3 1; 3 0 1], 5);
  none = 1e9;
  all_D = [0; 2; 5; 6; none];
  all_S = [-1; -1; -1; -1; 1];

  % The four forms. H = 0 changes nothing; an H that overestimates the
  % way through 1 makes the front settle 2 first and stop at 3 with the
  % longer distance, which shows that H steers it.
  D = quillomar (W, 0, [], 100);
  assert (D, all_D);
  [D, S] = quillomar (W, 0, [], 100);
  assert ({D, S}, {all_D, all_S});
  D = quillomar (W, 0, [], 100, zeros (5, 1));
  assert (D, all_D);
  [D, S] = quillomar (W, 0, [], 100, zeros (5, 1));
  assert ({D, S}, {all_D, all_S});
  [D, S] = quillomar (W, 0, 3, 100, [0; 100; 0; 0; 0]);
  assert ({D, S}, {[0; 2; 10; 11; none], [-1; 0; -1; -1; 1]});
  D = quillomar (W, 0, 3, 100, [0; 100; 0; 0; 0]);
  assert (D, [0; 2; 10; 11; none]);

  % The outputs are full real n x 1 doubles.
  assert (isa (D, 'double') && ~issparse (D) && isreal (D) && isequal (size (D), [5 1]));
  assert (isa (S, 'double') && ~issparse (S) && isreal (S) && isequal (size (S), [5 1]));

  % Stopping at an end point: settled, its edges relaxed, nothing after.
  stop_at_1 = {[0; 2; 5; none; none], [-1; -1; 0; 1; 1]};
  cases = {
    % start_points, end_points, iteration_limit, expected {D, S}
    0,            1,         100,     stop_at_1
    0,            [1; 3],    100,     stop_at_1          % k x 1: every element counts
    0,            [3; 1],    100,     stop_at_1          % 1 is settled before 3
    0,            [3 4; 9 1], 100,    stop_at_1          % a matrix: every element
    0,            [7 1],     100,     stop_at_1          % 7 names no vertex
    0,            [-1 NaN],  100,     {all_D, all_S}     % never match
    0,            [],        100,     {all_D, all_S}
    0,            zeros(0, 2), 100,   {all_D, all_S}     % 0 x k: no points
    [0; 4],       [],        100,     {[0; 2; 5; 6; 0], [-1; -1; -1; -1; -1]}  % k x 1: all
    [4; 0],       [],        100,     {[0; 2; 5; 6; 0], [-1; -1; -1; -1; -1]}
    (find ([1 0 0 0 1]) - 1), [], 100,  {[0; 2; 5; 6; 0], [-1; -1; -1; -1; -1]}  % as find gives them
    [0 4],        [],        100,     {[0; 2; 5; 6; 0], [-1; -1; -1; -1; -1]}
    [],           [],        100,     {none * ones(5, 1), ones(5, 1)}
    zeros(1, 0),  [],        100,     {none * ones(5, 1), ones(5, 1)}
    zeros(3, 0),  [],        100,     {none * ones(5, 1), ones(5, 1)}
    -0.5,         [],        100,     {all_D, all_S}     % truncated to 0
    2.9,          [],        100,     {[2; 4; 0; 1; none], [-1; -1; -1; -1; 1]}
    0,            [],        2.9,     {[0; 2; 5; none; none], [-1; -1; 0; 1; 1]}
    0,            [],        2,       {[0; 2; 5; none; none], [-1; -1; 0; 1; 1]}
    0,            [],        [1 2],   {[0; 2; 10; none; none], [-1; 0; 0; 1; 1]}
    0,            [],        [1; 100], {[0; 2; 10; none; none], [-1; 0; 0; 1; 1]}
    0,            [],        0,       {[0; none; none; none; none], [0; 1; 1; 1; 1]}
    0,            [],        -0.5,    {[0; none; none; none; none], [0; 1; 1; 1; 1]}
    0,            [],        -3,      {[0; none; none; none; none], [0; 1; 1; 1; 1]}
    0,            [],        Inf,     {all_D, all_S}     % no limit
    0,            [],        2^31,    {all_D, all_S}     % saturates: no limit
    0,            [],        1e300,   {all_D, all_S}
    0,            [],        -Inf,    {[0; none; none; none; none], [0; 1; 1; 1; 1]}
    0,            [],        -2^31,   {[0; none; none; none; none], [0; 1; 1; 1; 1]}
    0,            [],        -1e300,  {[0; none; none; none; none], [0; 1; 1; 1; 1]}
    0,            [],        2^31 - 1, {all_D, all_S}
  };
  for k = 1:rows (cases)
    [starts, ends, limit, expected] = cases{k, :};
    label = sprintf ('case %d (starts %s, ends %s, limit %s)', k, mat2str (starts), ...
                     mat2str (ends), mat2str (limit));
    [D, S] = quillomar (W, starts, ends, limit);
    expect_equal ({D, S}, expected, label);
    % One output runs the same front in the entry's own working array.
    expect_equal (quillomar (W, starts, ends, limit), expected{1}, [label ' with one output']);
    % An empty fifth input, of any class, is no H.
    for empty_H = {[], zeros(0, 1), zeros(1, 0), {}, '', int32([]), struct([])}
      [D5, S5] = quillomar (W, starts, ends, limit, empty_H{1});
      expect_equal ({D5, S5}, expected, sprintf ('%s with an empty %s H', label, class (empty_H{1})));
    end
  end

  % Only the first n columns of W are read: more columns, with edges in
  % them, change nothing.
  wide = [W, sparse([1 2], [1 2], [0.5 0.5], 5, 2)];
  [D, S] = quillomar (wide, 0, [], 100);
  assert ({D, S}, {all_D, all_S});

  % n = 0: empty outputs of size 0 x 1, also with an empty H.
  [D, S] = quillomar (sparse (0, 0), [], [], 100);
  assert (isequal (size (D), [0 1]) && isequal (size (S), [0 1]));
  [D, S] = quillomar (sparse (0, 3), zeros (1, 0), [], 1, zeros (0, 1));
  assert (isequal (size (D), [0 1]) && isequal (size (S), [0 1]));

  % n = 1: a 1 x 1 H is n x 1.
  [D, S] = quillomar (sparse (1, 1), 0, [], 10, 7);
  assert ({D, S}, {0, -1});

  % The inputs are left as they were.
  starts = [0 4];
  H = zeros (5, 1);
  W_before = W;
  [D, S] = quillomar (W, starts, 3, 100, H);
  assert ({W, starts, H}, {W_before, [0 4], zeros(5, 1)});
end

function W = graph_of (edges, n)
% W from rows [source target weight], 0-based.
  W = sparse (edges(:, 2) + 1, edges(:, 1) + 1, edges(:, 3), n, n);
end
