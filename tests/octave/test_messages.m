function test_messages ()
% Every message of the entry, as Octave code sees it: err.message holds the
% text exactly, with no function name in front, err.identifier the
% message's identifier, and Octave goes on after each. Each row: the message, how many outputs the call asks for,
% and the call. Where a call breaks two rules, the row shows which message
% comes first.
  W = sparse ([1 2 2] + 1, [0 0 1] + 1, [2 10 3], 3, 3);
  good = {W, 0, [], 100};
  % Each message as {text, identifier}.
  inputs = {'4 or 5 input arguments are required.', 'quillomar:inputCount'};
  outputs = {'1 or 2 output arguments are required.', 'quillomar:outputCount'};
  W_class = {'W must be a real double sparse matrix.', 'quillomar:wClass'};
  W_large = {'W must have at most 2147483647 rows.', 'quillomar:wTooLarge'};
  W_columns = {'W must have at least as many columns as rows.', 'quillomar:wColumns'};
  starts_class = {'start_points must be a real double array.', 'quillomar:startPointsClass'};
  starts_range = {'start_points must be vertex indices in [0, n).', 'quillomar:startPointsRange'};
  ends_class = {'end_points must be a real double array.', 'quillomar:endPointsClass'};
  limit_class = {'iteration_limit must be a real double array.', 'quillomar:iterationLimitClass'};
  limit_empty = {'iteration_limit must not be empty.', 'quillomar:iterationLimitEmpty'};
  limit_nan = {'iteration_limit must not be NaN.', 'quillomar:iterationLimitNaN'};
  H_class = {'H must be a real double array.', 'quillomar:hClass'};
  H_size = {'H must be of size n x 1.', 'quillomar:hSize'};
  duplicates = {'start_points should not contain duplicates.', 'quillomar:duplicateStart'};

  cases = {
    inputs,   1, @() quillomar ()
    inputs,   1, @() quillomar (W, 0, [])
    inputs,   0, @() quillomar (W, 0, [])           % the input count comes first
    inputs,   3, @() quillomar (W, 0, [])
    inputs,   1, @() quillomar (W, 0, [], 100, [], [])
    inputs,   1, @() quillomar (1, 2, 3)            % before W's class
    outputs,  0, @() quillomar (good{:})
    outputs,  3, @() quillomar (good{:})
    outputs,  0, @() quillomar (full (W), 0, [], 100) % before W's class
    W_class,  1, @() quillomar (full (W), 0, [], 100)
    W_class,  1, @() quillomar (W + 1i * W, 0, [], 100)
    W_class,  1, @() quillomar (W > 0, 0, [], 100)
    W_class,  1, @() quillomar (single (full (W)), 0, [], 100)
    W_class,  1, @() quillomar (int32 (full (W)), 0, [], 100)
    W_class,  1, @() quillomar ({W}, 0, [], 100)
    W_class,  1, @() quillomar (struct ('W', W), 0, [], 100)
    W_class,  1, @() quillomar ('abc', 0, [], 100)
    W_class,  1, @() quillomar ([], 0, [], 100)
    W_class,  1, @() quillomar (full (W), {}, {}, {})  % before the other inputs
    W_large,  1, @() quillomar (sparse (2^31, 1), [], [], 100)
    W_large,  1, @() quillomar (sparse (2^32 + 1, 2), [], [], 100)  % before its columns
    W_columns, 1, @() quillomar (sparse (3, 2), 0, [], 100)
    W_columns, 2, @() quillomar (sparse (1, 0), [], [], 100)
    starts_class, 1, @() quillomar (W, int32 (0), [], 100)
    starts_class, 1, @() quillomar (W, single (0), [], 100)
    starts_class, 1, @() quillomar (W, true, [], 100)
    starts_class, 1, @() quillomar (W, sparse (0), [], 100)
    starts_class, 1, @() quillomar (W, 1i, [], 100)
    starts_class, 1, @() quillomar (W, {0}, [], 100)
    starts_class, 1, @() quillomar (W, '0', [], 100)
    starts_class, 1, @() quillomar (W, int32 ([]), [], 100)
    starts_range, 1, @() quillomar (W, NaN, [], 100)
    starts_range, 1, @() quillomar (W, Inf, [], 100)
    starts_range, 1, @() quillomar (W, -Inf, [], 100)
    starts_range, 1, @() quillomar (W, -1, [], 100)
    starts_range, 1, @() quillomar (W, 3, [], 100)       % n
    starts_range, 1, @() quillomar (W, 3.5, [], 100)
    starts_range, 2, @() quillomar (W, [0 1 7], [], 100)  % any one of them
    starts_range, 2, @() quillomar (W, [0; 1; 7], [], 100)  % in a column too
    starts_range, 2, @() quillomar (W, [0 1; 2 -1], [], 100)  % and in a matrix
    starts_range, 1, @() quillomar (W, 2^32, [], 100)    % not taken modulo 2^32
    starts_range, 1, @() quillomar (W, 5, {}, {})        % before the end points
    starts_range, 1, @() quillomar (sparse (0, 0), 0, [], 100)
    ends_class,   1, @() quillomar (W, 0, int32 (1), 100)
    ends_class,   1, @() quillomar (W, 0, single (1), 100)
    ends_class,   1, @() quillomar (W, 0, sparse (1), 100)
    ends_class,   1, @() quillomar (W, 0, 1 + 1i, 100)
    ends_class,   1, @() quillomar (W, 0, {1}, 100)
    ends_class,   1, @() quillomar (W, 0, {}, 100)
    ends_class,   1, @() quillomar (W, 0, false, 100)
    limit_class,  1, @() quillomar (W, 0, [], int32 (100))
    limit_class,  1, @() quillomar (W, 0, [], single (100))
    limit_class,  1, @() quillomar (W, 0, [], true)
    limit_class,  1, @() quillomar (W, 0, [], sparse (100))
    limit_class,  1, @() quillomar (W, 0, [], 100i)
    limit_class,  1, @() quillomar (W, 0, [], {100})
    limit_class,  1, @() quillomar (W, 0, [], '1')
    limit_empty,  1, @() quillomar (W, 0, [], [])
    limit_empty,  1, @() quillomar (W, 0, [], zeros (0, 3))
    limit_empty,  1, @() quillomar (W, 0, [], [], ones (1, 3))  % before H
    limit_nan,    1, @() quillomar (W, 0, [], NaN)
    limit_nan,    2, @() quillomar (W, 0, [], [NaN 5])               % the first element
    limit_nan,    1, @() quillomar (W, 0, [], NaN, ones (1, 3))      % before H
    H_class,      1, @() quillomar (good{:}, int32 ([1; 2; 3]))
    H_class,      1, @() quillomar (good{:}, single ([1; 2; 3]))
    H_class,      1, @() quillomar (good{:}, [true; true; true])
    H_class,      1, @() quillomar (good{:}, sparse ([1; 2; 3]))
    H_class,      1, @() quillomar (good{:}, [1; 2; 3i])
    H_class,      1, @() quillomar (good{:}, {1; 2; 3})
    H_class,      1, @() quillomar (good{:}, int32 ([1 2]))     % the class before the size
    H_size,       1, @() quillomar (good{:}, [1 2 3])           % 1 x n
    H_size,       2, @() quillomar (good{:}, ones (3, 2))       % n x 2
    H_size,       1, @() quillomar (good{:}, ones (2, 1))
    H_size,       1, @() quillomar (good{:}, ones (4, 1))
    H_size,       1, @() quillomar (good{:}, 5)
    H_size,       1, @() quillomar (good{:}, ones (3, 1, 2))
    H_size,       1, @() quillomar (sparse (0, 0), [], [], 1, 5)
    duplicates,   1, @() quillomar (W, [0 0], [], 100)
    duplicates,   2, @() quillomar (W, [1 2 1], [], 100)
    duplicates,   2, @() quillomar (W, [0 0.5], [], 100)        % the same vertex after truncation
    duplicates,   1, @() quillomar (W, [2 -0.5 0], [], 100, zeros (3, 1))
    duplicates,   1, @() quillomar (W, [1 1], [], 0)            % found before anything is settled
  };

  for k = 1:rows (cases)
    try
      expect_error (cases{k, 1}, cases{k, 2}, cases{k, 3});
    catch err
      error ('case %d, %s: %s', k, func2str (cases{k, 3}), err.message);
    end
  end

  % Still alive, and a good call after all these errors works as before.
  [D, S] = quillomar (good{:});
  assert (D, [0; 2; 5]);
  assert (S, [-1; -1; -1]);
end
