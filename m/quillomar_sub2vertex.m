function varargout = quillomar_sub2vertex(dimensions, varargin)
% QUILLOMAR_SUB2VERTEX  The vertex numbers (from 0) of grid cells given by subscripts.
%
%   v = quillomar_sub2vertex(size(cost), r, c)
%   v = quillomar_sub2vertex(size(cost), r, c, p)
%
%   The vertex of the cell at row r and column c (and page p, for a 3-D
%   cost) in the graph quillomar_grid builds from cost: vertex v is
%   cost(v + 1), so v = sub2ind(size(cost), r, c, p) - 1. Subscripts count
%   from 1, as in the host's indexing; r, c and p may be arrays of one size,
%   of any real numeric class, and v is a double array of that size. With
%   fewer subscripts than dimensions the last counts along the rest, as
%   sub2ind's does (one subscript is a linear index); a subscript past the
%   dimensions given must be 1.
%
%   Errors: err.message holds the text below, err.identifier the identifier
%   beside it, checked in this order (the subscripts one after another,
%   each for its class, its size and then its elements); K is the
%   subscript's place, 1 for r, X the first element refused as given, and
%   N its extent.
%     "quillomar_sub2vertex: call it as quillomar_sub2vertex (size(cost), r, c)"
%                                   (no subscript)  quillomar_sub2vertex:inputCount
%     "quillomar_sub2vertex: returns 1 output"      quillomar_sub2vertex:outputCount
%     "quillomar_sub2vertex: dimensions must be size(cost), a row of whole sizes"
%                                                   quillomar_sub2vertex:dimensions
%       (anything but a real numeric vector of whole, finite sizes, none
%       negative: a logical, a cell, a complex, NaN, Inf, 2.5 or an empty
%       dimensions)
%     "quillomar_sub2vertex: dimensions must give at most 2^53 cells, so that every vertex number is exact"
%                                                   quillomar_sub2vertex:dimensionsTooLarge
%     "quillomar_sub2vertex: subscript K must be a real numeric array"
%                                                   quillomar_sub2vertex:subscriptClass
%       (a logical, a char, a cell, a struct or a complex array)
%     "quillomar_sub2vertex: the subscripts must be arrays of one size"
%                                                   quillomar_sub2vertex:subscriptSize
%     "quillomar_sub2vertex: subscript K is X, outside 1 to N"
%                                                   quillomar_sub2vertex:subscriptRange
%       (a subscript that is not a whole number within its extent: 0, -1,
%       1.5, NaN, Inf, or past it)
%
%   Example
%     cost = rand(100, 200);
%     W = quillomar_grid(cost);
%     D = quillomar(W, quillomar_sub2vertex(size(cost), 50, 1), [], Inf);
%
%   See also quillomar_vertex2sub, quillomar_grid, sub2ind.

  if (nargin < 2)
    error ('quillomar_sub2vertex:inputCount', ...
           'quillomar_sub2vertex: call it as quillomar_sub2vertex (size(cost), r, c)');
  end
  if (nargout > 1)
    error ('quillomar_sub2vertex:outputCount', 'quillomar_sub2vertex: returns 1 output');
  end
  if (~(isnumeric (dimensions) && isreal (dimensions) && isvector (dimensions) ...
        && all (isfinite (dimensions)) && all (dimensions == fix (dimensions)) ...
        && all (dimensions >= 0)))
    error ('quillomar_sub2vertex:dimensions', ...
           'quillomar_sub2vertex: dimensions must be size(cost), a row of whole sizes');
  end
  dimensions = double (dimensions(:).');
  if (~has_exact_cells (dimensions))
    error ('quillomar_sub2vertex:dimensionsTooLarge', ...
           'quillomar_sub2vertex: dimensions must give at most 2^53 cells, so that every vertex number is exact');
  end
  given = numel (varargin);
  for k = 1:given
    s = varargin{k};
    if (~(isnumeric (s) && isreal (s)))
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
  varargout = {sub2ind(dimensions, varargin{:}) - 1};
end

% The sizes of the dimensions numbered k, 1 past the last one given.
function sizes = dimensions_at (dimensions, k)
  padded = [dimensions, ones(1, max (k) - numel (dimensions))];
  sizes = padded(k);
end

% True when the grid has at most 2^53 cells: then every cell's number, and
% every product on the way to it, is a double held exactly. For whole p and
% d >= 1, p * d > 2^53 exactly when p > floor(2^53 / d), and the rounded
% quotient floors to the exact one's floor.
function exact = has_exact_cells (dimensions)
  exact = true;
  if (any (dimensions == 0))
    return;
  end
  cells = 1;
  for d = dimensions
    if (cells > floor (2^53 / d))
      exact = false;
      return;
    end
    cells = cells * d;
  end
end

%!assert (quillomar_sub2vertex ([3 4], 1, 1), 0)
%!assert (quillomar_sub2vertex ([3 4], [2 3], [1 4]), [1 11])
%!assert (quillomar_sub2vertex ([3 4 2], 3, 4, 2), 23)
%!assert (quillomar_sub2vertex ([3 4], 5), 4)
%!assert (quillomar_sub2vertex ([3 4], int32 ([2 3]), single ([1 4])), [1 11])
%!assert (quillomar_sub2vertex ([2^26 2^27], 2^26, 2^27), 2^53 - 1)
%!error <subscript 1 is 4, outside 1 to 3> quillomar_sub2vertex ([3 4], 4, 1)
%!error <subscript 2 is 0, outside 1 to 4> quillomar_sub2vertex ([3 4], 1, 0)
%!error <subscript 2 is 1.5, outside> quillomar_sub2vertex ([3 4], [1 1], [1 1.5])
%!error <subscript 2 is 9, outside 1 to 8> quillomar_sub2vertex ([3 4 2], 1, 9)
%!assert (quillomar_sub2vertex ([3 4 2], 1, 8), 21)
%!error <of one size> quillomar_sub2vertex ([3 4], [1 2], 1)
%!error <must be a real numeric array> quillomar_sub2vertex ([3 4], 'a', 1)
%!error id=quillomar_sub2vertex:subscriptRange quillomar_sub2vertex ([3 3], -1, 1)
%!error id=quillomar_sub2vertex:subscriptClass quillomar_sub2vertex ([20 30], true, true)
%!error id=quillomar_sub2vertex:inputCount quillomar_sub2vertex ([20 30])
%!error id=quillomar_sub2vertex:dimensionsTooLarge quillomar_sub2vertex ([2^40 2^40], 2^40, 2^40)
