## -*- texinfo -*-
## @deftypefn {} {@var{rows} =} octave_rows (@var{folder})
## @deftypefnx {} {@var{rows} =} octave_rows (@var{folder}, @var{runs})
## The benchmark's rows called from Octave: for each @file{*.row} file that
## @code{quillomar_bench --export @var{folder}} wrote, the same call through
## the module as Octave loads it, the whole call with its outputs, timed
## @var{runs} times (the bench's own count by default) after one warm-up,
## beside the core's median of the same bench run, so that what the host
## adds shows.  Every call's D and S must equal, bit for bit, those of the
## core; a difference is an error.
##
## Run with the module on the path, e.g. after @code{make test}:
## @example
## build-bench/bench/quillomar_bench --contenders core --export /tmp/rows
## octave-cli --eval "addpath('build/octave'); addpath('bench'); octave_rows('/tmp/rows')"
## @end example
##
## Returns a struct array, one element per row: name, core_ms, octave_ms
## (median of [D, S] = quillomar (...)), octave_d_ms (D alone), and
## build_ms (making W with sparse, not in the call).
## @end deftypefn
function rows = octave_rows (folder, runs)
  files = dir (fullfile (folder, "*.row"));
  if (isempty (files))
    error ("octave_rows: no .row files in %s (run quillomar_bench --export first)", folder);
  endif
  rows = struct ("name", {}, "core_ms", {}, "octave_ms", {}, "octave_d_ms", {}, "build_ms", {});
  printf ("%-12s %10s %12s %8s %12s %8s %10s\n", "row", "core ms", "[D,S] ms", "/core", ...
          "D ms", "/core", "sparse ms");
  for k = 1:numel (files)
    [call, core_ms, bench_runs] = read_row (fullfile (folder, files(k).name));
    if (nargin < 2)
      runs = bench_runs;
    endif
    tic ();
    W = sparse (call.ir + 1, call.columns, call.pr, call.n, call.n);
    build_ms = 1000 * toc ();
    if (nnz (W) != numel (call.pr))
      error ("octave_rows: %s: W lost a stored entry", files(k).name);
    endif
    args = {W, call.starts, call.ends, call.limit};
    if (! isempty (call.H))
      args{end + 1} = call.H;
    endif
    both = zeros (runs, 1);
    alone = zeros (runs, 1);
    for r = 0:runs
      t = tic ();
      [D, S] = quillomar (args{:});
      if (r > 0)
        both(r) = 1000 * toc (t);
      endif
      if (! same_bits (D, call.D) || ! same_bits (S, call.S))
        error ("octave_rows: %s: D or S differs from the core's", files(k).name);
      endif
      clear D S;
      t = tic ();
      D = quillomar (args{:});
      if (r > 0)
        alone(r) = 1000 * toc (t);
      endif
      if (! same_bits (D, call.D))
        error ("octave_rows: %s: D differs from the core's", files(k).name);
      endif
      clear D;
    endfor
    name = strrep (files(k).name, ".row", "");
    rows(end + 1) = struct ("name", name, "core_ms", core_ms, "octave_ms", median (both), ...
                            "octave_d_ms", median (alone), "build_ms", build_ms);
    printf ("%-12s %10.1f %12.1f %8.2f %12.1f %8.2f %10.1f\n", name, core_ms, median (both), ...
            median (both) / core_ms, median (alone), median (alone) / core_ms, build_ms);
  endfor
  printf ("every call's D and S equal the core's, bit for bit\n");
endfunction

## The call, the core's D and S and its median, as export_problem in
## bench_main.cpp writes them.
function [call, core_ms, runs] = read_row (path)
  fid = fopen (path, "rb");
  if (fid < 0)
    error ("octave_rows: cannot read %s", path);
  endif
  unwind_protect
    header = fread (fid, 7, "int64=>double");
    n = header(1);
    stored = header(2);
    call.n = n;
    jc = fread (fid, n + 1, "int64=>double");
    call.ir = fread (fid, stored, "int64=>double");
    call.pr = fread (fid, stored, "double");
    ## The column of each stored entry, from the column starts.
    counts = diff (jc);
    call.columns = repelem ((1:n)', counts);
    call.starts = fread (fid, header(3), "double")';
    if (header(4) >= 0)
      call.ends = header(4);
    else
      call.ends = zeros (1, 0);
    endif
    call.limit = header(5);
    if (header(6))
      call.H = fread (fid, n, "double");
    else
      call.H = [];
    endif
    runs = header(7);
    call.D = fread (fid, n, "double");
    call.S = fread (fid, n, "double");
    core_ms = fread (fid, 1, "double");
    if (numel (call.S) != n || isempty (core_ms))
      error ("octave_rows: %s is cut short", path);
    endif
  unwind_protect_cleanup
    fclose (fid);
  end_unwind_protect
endfunction

function same = same_bits (a, b)
  same = isequal (size (a), size (b)) && all (typecast (a(:), "uint64") == typecast (b(:), "uint64"));
endfunction
