function test_interrupt ()
% Ctrl-C during a long call, as a user presses it: a child octave-cli
% reads its lines as if typed, starts a long call, and receives SIGINT a
% moment later. The call must end within a second of the signal with
% Octave's own interrupt (not an error: the try/catch around the call
% does not catch it, and the rest of that line does not run), leave its
% output unassigned, and the next call must work.
%
% Each call gets its inputs made before it starts: a graph of 2 million
% vertices, so that a single front or a batch takes some seconds here and
% longer on a loaded machine; one of 4 million for the front on two
% threads (no H, no end point, no limit: the parallel front takes it, with
% OMP_NUM_THREADS=2 telling the module how many threads the host allows);
% and a 4000 x 4000 cost for quillomar_grid, whose two passes take seconds;
% quillomar_allocation and quillomar_path over cost arrays (below).
% The signal comes half a second after the call starts, while it runs; for
% the grid front two seconds, since before its front starts it takes a
% workspace of 32 bytes a cell (half a gigabyte here), whose pages the
% system zeroes as they are first touched, seconds on a loaded machine with
% nothing to poll, and the signal must come while the front runs (for the
% bucket front, whose workspace is half as large, one and a half). A
% child that runs to the end of its call anyway (the signal was ignored) is
% stopped after two minutes, and the test fails.
  octave = getenv ('QUILLOMAR_OCTAVE_CLI');
  if (isempty (octave))
    octave = fullfile (OCTAVE_HOME (), 'bin', 'octave-cli');
  end
  folder = fileparts (which ('quillomar'));
  graph = @(n) sprintf (['n = %d; rand (''state'', 1); W = sparse (floor (rand (4 * n, 1) * n) + 1, ', ...
                         'repmat ((1:n)'''', 4, 1), floor (rand (4 * n, 1) * 100) + 1, n, n);'], n);
  cost = 'rand (''state'', 1); cost = 0.1 + rand (4000); cost(1:97:end) = Inf;';
  % A cost of zeros, whose every edge is tight from the one start: the map's
  % search crosses all 36 million cells. And a row of 4 million cells
  % searched back from its end twenty times over, a quarter of a second each.
  zeros_map = 'c = zeros (6000); warmed = quillomar_allocation (1, 0, 0, 0);';
  % Costs near each other from a corner, with one thread allowed: the
  % one-thread call takes the bucket front (its weights near each column's
  % lightest, its start in the first eighth of the cells). 5000 x 5000
  % cells take some 3.5 s on a quiet machine, and the signal comes 1.5 s
  % in: at 4000 x 4000 the whole call took 2.1 s, and a signal two seconds
  % in came as it returned.
  even_cost = 'setenv (''OMP_NUM_THREADS'', ''1''); rand (''state'', 1); cost = 1 + 0.2 * rand (5000);';
  % The same costs on four threads: the parallel front over a thin wave,
  % whose buckets are four times wider there, so that the signal is
  % answered within rounds that hold four times the work. 6000 x 6000 cells
  % take some 2.9 s on a quiet machine (4.8 on one thread), signalled 1.5 s
  % in.
  wave_cost = 'setenv (''OMP_NUM_THREADS'', ''4''); rand (''state'', 1); cost = 1 + 0.2 * rand (6000);';
  chain = ['N = 4e6; cost = ones (1, N); D0 = 0:N-1; T = (N - 1) * ones (1, 20); ', ...
           'warmed = quillomar_path (1, 0, 0);'];
  calls = {
    'a long single front',                graph(2e6), 'D = quillomar (W, 0, [], Inf, zeros (n, 1));' 0.5
    'a long front on two threads',        graph(4e6), 'D = quillomar (W, 0, [], Inf);' 0.5
    'a long batch on worker threads',     graph(2e6), 'D = quillomar_batch (W, 0:199, [], Inf, [], ''Rows'', 0:9, ''Threads'', 2);' 0.5
    'a long batch on the calling thread', graph(2e6), 'D = quillomar_batch (W, 0:199, [], Inf, [], ''Rows'', 0:9, ''Threads'', 1);' 0.5
    'a long grid build',                  cost,       'D = quillomar_grid (cost);' 0.5
    'a long allocation map',              zeros_map,  'D = quillomar_allocation (c, c, c, 0);' 0.5
    'long path searches',                 chain,      'D = quillomar_path (cost, D0, T, ''Connectivity'', 4);' 0.5
    'a long grid front',                  cost,       'D = quillomar_grid_front (cost, 1, [], Inf, [], ''Connectivity'', 16);' 2.0
    'a long bucket front on one thread',  even_cost,  'D = quillomar_grid_front (cost, 1, [], Inf, [], ''Connectivity'', 8);' 1.5
    'a long wave on four threads',        wave_cost,  'D = quillomar_grid_front (cost, 1, [], Inf, [], ''Connectivity'', 8);' 1.5
  };
  for c = 1:rows (calls)
    interrupt_one (octave, folder, calls{c, 1:3}, calls{c, 4});
  end
end

function interrupt_one (octave, folder, label, setup, call, wait)
  scratch = tempname ();
  mkdir (scratch);
  cleanup = onCleanup (@() remove_folder (scratch));
  marker = fullfile (scratch, 'started');
  lines = {
    sprintf('addpath (''%s'');', folder)
    setup
    'small = sparse ([1 2] + 1, [0 1] + 1, [2 3], 3, 3);'
    'warmed = quillomar (small, 0, [], Inf); warmed = quillomar_batch (small, 0, [], Inf); warmed = quillomar_grid (1);'
    'clear D;'
    % One line: the marker, the call, and what runs only if the call returns.
    [sprintf('fclose (fopen (''%s'', ''w'')); t0 = time (); ', marker), ...
     'try, ', call, ' printf (''call returned\n''); catch err, printf (''call raised %s\n'', err.message); end, ', ...
     'printf (''rest of the line ran\n'');']
    'printf (''ended at %.6f, %.3f s after the call began\n'', time (), time () - t0);'
    'printf (''D assigned: %d\n'', exist (''D'', ''var''));'
    'printf (''next call: %s %s\n'', mat2str (quillomar (small, 0, [], Inf).''), mat2str (quillomar_batch (small, [0 1], [], Inf)));'
  };
  typed = fullfile (scratch, 'typed.m');
  fid = fopen (typed, 'w');
  fprintf (fid, '%s\n', lines{:});
  fclose (fid);
  shown_file = fullfile (scratch, 'shown');
  signal_file = fullfile (scratch, 'signalled');
  % The child runs in the background; the shell waits for the marker (two
  % minutes at most), `wait` seconds more, notes the time, and signals it.
  script = sprintf (['OMP_NUM_THREADS=2 timeout 120 "%s" --norc --no-history --quiet --interactive --no-line-editing ', ...
                     '< "%s" > "%s" 2>&1 & child=$!; ', ...
                     'tries=0; while [ ! -e "%s" ] && [ $tries -lt 2400 ]; do sleep 0.05; tries=$((tries + 1)); done; ', ...
                     'sleep %g; date +%%s.%%N > "%s"; kill -INT $child; wait $child'], ...
                    octave, typed, shown_file, marker, wait, signal_file);
  [status, ~] = system (script);
  shown = fileread (shown_file);
  assert (status == 0, '%s: the child ended with status %d:\n%s', label, status, shown);
  assert (exist (signal_file, 'file') == 2, '%s: no signal was sent:\n%s', label, shown);
  signalled = str2double (strtrim (fileread (signal_file)));

  assert (isempty (strfind (shown, 'call returned')), '%s: the call ran to its end:\n%s', label, shown);
  assert (isempty (strfind (shown, 'call raised')), '%s: the interrupt came as an error:\n%s', label, shown);
  assert (isempty (strfind (shown, 'rest of the line ran')), ...
          '%s: the statement went on after the interrupt:\n%s', label, shown);
  ended = regexp (shown, 'ended at ([0-9.]+), ([0-9.]+) s after', 'tokens', 'once');
  assert (~isempty (ended), '%s: the child did not go on after the call:\n%s', label, shown);
  took = str2double (ended{1}) - signalled;
  printf ('%-36s ended %.3f s after SIGINT, %.3f s into the call\n', label, took, str2double (ended{2}));
  assert (took < 1, '%s: the call ended %.3f s after the signal:\n%s', label, took, shown);
  assert (~isempty (strfind (shown, 'D assigned: 0')), '%s: the output was assigned:\n%s', label, shown);
  small = sparse ([1 2] + 1, [0 1] + 1, [2 3], 3, 3);
  next = sprintf ('next call: %s %s', mat2str (quillomar (small, 0, [], Inf).'), ...
                  mat2str (quillomar_batch (small, [0 1], [], Inf)));
  assert (~isempty (strfind (shown, next)), '%s: the next call did not work:\n%s', label, shown);
end

function remove_folder (folder)
  confirm_recursive_rmdir (false, 'local');
  rmdir (folder, 's');
end
