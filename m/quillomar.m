% QUILLOMAR  Shortest-path distances over a sparse graph (Dijkstra, or A* with H).
%
%   D = quillomar(W, start_points, end_points, iteration_limit)
%   [D, S] = quillomar(W, start_points, end_points, iteration_limit)
%   D = quillomar(W, start_points, end_points, iteration_limit, H)
%   [D, S] = quillomar(W, start_points, end_points, iteration_limit, H)
%
%   Grows a front from the start points in order of distance, settling one
%   vertex at a time, and returns the distance of every vertex. The front
%   stops when no vertex is left to settle, when iteration_limit vertices
%   have been settled, or once an end point has been settled.
%
%   Vertices are numbered from 0.
%
%   Inputs
%     W                real double sparse matrix with n rows and at least n
%                      columns (only the first n are used). Column v lists
%                      the edges that leave vertex v: the entry in row u of
%                      column v is the weight of the edge v -> u. So
%                      sparse(targets + 1, sources + 1, weights, n, n) builds
%                      it from an edge list. Weights should not be negative.
%     start_points     real double row vector of vertex numbers, each in
%                      [0, n) after truncation toward zero, no two the same.
%                      The front starts from all of them at distance 0. May
%                      be empty ([] or zeros(1, 0)): then nothing is reached.
%     end_points       real double row vector of vertex numbers; may be
%                      empty, and then the front never stops early. The front
%                      stops once it has settled one of them (that vertex's
%                      own edges are still followed). A number that names no
%                      vertex never matches.
%     iteration_limit  real double, at least one element; the first one,
%                      truncated toward zero, is the most vertices the front
%                      settles: 2.9 allows two, 0 or -0.5 none. NaN, Inf and
%                      values outside the signed 32-bit range allow none.
%     H                (optional) real double n x 1 column added to each
%                      distance to form the priority, as in an A* search: the
%                      front settles vertices in order of D + H. For the
%                      distances of settled vertices to be exact, H must not
%                      overestimate: H(u) <= w(u -> v) + H(v) on every edge
%                      and H(end point) = 0, e.g. a straight-line distance
%                      to the end point divided by the highest speed. An
%                      empty fifth input, of any class, means no H.
%
%     For start_points and end_points the number of points is the number of
%     columns (but never more than the number of elements): a row vector
%     gives all of its elements, a k x 1 column only its first.
%
%   Outputs
%     D  n x 1 distances. A settled vertex has its exact distance from the
%        nearest start point; a vertex on the front (S == 0) the length of
%        the best path found so far; a vertex never reached 1e9.
%     S  n x 1 states: 1 never reached, 0 reached but not settled (the
%        front), -1 settled. Without S the front runs the same.
%
%   Errors, as err.message of the error raised (nothing is returned)
%     "4 or 5 input arguments are required."
%     "1 or 2 output arguments are required."   also for a call whose result
%                                               is not assigned
%     "W must be a real double sparse matrix."
%     "W must have at least as many columns as rows."
%     "start_points must be a real double array."
%     "start_points must be vertex indices in [0, n)."
%     "end_points must be a real double array."
%     "iteration_limit must be a real double array."
%     "iteration_limit must not be empty."
%     "H must be a real double array."
%     "H must be of size n x 1."
%     "start_points should not contain duplicates."
%     "Out of memory."
%     "Error in heap pool allocation."            internal consistency checks
%     "Distance must be initialized to Inf"       that a correct call never
%     "Unkwnown state."                           meets
%     "W is too large: its rows, columns and stored entries must each number at most 2147483647."
%                                               (Octave, whose own indices
%                                               are 64-bit)
%
%   Warning
%     "The update is not monotone"   once for every edge that lowers the
%                                    distance of a vertex already settled:
%                                    a negative weight, or an H that
%                                    overestimates. lastwarn holds the text.
%
%   Example
%     % 0 -> 1 -> 2 with weights 2 and 3, and a shortcut 0 -> 2 of 10.
%     W = sparse([1 2 2] + 1, [0 0 1] + 1, [2 10 3], 3, 3);
%     [D, S] = quillomar(W, 0, [], 100)     % D = [0; 2; 5], S = [-1; -1; -1]
%     path = quillomar_path(W, D, 2)        % [0 1 2]
%     [D1, S1] = quillomar(W, 0, [], 1)     % only vertex 0 settled:
%                                           % D1 = [0; 2; 10], S1 = [-1; 0; 0]
%
%   See also quillomar_path, quillomar_demo.

% The module itself is the compiled quillomar.mex beside this file, which
% Octave and MATLAB call in preference to it; this file holds its help text.
