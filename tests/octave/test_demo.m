function test_demo ()
% The demo runs to its end: the A* front reaches the end point at the same
% travel time as the full front while settling fewer vertices, and the
% picture is written, two panels of the 120 x 180 map at three times size.
  picture = [tempname() '.png'];
  remove = onCleanup (@() delete_if_there (picture));
  shown = evalc ('quillomar_demo (picture);');
  full = regexp (shown, 'Full front: +(\d+) vertices settled, travel time to the end ([\d.]+)', 'tokens', 'once');
  star = regexp (shown, 'A\* front to the end: +(\d+) vertices settled, travel time to the end ([\d.]+)', 'tokens', 'once');
  assert (numel (full) == 2 && numel (star) == 2, shown);
  assert (str2double (star{1}) < str2double (full{1}), shown);
  assert (star{2}, full{2});
  assert (~isempty (strfind (shown, 'the two times agree')), shown);
  assert (~isempty (strfind (shown, ['Wrote ' picture])), shown);
  written = imread (picture);
  assert (size (written), [3 * 120, 3 * (2 * 180 + 4), 3]);
end

function delete_if_there (file)
  if (exist (file, 'file'))
    delete (file);
  end
end
