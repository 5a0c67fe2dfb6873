function varargout = quillomar_vertex2sub(dimensions, v)
% QUILLOMAR_VERTEX2SUB  The subscripts of grid cells given by vertex numbers (from 0).
%
%   [r, c] = quillomar_vertex2sub(size(cost), v)
%   [r, c, p] = quillomar_vertex2sub(size(cost), v)
%
%   The row r and column c (and page p, for a 3-D cost) of vertex v in the
%   graph quillomar_grid builds from cost: cell v + 1 of cost, so this is
%   ind2sub(size(cost), v + 1). v may be any array of vertex numbers (a
%   path as quillomar_path returns it, say), and each output has its size;
%   or a cell array of them (the paths quillomar_path returns for several
%   targets), and then each output is a cell array of the same size holding
%   the subscripts of each. With fewer outputs than dimensions the last one
%   counts along the rest, as ind2sub's does. A vertex that is not a whole
%   number in [0, prod(dimensions)) is refused, its message naming the
%   vertex as given (quillomar_vertex2sub:vertexRange), and so is anything
%   but a real numeric array (quillomar_vertex2sub:vertexClass) or a
%   dimensions that is not a row of whole sizes
%   (quillomar_vertex2sub:dimensions).
%
%   Example
%     cost = rand(100, 200);
%     W = quillomar_grid(cost);
%     [D, S] = quillomar(W, 0, [], Inf);
%     [r, c] = quillomar_vertex2sub(size(cost), quillomar_path(W, D, numel(cost) - 1, S));
%     plot(c, r)
%
%   See also quillomar_sub2vertex, quillomar_grid, quillomar_path, ind2sub.

  outputs = max (nargout, 1);
  if (~(isnumeric (dimensions) && isreal (dimensions) && isvector (dimensions) ...
        && numel (dimensions) >= 1 && all (dimensions == fix (dimensions)) && all (dimensions >= 0)))
    error ('quillomar_vertex2sub:dimensions', ...
           'quillomar_vertex2sub: dimensions must be size(cost), a row of whole sizes');
  end
  if (iscell (v))
    varargout = cell (1, outputs);
    [varargout{:}] = cellfun (@(one) quillomar_vertex2sub (dimensions, one), v, ...
                              'UniformOutput', false);
  else
    if (~((isnumeric (v) || islogical (v)) && isreal (v)))
      error ('quillomar_vertex2sub:vertexClass', ...
             'quillomar_vertex2sub: v must be a real numeric array of vertex numbers');
    end
    cells = prod (double (dimensions));
    bad = find (~(v == fix (v) & v >= 0 & v < cells), 1);
    if (~isempty (bad))
      error ('quillomar_vertex2sub:vertexRange', ...
             'quillomar_vertex2sub: vertex %s is not in [0, %d), the cells of the grid', ...
             num2str (double (v(bad)), 17), cells);
    end
    varargout = cell (1, outputs);
    [varargout{:}] = ind2sub (dimensions, double (v) + 1);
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
%!error <vertex 12 is not in \[0, 12\)> quillomar_vertex2sub ([3 4], 12)
%!error <vertex -1 is not in \[0, 9\)> quillomar_vertex2sub ([3 3], -1)
%!error <vertex 2.5 is not> quillomar_vertex2sub ([3 3], [0 2.5])
%!error <vertex NaN is not> quillomar_vertex2sub ([3 3], {0, [1 NaN]})
%!error <v must be a real numeric array> quillomar_vertex2sub ([3 3], '1')
%!error <dimensions must be size> quillomar_vertex2sub ([3 -3], 1)
%!error id=quillomar_vertex2sub:vertexRange quillomar_vertex2sub ([3 3], -1)
