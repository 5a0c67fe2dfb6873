% QUILLOMAR  Shortest-path distances over a sparse graph (Dijkstra, or A* with H).
%
%   D = quillomar(W, start_points, end_points, iteration_limit)
%   [D, S] = quillomar(W, start_points, end_points, iteration_limit)
%   D = quillomar(W, start_points, end_points, iteration_limit, H)
%   [D, S] = quillomar(W, start_points, end_points, iteration_limit, H)
%
%   Grows a front from the start points in order of distance, settling one
%   vertex at a time, and returns the distance of every vertex. The front
%   stops when no vertex is left to settle, when iteration_limit vertices
%   have been settled, or once an end point has been settled.
%
%   Vertices are numbered from 0. A call needs an output (D = quillomar(...)):
%   one whose result is not assigned is refused.
%
%   Threads: a large full front (no H, no end point, no limit below n, from
%   about 260,000 vertices on) is grown on several threads, as many as the
%   host's compute-thread setting allows: maxNumCompThreads in MATLAB (1 on a
%   parallel-pool worker), nproc in Octave; at most the cores the process
%   may run on (its CPU affinity and its cgroup's CPU quota). Limit them with
%   maxNumCompThreads(k) in MATLAB, or by starting Octave with
%   OMP_NUM_THREADS=k; 1 keeps every call on one thread. D and S are the
%   same, to the bit, whatever the number of threads.
%   On a busy machine (other jobs, parfor workers) the front weighs its
%   threads' time on a core against their wall time as it grows: threads
%   that keep running less than three quarters of it give the call to as many
%   threads as the cores' worth they ran, down to one, which goes on alone
%   (or, early on and where the one-thread heap is the faster, hands the
%   call to it), with the same D and S. Measured with a busy loop on each
%   of 6 cores, a 1000 x 1000 raster's W (quillomar_grid(1 + rand(1000))):
%   0.14 s on 6 threads against 0.15 to 0.16 on one (0.28 to 0.49 before
%   the front weighed it); on idle cores 0.024 to 0.026 s against 0.07.
%
%   Memory: beyond W, H and the outputs, a call holds its front's records,
%   taken once: 32 bytes a vertex in its heaps; a full front grown in
%   buckets of distance on several threads, 14 bytes a vertex, 17 KB a
%   thread and 4 bytes for each lowered distance not yet taken, 15 to 25
%   bytes a vertex in all on the graphs measured; on one (from 65,536
%   vertices, start points among the first eighth of the vertices, for a
%   grid-like graph whose weights lie within some 8 times a column's
%   lightest, or a random-like one with few weights of 0), 9 bytes a
%   vertex and the same 4 for each lowered distance, 10 to 18 in all.
%
%   Inputs
%     W                real double sparse matrix with n rows and at least n
%                      columns (only the first n are used). Column v lists
%                      the edges that leave vertex v: the entry in row u of
%                      column v is the weight of the edge v -> u. That is
%                      the transpose of the usual adjacency matrix: if
%                      A(i, j) is the edge i -> j, pass A.'. From an edge
%                      list: sparse(targets + 1, sources + 1, weights, n, n).
%                      sparse adds up repeated entries, so parallel edges
%                      become one edge of their summed weight. A sparse
%                      matrix cannot store a zero, so an edge of weight 0
%                      needs a tiny positive weight instead (1e-300, say).
%                      An undirected graph needs both directions: W + W.'.
%                      Weights should not be negative.
%     start_points     real double array of vertex numbers, each in [0, n)
%                      after truncation toward zero, no two the same. The
%                      front starts from all of them at distance 0. Empty
%                      ([], zeros(1, 0), zeros(0, 3)): nothing is reached.
%     end_points       real double array of vertex numbers; may be empty,
%                      and then the front never stops early. The front
%                      stops once it has settled one of them (that vertex's
%                      own edges are still followed). A number that names no
%                      vertex never matches.
%     iteration_limit  real double, at least one element; the first one,
%                      truncated toward zero, is the most vertices the front
%                      settles: 2.9 allows two, 0 or -0.5 none. Inf, or any
%                      value of 2^31 or more, sets no limit (it stands for
%                      2147483647); -Inf, or any value of -2^31 or less,
%                      allows none. A first element of NaN is refused.
%     H                (optional) real double n x 1 column added to each
%                      distance to form the priority, as in an A* search: the
%                      front settles vertices in order of D + H. For the
%                      distances of settled vertices to be exact, H must not
%                      overestimate: H(u) <= w(u -> v) + H(v) on every edge
%                      and H(end point) = 0, e.g. a straight-line distance
%                      to the end point divided by the highest speed. An
%                      empty fifth input, of any class, means no H.
%
%     start_points and end_points count every element, whatever their shape
%     (row, column or matrix), in storage order; an array with no element
%     (0 x k or k x 0) has no points.
%
%   Outputs
%     D  n x 1 distances. A settled vertex has its exact distance from the
%        nearest start point; a vertex on the front (S == 0) the length of
%        the best path found so far; a vertex never reached 1e9. Since 1e9
%        can also be a true distance, read reachability from S, not from D.
%     S  n x 1 states: 1 never reached, 0 reached but not settled (the
%        front), -1 settled. Without S the front runs the same.
%
%   Errors: err.message holds the text below, err.identifier the identifier
%   beside it. Those down to "H must be of size n x 1." are checked in this
%   order, before any output exists; the rest arise while the front runs.
%     "4 or 5 input arguments are required."             quillomar:inputCount
%     "1 or 2 output arguments are required."            quillomar:outputCount
%     "W must be a real double sparse matrix."           quillomar:wClass
%     "W must have at most 2147483647 rows."             quillomar:wTooLarge
%     "W must have at least as many columns as rows."    quillomar:wColumns
%     "start_points must be a real double array."        quillomar:startPointsClass
%     "start_points must be vertex indices in [0, n)."   quillomar:startPointsRange
%     "end_points must be a real double array."          quillomar:endPointsClass
%     "iteration_limit must be a real double array."     quillomar:iterationLimitClass
%     "iteration_limit must not be empty."               quillomar:iterationLimitEmpty
%     "iteration_limit must not be NaN."                 quillomar:iterationLimitNaN
%     "H must be a real double array."                   quillomar:hClass
%     "H must be of size n x 1."                         quillomar:hSize
%     "start_points should not contain duplicates."      quillomar:duplicateStart
%     "Out of memory."                                   quillomar:outOfMemory
%     "Error in heap pool allocation."                   quillomar:heapPool
%     "Distance must be initialized to Inf"              quillomar:notInitial
%     "Unkwnown state."                                  quillomar:unknownState
%     The last three are consistency checks of the front's own bookkeeping,
%     which a correct call never meets. "Out of memory." comes before any
%     work when D (and S), as the host would hold them, exceed what the
%     process may still take (ulimit -v, the data limit, a cgroup's
%     memory limit), and later when the front's own memory cannot be had.
%     Where the module cannot learn the limit, the host may still refuse an
%     output and end the call with its own message and no identifier
%     (Octave: "quillomar: failed to allocate N bytes of memory").
%
%   Warning
%     "The update is not monotone"                       quillomar:notMonotone
%     once for every edge that lowers the distance of a vertex already
%     settled: a negative weight, or an H that overestimates. lastwarn holds
%     the text and the identifier; warning('off', 'quillomar:notMonotone')
%     silences it.
%
%   Ctrl-C stops a call within a fraction of a second: the front stops,
%   everything the call took is released, no output is assigned and no
%   warning given. In GNU Octave it is Octave's own interrupt, as at any
%   Ctrl-C: the statement stops (a try/catch around the call does not catch
%   it) and the prompt returns. In MATLAB the call ends with the error
%     "Interrupted."                                     quillomar:interrupted
%   That holds for the module's own work. Once it has returned, Octave
%   copies D and S into its own values (some 0.6 s a GB on a quiet machine,
%   several seconds a GB on a loaded one), and a Ctrl-C during that copy is
%   taken only after it, with the outputs assigned.
%
%   Example
%     % 0 -> 1 -> 2 with weights 2 and 3, and a shortcut 0 -> 2 of 10.
%     W = sparse([1 2 2] + 1, [0 0 1] + 1, [2 10 3], 3, 3);
%     [D, S] = quillomar(W, 0, [], 100)     % D = [0; 2; 5], S = [-1; -1; -1]
%     path = quillomar_path(W, D, 2)        % [0 1 2]
%     [D1, S1] = quillomar(W, 0, [], 1)     % only vertex 0 settled:
%                                           % D1 = [0; 2; 10], S1 = [-1; 0; 0]
%
%   See also quillomar_path, quillomar_demo.

% The module itself is the compiled quillomar.mex beside this file, which
% Octave and MATLAB call in preference to it; this file holds its help text
% and, for Octave's `test quillomar` and `pkg test quillomar`, its tests.

%!shared W
%! W = sparse ([1 2 2] + 1, [0 0 1] + 1, [2 10 3], 3, 3);

%!test  # the example of the help text
%! [D, S] = quillomar (W, 0, [], 100);
%! assert ({D, S}, {[0; 2; 5], [-1; -1; -1]});
%! assert (quillomar (W, 0, [], 100), [0; 2; 5]);
%! [D1, S1] = quillomar (W, 0, [], 1);
%! assert ({D1, S1}, {[0; 2; 10], [-1; 0; 0]});
%! assert (quillomar_path (W, D, 2), [0 1 2]);

%!test  # how W is laid out: column v holds the edges that leave v
%! % A(i, j) is the edge i -> j; the module takes its transpose.
%! A = sparse ([0 0 1] + 1, [1 2 2] + 1, [2 10 3], 3, 3);
%! assert (quillomar (A.', 0, [], 100), [0; 2; 5]);
%! assert (quillomar (A, 0, [], 100), [0; 1e9; 1e9]);     % 0 has no edge in A's column 1
%! % sparse adds up repeated entries: two parallel edges make one of 1 + 2.
%! assert (quillomar (sparse ([2 2], [1 1], [1 2], 2, 2), 0, [], 100), [0; 3]);
%! % A stored zero cannot exist: an edge of weight 0 vanishes, a tiny one stays.
%! [D, S] = quillomar (sparse (2, 1, 0, 2, 2), 0, [], 100);
%! assert ({D, S}, {[0; 1e9], [-1; 1]});
%! [D, S] = quillomar (sparse (2, 1, 1e-300, 2, 2), 0, [], 100);
%! assert ({D, S}, {[0; 1e-300], [-1; -1]});
%! % A vertex reached at exactly 1e9 is told from one never reached by S.
%! [D, S] = quillomar (sparse (2, 1, 1e9, 3, 3), 0, [], 100);
%! assert ({D, S}, {[0; 1e9; 1e9], [-1; -1; 1]});

%!test  # iteration_limit: truncated, saturated at no limit, or none
%! every = {[0; 2; 5], [-1; -1; -1]};
%! none = {[0; 1e9; 1e9], [0; 1; 1]};
%! cases = {Inf, every; 2^31, every; 1e300, every; 2^31 - 1, every;
%!          2.9, {[0; 2; 5], [-1; -1; 0]}; [1 100], {[0; 2; 10], [-1; 0; 0]};
%!          0.5, none; -3, none; -Inf, none; -2^31, none; -1e300, none};
%! for k = 1:rows (cases)
%!   [D, S] = quillomar (W, 0, [], cases{k, 1});
%!   if (~isequal ({D, S}, cases{k, 2}))
%!     error ('iteration_limit %s: D = %s, S = %s', mat2str (cases{k, 1}), mat2str (D), mat2str (S));
%!   end
%! end

%!test  # points of any shape count every element, in storage order
%! % Two rows of six vertices, 0..5 above 6..11; each vertex leads to the
%! % one on its right (weight 1) and the one below (weight 10).
%! right = [0:4, 6:10];
%! down = 0:5;
%! G = sparse ([right + 1, down + 6] + 1, [right, down] + 1, [ones(1, 10), 10 * ones(1, 6)], 12, 12);
%! assert (quillomar (G, [0; 8], [], 100)', [0 1 2 3 4 5 10 11 0 1 2 3]);       % a column: both
%! assert (quillomar (G, [0 3; 8 9], [], 100)', [0 1 2 0 1 2 10 11 0 0 1 2]);    % a matrix: all four
%! assert (quillomar (G, zeros (0, 2), [], 100), 1e9 * ones (12, 1));           % none
%! [D, S] = quillomar (G, 0, [7; 2], 100);       % stops at 2, the second end point
%! assert (find (S == -1)' - 1, [0 1 2]);
%! [D, S] = quillomar (G, 0, zeros (2, 0), 100); % no end point
%! assert (all (S == -1));

%!test  # a 4-neighbour grid against its known distances
%! % Edges to the right (weight 1) and down (weight 2) only, from the
%! % centre: the quarter below and to the right is reached, at dx + 2 dy.
%! side = 9;
%! [x, y] = meshgrid (0:side - 1);
%! id = x * side + y;                    % vertex k - 1 at x(k), y(k)
%! r = x < side - 1;
%! d = y < side - 1;
%! A = sparse ([id(r); id(d)] + 1, [id(r) + side; id(d) + 1] + 1, ...
%!             [ones(nnz (r), 1); 2 * ones(nnz (d), 1)], side ^ 2, side ^ 2);
%! centre = id(5, 5);
%! [D, S] = quillomar (A.', centre, [], Inf);
%! quarter = x(:) >= 4 & y(:) >= 4;
%! assert (S, 1 - 2 * quarter);
%! assert (D(quarter), x(quarter) - 4 + 2 * (y(quarter) - 4));
%! % Undirected, W + W.': every vertex, at |dx| + 2 |dy|.
%! U = A.' + A;
%! [D, S] = quillomar (U, centre, [], Inf);
%! assert (D, abs (x(:) - 4) + 2 * abs (y(:) - 4));
%! assert (all (S == -1));
%! % To the top right corner with H the exact distance still to go: the
%! % end is settled at its distance, and far fewer vertices with it.
%! goal = id(1, side);
%! H = abs (x(:) - (side - 1)) + 2 * abs (y(:));
%! [D, S] = quillomar (U, centre, goal, Inf, H);
%! assert ([D(goal + 1), S(goal + 1)], [4 + 2 * 4, -1]);
%! assert (nnz (S == -1) < side ^ 2 / 2);

%!test  # every message that a call can meet, with its identifier
%! big = sparse (2^31, 1);
%! cases = {
%!   'inputCount',          '4 or 5 input arguments are required.',           1, @() quillomar (W, 0, [])
%!   'inputCount',          '4 or 5 input arguments are required.',           1, @() quillomar (W, 0, [], 1, [], [])
%!   'outputCount',         '1 or 2 output arguments are required.',          0, @() quillomar (W, 0, [], 100)
%!   'outputCount',         '1 or 2 output arguments are required.',          3, @() quillomar (W, 0, [], 100)
%!   'wClass',              'W must be a real double sparse matrix.',         1, @() quillomar (full (W), 0, [], 100)
%!   'wTooLarge',           'W must have at most 2147483647 rows.',           1, @() quillomar (big, [], [], 100)
%!   'wColumns',            'W must have at least as many columns as rows.',  1, @() quillomar (W(:, 1:2), 0, [], 100)
%!   'startPointsClass',    'start_points must be a real double array.',      1, @() quillomar (W, int32 (0), [], 100)
%!   'startPointsRange',    'start_points must be vertex indices in [0, n).', 1, @() quillomar (W, 3, [], 100)
%!   'endPointsClass',      'end_points must be a real double array.',        1, @() quillomar (W, 0, {}, 100)
%!   'iterationLimitClass', 'iteration_limit must be a real double array.',   1, @() quillomar (W, 0, [], '1')
%!   'iterationLimitEmpty', 'iteration_limit must not be empty.',             1, @() quillomar (W, 0, [], [])
%!   'iterationLimitNaN',   'iteration_limit must not be NaN.',               1, @() quillomar (W, 0, [], NaN)
%!   'hClass',              'H must be a real double array.',                 1, @() quillomar (W, 0, [], 100, int8 ([1; 2; 3]))
%!   'hSize',               'H must be of size n x 1.',                       1, @() quillomar (W, 0, [], 100, [1 2 3])
%!   'duplicateStart',      'start_points should not contain duplicates.',    2, @() quillomar (W, [1 1.5], [], 100)
%! };
%! for k = 1:rows (cases)
%!   [id, message, outputs, call] = cases{k, :};
%!   try
%!     switch (outputs)
%!       case 0
%!         call ();
%!       case 1
%!         a = call ();
%!       case 2
%!         [a, b] = call ();
%!       case 3
%!         [a, b, c] = call ();
%!     end
%!   catch err
%!     assert ({err.identifier, err.message}, {['quillomar:' id], message});
%!     continue;
%!   end
%!   error ('no error "%s"', message);
%! end

%!test  # the warning, with its identifier, and the call goes on
%! N = sparse ([2 3 2], [1 1 3], [1 5 -10], 3, 3);   % 0 -> 1 (1), 0 -> 2 (5), 2 -> 1 (-10)
%! restore = warning ('error', 'quillomar:notMonotone');
%! try
%!   D = quillomar (N, 0, [], 100);
%!   error ('no warning');
%! catch err
%!   warning (restore);
%!   assert ({err.identifier, err.message}, {'quillomar:notMonotone', 'The update is not monotone'});
%! end
%! warning ('off', 'quillomar:notMonotone', 'local');
%! assert (quillomar (N, 0, [], 100), [0; -5; 5]);
