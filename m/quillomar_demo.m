function quillomar_demo(png_file)
% QUILLOMAR_DEMO  Geodesic distance over an image-like speed map, as a full
% front and as an A* front stopped at an end point.
%
%   quillomar_demo ()            writes quillomar_demo.png in the current folder
%   quillomar_demo (png_file)    writes the picture to png_file
%
%   Every pixel of a 120 x 180 map has a speed; walls and a pond have none
%   and cannot be entered. Each pixel is a vertex joined to its 8
%   neighbours; crossing from one pixel to the next takes the step's length
%   divided by the mean speed of the two. The demo computes the travel time
%   from one start pixel to every pixel (the full front), then once more
%   stopped at an end pixel with H, a lower bound on the time still to go,
%   steering the front toward it (A*). It prints how many vertices each run
%   settled, recovers the path with quillomar_path, and writes a picture:
%   on the left the travel time of the full front with the path, on the
%   right the same with the pixels that the A* front left unsettled dimmed.
%
%   See also quillomar, quillomar_path.

  if (nargin < 1)
    png_file = 'quillomar_demo.png';
  end

  height = 120;
  width = 180;
  [x, y] = meshgrid (0:width - 1, 0:height - 1);
  % Smooth fast and slow regions, speeds between 0.4 and 1.
  speed = 0.7 + 0.2 * sin (x / 17) .* cos (y / 13) + 0.1 * cos ((x + y) / 23);
  blocked = (x >= 55 & x <= 60 & y <= 70) ...             % a wall from the top
            | (x >= 115 & x <= 120 & y >= 50) ...         % a wall from the bottom
            | ((x - 150) .^ 2 + (y - 20) .^ 2 <= 12 ^ 2); % a pond
  speed(blocked) = 0;

  % Vertices are the pixels in column-major order, numbered from 0.
  n = height * width;
  vertex = reshape (0:n - 1, height, width);
  sources = [];
  targets = [];
  weights = [];
  for dy = -1:1
    for dx = -1:1
      if (dx == 0 && dy == 0)
        continue;
      end
      % The pixels that have a neighbour at (dy, dx), and that neighbour.
      from_rows = max (1, 1 - dy):min (height, height - dy);
      from_cols = max (1, 1 - dx):min (width, width - dx);
      p = vertex(from_rows, from_cols);
      q = vertex(from_rows + dy, from_cols + dx);
      passable = speed(p + 1) > 0 & speed(q + 1) > 0;
      p = p(passable);
      q = q(passable);
      step = hypot (dx, dy);
      sources = [sources; p];
      targets = [targets; q];
      weights = [weights; step * 2 ./ (speed(p + 1) + speed(q + 1))];
    end
  end
  % Column v of W lists the edges leaving v: row u holds the time of v -> u.
  W = sparse (targets + 1, sources + 1, weights, n, n);

  start = vertex(10, 10);
  goal = vertex(110, 170);
  fprintf ('A %d x %d speed map: %d vertices, %d edges; start (10, 10), end (110, 170).\n', ...
          height, width, n, nnz (W));

  [D_full, S_full] = quillomar (W, start, [], n);
  settled_full = nnz (S_full == -1);
  fprintf ('Full front:          %6d vertices settled, travel time to the end %.3f\n', ...
          settled_full, D_full(goal + 1));

  % No path is faster than the straight line at the highest speed, so this
  % H never overestimates the time still to go, and it drops by at most an
  % edge's time along any edge. Taken a hair lower so that the rounding of
  % the priorities' sums can never make it overestimate.
  [gy, gx] = ind2sub ([height, width], goal + 1);
  H = 0.999 * hypot (x - (gx - 1), y - (gy - 1)) / max (speed(:));
  [D_star, S_star] = quillomar (W, start, goal, n, H(:));
  settled_star = nnz (S_star == -1);
  fprintf ('A* front to the end: %6d vertices settled, travel time to the end %.3f\n', ...
          settled_star, D_star(goal + 1));
  fprintf ('A* settled %.1f%% of what the full front settled; the two times %s.\n', ...
          100 * settled_star / settled_full, ...
          agreement (D_star(goal + 1), D_full(goal + 1)));

  route = quillomar_path (W, D_star, goal);
  fprintf ('Path from the start to the end: %d vertices.\n', numel (route));

  % The picture: travel time as colour, walls black, the path white.
  reached = S_full == -1;
  level = zeros (n, 1);
  level(reached) = D_full(reached) / max (D_full(reached));
  palette = jet (256);
  left = ind2rgb (reshape (1 + round (level * 255), height, width), palette);
  left(repmat (reshape (~reached, height, width), [1 1 3])) = 0;
  dimmed = left;
  outside = repmat (reshape (S_star ~= -1 & reached, height, width), [1 1 3]);
  dimmed(outside) = 0.35 * dimmed(outside);
  marks = false (height, width);
  marks(route + 1) = true;
  marks(start + 1) = true;
  marks(goal + 1) = true;
  marks = repmat (marks, [1 1 3]);
  left(marks) = 1;
  dimmed(marks) = 1;
  gap = ones (height, 4, 3);
  picture = repelem ([left, gap, dimmed], 3, 3, 1);
  imwrite (uint8 (round (255 * picture)), png_file);
  fprintf ('Wrote %s: travel time of the full front with the path (left), the part the A* front settled (right).\n', ...
          png_file);
end

function text = agreement (a, b)
  if (a == b)
    text = 'agree';
  else
    text = sprintf ('differ by %g', a - b);
  end
end
