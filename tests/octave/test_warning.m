function test_warning ()
% "The update is not monotone": one warning for every edge that lowers a
% settled vertex, with exactly that text in lastwarn and on the screen and
% the identifier quillomar:notMonotone, the call going on to its end;
% silenced by warning ('off', 'quillomar:notMonotone'); and, with the
% warning made an error, the text as err.message and the identifier as
% err.identifier.
%
% The graph: 0 reaches a, b and c at 1 and x at 5; x has edges of -10 to a,
% b and c, which are settled (at 1) before x (at 5) is. So the front owes
% three warnings and leaves a, b and c at -5.
  a = 1; b = 2; c = 3; x = 4;
  W = sparse ([a b c x a b c] + 1, [0 0 0 0 x x x] + 1, [1 1 1 5 -10 -10 -10], 5, 5);
  expected_D = [0; -5; -5; -5; 5];
  text = 'The update is not monotone';
  id = 'quillomar:notMonotone';

  for outputs = 1:2
    lastwarn ('');
    shown = evalc ('[D, S] = two_or_one (outputs, W);');
    assert (count_lines (shown, ['warning: ' text]), 3);
    [message, last_id] = lastwarn ();
    assert (message, text);
    assert (last_id, id);
    assert (D, expected_D);
    if (outputs == 2)
      assert (S, -ones (5, 1));
    end
  end

  % One edge, one warning; and none for a graph without negative weights.
  single_edge = sparse ([a 2 a] + 1, [0 0 2] + 1, [1 5 -10], 3, 3);
  shown = evalc ('D = quillomar (single_edge, 0, [], 100);');
  assert (count_lines (shown, ['warning: ' text]), 1);
  assert (D, [0; -5; 5]);
  lastwarn ('');
  shown = evalc ('D = quillomar (abs (W), 0, [], 100);');
  assert (count_lines (shown, 'warning:'), 0);
  assert (lastwarn (), '');

  % An H that overestimates makes the front settle a vertex too early; the
  % later, shorter way to it draws the warning. 0 -> 1 (1) -> 2 (1) and
  % 0 -> 2 (5); H(1) = 10 holds 1 back until 2 is settled at 5.
  W_h = sparse ([1 2 2] + 1, [0 1 0] + 1, [1 1 5], 3, 3);
  lastwarn ('');
  shown = evalc ('D = quillomar (W_h, 0, [], 100, [0; 10; 0]);');
  assert (count_lines (shown, ['warning: ' text]), 1);
  assert (D, [0; 1; 2]);

  % Silenced by its identifier: nothing shown, the results the same.
  restore = onCleanup (@() warning ('on', id));
  warning ('off', id);
  lastwarn ('');
  shown = evalc ('D = quillomar (W, 0, [], 100);');
  assert (count_lines (shown, 'warning:'), 0);
  assert (D, expected_D);
  clear restore;
  shown = evalc ('D = quillomar (W, 0, [], 100);');
  assert (count_lines (shown, ['warning: ' text]), 3);

  % Made an error by its identifier: the first warning ends the call with
  % its text and identifier.
  for made_error = {id}
    restore = onCleanup (@() warning ('on', made_error{1}));
    warning ('error', made_error{1});
    try
      D = quillomar (W, 0, [], 100);
      error ('the warning made an error did not end the call');
    catch err
      assert (err.message, text);
      assert (err.identifier, id);
    end
    clear restore;
    warning ('on', made_error{1});
    % And the next call is whole again.
    shown = evalc ('D = quillomar (W, 0, [], 100);');
    assert (count_lines (shown, ['warning: ' text]), 3);
    assert (D, expected_D);
  end
end

function [D, S] = two_or_one (outputs, W)
  S = [];
  if (outputs == 2)
    [D, S] = quillomar (W, 0, [], 100);
  else
    D = quillomar (W, 0, [], 100);
  end
end

function n = count_lines (shown, start)
% How many lines of `shown` begin with `start`.
  lines = strsplit (shown, "\n");
  n = sum (strncmp (lines, start, numel (start)));
end
