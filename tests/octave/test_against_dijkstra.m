function test_against_dijkstra ()
% The module's D and S on random graphs against a plain Dijkstra written
% here (private/plain_dijkstra.m): whole fronts, with and without H, from
% one and from several start points; fronts stopped at an end point (with H:
% an A* search) or by the iteration limit, checked vertex by vertex with
% check_front. Weights are real and random, so no two vertices share a
% distance and the order in which the front settles them is unique.
  sizes = [40 150 400];
  % How many of the A* cases settle fewer vertices than the plain front, so
  % that a front which ignored H could not pass them all.
  narrowed = 0;
  for seed = 1:9
    n = sizes(mod (seed, 3) + 1);
    W = random_graph (n, 4 * n, seed);
    rand ('state', 100 + seed);
    start = floor (rand () * n);
    label = sprintf ('seed %d, n %d', seed, n);

    % The whole front: every reachable vertex settled at its distance.
    D_true = plain_dijkstra (W, start);
    reached = D_true < 1e9;
    [D, S] = quillomar (W, start, [], n);
    expect_equal (D, D_true, [label ': D of the whole front']);
    expect_equal (S, 1 - 2 * reached, [label ': S of the whole front']);
    expect_equal (quillomar (W, start, [], n), D_true, [label ': D with one output']);

    % Several start points.
    starts = unique (floor (rand (1, 4) * n));
    [D, S] = quillomar (W, starts, [], n);
    D_several = plain_dijkstra (W, starts);
    expect_equal (D, D_several, [label ': D from several starts']);
    expect_equal (S, 1 - 2 * (D_several < 1e9), [label ': S from several starts']);

    % A goal about halfway out, and H: half the distance still to go to it
    % (the distances to the goal are those from it in the reversed graph).
    % Half, so that H(u) <= w(u -> v) + H(v) holds with room to spare,
    % whatever the rounding; where the goal cannot be reached, one large
    % value, which keeps that true too.
    candidates = find (reached & D_true > 0);
    [~, order] = sort (D_true(candidates));
    goal = candidates(order(ceil (end / 2))) - 1;
    H = 0.5 * plain_dijkstra (W', goal);

    % With H and no end point the front still settles everything, exactly.
    [D, S] = quillomar (W, start, [], n, H);
    expect_equal (D, D_true, [label ': D of the whole front with H']);
    expect_equal (S, 1 - 2 * reached, [label ': S of the whole front with H']);

    % Stopped at the goal: the settled vertices are those nearer than it,
    % and the goal itself.
    [D, S] = quillomar (W, start, goal, n);
    nearer = D_true < D_true(goal + 1);
    nearer(goal + 1) = true;
    check_front (W, start, D, S, D_true, nearer, [label ': stopped at the goal']);

    % A*: the settled vertices are those whose D + H is below the goal's.
    [D, S] = quillomar (W, start, goal, n, H);
    priority = D_true + H;
    ahead = priority < priority(goal + 1);
    ahead(goal + 1) = true;
    check_front (W, start, D, S, D_true, ahead, [label ': A* stopped at the goal']);
    narrowed = narrowed + (nnz (ahead) < nnz (nearer));

    % Stopped by the limit: the k nearest vertices settled.
    k = max (1, floor (nnz (reached) / 3));
    [D, S] = quillomar (W, start, [], k + 0.5);
    [~, rank] = sort (D_true);
    first_k = false (n, 1);
    first_k(rank(1:k)) = true;
    check_front (W, start, D, S, D_true, first_k, [label ': limit']);
  end
  assert (narrowed > 0);
end
