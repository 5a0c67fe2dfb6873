function grid_bench (varargin)
% GRID_BENCH  quillomar_grid against the sparse() build host code writes, in Octave.
%
%   grid_bench ()           1000 x 1000 and 2000 x 2000 with 8 neighbours,
%                           200^3 with 26 (sparse() there at 100^3 only:
%                           its triplets and sort need some 15 GB at 200^3)
%   grid_bench ('small')    the same on small grids, in a few seconds
%   grid_bench ('full')     sparse() at 200^3 as well
%
%   For each grid: the time of building W with sparse() from the eight (or
%   26) shifted copies of the vertex numbers, the way host code writes it;
%   the time of quillomar_grid; the time of the fronts W feeds (the whole
%   front from the first cell, and one from the first cell to the last).
%   The two W must be isequal, and the fronts over them equal to the bit,
%   before any time is printed. Times are the median of the runs (five for
%   quillomar_grid and the fronts, one or two for sparse()), in seconds.
%   The module's folder must be on the path (make bench-grid sees to it).
%
%   Costs: 0.1 + rand, from a fixed seed, with 2% walls (NaN); the mean
%   rule, spacing 1.
  mode = 'default';
  if (nargin > 0)
    mode = varargin{1};
  end
  switch (mode)
    case 'small'
      cases = {[200 200], 8, true; [40 40 40], 26, true};
    case 'full'
      cases = {[1000 1000], 8, true; [2000 2000], 8, true; [200 200 200], 26, true};
    otherwise
      cases = {[1000 1000], 8, true; [2000 2000], 8, true; [100 100 100], 26, true; ...
               [200 200 200], 26, false};
  end
  paths = {};
  fprintf ('%-16s %4s %11s %10s %12s %10s %10s %8s %8s %9s\n', 'grid', 'conn', 'edges', ...
           'sparse() s', 'grid s', 'ratio', 'front s', 'corner s', 'grid/front', 'W MB');
  for k = 1:rows (cases)
    [dimensions, connectivity, with_sparse] = cases{k, :};
    rand ('seed', 42);
    cost = 0.1 + rand (dimensions);
    cost(rand (dimensions) < 0.02) = NaN;
    cost(1) = 1;
    cost(end) = 1;
    n = numel (cost);

    grid_times = zeros (1, 5);
    for r = 1:numel (grid_times)
      clear W;
      tic;
      W = quillomar_grid (cost, 'Connectivity', connectivity);
      grid_times(r) = toc;
    end
    grid_time = median (grid_times);

    sparse_time = NaN;
    if (with_sparse)
      sparse_runs = 1 + (n <= 1e6);
      sparse_times = zeros (1, sparse_runs);
      for r = 1:sparse_runs
        clear reference;
        tic;
        reference = by_sparse (cost, connectivity);
        sparse_times(r) = toc;
      end
      sparse_time = median (sparse_times);
      if (~isequal (W, reference))
        error ('grid_bench: quillomar_grid and sparse() differ on %s', mat2str (dimensions));
      end
    end

    front_times = zeros (1, 5);
    corner_times = zeros (1, 5);
    for r = 1:numel (front_times)
      tic;
      [D, S] = quillomar (W, 0, [], Inf);
      front_times(r) = toc;
      tic;
      [Dc, Sc] = quillomar (W, 0, n - 1, Inf);
      corner_times(r) = toc;
    end
    if (with_sparse)
      [eD, eS] = quillomar (reference, 0, [], Inf);
      [eDc, eSc] = quillomar (reference, 0, n - 1, Inf);
      if (~isequal ({D, S, Dc, Sc}, {eD, eS, eDc, eSc}))
        error ('grid_bench: the fronts over the two W differ on %s', mat2str (dimensions));
      end
      clear reference eD eS eDc eSc;
    end
    front_time = median (front_times);
    megabytes = (16 * nnz (W) + 8 * (n + 1)) / 2^20;
    fprintf ('%-16s %4d %11d %10.3f %12.4f %10.4f %10.3f %8.3f %8.2f %9.0f\n', ...
             strjoin (arrayfun (@num2str, dimensions, 'UniformOutput', false), ' x '), ...
             connectivity, nnz (W), sparse_time, grid_time, grid_time / sparse_time, ...
             front_time, median (corner_times), grid_time / front_time, megabytes);
    paths{end + 1} = path_times (cost, W, D, S, connectivity, dimensions, front_time);
    clear W D S Dc Sc;
  end
  fprintf (['ratio: quillomar_grid / sparse(); grid/front: quillomar_grid / the whole front ' ...
            'it feeds.\n']);
  fprintf (['\npaths read back from the whole front, to the last cell: one path and 100 ' ...
            '(spread by a fixed seed), from the cost array and from W; the allocation map ' ...
            'from the first cell; the m-file that quillomar_path was, once; s\n']);
  fprintf ('%-16s %9s %9s %9s %9s %9s %9s %9s %9s\n', 'grid', '1 cost', '1 W', '100 cost', ...
           '100 W', 'map cost', 'map W', 'm-file', '1 W/front');
  for k = 1:numel (paths)
    fprintf ('%s\n', paths{k});
  end
end

function row = path_times (cost, W, D, S, connectivity, dimensions, front_time)
% One row of path times; the two forms must give the same paths and maps.
  n = numel (cost);
  rand ('seed', 7);
  reached = find (S ~= 1) - 1;
  targets = reached(floor (rand (1, 100) * numel (reached)) + 1)';
  options = {'Connectivity', connectivity};
  runs = 5;
  t = zeros (runs, 6);
  for r = 1:runs
    tic; one_cost = quillomar_path (cost, D, n - 1, S, options{:}); t(r, 1) = toc;
    tic; one_W = quillomar_path (W, D, n - 1, S); t(r, 2) = toc;
    tic; many_cost = quillomar_path (cost, D, targets, S, options{:}); t(r, 3) = toc;
    tic; many_W = quillomar_path (W, D, targets, S); t(r, 4) = toc;
    tic; map_cost = quillomar_allocation (cost, D, S, 0, options{:}); t(r, 5) = toc;
    tic; map_W = quillomar_allocation (W, D, S, 0); t(r, 6) = toc;
  end
  if (~isequal (one_cost, one_W) || ~isequal (many_cost, many_W) || ~isequal (map_cost(:), map_W))
    error ('grid_bench: the cost-array and W forms differ on %s', mat2str (dimensions));
  end
  model = NaN;
  here = fileparts (mfilename ('fullpath'));
  addpath (fullfile (here, '..', 'tests', 'octave', 'private'));
  if (n <= 4e6)
    tic; by_model = path_model (W, D, n - 1, S); model = toc;
    if (~isequal (by_model, one_W))
      error ('grid_bench: the m-file and the module differ on %s', mat2str (dimensions));
    end
  end
  m = median (t, 1);
  row = sprintf ('%-16s %9.4f %9.4f %9.4f %9.4f %9.4f %9.4f %9.3f %9.3f', ...
                 strjoin (arrayfun (@num2str, dimensions, 'UniformOutput', false), ' x '), ...
                 m, model, m(2) / front_time);
end

function W = by_sparse (cost, connectivity)
% W as host code builds it by hand: for every move, the vertex numbers of
% the cells that have a neighbour there and of that neighbour, the walls
% taken out, the weights, and one sparse() of all the triplets.
  dimensions = size (cost);
  dimensions(end + 1:3) = 1;
  most = 3 - (connectivity == 8 || connectivity == 18) - 2 * (connectivity == 4 || connectivity == 6);
  n = numel (cost);
  vertex = reshape (0:n - 1, dimensions);
  c = cost(:);
  sources = {};
  targets = {};
  weights = {};
  for dk = -1:1
    for dj = -1:1
      for di = -1:1
        moved = (di ~= 0) + (dj ~= 0) + (dk ~= 0);
        if (moved == 0 || moved > most || (dk ~= 0 && dimensions(3) == 1))
          continue;
        end
        rows = max (1, 1 - di):min (dimensions(1), dimensions(1) - di);
        cols = max (1, 1 - dj):min (dimensions(2), dimensions(2) - dj);
        pages = max (1, 1 - dk):min (dimensions(3), dimensions(3) - dk);
        from = vertex(rows, cols, pages)(:);
        to = vertex(rows + di, cols + dj, pages + dk)(:);
        keep = ~isnan (c(from + 1)) & ~isnan (c(to + 1));
        from = from(keep);
        to = to(keep);
        step = sqrt (moved);
        if (moved == 1)
          step = 1;
        end
        sources{end + 1} = from;
        targets{end + 1} = to;
        weights{end + 1} = step * (c(from + 1) + c(to + 1)) / 2;
      end
    end
  end
  W = sparse (vertcat (targets{:}) + 1, vertcat (sources{:}) + 1, vertcat (weights{:}), n, n);
end
