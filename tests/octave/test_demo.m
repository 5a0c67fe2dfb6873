function test_demo ()
% The demo runs to its end: the A* front reaches the end point at the same
% travel time as the full front while settling fewer vertices, and the
% picture is printed, off-screen, to the PNG file it names: three map
% panels side by side, each in colour. With no program behind the gnuplot
% toolkit and no display (octave-cli runs the tests with none), the demo
% says what to install and writes nothing; that is checked here with the
% program taken away, and is all that is checked where it is missing.
  picture = [tempname() '.png'];
  hiking = [tempname() '.png'];
  remove = onCleanup (@() delete_if_there (picture));
  remove_hiking = onCleanup (@() delete_if_there (hiking));
  [status, ~] = system ([gnuplot_binary() ' --version 2>&1'], true);
  if (status ~= 0)
    check_no_picture (picture, hiking);
    return;
  end
  shown = evalc ('quillomar_demo (picture, hiking);');
  full = regexp (shown, 'Full front: +(\d+) vertices settled, travel time to the end ([\d.]+)', 'tokens', 'once');
  star = regexp (shown, 'A\* front to the end: +(\d+) vertices settled, travel time to the end ([\d.]+)', 'tokens', 'once');
  assert (numel (full) == 2 && numel (star) == 2, shown);
  assert (str2double (star{1}) < str2double (full{1}), shown);
  assert (star{2}, full{2});
  assert (~isempty (strfind (shown, 'the two times agree')), shown);
  assert (~isempty (strfind (shown, ['Wrote ' picture "\n(drawn by the gnuplot toolkit)"])), shown);

  % A printed figure, not the raw map: far wider than one 120 x 180 map's
  % proportions (three panels and their colour bars), tall enough to read,
  % and in colour.
  written = imread (picture);
  [rows, columns, channels] = size (written);
  assert (channels, 3);
  assert (rows >= 240 && columns > 3 * rows, sprintf ('%d x %d', rows, columns));
  pixels = double (reshape (written, [], 3));
  assert (any (max (pixels, [], 2) - min (pixels, [], 2) > 100));

  % The hiking map: uphill is slower, so the way up to the summit takes
  % longer than the way down; the picture has two panels side by side.
  walk = regexp (shown, 'up to the summit \(\d+ m\) ([\d.]+) min over (\d+) cells, down ([\d.]+) min', ...
                 'tokens', 'once');
  assert (numel (walk) == 3, shown);
  assert (str2double (walk{1}) > str2double (walk{3}), shown);
  assert (~isempty (strfind (shown, ['Wrote ' hiking ': the elevation'])), shown);
  written = imread (hiking);
  [rows, columns, channels] = size (written);
  assert (channels, 3);
  assert (rows >= 240 && columns > 2 * rows, sprintf ('%d x %d', rows, columns));
  pixels = double (reshape (written, [], 3));
  assert (any (max (pixels, [], 2) - min (pixels, [], 2) > 100));

  delete (picture);
  delete (hiking);
  program = gnuplot_binary ();
  restore = onCleanup (@() gnuplot_binary (program));
  gnuplot_binary (fullfile (tempname (), 'gnuplot'));
  check_no_picture (picture, hiking);
end

function check_no_picture (picture, hiking)
% The demo, with no toolkit able to print, still computes everything, says
% what to install, and writes no picture.
  shown = evalc ('quillomar_demo (picture, hiking);');
  assert (~isempty (strfind (shown, 'the two times agree')), shown);
  assert (~isempty (strfind (shown, 'up to the summit')), shown);
  assert (~isempty (strfind (shown, 'sudo apt-get install gnuplot-nox')), shown);
  assert (isempty (strfind (shown, 'Wrote')), shown);
  assert (~exist (picture, 'file'));
  assert (~exist (hiking, 'file'));
end

function delete_if_there (file)
  if (exist (file, 'file'))
    delete (file);
  end
end
