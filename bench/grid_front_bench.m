function grid_front_bench (varargin)
% GRID_FRONT_BENCH  quillomar_grid_front against quillomar over quillomar_grid's W, in Octave.
%
%   grid_front_bench ()          2000 x 2000 with 8 and 16 neighbours, 200^3 with 26
%   grid_front_bench ('small')   200 x 200 with 8 and 16, 40^3 with 26, in seconds
%   grid_front_bench ('raster', rows, cols, connectivity)
%                                one raster of rows x cols: the grid front alone
%                                (whole front, cut at the distance of its first
%                                5% of the cells, and corner to corner with H),
%                                its time and peak memory; no W is built
%
%   For each grid: the time of building W and growing the whole front from
%   the first cell over it (quillomar_grid + quillomar), the front alone
%   over the prebuilt W (on the threads the host allows, and on one), the
%   grid front's whole front from the cost array (on one thread),
%   and the grid front from the first cell to the last with H (a straight-
%   line lower bound: the least cost times the distance, a hair lower);
%   the peak memory of each way above what the process held before it (D,
%   S and everything else the call made, cost not included: it exists
%   before), from Linux's high-water mark of the resident set, reset before
%   the call (/proc/self/clear_refs), each in an Octave of its own. The grid front's D and S must equal
%   quillomar's over W to the bit before any time is printed. Times are
%   the median of three runs, in seconds.
%
%   Costs: 0.1 + rand, from a fixed seed, with 2% walls (NaN); the mean
%   rule, spacing 1. The modules' folder must be on the path.
  mode = 'default';
  if (nargin > 0)
    mode = varargin{1};
  end
  switch (mode)
    case 'small'
      cases = {[200 200], 8; [200 200], 16; [40 40 40], 26};
    case 'raster'
      raster (varargin{2:4});
      return;
    case 'peak'
      [dimensions, connectivity, way] = varargin{2:4};
      cost = costs_of (dimensions);
      if (strcmp (way, 'W'))
        call = @() both_outputs (@() quillomar (quillomar_grid (cost, 'Connectivity', connectivity), 0, [], Inf));
      else
        call = @() both_outputs (@() quillomar_grid_front (cost, 0, [], Inf, [], 'Connectivity', connectivity));
      end
      printf ('peak %.0f\n', peak_bytes (call));
      return;
    otherwise
      cases = {[2000 2000], 8; [2000 2000], 16; [200 200 200], 26};
  end
  fprintf ('%-14s %4s %10s %10s %10s %10s %10s %8s %10s %10s %10s %9s\n', 'grid', 'conn', 'cells', ...
           'grid+front', 'W front', 'W 1 thread', 'grid front', 'vs W 1', 'corner H', 'peak W MB', ...
           'peak GF MB', 'GF B/cell');
  for k = 1:rows (cases)
    [dimensions, connectivity] = cases{k, :};
    cost = costs_of (dimensions);
    n = numel (cost);
    H = lower_bound (cost);
    runs = 3;
    [build_times, W_times, one_times, grid_times, corner_times] = deal (zeros (1, runs));
    for r = 1:runs
      clear W D S;
      tic; W = quillomar_grid (cost, 'Connectivity', connectivity); build = toc;
      tic; [D, S] = quillomar (W, 0, [], Inf); W_times(r) = toc;
      build_times(r) = build + W_times(r);
      % The grid front runs on one thread; so does quillomar when the
      % host's setting allows one alone (Octave's nproc reads it).
      threads = getenv ('OMP_NUM_THREADS');
      setenv ('OMP_NUM_THREADS', '1');
      tic; [D1, S1] = quillomar (W, 0, [], Inf); one_times(r) = toc;
      setenv ('OMP_NUM_THREADS', threads);
      if (isempty (threads)), unsetenv ('OMP_NUM_THREADS'); end
      if (~isequal (D1, D) || ~isequal (S1, S))
        error ('grid_front_bench: quillomar on one thread and on several differ');
      end
      clear D1 S1;
      [Dc0, Sc0] = quillomar (W, 0, n - 1, Inf, H(:));
      clear W;
      tic; [Dg, Sg] = quillomar_grid_front (cost, 0, [], Inf, [], 'Connectivity', connectivity);
      grid_times(r) = toc;
      tic; [Dc, Sc] = quillomar_grid_front (cost, 0, n - 1, Inf, H, 'Connectivity', connectivity);
      corner_times(r) = toc;
      if (~isequal (typecast (Dg(:), 'uint64'), typecast (D, 'uint64')) || ~isequal (Sg(:), S) ...
          || ~isequal (typecast (Dc(:), 'uint64'), typecast (Dc0, 'uint64')) || ~isequal (Sc(:), Sc0))
        error ('grid_front_bench: the grid front and quillomar over W differ on %s', mat2str (dimensions));
      end
      clear D S Dg Sg Dc Sc Dc0 Sc0;
    end
    clear cost H;
    peak_W = peak_in_a_new_process (dimensions, connectivity, 'W');
    peak_grid = peak_in_a_new_process (dimensions, connectivity, 'grid front');
    fprintf ('%-14s %4d %10d %10.3f %10.3f %10.3f %10.3f %8.2f %10.3f %10.0f %10.0f %9.1f\n', ...
             strjoin (arrayfun (@num2str, dimensions, 'UniformOutput', false), ' x '), ...
             connectivity, n, median (build_times), median (W_times), median (one_times), ...
             median (grid_times), median (grid_times) / median (one_times), median (corner_times), ...
             peak_W / 2^20, peak_grid / 2^20, peak_grid / n);
  end
  fprintf (['grid+front: quillomar_grid + quillomar, whole front; W front: quillomar alone over ' ...
            'the prebuilt W (on the threads the host allows; W 1 thread: on one);\ngrid front: ' ...
            'quillomar_grid_front, whole front, one thread; vs W 1: grid front / W 1 thread; ' ...
            'corner H: grid front, first cell to last, with H;\npeak: above what the ' ...
            'process held before the call (D and S included, 16 B a cell; cost not).\n']);
end

function raster (rows, cols, connectivity)
% One large raster: the grid front alone, its time and peak memory.
  dimensions = [rows cols];
  cost = costs_of (dimensions);
  n = numel (cost);
  fprintf ('raster %d x %d (%d cells), connectivity %d: cost %.0f MB\n', rows, cols, n, ...
           connectivity, 8 * n / 2^20);
  clear_peak ();
  before = status_kb ('VmRSS');
  tic; [D, S] = quillomar_grid_front (cost, 0, [], Inf, [], 'Connectivity', connectivity); t = toc;
  peak = (status_kb ('VmHWM') - before) * 1024;
  fprintf ('whole front: %.1f s, %d cells settled; peak above the process before it %.0f MB = %.1f B a cell (D and S 16 of them)\n', ...
           t, nnz (S == -1), peak / 2^20, peak / n);
  % The same front cut at the distance of the first 5% of the cells: what
  % it settles must be the whole front's within the limit, to the bit.
  finite = sort (D(S == -1 & D < Inf));
  limit = finite(ceil (0.05 * n));
  clear finite;
  within = S == -1 & D <= limit;
  clear S;
  clear_peak ();
  before = status_kb ('VmRSS');
  tic; [D_cut, S_cut] = quillomar_grid_front (cost, 0, [], Inf, [], 'Connectivity', connectivity, ...
                                              'MaxDistance', limit); t_cut = toc;
  peak = (status_kb ('VmHWM') - before) * 1024;
  assert (isequal (S_cut == -1, within) && isequal (D_cut(within), D(within)));
  fprintf ('cut at MaxDistance %.6g (%d cells settled): %.2f s, %.3f x the whole front; peak above %.0f MB\n', ...
           limit, nnz (within), t_cut, t_cut / t, peak / 2^20);
  clear D S D_cut S_cut within;
  H = lower_bound (cost);
  clear_peak ();
  before = status_kb ('VmRSS');
  tic; D = quillomar_grid_front (cost, 0, n - 1, Inf, H, 'Connectivity', connectivity); t = toc;
  peak = (status_kb ('VmHWM') - before) * 1024;
  fprintf ('corner to corner with H, one output: %.1f s, distance %.6g; peak above %.0f MB = %.1f B a cell\n', ...
           t, D(end), peak / 2^20, peak / n);
end

function cost = costs_of (dimensions)
  rand ('seed', 42);
  cost = 0.1 + rand (dimensions);
  cost(rand (dimensions) < 0.02) = NaN;
  cost(1) = 1;
  cost(end) = 1;
end

function H = lower_bound (cost)
% The straight-line distance to the last cell times the least cost, a hair
% lower: no path to it costs less. Built by broadcasting, so that a large
% raster needs H and one temporary of its size, no more.
  dimensions = size (cost);
  dimensions(end + 1:3) = 1;
  i = (dimensions(1) - 1 - (0:dimensions(1) - 1).') .^ 2;
  j = (dimensions(2) - 1 - (0:dimensions(2) - 1)) .^ 2;
  k = reshape ((dimensions(3) - 1 - (0:dimensions(3) - 1)) .^ 2, 1, 1, []);
  H = i + j;
  H = H + k;
  H = sqrt (H);
  H *= 0.999 * min (cost(:));
  H = reshape (H, size (cost));
end

function bytes = peak_in_a_new_process (dimensions, connectivity, way)
% The peak of one call in an Octave of its own, where no memory an earlier
% call freed can be taken again unseen.
  folders = sprintf ('addpath (''%s''); addpath (''%s'');', fileparts (which ('quillomar_grid_front')), ...
                     fileparts (mfilename ('fullpath')));
  command = sprintf ('%s grid_front_bench (''peak'', %s, %d, ''%s'');', folders, mat2str (dimensions), ...
                     connectivity, way);
  [status, shown] = system (sprintf ('octave-cli --norc --no-history --quiet --no-window-system --eval "%s"', ...
                                     strrep (command, '"', '\"')));
  found = regexp (shown, 'peak (\d+)', 'tokens', 'once');
  if (status ~= 0 || isempty (found))
    error ('grid_front_bench: the peak of %s could not be measured:\n%s', way, shown);
  end
  bytes = str2double (found{1});
end

function both_outputs (call)
  [a, b] = call ();
end

function bytes = peak_bytes (call)
% The most resident memory the call adds above what the process held
% before it, from the high-water mark reset just before.
  clear_peak ();
  before = status_kb ('VmRSS');
  call ();
  bytes = (status_kb ('VmHWM') - before) * 1024;
end

function clear_peak ()
  fid = fopen ('/proc/self/clear_refs', 'w');
  fprintf (fid, '5');
  fclose (fid);
end

function kb = status_kb (field)
  text = fileread ('/proc/self/status');
  kb = str2double (regexp (text, [field ':\s*(\d+)'], 'tokens', 'once'){1});
end
