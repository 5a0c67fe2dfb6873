function test_batch ()
% quillomar_batch in Octave: on a few random graphs, every column against
% the single entry's call for that query (isequal: to the bit), for every way
% of giving the queries and 1, 2 and 8 threads; each message of its own
% with its identifier, and those it shares with quillomar naming the query
% at fault; the warning, once a call; and 'Progress'.
  for seed = 1:4
    n = [30 120 400 60](seed);
    W = random_graph (n, 4 * n, 40 + seed);
    if (seed == 4)
      % Negative edges: some queries lower settled vertices.
      [i, j, w] = find (W);
      w(1:5:end) = -w(1:5:end);
      W = sparse (i, j, w, n, n);
    end
    rand ('state', 400 + seed);
    k = 7;
    starts = arrayfun (@(j) unique (floor (rand (1, 1 + mod (j, 3)) * n)), 1:k, 'UniformOutput', false);
    ends = arrayfun (@(j) floor (rand (1, mod (j, 2)) * n), 1:k, 'UniformOutput', false);
    limits = floor (rand (1, k) * n);
    limits(2) = Inf;
    H = rand (n, k) * 5;
    rows = floor (rand (1, 9) * n);
    for threads = [1 2 8]
      label = sprintf ('seed %d, %d threads', seed, threads);
      [D, S] = quillomar_batch (W, starts, ends, limits, H, 'Threads', threads);
      [R, T] = quillomar_batch (W, starts, ends, limits, [], 'rows', rows, 'threads', threads);
      L = quillomar_batch (W, [starts{:}], 3, 50, H(:, 1), 'Threads', threads);
      first = [starts{:}];
      for j = 1:k
        [Dj, Sj] = quillomar (W, starts{j}, ends{j}, limits(j), H(:, j));
        assert (isequal (D(:, j), Dj) && isequal (S(:, j), Sj), '%s: query %d with H', label, j);
        [Dj, Sj] = quillomar (W, starts{j}, ends{j}, limits(j));
        assert (isequal (R(:, j), Dj(rows + 1)) && isequal (T(:, j), Sj(rows + 1)), ...
                '%s: query %d with Rows', label, j);
      end
      for j = 1:numel (first)
        assert (isequal (L(:, j), quillomar (W, first(j), 3, 50, H(:, 1))), ...
                '%s: start %d, shared end and H', label, j);
      end
    end
  end

  check_warning ();
  check_messages ();
  check_progress ();
end

function check_warning ()
% -5 lowers vertex 0 after it was settled, from start 0 or 1: the two
% queries that start there owe the warning, once for the call.
  W = sparse ([1 0] + 1, [0 1] + 1, [1 -5], 3, 3);
  lastwarn ('');
  D = quillomar_batch (W, [2 0 1], [], Inf);
  [text, identifier] = lastwarn ();
  assert ({text, identifier}, {'The update is not monotone in 2 of 3 queries; the first is query 2.', ...
                               'quillomar:notMonotone'});
  assert (D(:, 1), [1e9; 1e9; 0]);
  state = warning ('off', 'quillomar:notMonotone');
  restore = onCleanup (@() warning (state));
  lastwarn ('');
  D = quillomar_batch (W, [2 0 1], [], Inf);
  assert (lastwarn (), '');
end

function check_messages ()
  W = sparse ([1 2] + 1, [0 1] + 1, [1 1], 3, 3);
  call = @(varargin) @() quillomar_batch (varargin{:});
  % In a cell's brackets a space before ( would start another element.
  cases = {
    {'At least 4 input arguments are required.', 'quillomar_batch:inputCount'}, call(W, 0, [])
    {'Options come in name-value pairs after H (give [] for no H).', 'quillomar_batch:optionPairs'}, ...
        call(W, 0, [], 1, 'Rows', 0)
    {'1 or 2 output arguments are required.', 'quillomar:outputCount'}, []
    {'W must be a real double sparse matrix.', 'quillomar:wClass'}, call(full(W), 0, [], 1)
    {'start_points must be a real double array or a cell array of them.', ...
     'quillomar_batch:startPointsClass'}, call(W, int32(0), [], 1)
    {'start_points{2} must be a real double array.', 'quillomar:startPointsClass'}, ...
        call(W, {0, 'a'}, [], 1)
    {'start_points(2) must be a vertex index in [0, n).', 'quillomar:startPointsRange'}, ...
        call(W, [0 3], [], 1)
    {'start_points{1} must be vertex indices in [0, n).', 'quillomar:startPointsRange'}, ...
        call(W, {[0 NaN], 1}, [], 1)
    {'end_points must be a real double array or a cell array of them.', ...
     'quillomar_batch:endPointsClass'}, call(W, 0, single(1), 1)
    {'end_points must have one cell per query: as many as start_points has elements.', ...
     'quillomar_batch:endPointsCount'}, call(W, [0 1], {1}, 1)
    {'end_points{2} must be a real double array.', 'quillomar:endPointsClass'}, ...
        call(W, [0 1], {1, true}, 1)
    {'iteration_limit must be a real double array.', 'quillomar:iterationLimitClass'}, ...
        call(W, 0, [], '1')
    {'iteration_limit must not be empty.', 'quillomar:iterationLimitEmpty'}, call(W, 0, [], [])
    {'iteration_limit must have 1 element or one per query.', 'quillomar_batch:iterationLimitCount'}, ...
        call(W, [0 1], [], [1 2 3])
    {'iteration_limit must not be NaN.', 'quillomar:iterationLimitNaN'}, call(W, [0 1], [], NaN)
    {'iteration_limit(2) must not be NaN.', 'quillomar:iterationLimitNaN'}, call(W, [0 1], [], [1 NaN])
    {'H must be a real double array.', 'quillomar:hClass'}, call(W, 0, [], 1, int8([1; 1; 1]))
    {'H must be of size n x 1 or n x k (k queries).', 'quillomar_batch:hSize'}, ...
        call(W, [0 1], [], 1, zeros(3, 3))
    {'An option name must be a character string.', 'quillomar_batch:optionName'}, ...
        call(W, 0, [], 1, [], 3, 4)
    {'Unknown option ''Row''; the options are ''Rows'', ''MaxDistance'', ''Threads'' and ''Progress''.', ...
     'quillomar_batch:unknownOption'}, call(W, 0, [], 1, [], 'Row', 0)
    {'Rows must be a real double array.', 'quillomar_batch:rowsClass'}, call(W, 0, [], 1, [], 'Rows', {0})
    {'Rows must be vertex indices in [0, n).', 'quillomar_batch:rowsRange'}, ...
        call(W, 0, [], 1, [], 'Rows', [0 3])
    {'MaxDistance must be a real double scalar, not NaN.', 'quillomar_batch:maxDistance'}, ...
        call(W, 0, [], 1, [], 'MaxDistance', NaN)
    {'Threads must be a positive whole number.', 'quillomar_batch:threads'}, ...
        call(W, 0, [], 1, [], 'Threads', 1.5)
    {'Progress must be true or false.', 'quillomar_batch:progress'}, ...
        call(W, 0, [], 1, [], 'Progress', 'on')
    % The options pair by pair, in the order given, each name before its
    % value; a value replaced by a later pair is checked all the same.
    {'Threads must be a positive whole number.', 'quillomar_batch:threads'}, ...
        call(W, 0, [], 1, [], 'Threads', 0, 'Rows', -1)
    {'Progress must be true or false.', 'quillomar_batch:progress'}, ...
        call(W, 0, [], 1, [], 'Progress', 7, 'MaxDistance', NaN)
    {'Rows must be vertex indices in [0, n).', 'quillomar_batch:rowsRange'}, ...
        call(W, 0, [], 1, [], 'Rows', 9, 'Rows', 1)
    {'Threads must be a positive whole number.', 'quillomar_batch:threads'}, ...
        call(W, 0, [], 1, [], 'Threads', 0, 3, 4)
    {'Unknown option of 257 characters; the options are ''Rows'', ''MaxDistance'', ''Threads'' and ''Progress''.', ...
     'quillomar_batch:unknownOption'}, call(W, 0, [], 1, [], repmat ('é', 1, 257), 0)
    {'start_points{2} should not contain duplicates.', 'quillomar:duplicateStart'}, ...
        call(W, {0, [1 2 1.7]}, [], 1)
  };
  for c = 1:rows (cases)
    if (isempty (cases{c, 2}))
      expect_error (cases{c, 1}, 0, @() quillomar_batch (W, 0, [], 1));
    else
      expect_error (cases{c, 1}, 1, cases{c, 2});
    end
  end
end

function check_progress ()
% The last line, and nothing without 'Progress'.
  W = random_graph (200, 800, 7);
  shown = evalc ('D = quillomar_batch (W, 0:49, [], Inf, [], ''Progress'', true, ''Threads'', 3);');
  lines = strsplit (strtrim (shown), "\n");
  assert (~isempty (regexp (lines{end}, '^quillomar_batch: 50 of 50 queries done in [0-9.]+ s$', 'once')), shown);
  assert (size (D), [200 50]);
  assert (evalc ('D = quillomar_batch (W, 0:49, [], Inf, [], ''Progress'', false);'), '');
end
