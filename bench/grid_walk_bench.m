function grid_walk_bench (step, folder, rows, cols)
% GRID_WALK_BENCH  Walking times on an elevation model against GRASS GIS's r.walk and r.cost.
%
%   grid_walk_bench ('write', folder, rows, cols)
%       writes the raster of the comparison into folder: elevation.bin and
%       friction.bin, rows x cols doubles, north row first, as r.in.bin
%       reads them, and start.txt, the start cell's centre (east, north)
%   grid_walk_bench ('compare', folder, rows, cols)
%       reads GRASS's outputs from folder (walk8.bin, walk16.bin from r.walk
%       and r.walk -k, cost8.bin, cost16.bin from r.cost and r.cost -k, as
%       r.out.bin -f writes them, -1 where nothing was reached; seconds.txt, each tool's time, the median of three runs) and
%       prints, for each, quillomar_grid_front's time for the same front on
%       one thread (median of three), the ratio, and the largest difference
%       of D from GRASS's over every cell GRASS reached, relative and in
%       units of the last place of quillomar's value; then the time of
%       the same front under 'tobler', which GRASS has no tool for.
%
%   The raster: 30 m cells; elevation 200 + 60 sin(x / 7) cos(y / 9) m plus
%   5 m of noise, x and y in cells; friction 0.5 + rand, seconds a metre;
%   the start at the centre cell. r.walk runs with its defaults (walk_coeff
%   0.72,6.0,1.9998,-1.9998, slope_factor -0.2125, lambda 1), which are
%   'langmuir''s, 'Weight' 'mean'. r.cost, in a location without a
%   projection, counts a step's length in cells: quillomar's front for it
%   has Spacing 1. A fixed seed makes the raster the same on every run.
%   The modules' folder must be on the path.
  switch (step)
    case 'write'
      write_raster (folder, rows, cols);
    case 'compare'
      compare (folder, rows, cols);
    otherwise
      error ('grid_walk_bench: step is ''write'' or ''compare''');
  end
end

function [elevation, friction, start] = raster (rows, cols)
  rand ('seed', 5);
  randn ('seed', 5);
  [x, y] = meshgrid (1:cols, 1:rows);
  elevation = 200 + 60 * sin (x / 7) .* cos (y / 9) + 5 * randn (rows, cols);
  friction = 0.5 + rand (rows, cols);
  start = [ceil(rows / 2), ceil(cols / 2)];
end

function write_raster (folder, rows, cols)
  [elevation, friction, start] = raster (rows, cols);
  write_bin (fullfile (folder, 'elevation.bin'), elevation);
  write_bin (fullfile (folder, 'friction.bin'), friction);
  f = fopen (fullfile (folder, 'start.txt'), 'w');
  fprintf (f, '%.17g,%.17g\n', (start(2) - 0.5) * 30, (rows - start(1) + 0.5) * 30);
  fclose (f);
end

function write_bin (name, values)
  f = fopen (name, 'w');
  fwrite (f, values.', 'double');  % row by row, the north row first
  fclose (f);
end

function values = read_bin (name, rows, cols)
  f = fopen (name, 'r');
  values = reshape (fread (f, Inf, 'double'), cols, rows).';
  fclose (f);
end

function compare (folder, rows, cols)
  [elevation, friction, start] = raster (rows, cols);
  seconds = read_seconds (fullfile (folder, 'seconds.txt'));
  v = quillomar_sub2vertex ([rows cols], start(1), start(2));
  walk = {'Elevation', elevation, 'Walk', 'langmuir', 'Spacing', 30};
  runs = {
    {'r.walk',    'walk8',  [walk, {'Connectivity', 8}]}
    {'r.walk -k', 'walk16', [walk, {'Connectivity', 16}]}
    {'r.cost',    'cost8',  {'Connectivity', 8}}
    {'r.cost -k', 'cost16', {'Connectivity', 16}}
  };
  fprintf ('%d x %d (%d cells), start at the centre, one thread:\n', rows, cols, rows * cols);
  fprintf ('%-10s %12s %12s %8s %10s %14s %14s\n', 'GRASS', 'GRASS s', 'quillomar s', 'ratio', ...
           'reached', 'largest rel', 'largest ulp');
  threads = getenv ('OMP_NUM_THREADS');
  setenv ('OMP_NUM_THREADS', '1');
  for k = 1:numel (runs)
    [tool, name, options] = runs{k}{:};
    times = zeros (1, 3);
    for r = 1:3
      clear D;
      tic; D = quillomar_grid_front (friction, v, [], Inf, [], options{:}); times(r) = toc;
    end
    G = read_bin (fullfile (folder, [name '.bin']), rows, cols);
    reached = G >= 0;  % r.out.bin writes -1 where GRASS reached nothing
    difference = abs (G(reached) - D(reached));
    relative = max (difference ./ max (abs (D(reached)), realmin));
    ulp = max (difference ./ eps (D(reached)));
    fprintf ('%-10s %12.3f %12.3f %8.3f %10d %14.3g %14.3g\n', tool, seconds.(name), ...
             median (times), median (times) / seconds.(name), nnz (reached), relative, ulp);
  end
  % Tobler's rule, which GRASS does not offer: quillomar's time alone.
  for connectivity = [8 16]
    times = zeros (1, 3);
    options = {'Elevation', elevation, 'Walk', 'tobler', 'Spacing', 30, 'Connectivity', connectivity};
    for r = 1:3
      clear D;
      tic; D = quillomar_grid_front (friction, v, [], Inf, [], options{:}); times(r) = toc;
    end
    fprintf ('%-10s %12s %12.3f %8s %10d\n', sprintf ('tobler %d', connectivity), '-', ...
             median (times), '-', nnz (D < 1e9));
  end
  setenv ('OMP_NUM_THREADS', threads);
  if (isempty (threads)), unsetenv ('OMP_NUM_THREADS'); end
  fprintf (['GRASS s: the tool''s run as GRASS times it (median of three), reading its rasters and writing its ' ...
            'output (memory=4000); quillomar s: quillomar_grid_front, the whole front;\n' ...
            'ratio: quillomar / GRASS; largest rel, ulp: the largest |D_GRASS - D| over the ' ...
            'cells GRASS reached, relative to D and in units of D''s last place.\n']);
end

function seconds = read_seconds (name)
  seconds = struct ();
  lines = strsplit (strtrim (fileread (name)), "\n");
  for k = 1:numel (lines)
    parts = strsplit (strtrim (lines{k}), ' ');
    seconds.(parts{1}) = str2double (parts{2});
  end
end
