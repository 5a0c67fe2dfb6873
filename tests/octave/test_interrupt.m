function test_interrupt ()
% Ctrl-C during a long call, as a user presses it: a child octave-cli
% reads its lines as if typed, starts a long call, and receives SIGINT
% while it runs. The call must end soon after the signal with Octave's own
% interrupt (not an error: the try/catch around the call does not catch
% it, and the rest of that line does not run), leave its output
% unassigned, and the next call must work.
%
% When the signal comes. A call's length is not known beforehand: the same
% grid front took 1.5 s on a quiet 15-core machine and 24-32 s with every
% core of the test's taken twice over, and a signal sent a fixed time
% after the call starts may come after it has returned. So the child first
% makes the call twice uninterrupted and times the shorter (the first call
% of a process is the slower: the system hands it fresh pages), in the same
% process and under the same load, then makes it again and is signalled
% half that time in: inside the work, past what a call does before it
% first polls (the grid front's workspace, whose pages the system zeroes as
% they are first touched, is a tenth of the call or less), with half of
% the work still ahead. What the call times includes Octave's copy of the
% output after the module has returned (doc/checks.md, Ctrl-C), and a signal
% then is taken only after the copy, with the output assigned: so every
% output here is small beside its call's work (the grid build's W below).
% Should the load fall by half between the calls, the
% call can still return before its signal; the child's clock then shows
% that the bet was lost, not the promise, and the child is run again
% (three times at most).
%
% The bound. What the module promises is to stop within a fraction of a
% second of its own work: a poll every 2^16 units (under a millisecond), or
% the end of a parallel front's round, the joins and the release; measured
% here 0.02-0.05 s. A loaded machine stretches that as it stretches the
% call itself (threads that wait for each other at every round of a
% parallel front stretch most), so a bound fixed in seconds is either loose
% on a quiet machine or broken on a loaded one. The bound is one second, or
% a tenth of the call's own uninterrupted time when that is longer than ten
% seconds: the machine's load then counts alike for the call and for its
% answer; then it is a fifth of the half still to run at the signal. A
% call that did not poll would run that half to its end, and its output
% would be assigned, which the test sees however short the call.
%
% Each call gets its inputs made before it starts: a graph of 2 million
% vertices, so that a single front or a batch takes some seconds; one of 4
% million for the front on two threads (no H, no end point, no limit: the
% parallel front takes it, with OMP_NUM_THREADS=2 telling the module how
% many threads the host allows); a 4000 x 4000 cost for the grid front
% at 16 neighbours, which takes before its front a workspace of 32 bytes a
% cell (half a gigabyte here); quillomar_allocation and quillomar_path
% over cost arrays (below). A child that does not end (the signal was
% ignored) is stopped after ten minutes, and the test fails.
  octave = getenv ('QUILLOMAR_OCTAVE_CLI');
  if (isempty (octave))
    octave = fullfile (OCTAVE_HOME (), 'bin', 'octave-cli');
  end
  folder = fileparts (which ('quillomar'));
  graph = @(n) sprintf (['n = %d; rand (''state'', 1); W = sparse (floor (rand (4 * n, 1) * n) + 1, ', ...
                         'repmat ((1:n)'''', 4, 1), floor (rand (4 * n, 1) * 100) + 1, n, n);'], n);
  cost = 'rand (''state'', 1); cost = 0.1 + rand (4000); cost(1:97:end) = Inf;';
  % For quillomar_grid at 16 neighbours, 6000 x 6000 cells, seven in ten of
  % them walls strewn at random: both passes cross every cell and its
  % stencil, some 2.3 s here, for a W of 0.74 GB that Octave copies in 0.4
  % s. (The 4000 x 4000 cost above gives a W of 2.1 GB, whose copy is most
  % of its call.)
  walls = 'rand (''state'', 1); walls = Inf (6000); walls(rand (6000) < 0.3) = 1;';
  % A cost of zeros, whose every edge is tight from the one start: the map's
  % search crosses all 36 million cells. And a row of 4 million cells
  % searched back from its end twenty times over, a quarter of a second each.
  zeros_map = 'c = zeros (6000); warmed = quillomar_allocation (1, 0, 0, 0);';
  % Costs near each other from a corner, with one thread allowed: the
  % one-thread call takes the bucket front (its weights near each column's
  % lightest, its start in the first eighth of the cells); 5000 x 5000
  % cells take some 3.5 s on a quiet machine.
  even_cost = 'setenv (''OMP_NUM_THREADS'', ''1''); rand (''state'', 1); cost = 1 + 0.2 * rand (5000);';
  % The same costs on four threads: the parallel front over a thin wave,
  % whose buckets are four times wider there, so that the signal is
  % answered within rounds that hold four times the work. 6000 x 6000 cells
  % take some 2.9 s on a quiet machine (4.8 on one thread).
  wave_cost = 'setenv (''OMP_NUM_THREADS'', ''4''); rand (''state'', 1); cost = 1 + 0.2 * rand (6000);';
  chain = ['N = 4e6; cost = ones (1, N); D0 = 0:N-1; T = (N - 1) * ones (1, 20); ', ...
           'warmed = quillomar_path (1, 0, 0);'];
  % Each call is made twice in its child, so a batch has ten queries, some
  % seconds of work, not the hundreds a call never run to its end could have.
  calls = {
    'a long single front',                graph(2e6), 'D = quillomar (W, 0, [], Inf, zeros (n, 1));'
    'a long front on two threads',        graph(4e6), 'D = quillomar (W, 0, [], Inf);'
    'a long batch on worker threads',     graph(2e6), 'D = quillomar_batch (W, 0:9, [], Inf, [], ''Rows'', 0:9, ''Threads'', 2);'
    'a long batch on the calling thread', graph(2e6), 'D = quillomar_batch (W, 0:9, [], Inf, [], ''Rows'', 0:9, ''Threads'', 1);'
    'a long grid build',                  walls,      'D = quillomar_grid (walls, ''Connectivity'', 16);'
    'a long allocation map',              zeros_map,  'D = quillomar_allocation (c, c, c, 0);'
    'long path searches',                 chain,      'D = quillomar_path (cost, D0, T, ''Connectivity'', 4);'
    'a long grid front',                  cost,       'D = quillomar_grid_front (cost, 1, [], Inf, [], ''Connectivity'', 16);'
    'a long bucket front on one thread',  even_cost,  'D = quillomar_grid_front (cost, 1, [], Inf, [], ''Connectivity'', 8);'
    'a long wave on four threads',        wave_cost,  'D = quillomar_grid_front (cost, 1, [], Inf, [], ''Connectivity'', 8);'
  };
  for c = 1:rows (calls)
    for attempt = 1:3
      signalled_in_time = interrupt_one (octave, folder, calls{c, :});
      if (signalled_in_time)
        break;
      end
      printf ('%-36s returned before its signal (the load fell); run again\n', calls{c, 1});
    end
    assert (signalled_in_time, '%s: the call returned before its signal three times over', calls{c, 1});
  end
end

% Runs one child and checks what it shows. Returns false, checking
% nothing more, when the call returned before the signal was sent.
function signalled_in_time = interrupt_one (octave, folder, label, setup, call)
  scratch = tempname ();
  mkdir (scratch);
  cleanup = onCleanup (@() remove_folder (scratch));
  % The child writes how long to wait into `waiting`, then renames it
  % `started` just before the call, so that the shell reads it whole.
  waiting = fullfile (scratch, 'waiting');
  marker = fullfile (scratch, 'started');
  lines = {
    sprintf('addpath (''%s'');', folder)
    setup
    'small = sparse ([1 2] + 1, [0 1] + 1, [2 3], 3, 3);'
    'warmed = quillomar (small, 0, [], Inf); warmed = quillomar_batch (small, 0, [], Inf); warmed = quillomar_grid (1);'
    ['t0 = time (); ', call, ' whole = time () - t0; clear D; t0 = time (); ', call, ' whole = min (whole, time () - t0); clear D;']
    % One line: the wait, the call, and what runs only if the call returns.
    [sprintf('fid = fopen (''%s'', ''w''); fprintf (fid, ''%%.6f\\n'', whole / 2); fclose (fid); rename (''%s'', ''%s''); t0 = time (); ', ...
             waiting, waiting, marker), ...
     'try, ', call, ' printf (''call returned at %.6f\n'', time ()); catch err, printf (''call raised %s\n'', err.message); end, ', ...
     'printf (''rest of the line ran\n'');']
    'printf (''ended at %.6f, %.3f s after the call began; uninterrupted it took %.3f s\n'', time (), time () - t0, whole);'
    'printf (''D assigned: %d\n'', exist (''D'', ''var''));'
    'printf (''next call: %s %s\n'', mat2str (quillomar (small, 0, [], Inf).''), mat2str (quillomar_batch (small, [0 1], [], Inf)));'
  };
  typed = fullfile (scratch, 'typed.m');
  fid = fopen (typed, 'w');
  fprintf (fid, '%s\n', lines{:});
  fclose (fid);
  shown_file = fullfile (scratch, 'shown');
  signal_file = fullfile (scratch, 'signalled');
  % The child runs in the background; the shell waits for the marker while
  % the child lives, the time the marker holds, notes the time, and
  % signals it.
  script = sprintf (['OMP_NUM_THREADS=2 timeout 600 "%s" --norc --no-history --quiet --interactive --no-line-editing ', ...
                     '< "%s" > "%s" 2>&1 & child=$!; ', ...
                     'while [ ! -e "%s" ] && kill -0 $child 2>/dev/null; do sleep 0.05; done; ', ...
                     'sleep "$(cat "%s")"; date +%%s.%%N > "%s"; kill -INT $child 2>/dev/null; wait $child'], ...
                    octave, typed, shown_file, marker, marker, signal_file);
  [status, ~] = system (script);
  shown = fileread (shown_file);
  assert (exist (signal_file, 'file') == 2, '%s: no signal was sent:\n%s', label, shown);
  signalled = str2double (strtrim (fileread (signal_file)));
  returned = regexp (shown, 'call returned at ([0-9.]+)', 'tokens', 'once');
  signalled_in_time = isempty (returned) || str2double (returned{1}) >= signalled;
  if (! signalled_in_time)
    return;
  end
  assert (status == 0, '%s: the child ended with status %d:\n%s', label, status, shown);

  assert (isempty (returned), '%s: the call ran to its end:\n%s', label, shown);
  assert (isempty (strfind (shown, 'call raised')), '%s: the interrupt came as an error:\n%s', label, shown);
  assert (isempty (strfind (shown, 'rest of the line ran')), ...
          '%s: the statement went on after the interrupt:\n%s', label, shown);
  ended = regexp (shown, 'ended at ([0-9.]+), ([0-9.]+) s after the call began; uninterrupted it took ([0-9.]+) s', ...
                  'tokens', 'once');
  assert (~isempty (ended), '%s: the child did not go on after the call:\n%s', label, shown);
  took = str2double (ended{1}) - signalled;
  whole = str2double (ended{3});
  bound = max (1, whole / 10);
  printf ('%-36s ended %.3f s after SIGINT, %.3f s into the call of %.3f s\n', label, took, str2double (ended{2}), whole);
  assert (took < bound, '%s: the call ended %.3f s after the signal, not within %.3f s:\n%s', label, took, bound, shown);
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
