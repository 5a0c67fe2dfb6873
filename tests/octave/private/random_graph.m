function W = random_graph (n, edges, seed)
% A random directed graph on n vertices with about `edges` edges of weights
% drawn from (0.5, 10.5), in the module's layout: entry (u, v) is the
% weight of v -> u. Real-valued weights make equal distances unlikely, so
% that the order in which a front settles vertices is unique.
  rand ('state', seed);
  targets = floor (rand (edges, 1) * n) + 1;
  sources = floor (rand (edges, 1) * n) + 1;
  weights = 0.5 + 10 * rand (edges, 1);
  % sparse() would add up repeated pairs; keep the first of each instead.
  [~, first] = unique ([targets, sources], 'rows', 'first');
  W = sparse (targets(first), sources(first), weights(first), n, n);
end
