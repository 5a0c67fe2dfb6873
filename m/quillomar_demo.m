function quillomar_demo(png_file, hiking_file)
% QUILLOMAR_DEMO  Geodesic distance over an image-like speed map, as a full
% front and as an A* front stopped at an end point; and a hiking-time map
% over an elevation model.
%
%   quillomar_demo ()            writes quillomar_demo.png and
%                                quillomar_hiking.png in the current folder
%   quillomar_demo (png_file)    writes the first picture to png_file, the
%                                second beside it as quillomar_hiking.png
%   quillomar_demo (png_file, hiking_file)   and the second to hiking_file
%
%   Every pixel of a 120 x 180 map has a speed; walls and a pond have none
%   and cannot be entered. The map of costs, the time a unit length takes
%   in each pixel (1 / speed, Inf in walls and the pond), is a graph: each
%   pixel is a vertex joined to its 8 neighbours, and crossing from one
%   pixel to the next takes the step's length times the mean cost of the
%   two. quillomar_grid_front grows the fronts on the map itself, with no
%   weight matrix: the travel time from one start pixel to every pixel (the
%   full front), then once more stopped at an end pixel with H, a lower
%   bound on the time still to go, steering the front toward it (A*). It
%   prints how many vertices each run settled, and recovers the path with
%   quillomar_path over the graph quillomar_grid builds from the same map,
%   whose fronts are the same to the bit.
%
%   The picture, printed to a PNG file without opening a window, has three
%   panels, each with the start (circle) and the end (square) marked and a
%   colour bar: the speed map with its walls; the travel time of the full
%   front with the path; and what the A* front made of each pixel (settled,
%   on its front, not reached). Without a display it is drawn with the
%   gnuplot toolkit, which needs the gnuplot program; where Octave has a
%   display, its qt or fltk toolkit serves as well. When no toolkit can
%   draw it, the demo says what to install and writes no picture.
%
%   Then the walking time over hills of 200 x 300 cells of 30 m, with a lake
%   that no path crosses: quillomar_grid_front with 'Elevation' and 'Walk',
%   'tobler' gives the time in seconds from a trailhead to every cell
%   (uphill slower than downhill, so the way up and the way down differ),
%   quillomar_path the quickest way up to the summit, and a front from the
%   summit the quickest way down. The second picture has two panels: the
%   elevation with the lake and both ways, and the walking time from the
%   trailhead in minutes.
%
%   See also quillomar, quillomar_grid_front, quillomar_grid, quillomar_path.

  if (nargin < 1)
    png_file = 'quillomar_demo.png';
  end
  png_file = make_absolute_filename (png_file);
  if (nargin < 2)
    hiking_file = fullfile (fileparts (png_file), 'quillomar_hiking.png');
  end
  hiking_file = make_absolute_filename (hiking_file);

  height = 120;
  width = 180;
  [x, y] = meshgrid (0:width - 1, 0:height - 1);
  % Smooth fast and slow regions, speeds between 0.4 and 1.
  speed = 0.7 + 0.2 * sin (x / 17) .* cos (y / 13) + 0.1 * cos ((x + y) / 23);
  blocked = (x >= 55 & x <= 60 & y <= 70) ...             % a wall from the top
            | (x >= 115 & x <= 120 & y >= 50) ...         % a wall from the bottom
            | ((x - 150) .^ 2 + (y - 20) .^ 2 <= 12 ^ 2); % a pond
  speed(blocked) = 0;

  % The time a unit length takes in each pixel; walls and the pond, of
  % speed 0, cost Inf and are walls. Pixels are vertices in column-major
  % order, from 0. W, which quillomar_path reads the path back from, is
  % the same graph: column v lists the edges leaving pixel v.
  cost = 1 ./ speed;
  W = quillomar_grid (cost);
  n = numel (cost);

  start = quillomar_sub2vertex (size (cost), 10, 10);
  goal = quillomar_sub2vertex (size (cost), 110, 170);
  fprintf ('A %d x %d speed map: %d vertices, %d edges; start (10, 10), end (110, 170).\n', ...
          height, width, n, nnz (W));

  [D_full, S_full] = quillomar_grid_front (cost, start, [], n);  % of cost's size
  settled_full = nnz (S_full == -1);
  fprintf ('Full front:          %6d vertices settled, travel time to the end %.3f\n', ...
          settled_full, D_full(goal + 1));

  % No path is faster than the straight line at the highest speed, so this
  % H never overestimates the time still to go, and it drops by at most an
  % edge's time along any edge. Taken a hair lower so that the rounding of
  % the priorities' sums can never make it overestimate.
  [gy, gx] = quillomar_vertex2sub (size (cost), goal);
  H = 0.999 * hypot (x - (gx - 1), y - (gy - 1)) / max (speed(:));
  [D_star, S_star] = quillomar_grid_front (cost, start, goal, n, H);
  settled_star = nnz (S_star == -1);
  fprintf ('A* front to the end: %6d vertices settled, travel time to the end %.3f\n', ...
          settled_star, D_star(goal + 1));
  fprintf ('A* settled %.1f%% of what the full front settled; the two times %s.\n', ...
          100 * settled_star / settled_full, ...
          agreement (D_star(goal + 1), D_full(goal + 1)));

  route = quillomar_path (W, D_star(:), goal);
  fprintf ('Path from the start to the end: %d vertices.\n', numel (route));

  hike = hiking_walk ();

  toolkit = printing_toolkit ();
  if (isempty (toolkit))
    fprintf (['No picture: no graphics toolkit here can draw one without a display.\n', ...
              'Install gnuplot (sudo apt-get install gnuplot-nox), or run the demo in Octave\n', ...
              'with a display (its qt or fltk toolkit).\n']);
    return;
  end
  draw_picture (png_file, toolkit, speed, blocked, D_full, S_full, S_star, route, start, goal);
  fprintf (['Wrote %s\n(drawn by the %s toolkit): the speed map, the travel time of the full front\n', ...
            'with the path, and what the A* front settled.\n'], png_file, toolkit);
  draw_hiking (hiking_file, toolkit, hike);
  fprintf ('Wrote %s: the elevation with both ways, and the walking time.\n', hiking_file);
end

function hike = hiking_walk ()
% The walking time over an elevation model: two hills and a lake (a wall)
% on 200 x 300 cells of 30 m, 8 neighbours. Every cell costs 1, so a step's
% weight is its walking time alone, in seconds (Spacing and elevation in
% metres); uphill is slower than downhill, so W is not symmetric.
  [x, y] = meshgrid (0:299, 0:199);
  elevation = 400 + 260 * exp (-((x - 215) .^ 2 + (y - 70) .^ 2) / 2600) ...
              + 140 * exp (-((x - 80) .^ 2 + (y - 140) .^ 2) / 1500) ...
              + 15 * sin (x / 13) .* cos (y / 11);
  lake = ((x - 150) / 32) .^ 2 + ((y - 120) / 20) .^ 2 <= 1;
  cost = ones (size (elevation));
  cost(lake) = Inf;
  walking = {'Elevation', elevation, 'Walk', 'tobler', 'Spacing', 30};
  trailhead = quillomar_sub2vertex (size (cost), 190, 10);
  [~, top] = max (elevation(:));
  summit = top - 1;
  % The options straight after the limit: no H.
  [T_up, S_up] = quillomar_grid_front (cost, trailhead, [], Inf, walking{:});
  up = quillomar_path (cost, T_up, summit, S_up, walking{:});
  [T_down, S_down] = quillomar_grid_front (cost, summit, [], Inf, walking{:});
  down = quillomar_path (cost, T_down, trailhead, S_down, walking{:});
  fprintf (['Hiking over %d x %d cells of 30 m: up to the summit (%.0f m) %.1f min over %d cells, ', ...
            'down %.1f min over %d cells.\n'], rows (cost), columns (cost), elevation(top), ...
           T_up(top) / 60, numel (up), T_down(trailhead + 1) / 60, numel (down));
  hike = struct ('elevation', elevation, 'lake', lake, 'T', T_up / 60, 'up', up, 'down', down, ...
                 'trailhead', trailhead, 'summit', summit);
end

function draw_hiking (png_file, toolkit, hike)
% Two maps side by side: the elevation with the lake (black) and the ways
% up (red) and down (white), and the walking time from the trailhead.
  [height, width] = size (hike.elevation);
  [tr, tc] = quillomar_vertex2sub ([height, width], hike.trailhead);
  [sr, sc] = quillomar_vertex2sub ([height, width], hike.summit);
  [ur, uc] = quillomar_vertex2sub ([height, width], hike.up);
  [dr, dc] = quillomar_vertex2sub ([height, width], hike.down);
  ends = [tr, tc, sr, sc];
  paper = [9 2.9];
  map_width = 0.33;
  map_height = map_width * paper(1) / paper(2) * height / width;
  left = @(k) 0.06 + (k - 1) * 0.48;
  box = @(k) [left(k), 0.15, map_width, map_height];
  beside = @(k) [left(k) + map_width + 0.008, 0.15, 0.012, map_height];
  quiet = warning ('off', 'Octave:gnuplot-graphics');
  restore = onCleanup (@() warning (quiet));
  figure_handle = figure ('visible', 'off', '__graphics_toolkit__', toolkit, ...
                          'paperunits', 'inches', 'paperposition', [0 0 paper], ...
                          'defaultaxesfontsize', 10, 'defaulttextfontsize', 10);
  closer = onCleanup (@() close (figure_handle));

  low = min (hike.elevation(:));
  high = max (hike.elevation(:));
  shown = hike.elevation;
  shown(hike.lake) = low - (high - low) / 255;
  axes_handle = axes ('position', box (1));
  imagesc (1:width, 1:height, shown, [low - (high - low) / 255, high]);
  colormap (axes_handle, [0 0 0; gray(255)]);
  hold on;
  % The way down wide beneath the way up, so that both show where they part.
  plot (dc, dr, 'w-', 'linewidth', 4);
  plot (uc, ur, 'r-', 'linewidth', 1.5);
  finish_panel ('Elevation (m); the way up (red) and down (white)', ends, 'kk');
  bar_handle = colorbar ();
  set (bar_handle, 'ylim', [low high]);
  place (axes_handle, box (1), bar_handle, beside (1));

  time = reshape (hike.T, height, width);
  longest = max (time(~hike.lake));
  time(hike.lake) = -longest / 255;
  axes_handle = axes ('position', box (2));
  imagesc (1:width, 1:height, time, [-longest / 255, longest]);
  colormap (axes_handle, [0 0 0; viridis(255)]);
  hold on;
  plot (uc, ur, 'r-', 'linewidth', 2.5);
  finish_panel (sprintf ('Walking time from the trailhead (min); summit %.0f', ...
                         time(hike.summit + 1)), ends, 'wk');
  bar_handle = colorbar ();
  set (bar_handle, 'ylim', [0 longest]);
  place (axes_handle, box (2), bar_handle, beside (2));
  print (figure_handle, png_file, '-dpng', '-r120');
end

function toolkit = printing_toolkit ()
% The graphics toolkit to print the picture with, or '' when none can. qt
% and fltk render through the window system, so they serve only where there
% is a display; gnuplot prints to a file anywhere, if its program runs.
  current = graphics_toolkit ();
  if (have_window_system () && any (strcmp (current, {'qt', 'fltk'})))
    toolkit = current;
  elseif (any (strcmp (available_graphics_toolkits (), 'gnuplot')) && gnuplot_runs ())
    toolkit = 'gnuplot';
  else
    toolkit = '';
  end
end

function runs = gnuplot_runs ()
% Whether the program that Octave's gnuplot toolkit starts can be run; its
% output, or the shell's complaint, is kept off the screen.
  [status, ~] = system ([gnuplot_binary() ' --version 2>&1'], true);
  runs = (status == 0);
end

function draw_picture (png_file, toolkit, speed, blocked, D_full, S_full, S_star, route, start, goal)
% Three panels side by side, each with the map's rows and columns on its
% axes, the start (circle) and the end (square) marked, and a colour bar:
% the speed map, the travel time of the full front with the path, and what
% the A* front settled, with the same path.
  [height, width] = size (speed);
  [start_row, start_col] = quillomar_vertex2sub ([height, width], start);
  [goal_row, goal_col] = quillomar_vertex2sub ([height, width], goal);
  [route_row, route_col] = quillomar_vertex2sub ([height, width], route);
  ends = [start_row, start_col, goal_row, goal_col];

  % Three maps in a row, each in a box of its own proportions (so that the
  % box holds it exactly, without margins that differ between toolkits) and
  % with its colour bar close to its right.
  paper = [13 2.75];
  map_width = 0.2;
  map_height = map_width * paper(1) / paper(2) * height / width;
  left = @(k) 0.05 + (k - 1) * 0.325;
  box = @(k) [left(k), 0.15, map_width, map_height];
  beside = @(k) [left(k) + map_width + 0.006, 0.15, 0.01, map_height];

  % gnuplot warns that it is not Octave's preferred toolkit; here it is the
  % one that prints without a display.
  quiet = warning ('off', 'Octave:gnuplot-graphics');
  restore = onCleanup (@() warning (quiet));
  figure_handle = figure ('visible', 'off', '__graphics_toolkit__', toolkit, ...
                          'paperunits', 'inches', 'paperposition', [0 0 paper], ...
                          'defaultaxesfontsize', 10, 'defaulttextfontsize', 10);
  closer = onCleanup (@() close (figure_handle));
  panel = @(k) axes ('position', box (k));
  % The speed map: grey levels, walls and the pond black (speed 0).
  axes_handle = panel (1);
  imagesc (1:width, 1:height, speed, [0 1]);
  colormap (axes_handle, gray (256));
  finish_panel ('Speed map; walls and a pond (black) have none', ends, 'kk');
  bar_handle = colorbar ();
  ylabel (bar_handle, 'speed (pixels per time unit)');
  place (axes_handle, box (1), bar_handle, beside (1));

  % The travel time of the full front, with the path to the end. Every
  % pixel it did not reach is a wall or the pond: it takes the first
  % colour, black, which lies below 0, outside the colour bar's span.
  reached = reshape (S_full == -1, height, width);
  time = reshape (D_full, height, width);
  longest = max (time(reached));
  shades = 255;
  time(~reached) = -longest;
  axes_handle = panel (2);
  imagesc (1:width, 1:height, time, [-longest / shades, longest]);
  colormap (axes_handle, [0 0 0; viridis(shades)]);
  hold on;
  plot (route_col, route_row, 'r-', 'linewidth', 3);
  finish_panel (sprintf ('Travel time, full front; path to the end: %.1f', ...
                         D_full(goal + 1)), ends, 'wk');
  bar_handle = colorbar ();
  set (bar_handle, 'ylim', [0 longest]);
  ylabel (bar_handle, 'travel time from the start');
  place (axes_handle, box (2), bar_handle, beside (2));

  % What the A* front did with each pixel, one colour for each outcome.
  kinds = {'settled', 'on the front', 'not reached', 'wall, pond'};
  kind = 3 * ones (height, width);
  kind(reshape (S_star == -1, height, width)) = 1;
  kind(reshape (S_star == 0, height, width)) = 2;
  kind(blocked) = 4;
  axes_handle = panel (3);
  imagesc (1:width, 1:height, kind, [0.5, numel(kinds) + 0.5]);
  colormap (axes_handle, [0.95 0.6 0.2; 0.15 0.35 0.85; 0.88 0.88 0.88; 0 0 0]);
  hold on;
  plot (route_col, route_row, 'r-', 'linewidth', 3);
  finish_panel (sprintf ('A* front: %d settled, %.0f%% of the full front', ...
                         nnz (S_star == -1), 100 * nnz (S_star == -1) / nnz (reached)), ...
                ends, 'kk');
  bar_handle = colorbar ();
  set (bar_handle, 'ytick', 1:numel (kinds), 'yticklabel', kinds);
  place (axes_handle, box (3), bar_handle, beside (3));

  print (figure_handle, png_file, '-dpng', '-r120');
end

function place (axes_handle, box, bar_handle, bar_box)
% Puts the map and its colour bar where they belong: a colour bar, once
% made, takes room from its map, and the map is to keep its own box.
  set (axes_handle, 'positionconstraint', 'innerposition', 'position', box);
  set (bar_handle, 'position', bar_box);
end

function finish_panel (heading, ends, label_colours)
% Marks the start and the end, labelled in the two colours given (to stand
% out from the map beneath each), and gives the panel its axes.
  hold on;
  plot (ends(2), ends(1), 'o', 'markersize', 8, 'markeredgecolor', 'k', ...
        'markerfacecolor', 'w', 'linewidth', 1.5);
  plot (ends(4), ends(3), 's', 'markersize', 8, 'markeredgecolor', 'k', ...
        'markerfacecolor', 'w', 'linewidth', 1.5);
  % Above and to the right of the start, left of the end: clear of the path.
  text (ends(2) + 6, ends(1) - 5, 'start', 'color', label_colours(1));
  text (ends(4) - 6, ends(3), 'end', 'color', label_colours(2), ...
        'horizontalalignment', 'right');
  axis image;
  xlabel ('column');
  ylabel ('row');
  title (heading);
end

function text = agreement (a, b)
  if (a == b)
    text = 'agree';
  else
    text = sprintf ('differ by %g', a - b);
  end
end

%!test  # the demo runs through; the A* front ends at the full front's time
%! picture = [tempname() '.png'];
%! hiking = [tempname() '.png'];
%! unwind_protect
%!   shown = evalc ('quillomar_demo (picture, hiking);');
%!   assert (~isempty (strfind (shown, 'the two times agree')), shown);
%!   assert (~isempty (strfind (shown, 'up to the summit')), shown);
%!   % The pictures, or where no toolkit can draw, what to install.
%!   assert ((exist (picture, 'file') == 2 && exist (hiking, 'file') == 2) || ...
%!           ~isempty (strfind (shown, 'Install gnuplot')), shown);
%! unwind_protect_cleanup
%!   for file = {picture, hiking}
%!     if (exist (file{1}, 'file'))
%!       delete (file{1});
%!     end
%!   end
%! end_unwind_protect
