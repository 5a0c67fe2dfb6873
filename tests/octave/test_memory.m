function test_memory ()
% A thousand calls in one Octave process leave its resident memory where it
% was (quillomar's and quillomar_grid_front's): the narrowed index arrays, the outputs, the working array and the
% module's heap are all released, also when the call ends in an error after
% the outputs exist (duplicate start points), in an error before (a wrong
% H), when a warning made an error ends it, and when Octave refuses W.
%
% On this graph every call takes well over 100 kB from the host and the
% module (the narrowed row indices alone are 4 bytes for each of its 80000
% edges, the column starts 80 kB); a leak of any one array of any one kind
% of call would grow the process by tens of MB per thousand calls, while
% the slack allowed is 8 MB. The fronts stop after `limit` vertices, enough
% to fill many of the heap's node blocks, to keep the test quick.
  n = 20000;
  limit = 500;
  W = random_graph (n, 4 * n, 7);
  H = zeros (n, 1);
  rand ('state', 3);
  start = floor (rand () * n);
  % An edge of -1e6 back into the start from its nearest neighbour u, which
  % is settled right after it: every call on this graph owes a warning.
  [out, ~, weight] = find (W(:, start + 1));
  [~, nearest] = min (weight);
  u = out(nearest);
  W_negative = W;
  W_negative(start + 1, u) = -1e6;

  cost = 0.5 + rand (200, 100);  % 20000 cells: 160 kB of D, S and more of the front's
  slack_kb = 8 * 1024;
  calls = {
    'two outputs',                @() two (W, start, [], limit)
    'one output, H, an end',      @() one (W, start, u - 1, limit, H)
    'one output, no H',           @() one (W, start, [], limit)
    'duplicates, two outputs',    @() expect_error ('start_points should not contain duplicates.', 2, ...
                                                    @() quillomar (W, [start start], [], limit))
    'duplicates, one output',     @() expect_error ('start_points should not contain duplicates.', 1, ...
                                                    @() quillomar (W, [start start], [], limit))
    'H of the wrong size',        @() expect_error ('H must be of size n x 1.', 1, ...
                                                    @() quillomar (W, start, [], limit, ones (1, n)))
    'W with too many rows',       @() expect_error ('W must have at most 2147483647 rows.', 1, ...
                                                    @() quillomar (sparse (2^31, 1), [], [], 1))
    'warning made an error',      @() warning_as_error (W_negative, start, limit)
    'grid front, one output',     @() one_on_grid (cost, 0, [], limit, [], 'Connectivity', 16)
    'grid front, duplicates',     @() expect_error ('start_points should not contain duplicates.', 2, ...
                                                    @() quillomar_grid_front (cost, [3 3], [], limit))
  };

  restore = onCleanup (@() warning ('on', 'quillomar:notMonotone'));
  for k = 1:rows (calls)
    call = calls{k, 2};
    % The first calls let Octave and the C library settle their own pools.
    for i = 1:50
      call ();
    end
    before = resident_kb ();
    for i = 1:1000
      call ();
    end
    grown = resident_kb () - before;
    printf ('%-26s resident memory grew by %5d kB over 1000 calls\n', calls{k, 1}, grown);
    if (grown > slack_kb)
      error ('%s: 1000 calls grew the resident memory by %d kB', calls{k, 1}, grown);
    end
  end
end

function two (varargin)
  [D, S] = quillomar (varargin{:});
end

function one (varargin)
  D = quillomar (varargin{:});
end

function one_on_grid (varargin)
  D = quillomar_grid_front (varargin{:});
end

function warning_as_error (W, start, limit)
  warning ('error', 'quillomar:notMonotone');
  expect_error ({'The update is not monotone', 'quillomar:notMonotone'}, 2, ...
                @() quillomar (W, start, [], limit));
  warning ('on', 'quillomar:notMonotone');
end

function kb = resident_kb ()
% VmRSS of this process, in kB, from /proc/self/status.
  status = fileread ('/proc/self/status');
  kb = str2double (regexp (status, 'VmRSS:\s*(\d+)', 'tokens', 'once'){1});
end
