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
%   and v has that size. A subscript outside the grid is refused by
%   sub2ind, with its message.
%
%   Example
%     cost = rand(100, 200);
%     W = quillomar_grid(cost);
%     D = quillomar(W, quillomar_sub2vertex(size(cost), 50, 1), [], Inf);
%
%   See also quillomar_vertex2sub, quillomar_grid, sub2ind.

  v = sub2ind (dimensions, varargin{:}) - 1;
end

%!assert (quillomar_sub2vertex ([3 4], 1, 1), 0)
%!assert (quillomar_sub2vertex ([3 4], [2 3], [1 4]), [1 11])
%!assert (quillomar_sub2vertex ([3 4 2], 3, 4, 2), 23)
%!error quillomar_sub2vertex ([3 4], 4, 1)
