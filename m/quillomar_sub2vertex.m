function v = quillomar_sub2vertex(dimensions, varargin)
% QUILLOMAR_SUB2VERTEX  The vertex numbers (from 0) of grid cells given by subscripts.
%
%   v = quillomar_sub2vertex(size(cost), r, c)
%   v = quillomar_sub2vertex(size(cost), r, c, p)
%
%   The vertex of the cell at row r and column c (and page p, for a 3-D
%   cost) in the graph quillomar_grid builds from cost: vertex v is
%   cost(v + 1), so v = sub2ind(size(cost), r, c, p) - 1. Subscripts count
%   from 1, as in the host's indexing; r, c and p may be arrays of one size,
%   and v has that size. A subscript that is not a whole number within its
%   dimension is refused, its message naming the subscript as given
%   (quillomar_sub2vertex:subscriptRange); so are subscripts of different
%   sizes (quillomar_sub2vertex:subscriptSize), anything but real numeric
%   arrays (quillomar_sub2vertex:subscriptClass), and a dimensions that is
%   not a row of whole sizes (quillomar_sub2vertex:dimensions). With fewer
%   subscripts than dimensions the last counts along the rest, as sub2ind's
%   does.
%
%   Example
%     cost = rand(100, 200);
%     W = quillomar_grid(cost);
%     D = quillomar(W, quillomar_sub2vertex(size(cost), 50, 1), [], Inf);
%
%   See also quillomar_vertex2sub, quillomar_grid, sub2ind.

  if (~(isnumeric (dimensions) && isreal (dimensions) && isvector (dimensions) ...
        && numel (dimensions) >= 1 && all (dimensions == fix (dimensions)) && all (dimensions >= 0)))
    error ('quillomar_sub2vertex:dimensions', ...
           'quillomar_sub2vertex: dimensions must be size(cost), a row of whole sizes');
  end
  dimensions = double (dimensions(:).');
  given = numel (varargin);
  for k = 1:given
    s = varargin{k};
    if (~((isnumeric (s) || islogical (s)) && isreal (s)))
      error ('quillomar_sub2vertex:subscriptClass', ...
             'quillomar_sub2vertex: subscript %d must be a real numeric array', k);
    end
    if (~isequal (size (s), size (varargin{1})))
      error ('quillomar_sub2vertex:subscriptSize', ...
             'quillomar_sub2vertex: the subscripts must be arrays of one size');
    end
    % The last subscript given counts along every dimension from its own on.
    if (k < given)
      extent = dimensions_at (dimensions, k);
    else
      extent = prod (dimensions_at (dimensions, k:max (k, numel (dimensions))));
    end
    bad = find (~(s == fix (s) & s >= 1 & s <= extent), 1);
    if (~isempty (bad))
      error ('quillomar_sub2vertex:subscriptRange', ...
             'quillomar_sub2vertex: subscript %d is %s, outside 1 to %d', ...
             k, num2str (double (s(bad)), 17), extent);
    end
  end
  v = sub2ind (dimensions, varargin{:}) - 1;
end

% The sizes of the dimensions numbered k, 1 past the last one given.
function sizes = dimensions_at (dimensions, k)
  padded = [dimensions, ones(1, max (k) - numel (dimensions))];
  sizes = padded(k);
end

%!assert (quillomar_sub2vertex ([3 4], 1, 1), 0)
%!assert (quillomar_sub2vertex ([3 4], [2 3], [1 4]), [1 11])
%!assert (quillomar_sub2vertex ([3 4 2], 3, 4, 2), 23)
%!error <subscript 1 is 4, outside 1 to 3> quillomar_sub2vertex ([3 4], 4, 1)
%!error <subscript 2 is 0, outside 1 to 4> quillomar_sub2vertex ([3 4], 1, 0)
%!error <subscript 2 is 1.5, outside> quillomar_sub2vertex ([3 4], [1 1], [1 1.5])
%!error <subscript 2 is 9, outside 1 to 8> quillomar_sub2vertex ([3 4 2], 1, 9)
%!assert (quillomar_sub2vertex ([3 4 2], 1, 8), 21)
%!error <of one size> quillomar_sub2vertex ([3 4], [1 2], 1)
%!error <must be a real numeric array> quillomar_sub2vertex ([3 4], 'a', 1)
%!error id=quillomar_sub2vertex:subscriptRange quillomar_sub2vertex ([3 3], -1, 1)
