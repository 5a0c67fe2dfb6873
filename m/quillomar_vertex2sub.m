function varargout = quillomar_vertex2sub(varargin)
% QUILLOMAR_VERTEX2SUB  The subscripts of grid cells given by vertex numbers (from 0).
%
%   [r, c] = quillomar_vertex2sub(size(cost), v)
%   [r, c, p] = quillomar_vertex2sub(size(cost), v)
%
%   The row r and column c (and page p, for a 3-D cost) of vertex v in the
%   graph quillomar_grid builds from cost: cell v + 1 of cost, so this is
%   ind2sub(size(cost), v + 1). v may be any array of vertex numbers, of
%   any real numeric class (a path as quillomar_path returns it, say), and
%   each output is a double array of its size; or a cell array of such
%   arrays (the paths quillomar_path returns for several targets), and then
%   each output is a cell array of the same size holding the subscripts of
%   each. With fewer outputs than dimensions the last one counts along the
%   rest, as ind2sub's does; an output past the dimensions is 1.
%
%   Errors: err.message holds the text below, err.identifier the identifier
%   beside it, checked in this order; X is the first vertex refused, as
%   given, and N the grid's cells.
%     "quillomar_vertex2sub: call it as [r, c] = quillomar_vertex2sub (size(cost), v)"
%                                                   quillomar_vertex2sub:inputCount
%       (other than 2 inputs)
%     "quillomar_vertex2sub: dimensions must be size(cost), a row of whole sizes"
%                                                   quillomar_vertex2sub:dimensions
%       (anything but a real numeric vector of whole, finite sizes, none
%       negative: a logical, a cell, a complex, NaN, Inf, 2.5 or an empty
%       dimensions)
%     "quillomar_vertex2sub: dimensions must give at most 2^53 cells, so that every vertex number is exact"
%                                                   quillomar_vertex2sub:dimensionsTooLarge
%     "quillomar_vertex2sub: v must be a real numeric array of vertex numbers"
%                                                   quillomar_vertex2sub:vertexClass
%       (a logical, a char, a struct or a complex array; in a cell array,
%       any element that is not a real numeric array, a cell included)
%     "quillomar_vertex2sub: vertex X is not in [0, N), the cells of the grid"
%                                                   quillomar_vertex2sub:vertexRange
%       (a vertex that is not a whole number in [0, N): -1, 2.5, NaN, Inf,
%       N or more)
%
%   Example
%     cost = rand(100, 200);
%     W = quillomar_grid(cost);
%     [D, S] = quillomar(W, 0, [], Inf);
%     [r, c] = quillomar_vertex2sub(size(cost), quillomar_path(W, D, numel(cost) - 1, S));
%     plot(c, r)
%
%   See also quillomar_sub2vertex, quillomar_grid, quillomar_path, ind2sub.

  if (nargin ~= 2)
    error ('quillomar_vertex2sub:inputCount', ...
           'quillomar_vertex2sub: call it as [r, c] = quillomar_vertex2sub (size(cost), v)');
  end
  [dimensions, v] = varargin{:};
  outputs = max (nargout, 1);
  if (~(isnumeric (dimensions) && isreal (dimensions) && isvector (dimensions) ...
        && all (isfinite (dimensions)) && all (dimensions == fix (dimensions)) ...
        && all (dimensions >= 0)))
    error ('quillomar_vertex2sub:dimensions', ...
           'quillomar_vertex2sub: dimensions must be size(cost), a row of whole sizes');
  end
  dimensions = double (dimensions(:).');
  if (~has_exact_cells (dimensions))
    error ('quillomar_vertex2sub:dimensionsTooLarge', ...
           'quillomar_vertex2sub: dimensions must give at most 2^53 cells, so that every vertex number is exact');
  end
  cells = prod (dimensions);
  varargout = cell (1, outputs);
  if (iscell (v))
    % Every element is checked before any is turned into subscripts.
    for k = 1:numel (v)
      check_vertices (v{k}, cells);
    end
    [varargout{:}] = cellfun (@(one) ind2sub (dimensions, double (one) + 1), v, ...
                              'UniformOutput', false);
  else
    check_vertices (v, cells);
    [varargout{:}] = ind2sub (dimensions, double (v) + 1);
  end
end

% Refuses v unless it is a real numeric array of vertex numbers in
% [0, cells).
function check_vertices (v, cells)
  if (~(isnumeric (v) && isreal (v)))
    error ('quillomar_vertex2sub:vertexClass', ...
           'quillomar_vertex2sub: v must be a real numeric array of vertex numbers');
  end
  bad = find (~(v == fix (v) & v >= 0 & v < cells), 1);
  if (~isempty (bad))
    error ('quillomar_vertex2sub:vertexRange', ...
           'quillomar_vertex2sub: vertex %s is not in [0, %d), the cells of the grid', ...
           num2str (double (v(bad)), 17), cells);
  end
end

% True when the grid has at most 2^53 cells: then every vertex number, and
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

%!test
%! [r, c] = quillomar_vertex2sub ([3 4], [0 1 11]);
%! assert ({r, c}, {[1 2 3], [1 1 4]});
%! [r, c, p] = quillomar_vertex2sub ([3 4 2], 23);
%! assert ([r c p], [3 4 2]);
%!test  # several paths, as quillomar_path returns them
%! [r, c] = quillomar_vertex2sub ([3 4], {[0 1], 11});
%! assert ({r, c}, {{[1 2], 3}, {[1 1], 4}});
%!test  # round trip with quillomar_sub2vertex
%! v = 0:23;
%! [r, c, p] = quillomar_vertex2sub ([3 4 2], v);
%! assert (quillomar_sub2vertex ([3 4 2], r, c, p), v);
%!test  # the last vertex of a grid of 2^53 cells
%! [r, c] = quillomar_vertex2sub ([2^26 2^27], 2^53 - 1);
%! assert ([r c], [2^26 2^27]);
%!error <vertex 12 is not in \[0, 12\)> quillomar_vertex2sub ([3 4], 12)
%!error <vertex -1 is not in \[0, 9\)> quillomar_vertex2sub ([3 3], -1)
%!error <vertex 2.5 is not> quillomar_vertex2sub ([3 3], [0 2.5])
%!error <vertex NaN is not> quillomar_vertex2sub ([3 3], {0, [1 NaN]})
%!error <v must be a real numeric array> quillomar_vertex2sub ([3 3], '1')
%!error <dimensions must be size> quillomar_vertex2sub ([3 -3], 1)
%!error id=quillomar_vertex2sub:vertexRange quillomar_vertex2sub ([3 3], -1)
%!error id=quillomar_vertex2sub:vertexClass quillomar_vertex2sub ([3 3], true)
%!error id=quillomar_vertex2sub:vertexClass quillomar_vertex2sub ([3 3], {{0}})
%!error id=quillomar_vertex2sub:dimensionsTooLarge quillomar_vertex2sub ([2^40 2^40], 2^53)
