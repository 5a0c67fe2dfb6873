function vertices = quillomar_path(W, D, target)
% QUILLOMAR_PATH  A shortest path read back from the distances quillomar returns.
%
%   path = quillomar_path(W, D, target)
%
%   Returns the vertices of a path that ends at target, as a row vector of
%   vertex numbers from 0, the first vertex first. W is the graph given to
%   quillomar and D its first output. Along the path every edge u -> v is
%   tight: D(u) + w(u -> v) equals D(v), so the path's length is D(target).
%
%   The path begins at a vertex whose distance is 0: a start point of the
%   call (with weights that are not negative, no other vertex is at 0;
%   sparse matrices drop stored zeros, so W holds no edge of weight 0).
%
%   target may be any vertex the front reached: a settled one (its distance
%   is exact, and so is the path) or one on the front (the best path that
%   the front had found to it).
%
%   Tolerance: an edge counts as tight when |D(u) + w - D(v)| <= eps(D(v)),
%   one unit in the last place of D(v). quillomar computes every distance as
%   exactly such a sum, the distance of the vertex it came from plus the
%   edge's weight in double, so the edges it followed pass with no slack at
%   all; the one unit admits distances rounded once more elsewhere (summed
%   in another order, or written out and read back). An edge that lies on
%   no shortest path misses by far more, unless weights differ by no more
%   than rounding, and then either way is as short.
%
%   Ties and weights too small to change a sum (which act as zero-weight
%   edges, cycles of them included): the search runs backwards from target
%   over tight edges, breadth first, and never visits a vertex twice, so no
%   cycle can hold it and a tie that leads nowhere is left for another
%   branch.
%
%   Errors
%     "quillomar_path: vertex T was not reached (its distance is 1e9)"
%     "quillomar_path: no tight path leads to vertex T from a start; D does
%      not come from this W"
%   and messages for arguments of the wrong form.
%
%   Example
%     W = sparse([1 2 2] + 1, [0 0 1] + 1, [2 10 3], 3, 3);
%     D = quillomar(W, 0, [], 100);
%     quillomar_path(W, D, 2)                  % [0 1 2]
%
%   See also quillomar.

  if (nargin ~= 3)
    error ('quillomar_path: call it as quillomar_path (W, D, target)');
  end
  if (~(issparse (W) && isa (W, 'double') && isreal (W)))
    error ('quillomar_path: W must be a real double sparse matrix');
  end
  n = size (W, 1);
  if (size (W, 2) < n)
    error ('quillomar_path: W must have at least as many columns as rows');
  end
  if (~(isa (D, 'double') && isreal (D) && numel (D) == n))
    error ('quillomar_path: D must be the n x 1 distances quillomar returned for W');
  end
  if (~(isscalar (target) && isreal (target) && target == fix (target) ...
        && target >= 0 && target < n))
    error ('quillomar_path: target must be a vertex number in [0, n)');
  end

  D = full (D(:));
  % The distance of a vertex that the front never reached.
  unreached = 1e9;
  t = double (target) + 1;
  if (D(t) == unreached)
    error ('quillomar_path:unreached', ...
           'quillomar_path: vertex %d was not reached (its distance is 1e9)', target);
  end

  is_start = (D == 0);

  % Column v of into lists the edges that enter v (row u: weight of u -> v).
  into = W(:, 1:n).';

  % Breadth-first search backwards over tight edges; toward(u) is the vertex
  % that u leads to on the way to target.
  toward = zeros (n, 1);
  seen = false (n, 1);
  seen(t) = true;
  queue = zeros (n, 1);
  queue(1) = t;
  head = 1;
  tail = 1;
  first = 0;
  if (is_start(t))
    first = t;
  end
  while (first == 0 && head <= tail)
    v = queue(head);
    head = head + 1;
    [u, ~, w] = find (into(:, v));
    tight = ~seen(u) & abs (D(u) + w - D(v)) <= eps (D(v));
    u = u(tight);
    seen(u) = true;
    toward(u) = v;
    queue(tail + 1:tail + numel (u)) = u;
    tail = tail + numel (u);
    found = find (is_start(u), 1);
    if (~isempty (found))
      first = u(found);
    end
  end
  if (first == 0)
    error ('quillomar_path:inconsistent', ...
           'quillomar_path: no tight path leads to vertex %d from a start; D does not come from this W', ...
           target);
  end

  vertices = first;
  while (vertices(end) ~= t)
    vertices(end + 1) = toward(vertices(end));
  end
  vertices = vertices - 1;
end
