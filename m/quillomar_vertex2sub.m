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
%   counts along the rest, as ind2sub's does. A vertex outside the grid is
%   refused by ind2sub, with its message.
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
  if (iscell (v))
    varargout = cell (1, outputs);
    [varargout{:}] = cellfun (@(one) quillomar_vertex2sub (dimensions, one), v, ...
                              'UniformOutput', false);
  else
    varargout = cell (1, outputs);
    [varargout{:}] = ind2sub (dimensions, v + 1);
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
%!error quillomar_vertex2sub ([3 4], 12)
