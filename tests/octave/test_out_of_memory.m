function test_out_of_memory ()
% Outputs the process cannot hold, as a user meets them: a child
% octave-cli under `ulimit -v` (3 GiB of address space) makes calls whose
% outputs, with Octave's copy of them, need more. Each must end with the
% module's "Out of memory." (quillomar:outOfMemory; quillomar_path's and
% quillomar_allocation's own "out of memory" for theirs) at once, before any
% work (a grid without walls before its first pass), not with Octave's own
% "failed to allocate" without an identifier, nor after seconds of work;
% and the next call must work.
  octave = getenv ('QUILLOMAR_OCTAVE_CLI');
  if (isempty (octave))
    octave = fullfile (OCTAVE_HOME (), 'bin', 'octave-cli');
  end
  folder = fileparts (which ('quillomar'));
  % Each row: what it is, the inputs (made before the clock starts), the
  % call, the most seconds it may take to be refused on a quiet machine,
  % and a pass over the inputs the call reads before it may answer. D alone
  % of 10^8 vertices fits twice over; the front's own records then do not,
  % and the module's allocation is refused once D exists (zeroed by Octave).
  %
  % Reading the arguments is a pass or two over the cells (a grid's scan for
  % negative costs, the paths' distances and targets); the work refused
  % would be many (a front over every cell, or a grid's count pass of every
  % cell's neighbours and then W). On a quiet machine the seconds given
  % tell them apart; a loaded one stretches both, and a refusal there took
  % 0.69 s of a bound of 0.5. So the bound is those seconds or four passes
  % of Octave's own over the same inputs, timed in the child just before
  % the call, whichever is longer: the load then counts alike for both.
  calls = {
    'D and S of 10^8 vertices',      'A = sparse (1e8, 1e8);', '[D, S] = quillomar (A, 0, [], Inf);',      0.5, ''
    'D of 10^8 vertices',            'A = sparse (1e8, 1e8);', 'D = quillomar (A, 0, [], Inf);',           Inf, ''
    'a batch of 1000 queries, 10^6', 'A = sparse (1e6, 1e6);', 'D = quillomar_batch (A, 0:999, [], Inf);', 0.5, ''
    'the grid of ones (8000)',       'A = ones (8000);',       'W = quillomar_grid (A);',                  0.5, 'min (A(:));'
    'the grid of ones (5000)',       'A = ones (5000);',       'W = quillomar_grid (A);',                  0.5, 'min (A(:));'
    'the grid front over ones (10^4)', 'A = ones (1e4);',      '[D, S] = quillomar_grid_front (A, 0, [], Inf);', 0.5, 'min (A(:));'
    '5*10^7 paths over 10^8 vertices', 'A = sparse (1e8, 1e8); D = zeros (1e8, 1); T = zeros (1, 5e7);', ...
                                     'P = quillomar_path (A, D, T);',          2, 'min (D); min (T);'
    'the map of 10^8 vertices',      'clear T; A = sparse (1e8, 1e8);', 'M = quillomar_allocation (A, D, D, 0);', 2, 'min (D);'
  };
  % The paths' rows read 10^8 distances (and states, and 5*10^7 targets)
  % before they may answer: some tenths of a second of argument tests.
  % What each row ends in: quillomar's message, or the paths' modules' own.
  ends = repmat ({'Out of memory.', 'quillomar:outOfMemory'}, rows (calls), 1);
  ends(end - 1, :) = {'quillomar_path: out of memory', 'quillomar_path:outOfMemory'};
  ends(end, :) = {'quillomar_allocation: out of memory', 'quillomar_allocation:outOfMemory'};
  lines = {sprintf('addpath (''%s'');', folder)
           'small = sparse ([1 2] + 1, [0 1] + 1, [2 3], 3, 3);'};
  for c = 1:rows (calls)
    lines{end + 1} = sprintf (['clear A P M; %s t0 = time (); %s pass = time () - t0; ', ...
                               't0 = time (); try, %s printf (''%d: returned\\n''); ', ...
                               'catch err, printf (''%d: {%%s} {%%s} %%.3f s, a pass %%.3f s\\n'', err.message, ', ...
                               'err.identifier, time () - t0, pass); end'], calls{c, 2}, calls{c, 5}, calls{c, 3}, c, c);
  end
  lines{end + 1} = 'printf (''next: %s %s %s\n'', mat2str (quillomar (small, 0, [], Inf).''), mat2str (quillomar_batch (small, [0 1], [], Inf)), mat2str (full (quillomar_grid ([1 2]))));';
  scratch = tempname ();
  mkdir (scratch);
  cleanup = onCleanup (@() remove_folder (scratch));
  typed = fullfile (scratch, 'typed.m');
  fid = fopen (typed, 'w');
  fprintf (fid, '%s\n', lines{:});
  fclose (fid);
  [status, shown] = system (sprintf ('ulimit -v 3145728; OMP_NUM_THREADS=2 "%s" --norc --no-history --quiet "%s" 2>&1', ...
                                     octave, typed));
  assert (status == 0, 'the child ended with status %d:\n%s', status, shown);
  for c = 1:rows (calls)
    got = regexp (shown, sprintf ('%d: \\{([^}]*)\\} \\{([^}]*)\\} ([0-9.]+) s, a pass ([0-9.]+) s', c), 'tokens', 'once');
    assert (~isempty (got), '%s: no error:\n%s', calls{c, 1}, shown);
    printf ('%-32s "%s" (%s) after %s s, a pass over its inputs %s s\n', calls{c, 1}, got{:});
    assert (strcmp (got{1}, ends{c, 1}) && strcmp (got{2}, ends{c, 2}), ...
            '%s: ended with "%s" (%s)', calls{c, 1}, got{1}, got{2});
    % Refused before any work: the arguments are read, and no more.
    bound = max (calls{c, 4}, 4 * str2double (got{4}));
    assert (str2double (got{3}) < bound, '%s: refused only after %s s, not within %.3f s', calls{c, 1}, got{3}, bound);
  end
  next = 'next: [0 2 5] [0 1000000000;2 0;5 3] [0 1.5;1.5 0]';
  assert (~isempty (strfind (shown, next)), 'the next calls did not work:\n%s', shown);
end

function remove_folder (folder)
  confirm_recursive_rmdir (false, 'local');
  rmdir (folder, 's');
end
