function check_front (W, starts, D, S, D_true, settled_expected, label)
% Checks one front of the module against the true distances D_true:
%  - the settled vertices are exactly settled_expected (logical, n x 1) and
%    each has its true distance;
%  - every other vertex holds the best candidate it was offered, 0 for a
%    start point and D(u) + w(u -> v) over its settled in-neighbours u, and
%    is Frontier, or was offered none, holds 1e9 and is Unvisited.
% `label` names the case in the messages.
  n = size (W, 1);
  settled = (S == -1);
  if (~isequal (settled, settled_expected))
    error ('%s: the settled set differs: %d settled, %d expected, %d in common', label, ...
           nnz (settled), nnz (settled_expected), nnz (settled & settled_expected));
  end
  if (~isequal (D(settled), D_true(settled)))
    error ('%s: a settled vertex is off its true distance', label);
  end
  best = Inf (n, 1);
  best(starts + 1) = 0;
  for u = find (settled)'
    [v, ~, w] = find (W(:, u));
    best(v) = min (best(v), D(u) + w);
  end
  rest = ~settled;
  offered = rest & isfinite (best);
  if (~all (S(offered) == 0) || ~isequal (D(offered), best(offered)))
    error ('%s: a front vertex is not at the best candidate it was offered', label);
  end
  untouched = rest & ~isfinite (best);
  if (~all (S(untouched) == 1) || ~all (D(untouched) == 1e9))
    error ('%s: a vertex that nothing reached was touched', label);
  end
end
