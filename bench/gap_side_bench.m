## -*- texinfo -*-
## @deftypefn {} {@var{rows} =} gap_side_bench (@var{gapdir}, @var{what}, ...)
## quillomar's full front beside the GAP Benchmark Suite's @code{sssp} (a
## hand-tuned delta-stepping, by its own timer, at its best delta of a
## list), alternated in one run, on 8 threads and on 1.
##
## @var{what} names the graphs, any number of them in turn:
## @table @code
## @item 'rows', @var{folder}
## every @file{*.row} that @code{quillomar_bench --export @var{folder}}
## wrote whose call is a full front (one start point, no end point, no
## limit below n, no H); quillomar is called on its W as the bench's
## core is.
## @item 'raster', [@var{side}, @var{connectivity}]
## a @var{side} x @var{side} raster of whole costs 1..100 (a fixed seed),
## the @code{'target'} rule: quillomar over
## @code{quillomar_grid (cost, 'Connectivity', c, 'Weight', 'target')}, and
## @code{quillomar_grid_front} over the costs with no W, both from cell 0;
## GAP over that W (at 8 neighbours its diagonal weights are not whole, and
## GAP reads 32-bit whole weights: it gets @code{round (1000 * W)} and a
## list of deltas 1000 times as wide, the same graph to a thousandth).
## @end table
## Options after them: @code{'rounds', k} (alternations, default 5),
## @code{'threads', list} (default [8 1]).
##
## The thread count reaches both sides through @code{OMP_NUM_THREADS}: GAP's
## OpenMP reads it, and quillomar asks Octave's @code{nproc}, which honours
## it and is read afresh at every call.  Each round times quillomar (the
## median of 3 calls, from Octave, outputs included), then GAP at each
## delta kept (the median of its 3 trials' own times, graph loading left
## out).  The deltas kept are the best three of a first sweep over the
## list at that thread count: 12 powers of 2 from the least that leaves at
## most 2^14 buckets over the largest distance.  Before any time, the grid front's D and S
## must equal quillomar's over the raster's W, bit for bit.
##
## Run pinned, with the modules and @file{bench} on the path:
## @example
## taskset -c 0-7 octave-cli --eval "addpath('build/octave'); addpath('bench'); \
##   gap_side_bench('/tmp/gapbs', 'rows', '/tmp/rows', 'raster', [2000 4])"
## @end example
## Returns a struct array: name, threads, ours (seconds, one per round),
## gap (seconds at the best delta, one per round), delta, ratio (median of
## ours over the best median of GAP's).
## @end deftypefn
function rows = gap_side_bench (gapdir, varargin)
  [cases, rounds, threads] = cases_of (varargin);
  rows = struct ("name", {}, "threads", {}, "ours", {}, "gap", {}, "delta", {}, "ratio", {});
  printf ("%-26s %7s %10s %10s %8s %8s\n", "graph", "threads", "ours s", "GAP s", "delta", "ratio");
  for k = 1:numel (cases)
    c = cases{k};
    [W, start, call, scale, name] = make_case (c);
    deltas = deltas_for (call, scale);
    wsg = gap_graph (gapdir, W, scale);
    clear W;
    for th = threads
      setenv ("OMP_NUM_THREADS", sprintf ("%d", th));
      sweep = arrayfun (@(d) gap_time (gapdir, wsg, start, d), deltas);
      [~, order] = sort (sweep);
      kept = deltas(sort (order(1:min (3, numel (order)))));
      ours = zeros (rounds, 1);
      gap = zeros (rounds, numel (kept));
      for r = 1:rounds
        t = zeros (3, 1);
        for j = 1:3
          tic ();
          D = call ();
          t(j) = toc ();
          clear D;
        endfor
        ours(r) = median (t);
        for d = 1:numel (kept)
          gap(r, d) = gap_time (gapdir, wsg, start, kept(d));
        endfor
      endfor
      [best, b] = min (median (gap, 1));
      row.name = name;
      row.threads = th;
      row.ours = ours';
      row.gap = gap(:, b)';
      row.delta = kept(b);
      row.ratio = median (ours) / best;
      rows(end + 1) = row;
      printf ("%-26s %7d %10.4f %10.4f %8g %8.2f\n", name, th, median (ours), best, kept(b), row.ratio);
    endfor
    delete (wsg);
  endfor
  unsetenv ("OMP_NUM_THREADS");
endfunction

function [cases, rounds, threads] = cases_of (args)
  cases = {};
  rounds = 5;
  threads = [8 1];
  k = 1;
  while (k <= numel (args))
    switch (args{k})
      case "rows"
        files = dir (fullfile (args{k + 1}, "*.row"));
        for f = 1:numel (files)
          cases{end + 1} = {"row", fullfile(args{k + 1}, files(f).name)};
        endfor
      case "raster"
        cases{end + 1} = {"raster", args{k + 1}, "W"};
        cases{end + 1} = {"raster", args{k + 1}, "grid front"};
      case "rounds"
        rounds = args{k + 1};
      case "threads"
        threads = args{k + 1};
      otherwise
        error ("gap_side_bench: unknown argument %s", args{k});
    endswitch
    k += 2;
  endwhile
endfunction

## W for GAP and quillomar's call; GAP's weights are W's times `scale`.
function [W, start, call, scale, name] = make_case (c)
  scale = 1;
  start = 0;
  switch (c{1})
    case "row"
      [W, starts, full] = read_row (c{2});
      if (! full || numel (starts) != 1)
        error ("gap_side_bench: %s is not a full front from one start point", c{2});
      endif
      start = starts;
      [~, name] = fileparts (c{2});
      call = @() quillomar (W, start, [], Inf);
    case "raster"
      side = c{2}(1);
      connectivity = c{2}(2);
      rand ("state", 42);
      cost = floor (100 * rand (side, side)) + 1;
      W = quillomar_grid (cost, "Connectivity", connectivity, "Weight", "target");
      name = sprintf ("raster %d %dnb %s", side, connectivity, c{3});
      if (strcmp (c{3}, "W"))
        call = @() quillomar (W, 0, [], Inf);
      else
        call = @() quillomar_grid_front (cost, 0, [], Inf, [], "Connectivity", connectivity, ...
                                         "Weight", "target");
        [D1, S1] = quillomar (W, 0, [], Inf);
        [D2, S2] = call ();
        if (! isequal (typecast (D1, "uint64"), typecast (D2(:), "uint64")) ...
            || ! isequal (typecast (S1, "uint64"), typecast (S2(:), "uint64")))
          error ("gap_side_bench: %s: the grid front differs from quillomar over W", name);
        endif
      endif
      if (connectivity > 4)
        scale = 1000;
      endif
  endswitch
endfunction

## GAP's deltas to try: powers of 2 from the one that leaves at most 2^14
## buckets over the graph's largest distance (a finer one makes GAP's threads
## wait at a barrier for every bucket, minutes on a busy machine) up, 12 of
## them, in GAP's units (`scale` times W's).
function deltas = deltas_for (call, scale)
  D = call ();
  far = scale * max (D(D < 1e9));
  low = max (0, ceil (log2 (max (far, 1) / 2^14)));
  deltas = 2 .^ (low:low + 11);
endfunction

## The .row file's W and start points, and whether its call is a full front.
function [W, starts, full] = read_row (path)
  fid = fopen (path, "r");
  header = fread (fid, 7, "int64");
  n = header(1);
  entries = header(2);
  jc = fread (fid, n + 1, "int64");
  ir = fread (fid, entries, "int64");
  pr = fread (fid, entries, "double");
  starts = fread (fid, header(3), "double");
  fclose (fid);
  columns = repelem ((1:n)', diff (jc));
  W = sparse (ir + 1, columns, pr, n, n);
  full = header(4) < 0 && header(5) >= n && header(6) == 0;
endfunction

## W written for GAP's converter (an edge list of whole weights) and
## converted once into its own serialized graph; returns its file.
function wsg = gap_graph (gapdir, W, scale)
  [dst, src, w] = find (W);
  w = round (scale * w);
  if (any (w < 0) || any (w > 2^31 - 1))
    error ("gap_side_bench: GAP needs whole, non-negative 32-bit weights");
  endif
  base = tempname ();
  wel = [base ".wel"];
  wsg = [base ".wsg"];
  fid = fopen (wel, "w");
  fprintf (fid, "%d %d %d\n", [src - 1, dst - 1, w]');
  fclose (fid);
  system (sprintf ("%s/converter -f %s -wb %s > /dev/null", gapdir, wel, wsg));
  delete (wel);
endfunction

## The median of GAP's 3 trials' own times at `delta`, in seconds.
function t = gap_time (gapdir, wsg, start, delta)
  [status, out] = system (sprintf ("%s/sssp -f %s -r %d -n 3 -d %d", gapdir, wsg, start, delta));
  if (status != 0)
    error ("gap_side_bench: GAP's sssp failed: %s", out);
  endif
  tok = regexp (out, "Trial Time:\\s+([0-9.]+)", "tokens");
  t = median (cellfun (@(x) str2double (x{1}), tok));
endfunction
