function test_threads ()
% A full front large enough for several threads (a 600 x 600 grid with 8
% neighbours and real weights, cut by a wall of vertices without edges so
% that a part no start reaches remains) returns the same D and S as the
% same call with an H of zeros, which is never grown on several threads.
% The module asks nproc for the threads it may take; so does the batch
% without 'Threads', whose columns are those of the batch on one thread.
  side = 600;
  n = side * side;
  [c, r] = meshgrid (0:side - 1, 0:side - 1);
  v = r(:) * side + c(:);
  rand ('seed', 7);
  speed = 0.2 + 0.8 * rand (n, 1);
  sources = [];
  targets = [];
  weights = [];
  for step = [0 1; 1 0; 1 1; 1 -1; 0 -1; -1 0; -1 -1; -1 1].'
    rr = r(:) + step(1);
    cc = c(:) + step(2);
    inside = rr >= 0 & rr < side & cc >= 0 & cc < side & c(:) ~= side / 2 & cc ~= side / 2;
    u = rr(inside) * side + cc(inside);
    from = v(inside);
    sources = [sources; from];
    targets = [targets; u];
    weights = [weights; norm(step) * (1 ./ speed(from + 1) + 1 ./ speed(u + 1)) / 2];
  end
  W = sparse (targets + 1, sources + 1, weights, n, n);
  starts = [0, side / 2 - 1];  % both left of the wall at column side / 2

  [D, S] = quillomar (W, starts, [], Inf);
  [D0, S0] = quillomar (W, starts, [], Inf, zeros (n, 1));
  assert (isequal (D, D0) && isequal (S, S0));
  assert (any (S == 1) && any (S == -1));
  assert (nproc () >= 1);

  queries = [0, side / 2 - 1, n - 1];
  [B, T] = quillomar_batch (W, queries, [], Inf);
  [B1, T1] = quillomar_batch (W, queries, [], Inf, [], 'Threads', 1);
  assert (isequal (B, B1) && isequal (T, T1));
  assert (isequal (B(:, 1), quillomar (W, 0, [], Inf)));
end
