function paths = quillomar_path(W, D, targets, varargin)
% QUILLOMAR_PATH  Shortest paths read back from the distances quillomar returns.
%
%   path = quillomar_path(W, D, target)
%   paths = quillomar_path(W, D, targets)
%   ... = quillomar_path(W, D, targets, S)
%
%   Returns the vertices of a path that ends at target, as a row vector of
%   vertex numbers from 0, the first vertex first. W is the graph given to
%   quillomar and D its first output. Along the path every edge u -> v is
%   tight: D(u) + w(u -> v) equals D(v), so the path's length is D(target).
%
%   With several targets (any array of more than one element) it returns a
%   cell array of the size of targets holding one such row vector per
%   target, in the same order; with none, an empty cell array of that size.
%   W is transposed once for all of them, so one call for many targets costs
%   much less than one call per target.
%
%   S, the second output of the same quillomar call, tells which vertices
%   were reached: those with S == 1 were not, and a path neither ends at one
%   nor passes through one. Without S a target counts as unreached when its
%   distance is 1e9; but 1e9 is also a distance a vertex can truly have (an
%   edge of weight 1e9 from a start), so pass S whenever distances can come
%   near 1e9.
%
%   The path begins at a vertex whose distance is 0: a start point of the
%   call (with weights that are not negative, no other vertex is at 0;
%   sparse() drops stored zeros, so a W built with it holds no edge of
%   weight 0). A W from quillomar_grid keeps the edges of weight 0 between
%   cells of cost 0, and a path may then begin at such a cell joined to a
%   start point by them.
%
%   A target may be any vertex the front reached: a settled one (its
%   distance is exact, and so is the path) or one on the front (the best
%   path that the front had found to it).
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
%   edges, cycles of them included): the search runs backwards from the
%   target over tight edges, breadth first, and never visits a vertex twice,
%   so no cycle can hold it and a tie that leads nowhere is left for another
%   branch.
%
%   Errors, as err.message and err.identifier; every argument is checked
%   and every target judged reached before any path is searched.
%     "quillomar_path: call it as quillomar_path (W, D, target)"
%                                                  quillomar_path:inputCount
%     "quillomar_path: W must be a real double sparse matrix"
%                                                  quillomar_path:wClass
%     "quillomar_path: W must have at least as many columns as rows"
%                                                  quillomar_path:wColumns
%     "quillomar_path: D must be the n x 1 distances quillomar returned for W"
%                                                  quillomar_path:dSize
%     "quillomar_path: target must be a vertex number in [0, n)"
%                                   (for every element) quillomar_path:targetRange
%     "quillomar_path: S must be the n x 1 states quillomar returned for W"
%                                                  quillomar_path:sStates
%     "quillomar_path: vertex T was not reached (its distance is 1e9)"
%                                                  quillomar_path:unreached
%     "quillomar_path: no tight path leads to vertex T from a start; D does
%      not come from this W"                       quillomar_path:inconsistent
%
%   Example
%     W = sparse([1 2 2] + 1, [0 0 1] + 1, [2 10 3], 3, 3);
%     [D, S] = quillomar(W, 0, [], 100);
%     quillomar_path(W, D, 2)                  % [0 1 2]
%     quillomar_path(W, D, [1 2], S)           % {[0 1], [0 1 2]}
%
%   See also quillomar.

  if (nargin < 3 || nargin > 4)
    error ('quillomar_path:inputCount', ...
           'quillomar_path: call it as quillomar_path (W, D, target)');
  end
  if (~(issparse (W) && isa (W, 'double') && isreal (W)))
    error ('quillomar_path:wClass', ...
           'quillomar_path: W must be a real double sparse matrix');
  end
  n = size (W, 1);
  if (size (W, 2) < n)
    error ('quillomar_path:wColumns', ...
           'quillomar_path: W must have at least as many columns as rows');
  end
  if (~(isa (D, 'double') && isreal (D) && numel (D) == n))
    error ('quillomar_path:dSize', ...
           'quillomar_path: D must be the n x 1 distances quillomar returned for W');
  end
  if (~(isnumeric (targets) && isreal (targets) && all (targets(:) == fix (targets(:))) ...
        && all (targets(:) >= 0) && all (targets(:) < n)))
    error ('quillomar_path:targetRange', ...
           'quillomar_path: target must be a vertex number in [0, n)');
  end
  D = full (D(:));
  if (nargin == 4)
    S = varargin{1};
    if (~(isa (S, 'double') && isreal (S) && numel (S) == n ...
          && all (S(:) == -1 | S(:) == 0 | S(:) == 1)))
      error ('quillomar_path:sStates', ...
             'quillomar_path: S must be the n x 1 states quillomar returned for W');
    end
    % What the front never reached can neither end a path nor lie on one.
    reached = full (S(:)) ~= 1;
    usable = reached;
  else
    % The distance quillomar gives a vertex that the front never reached;
    % without S, only a target is judged by it.
    reached = D ~= 1e9;
    usable = true (n, 1);
  end

  % One-based vertex numbers of the targets, in storage order.
  wanted = full (double (targets(:))) + 1;
  missed = find (~reached(wanted), 1);
  if (~isempty (missed))
    error ('quillomar_path:unreached', ...
           'quillomar_path: vertex %d was not reached (its distance is 1e9)', ...
           wanted(missed) - 1);
  end

  % Column v of into lists the edges that enter v (row u: weight of u -> v).
  into = W(:, 1:n).';
  is_start = usable & D == 0;

  % One breadth-first search per target, backwards over tight edges from
  % it; toward(u) is the vertex that u leads to on the way to the target.
  % The working arrays serve every search: each one clears the marks it
  % made, so that a target costs what its search visits.
  seen = false (n, 1);
  toward = zeros (n, 1);
  queue = zeros (n, 1);
  paths = cell (size (targets));
  for k = 1:numel (wanted)
    t = wanted(k);
    seen(t) = true;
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
      tight = ~seen(u) & usable(u) & abs (D(u) + w - D(v)) <= eps (D(v));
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
    seen(queue(1:tail)) = false;
    if (first == 0)
      error ('quillomar_path:inconsistent', ...
             'quillomar_path: no tight path leads to vertex %d from a start; D does not come from this W', ...
             t - 1);
    end

    vertices = first;
    while (vertices(end) ~= t)
      vertices(end + 1) = toward(vertices(end));
    end
    paths{k} = vertices - 1;
  end
  if (numel (targets) == 1)
    paths = paths{1};
  end
end

%!shared W, D, S
%! % 0 -> 1 (2), 1 -> 2 (3), 0 -> 2 (10); 3 alone.
%! W = sparse ([1 2 2] + 1, [0 0 1] + 1, [2 10 3], 4, 4);
%! [D, S] = quillomar (W, 0, [], 100);

%!assert (quillomar_path (W, D, 2), [0 1 2])
%!assert (quillomar_path (W, D, 0), 0)
%!assert (quillomar_path (W, D, [2 1 0]), {[0 1 2], [0 1], 0})
%!assert (quillomar_path (W, D, [2; 1], S), {[0 1 2]; [0 1]})
%!assert (quillomar_path (W, D, zeros (1, 0)), cell (1, 0))

%!test  # a vertex reached at exactly 1e9 has a path, when S says it was reached
%! far = sparse ([2 3], [1 2], [1e9 1], 3, 3);    % 0 -> 1 (1e9) -> 2 (1)
%! [D_far, S_far] = quillomar (far, 0, [], 100);
%! assert (quillomar_path (far, D_far, [1 2], S_far), {[0 1], [0 1 2]});
%! fail ('quillomar_path (far, D_far, 1)', 'vertex 1 was not reached');

%!error id=quillomar_path:inputCount quillomar_path (W, D)
%!error id=quillomar_path:wClass quillomar_path (full (W), D, 2)
%!error id=quillomar_path:wColumns quillomar_path (W(:, 1:3), D, 2)
%!error id=quillomar_path:dSize quillomar_path (W, D(1:3), 2)
%!error id=quillomar_path:targetRange quillomar_path (W, D, [1 4])
%!error id=quillomar_path:sStates quillomar_path (W, D, 2, S(1:3))
%!error id=quillomar_path:unreached quillomar_path (W, D, 3)
%!error id=quillomar_path:unreached quillomar_path (W, D, 3, S)
%!error id=quillomar_path:inconsistent quillomar_path (W, [0; 2; 6; 1e9], 2)
%!error <quillomar_path: no tight path leads to vertex 2 from a start> quillomar_path (W, [0; 2; 6; 1e9], 2)
