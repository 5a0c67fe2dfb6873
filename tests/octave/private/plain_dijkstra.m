function D = plain_dijkstra (W, starts)
% The distance of every vertex from the nearest of `starts` (0-based) over
% the graph W as the module reads it (column v: the edges leaving v, only the
% first n columns), by the textbook O(n^2) Dijkstra; 1e9 where unreached.
% Each distance is D(u) + w for its predecessor u, the sum the module forms.
  n = size (W, 1);
  D = Inf (n, 1);
  D(starts + 1) = 0;
  done = false (n, 1);
  for k = 1:n
    open = D;
    open(done) = Inf;
    [best, v] = min (open);
    if (isinf (best))
      break;
    end
    done(v) = true;
    [u, ~, w] = find (W(:, v));
    D(u) = min (D(u), D(v) + w);
  end
  D(isinf (D)) = 1e9;
end
