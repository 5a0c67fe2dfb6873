% QUILLOMAR_BATCH  Many shortest-path fronts over one sparse graph, on threads of their own.
%
%   D = quillomar_batch(W, start_points, end_points, iteration_limit)
%   [D, S] = quillomar_batch(W, start_points, end_points, iteration_limit)
%   [D, S] = quillomar_batch(W, start_points, end_points, iteration_limit, H)
%   [D, S] = quillomar_batch(W, start_points, end_points, iteration_limit, H, Name, Value, ...)
%
%   Runs k queries over the graph W and returns one column of D (and S)
%   for each. Query j is exactly the call
%     quillomar(W, start_j, end_j, limit_j, H_j)
%   and column j of D and S is, to the bit, what that call returns (cut to
%   the rows asked for with 'Rows'), whatever the number of threads and
%   the order in which they take the queries. The queries are handed out
%   one at a time to the threads as they become free, so queries of uneven
%   size balance.
%
%   Vertices are numbered from 0, as in quillomar; queries are numbered
%   from 1 in messages. A call needs an output.
%
%   Inputs (see help quillomar for how W, the points, the limit and H are read)
%     W                real double sparse matrix, n rows, at least n columns:
%                      column v lists the edges that leave vertex v.
%     start_points     a real double array: one query per element, from that
%                      vertex alone (k = numel(start_points)); or a cell
%                      array of k real double arrays: query j from every
%                      element of start_points{j} (no two the same; an empty
%                      cell reaches nothing).
%     end_points       a real double array shared by every query; or a cell
%                      array of k arrays, one per query; empty ([] or {}):
%                      no end point for any query.
%     iteration_limit  one value for every query, or k values, one per
%                      query; each read as quillomar reads its limit
%                      (truncated, saturated: Inf is no limit; NaN refused).
%     H                empty for none, n x 1 shared by every query, or
%                      n x k (column j for query j). An empty fifth input
%                      lets options follow without H; with four inputs there
%                      is no H and no option.
%
%   Options (name-value pairs after H; names are matched whole, at their
%   full length, and without regard to case, 'rows' as 'Rows', so a name
%   with a NUL in it, char(0), is none; a name given twice takes its last
%   value)
%     'Rows'         real double array of vertices: D and S hold only these
%                    rows, in this order (repeats allowed), so a k x k
%                    landmark matrix costs k x k, not n x k. Default: every
%                    vertex, 0 .. n-1.
%     'MaxDistance'  real double scalar, default Inf: each front stops before
%                    settling a vertex whose distance is above it; that
%                    vertex stays on the front (S == 0). Without H, and
%                    with no weight below 0, the vertices with a distance
%                    up to MaxDistance are settled as by the full front
%                    (the same query without 'MaxDistance'), with the same
%                    D, and no other is. With H the front is ordered by
%                    D + H, not by D: it still stops before settling a
%                    vertex whose D is above MaxDistance, so every settled
%                    vertex has D <= MaxDistance, but a vertex within it
%                    may be left on the front or unreached; those it
%                    settles are the full front's first ones, in its
%                    order, each at the D the full front has for it when
%                    it settles it (the full front may lower it later,
%                    with the warning below; never where H is consistent,
%                    H(u) <= w(u -> v) + H(v) on every edge, up to
%                    rounding).
%     'Threads'      positive whole number. Default: the host's
%                    compute-thread setting, as quillomar takes it
%                    (maxNumCompThreads in MATLAB, 1 on a parallel-pool
%                    worker; nproc in Octave, which honours
%                    OMP_NUM_THREADS). Given or not, at most the cores the
%                    process may run on (its CPU affinity, as taskset sets
%                    it, and its cgroup's CPU quota, as a container's):
%                    more threads than cores cannot run at once, and each
%                    holds its own memory (below), so a larger number
%                    counts as the cores. At most one thread a query is
%                    started; with one, the queries run on the calling
%                    thread. With fewer
%                    queries than threads, the spare threads go to the
%                    queries' fronts where they are large full fronts (as
%                    quillomar's; 'MaxDistance' allowed): one query on 16
%                    threads grows one front on up to 16. On a busy
%                    machine each query's front on several threads gives
%                    its call to fewer, as quillomar's does; queries on a
%                    thread each are independent, and a thread that waits
%                    for a core holds up only its own: with a busy loop
%                    on each of 6 cores, 24 queries over a 1000 x 1000
%                    raster's W took 1.1 to 1.2 s on 6 threads against 3.1
%                    to 5.4 on one.
%     'Progress'     true or false (default): true prints how many queries are
%                    done, at most about once a second, and a last line
%                    "quillomar_batch: k of k queries done in T s".
%
%   Outputs
%     D  numel(Rows) x k distances (n x k without 'Rows'): column j is query
%        j's D, as quillomar returns it (1e9: never reached).
%     S  the states in the same layout: 1 never reached, 0 on the front,
%        -1 settled.
%     Each takes 8 bytes per row and query: a 10^6-vertex graph and 100
%     queries without 'Rows' need 800 MB for D alone; with 'Rows' of 100
%     landmarks, 80 KB. Besides them each thread holds about 50 bytes a
%     vertex while it works (its front, and its own D and S of n when 'Rows'
%     is given or S is not asked for): 16 threads over 10^6 vertices, 800 MB.
%
%   Errors: err.message holds the text below, err.identifier the identifier
%   beside it; j is the number of the query at fault. Every one is checked,
%   in this order, before any output exists or any thread starts, so a call
%   that fails leaves nothing behind; but the options' messages (from "An
%   option name ..." to "Progress ...") come pair by pair, in the order the
%   pairs are given, each name before its value: 'Threads', 0, 'Rows', -1
%   fails on Threads. A value is checked even when a later pair of the same
%   name replaces it.
%     "At least 4 input arguments are required."                    quillomar_batch:inputCount
%     "Options come in name-value pairs after H (give [] for no H)." quillomar_batch:optionPairs
%     "1 or 2 output arguments are required."                       quillomar:outputCount
%     "W must be a real double sparse matrix."                      quillomar:wClass
%     "W must have at most 2147483647 rows."                        quillomar:wTooLarge
%     "W must have at least as many columns as rows."               quillomar:wColumns
%     "start_points must be a real double array or a cell array of them."
%                                                                   quillomar_batch:startPointsClass
%     "start_points{j} must be a real double array."                quillomar:startPointsClass
%     "start_points(j) must be a vertex index in [0, n)."           quillomar:startPointsRange
%     "start_points{j} must be vertex indices in [0, n)."           quillomar:startPointsRange
%     "end_points must be a real double array or a cell array of them."
%                                                                   quillomar_batch:endPointsClass
%     "end_points must have one cell per query: as many as start_points has elements."
%                                                                   quillomar_batch:endPointsCount
%     "end_points{j} must be a real double array."                  quillomar:endPointsClass
%     "iteration_limit must be a real double array."                quillomar:iterationLimitClass
%     "iteration_limit must not be empty."                          quillomar:iterationLimitEmpty
%     "iteration_limit must have 1 element or one per query."       quillomar_batch:iterationLimitCount
%     "iteration_limit must not be NaN."                            quillomar:iterationLimitNaN
%     "iteration_limit(j) must not be NaN."                         quillomar:iterationLimitNaN
%     "H must be a real double array."                              quillomar:hClass
%     "H must be of size n x 1 or n x k (k queries)."               quillomar_batch:hSize
%     "An option name must be a character string."                  quillomar_batch:optionName
%     "Unknown option 'NAME'; the options are 'Rows', 'MaxDistance', 'Threads' and 'Progress'."
%                                                                   quillomar_batch:unknownOption
%       NAME is the name given, up to 40 characters, or its first 40 and
%       "..."; a byte that is not part of UTF-8 text, and a NUL, shows as
%       "?". A name of more than 256 characters is named by its length n,
%       in characters too (each UTF-8 sequence one, each byte "?" stands
%       for one; not bytes); a name of more than 65536 elements (in Octave,
%       bytes of UTF-8) by that count:
%     "Unknown option of n characters; the options are 'Rows', 'MaxDistance', 'Threads' and 'Progress'."
%                                                                   quillomar_batch:unknownOption
%     "Rows must be a real double array."                           quillomar_batch:rowsClass
%     "Rows must be vertex indices in [0, n)."                      quillomar_batch:rowsRange
%     "MaxDistance must be a real double scalar, not NaN."          quillomar_batch:maxDistance
%     "Threads must be a positive whole number."                    quillomar_batch:threads
%     "Progress must be true or false."                             quillomar_batch:progress
%     "start_points{j} should not contain duplicates."              quillomar:duplicateStart
%     "Out of memory."                                              quillomar:outOfMemory
%   "Out of memory." comes before any output exists when D and S, as the
%   host would hold them, exceed what the process may still take (see
%   help quillomar). It also ends a call whose query records (taken once the
%   outputs exist) or whose threads could not have their memory, once every
%   thread has stopped and given back what it held; so do
%   the consistency checks of the front ("Error in heap pool allocation.",
%   "Distance must be initialized to Inf", "Unkwnown state.", see help
%   quillomar), which a correct call never meets. An error ends the call
%   without the warning below.
%
%   Warning
%     "The update is not monotone in q of k queries; the first is query j."
%                                                                   quillomar:notMonotone
%     at most once a call, after every front has ended, when q queries met
%     an edge that lowers the distance of a settled vertex (each such call of
%     quillomar would warn). warning('off', 'quillomar:notMonotone')
%     silences it.
%
%   Ctrl-C stops the call within a fraction of a second: every thread stops
%   in the middle of its front, all are joined, everything the call took is
%   released, no output is assigned, and neither the warning nor the last
%   progress line is given. In GNU Octave it is Octave's own interrupt: the
%   statement stops (a try/catch around the call does not catch it) and the
%   prompt returns. In MATLAB the call ends with the error
%     "Interrupted."                                                quillomar:interrupted
%   That holds for the module's own work. Once it has returned, Octave
%   copies D and S into its own values (some 0.6 s a GB on a quiet machine,
%   several seconds a GB on a loaded one: about a second for a D of 1.6 GB),
%   and a Ctrl-C during that copy is taken only after it, with the outputs
%   assigned; 'Rows' makes them, and the copy, smaller.
%
%   Example: a landmark distance matrix
%     % 0 -> 1 -> 2 with weights 2 and 3, and a shortcut 0 -> 2 of 10.
%     W = sparse([1 2 2] + 1, [0 0 1] + 1, [2 10 3], 3, 3);
%     landmarks = [0 2];
%     M = quillomar_batch(W, landmarks, [], Inf, [], 'Rows', landmarks)
%     % M(i, j) is the distance from landmarks(j) to landmarks(i):
%     % M = [0 1e9; 5 0]
%
%   Beyond one machine: give each worker of a cluster a slice of the
%   queries and put the columns side by side, e.g. in MATLAB
%     parfor c = 1:numel(slices), parts{c} = quillomar_batch(W, slices{c}, [], Inf); end
%   or in Octave with the parallel package: pararrayfun / parcellfun over
%   the slices (see doc/quillomar_batch.md).
%
%   See also quillomar, quillomar_path.

% The module itself is the compiled quillomar_batch.mex beside this file,
% which Octave and MATLAB call in preference to it; this file holds its help
% text and, for Octave's `test quillomar_batch` and `pkg test quillomar`,
% its tests.

%!shared W
%! W = sparse ([1 2 2] + 1, [0 0 1] + 1, [2 10 3], 3, 3);

%!test  # the example of the help text
%! assert (quillomar_batch (W, [0 2], [], Inf, [], 'Rows', [0 2]), [0 1e9; 5 0]);

%!test  # one query per start point, and the landmark matrix of them all
%! [D, S] = quillomar_batch (W, [0 1 2], [], Inf);
%! assert (D, [0 1e9 1e9; 2 0 1e9; 5 3 0]);
%! assert (S, [-1 1 1; -1 -1 1; -1 -1 -1]);
%! assert (quillomar_batch (W, [0 1 2], [], Inf, [], 'Rows', [2 0]), [5 3 0; 0 1e9 1e9]);

%!test  # each column is the single entry's call, for every way of giving queries
%! starts = {[0 1], 2, [], 0};
%! ends = {2, [], 0, 1};
%! limits = [1 5 Inf 2];
%! H = [0 1 2; 3 2 1; 1 1 1; 0 9 0].';   % column j for query j
%! for threads = [1 3]
%!   [D, S] = quillomar_batch (W, starts, ends, limits, H, 'Threads', threads);
%!   for j = 1:4
%!     [Dj, Sj] = quillomar (W, starts{j}, ends{j}, limits(j), H(:, j));
%!     assert ({D(:, j), S(:, j)}, {Dj, Sj});
%!   end
%! end

%!test  # MaxDistance: what lies within it is settled as by the full front
%! [D, S] = quillomar_batch (W, 0, [], Inf, [], 'MaxDistance', 3);
%! assert ({D, S}, {[0; 2; 5], [-1; -1; 0]});

%!test  # options take any case
%! assert (quillomar_batch (W, [0 1], [], Inf, [], 'rows', 2, 'THREADS', 2), [5 3]);

%!error <Options come in name-value pairs after H> D = quillomar_batch (W, 0, [], 1, 'Rows', 0)
%!error <start_points\{2\} should not contain duplicates.> D = quillomar_batch (W, {0, [1 1]}, [], 1)
%!error <Unknown option 'Row'> D = quillomar_batch (W, 0, [], 1, [], 'Row', 0)
