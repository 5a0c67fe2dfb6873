function paths = path_model (W, D, targets, varargin)
% The model quillomar_path is held to: the m-file it once was, as it was
% written (a backward breadth-first search over tight edges per target,
% with W transposed once), its messages and their order, unchanged but for
% its name and the reasons two of its messages now give: why a target was
% not reached (no path of W's edges from a start), and a target at
% distance NaN. tests/octave/test_path.m compares the module with it, path
% for path and message for message.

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
    % Whether any path of W's edges, whatever their weights, leads to the
    % target from a start: if not, that is why.
    out = W(:, 1:n);
    fresh = find (usable & D == 0);
    spread = false (n, 1);
    spread(fresh) = true;
    while (~isempty (fresh))
      [next, ~] = find (out(:, fresh));
      next = unique (next(~spread(next)));
      spread(next) = true;
      fresh = next;
    end
    if (spread(wanted(missed)))
      error ('quillomar_path:unreached', ...
             'quillomar_path: vertex %d was not reached (its distance is 1e9)', ...
             wanted(missed) - 1);
    end
    error ('quillomar_path:unreached', ...
           'quillomar_path: vertex %d was not reached: no path of W''s edges leads to it from a start point', ...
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
    if (first == 0 && isnan (D(t)))
      error ('quillomar_path:nanDistance', ...
             'quillomar_path: vertex %d is at distance NaN, set by an edge of weight NaN on the way to it; no path follows such an edge', ...
             t - 1);
    end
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

