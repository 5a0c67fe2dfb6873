function test_path ()
% quillomar_path: hand-checked graphs (a unique path, edges too light to
% change a sum and cycles of them, ties, a tie that leads nowhere), the
% messages, and on random graphs a path to every reached vertex that checks
% out edge by edge.

  % 0 -> 1 (2), 1 -> 2 (3), 0 -> 2 (10), 2 -> 3 (1), 3 -> 0 (1); 4 alone.
  W = graph_of ([0 1 2; 1 2 3; 0 2 10; 2 3 1; 3 0 1], 5);
  D = quillomar (W, 0, [], 100);
  assert (quillomar_path (W, D, 3), [0 1 2 3]);
  assert (quillomar_path (W, D, 0), 0);                 % a start is its own path
  % From a front stopped early: the best path found so far, to a Frontier
  % vertex too (2 was reached from 0 directly, at 10).
  [D1, S1] = quillomar (W, 0, [], 1);
  assert (S1(3), 0);
  assert (quillomar_path (W, D1, 2), [0 2]);
  % More columns than rows: only the first n count.
  wide = [W, sparse(5, 3)];
  assert (quillomar_path (wide, D, 3), [0 1 2 3]);

  % Edges that act as zero-weight ones: sparse matrices cannot store a
  % weight of 0, but a weight of 1e-20 vanishes when added to a distance of
  % 1 or more. 1 <-> 2 <-> 3 and 4 <-> 5 are such cycles; the path must not
  % loop in them.
  tiny = 1e-20;
  zero = graph_of ([0 1 1; 1 2 tiny; 2 1 tiny; 2 3 tiny; 3 2 tiny; 3 4 1;
                    4 5 tiny; 5 4 tiny; 5 6 2], 7);
  D = quillomar (zero, 0, [], 100);
  assert (D, [0; 1; 1; 1; 2; 2; 4]);
  assert (quillomar_path (zero, D, 6), [0 1 2 3 4 5 6]);
  assert (quillomar_path (zero, D, 2), [0 1 2]);

  % A tie that leads nowhere: 3 is as close by way of 4 (a cycle 3 <-> 4 of
  % such edges) as by way of 2, but only 2 leads back to the start. A walk
  % that took 4 would be stuck there.
  dead_end = graph_of ([0 1 1; 1 2 tiny; 2 3 tiny; 3 4 tiny; 4 3 tiny], 5);
  D = quillomar (dead_end, 0, [], 100);
  assert (D, [0; 1; 1; 1; 1]);
  assert (quillomar_path (dead_end, D, 3), [0 1 2 3]);
  assert (quillomar_path (dead_end, D, 4), [0 1 2 3 4]);

  % Ties: on a 6 x 6 4-neighbour grid of unit steps there are many shortest
  % ways from corner to corner; any one will do, if it checks out.
  side = 6;
  [x, y] = meshgrid (0:side - 1);
  id = @(x, y) y * side + x;
  right = x < side - 1;
  down = y < side - 1;
  edges = [id(x(right), y(right)), id(x(right) + 1, y(right));
           id(x(down), y(down)), id(x(down), y(down) + 1)];
  edges = [edges; edges(:, [2 1])];
  grid = graph_of ([edges, ones(rows (edges), 1)], side ^ 2);
  D = quillomar (grid, 0, [], 1000);
  check_path (grid, D, 0, side ^ 2 - 1, quillomar_path (grid, D, side ^ 2 - 1), 'grid');

  % Random graphs: a path to every vertex reached, each one checked.
  for seed = 1:3
    n = 120;
    R = random_graph (n, 3 * n, 20 + seed);
    starts = [0 n - 1];
    D = quillomar (R, starts, [], n / 2);
    for target = find (D < 1e9)' - 1
      route = quillomar_path (R, D, target);
      check_path (R, D, starts, target, route, sprintf ('seed %d, vertex %d', seed, target));
    end
  end

  % The errors.
  W = graph_of ([0 1 2; 1 2 3; 0 2 10; 2 3 1; 3 0 1], 5);
  D = quillomar (W, 0, [], 100);
  expect_error_id ('quillomar_path:unreached', ...
                   'quillomar_path: vertex 4 was not reached (its distance is 1e9)', ...
                   @() quillomar_path (W, D, 4));
  expect_error_id ('quillomar_path:inconsistent', ...
                   'quillomar_path: no tight path leads to vertex 3 from a start; D does not come from this W', ...
                   @() quillomar_path (W, [0; 2; 5; 7; 1e9], 3));
  bad = {
    @() quillomar_path (W, D)
    @() quillomar_path (W, D, 3, 0)
    @() quillomar_path (full (W), D, 3)
    @() quillomar_path (W(:, 1:4), D, 3)
    @() quillomar_path (W, D(1:4), 3)
    @() quillomar_path (W, D, 5)
    @() quillomar_path (W, D, -1)
    @() quillomar_path (W, D, 1.5)
    @() quillomar_path (W, D, [1 2])
  };
  for k = 1:numel (bad)
    try
      bad{k} ();
      error ('no error from %s', func2str (bad{k}));
    catch err
      assert (strncmp (err.message, 'quillomar_path: ', 16), err.message);
    end
  end
end

function check_path (W, D, starts, target, route, label)
% A path checks out when it begins at a start, ends at target, visits no
% vertex twice, and runs along edges of W whose weights add up, in order,
% to D(target) to within one rounding per edge.
  if (~any (route(1) == starts) || route(end) ~= target || numel (unique (route)) ~= numel (route))
    error ('%s: path %s does not run from a start to %d without repeats', label, ...
           mat2str (route), target);
  end
  length = 0;
  for k = 2:numel (route)
    w = W(route(k) + 1, route(k - 1) + 1);
    if (w == 0)
      error ('%s: no edge %d -> %d', label, route(k - 1), route(k));
    end
    length = length + w;
  end
  if (abs (length - D(target + 1)) > numel (route) * eps (D(target + 1)))
    error ('%s: the path is %.17g long, D says %.17g', label, length, D(target + 1));
  end
end

function expect_error_id (id, message, call)
  try
    call ();
  catch err
    assert ({err.identifier, err.message}, {id, message});
    return;
  end
  error ('expected the error "%s"', message);
end

function W = graph_of (edges, n)
% W from rows [source target weight], 0-based.
  W = sparse (edges(:, 2) + 1, edges(:, 1) + 1, edges(:, 3), n, n);
end
