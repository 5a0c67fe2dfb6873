#!/usr/bin/env python3
"""End to end from a cost image: quillomar_grid + quillomar in Octave against
scikit-image's MCP_Geometric in Python, on the same costs.

    grid_bench_skimage.py MODULE_FOLDER [--small] [--runs K]

MODULE_FOLDER holds quillomar.mex and quillomar_grid.mex (make bench-grid
builds them). For each image (1000 x 1000 and 2000 x 2000; 200 x 200 with
--small), from a fixed seed, costs 0.1 + uniform [0, 1) with 2% walls
(+Inf), 8 neighbours, the weight of a step its length times the mean of the
two costs on both sides:

  ours    W = quillomar_grid(cost); the whole front from the first pixel
          (quillomar(W, 0, [], Inf)); the front from the first pixel to the
          last (quillomar(W, 0, n - 1, Inf)); and with no W at all,
          quillomar_grid_front(cost, 0, [], Inf), equal to quillomar's to
          the bit, and quillomar_grid_front(cost, 0, n - 1, Inf, H) with H
          the straight-line distance to the last pixel times the least cost
  theirs  MCP_Geometric(cost, fully_connected=True); find_costs from the
          first pixel; find_costs from it to the last pixel

Each side is timed inside its own process (Octave's tic/toc, Python's
perf_counter), the median of K runs (3 by default), and before any time is
printed the distances are compared: every pixel's, to the bit, for the whole
front (never reached: 1e9 with S = 1 here, inf there), and the last pixel's
for the corner-to-corner fronts.
"""
import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import time

import numpy as np
from skimage.graph import MCP_Geometric

PATH_SIDE = r"""
addpath('{folder}'); addpath('{model_folder}');
f = fopen('{cost_file}', 'r'); cost = reshape(fread(f, Inf, 'double'), {rows}, {cols}); fclose(f);
f = fopen('{targets_file}', 'r'); targets = fread(f, Inf, 'double')'; fclose(f);
n = numel(cost);
W = quillomar_grid(cost);
[D, S] = quillomar(W, 0, [], Inf);
for r = 1:{runs}
  tic; p_cost = quillomar_path(cost, D, n - 1, S); t1 = toc;
  tic; p_W = quillomar_path(W, D, n - 1, S); t2 = toc;
  tic; many_cost = quillomar_path(cost, D, targets, S); t3 = toc;
  tic; many_W = quillomar_path(W, D, targets, S); t4 = toc;
  tic; A_cost = quillomar_allocation(cost, D, S, 0); t5 = toc;
  tic; A_W = quillomar_allocation(W, D, S, 0); t6 = toc;
  clear Wg; tic; Wg = quillomar_grid(cost); [Dc, Sc] = quillomar(Wg, 0, n - 1, Inf); pe = quillomar_path(cost, Dc, n - 1, Sc); t7 = toc;
  t8 = NaN;
  if (r == 1 && {with_model})
    tic; p_model = path_model(W, D, n - 1, S); t8 = toc;
    if (~isequal(p_model, p_W)) error('the model and the module differ'); end
  end
  printf('run %.6f %.6f %.6f %.6f %.6f %.6f %.6f %.6f\n', t1, t2, t3, t4, t5, t6, t7, t8);
end
if (~isequal(p_cost, p_W) || ~isequal(many_cost, many_W) || ~isequal(A_cost(:), A_W) || ~isequal(pe, p_cost))
  error('the cost-array and W forms differ');
end
f = fopen('{out_file}', 'w'); fwrite(f, numel(p_cost), 'double'); fwrite(f, p_cost, 'double'); fclose(f);
"""

OCTAVE_SIDE = r"""
addpath('{folder}');
f = fopen('{cost_file}', 'r'); cost = reshape(fread(f, Inf, 'double'), {rows}, {cols}); fclose(f);
n = numel(cost);
for r = 1:{runs}
  clear W;
  tic; W = quillomar_grid(cost); t_grid = toc;
  tic; [D, S] = quillomar(W, 0, [], Inf); t_full = toc;
  tic; [Dc, Sc] = quillomar(W, 0, n - 1, Inf); t_corner = toc;
  clear W;
  tic; [Dg, Sg] = quillomar_grid_front(cost, 0, [], Inf); t_grid_full = toc;
  [i, j] = ndgrid(0:{rows} - 1, 0:{cols} - 1);
  H = 0.999 * min(cost(:)) * sqrt(({rows} - 1 - i) .^ 2 + ({cols} - 1 - j) .^ 2);
  tic; [Dh, Sh] = quillomar_grid_front(cost, 0, n - 1, Inf, H); t_grid_corner = toc;
  printf('run %.6f %.6f %.6f %.6f %.6f\n', t_grid, t_full, t_corner, t_grid_full, t_grid_corner);
end
if (~isequal(Dg(:), D) || ~isequal(Sg(:), S))
  error('the grid front differs from quillomar over W');
end
D(S == 1) = Inf;
f = fopen('{out_file}', 'w'); fwrite(f, D, 'double'); fwrite(f, Dc(n), 'double'); fwrite(f, Dh(n), 'double'); fclose(f);
"""


def bench_cost(rows, cols):
    """The costs of every table: 0.1 + uniform [0, 1), 2% walls, from a fixed seed."""
    random = np.random.default_rng(23)
    cost = 0.1 + random.random((rows, cols))
    cost[random.random((rows, cols)) < 0.02] = np.inf
    cost[0, 0] = cost[-1, -1] = 1.0
    return cost


def octave_side(folder, cost, runs, work):
    cost_file = os.path.join(work, "cost.bin")
    out_file = os.path.join(work, "D.bin")
    np.asfortranarray(cost).ravel(order="F").tofile(cost_file)
    script = OCTAVE_SIDE.format(folder=folder, cost_file=cost_file, out_file=out_file,
                                rows=cost.shape[0], cols=cost.shape[1], runs=runs)
    shown = subprocess.run(["octave-cli", "--norc", "--no-history", "--quiet",
                            "--no-window-system", "--eval", script],
                           check=True, capture_output=True, text=True).stdout
    times = [tuple(float(x) for x in line.split()[1:]) for line in shown.splitlines()
             if line.startswith("run ")]
    values = np.fromfile(out_file, dtype=np.float64)
    D = values[:-2].reshape(cost.shape, order="F")
    return times, D, values[-2], values[-1]


def skimage_side(cost, runs):
    times = []
    last = (cost.shape[0] - 1, cost.shape[1] - 1)
    for _ in range(runs):
        start = time.perf_counter()
        mcp = MCP_Geometric(cost, fully_connected=True)
        built = time.perf_counter()
        full, _ = mcp.find_costs([(0, 0)])
        front = time.perf_counter()
        corner, _ = mcp.find_costs([(0, 0)], [last], find_all_ends=True)
        done = time.perf_counter()
        times.append((built - start, front - built, done - front))
    return times, full, corner[last]


def path_rows(folder, cost, runs, work, with_model):
    """One path and 100 paths read back, both forms, the allocation map and
    the end to end call, against scikit-image's traceback and
    route_through_array; the one path must be the same pixels."""
    from skimage.graph import route_through_array
    rows, cols = cost.shape
    random = np.random.default_rng(5)
    reached = np.flatnonzero(np.isfinite(cost.ravel(order="F")))
    targets = np.sort(random.choice(reached, 100, replace=False)).astype(np.float64)
    cost_file = os.path.join(work, "cost.bin")
    targets_file = os.path.join(work, "targets.bin")
    out_file = os.path.join(work, "path.bin")
    np.asfortranarray(cost).ravel(order="F").tofile(cost_file)
    targets.tofile(targets_file)
    here = os.path.dirname(os.path.abspath(__file__))
    script = PATH_SIDE.format(folder=folder, model_folder=os.path.join(here, "..", "tests", "octave", "private"),
                              cost_file=cost_file, targets_file=targets_file, out_file=out_file,
                              rows=rows, cols=cols, runs=runs, with_model="true" if with_model else "false")
    shown = subprocess.run(["octave-cli", "--norc", "--no-history", "--quiet",
                            "--no-window-system", "--eval", script],
                           check=True, capture_output=True, text=True).stdout
    ours = [tuple(float(x) for x in line.split()[1:]) for line in shown.splitlines()
            if line.startswith("run ")]
    values = np.fromfile(out_file, dtype=np.float64)
    path = values[1:1 + int(values[0])].astype(np.int64)
    last = (rows - 1, cols - 1)
    mcp = MCP_Geometric(cost, fully_connected=True)
    mcp.find_costs([(0, 0)])
    theirs = []
    for _ in range(runs):
        start = time.perf_counter()
        one = mcp.traceback(last)
        middle = time.perf_counter()
        for t in targets.astype(np.int64):
            mcp.traceback((int(t % rows), int(t // rows)))
        done = time.perf_counter()
        route_through_array(cost, (0, 0), last, fully_connected=True, geometric=True)
        routed = time.perf_counter()
        theirs.append((middle - start, done - middle, routed - done))
    same = [r + rows * c for r, c in one] == list(path)
    med = lambda rows_, i: statistics.median(t[i] for t in rows_)
    print(f"{rows} x {cols}: one path of {len(path)} pixels, {'the same as' if same else 'NOT the same as'} traceback's")
    print(f"  one path, cost array       {med(ours, 0):8.4f} s    traceback {med(theirs, 0):8.4f} s")
    print(f"  one path, W                {med(ours, 1):8.4f} s    (the m-file before: {ours[0][7]:.3f} s)")
    print(f"  100 paths, cost array      {med(ours, 2):8.4f} s    traceback x 100 {med(theirs, 1):8.4f} s")
    print(f"  100 paths, W               {med(ours, 3):8.4f} s")
    print(f"  allocation map, cost array {med(ours, 4):8.4f} s")
    print(f"  allocation map, W          {med(ours, 5):8.4f} s")
    print(f"  end to end (grid, corner front, path) {med(ours, 6):8.4f} s    route_through_array {med(theirs, 2):8.4f} s"
          f"    ratio {med(ours, 6) / med(theirs, 2):.2f}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("folder")
    parser.add_argument("--small", action="store_true")
    parser.add_argument("--runs", type=int, default=3)
    args = parser.parse_args()
    sizes = [(200, 200)] if args.small else [(1000, 1000), (2000, 2000)]
    print(f"{'image':<12} {'side':<14} {'build s':>8} {'full s':>8} {'corner s':>9} "
          f"{'build+full':>10} {'end to end':>10} {'ours/theirs':>11}")
    with tempfile.TemporaryDirectory() as work:
        for rows, cols in sizes:
            cost = bench_cost(rows, cols)
            ours, D, D_corner, D_corner_H = octave_side(os.path.abspath(args.folder), cost,
                                                        args.runs, work)
            theirs, full, corner = skimage_side(cost, args.runs)
            if not np.array_equal(D.view(np.uint64), full.view(np.uint64)):
                differ = np.count_nonzero(D.view(np.uint64) != full.view(np.uint64))
                sys.exit(f"{rows} x {cols}: the whole fronts' distances differ at {differ} pixels")
            if np.float64(D_corner).view(np.uint64) != np.float64(corner).view(np.uint64):
                sys.exit(f"{rows} x {cols}: the corner distances differ: {D_corner!r} {corner!r}")
            # With H the corner's distance is exact (H never overestimates),
            # though its sum may round differently: compared to 1e-12.
            if abs(D_corner_H - corner) > 1e-12 * corner:
                sys.exit(f"{rows} x {cols}: the corner distance with H is off: {D_corner_H!r} {corner!r}")
            medians = {}
            for side, times in (("quillomar", ours), ("MCP_Geometric", theirs)):
                build, front, to_corner = (statistics.median(t[i] for t in times) for i in range(3))
                medians[side] = (build, front, to_corner)
            grid_full = statistics.median(t[3] for t in ours)
            grid_corner = statistics.median(t[4] for t in ours)
            for side in ("quillomar", "MCP_Geometric"):
                build, front, to_corner = medians[side]
                ratio = ""
                if side == "quillomar":
                    theirs_total = sum(medians["MCP_Geometric"])
                    theirs_full = sum(medians["MCP_Geometric"][:2])
                    ratio = f"{(build + front) / theirs_full:.2f} / {(build + front + to_corner) / theirs_total:.2f}"
                print(f"{rows} x {cols:<6} {side:<14} {build:8.3f} {front:8.3f} {to_corner:9.3f} "
                      f"{build + front:10.3f} {build + front + to_corner:10.3f} {ratio:>11}")
            theirs_build, theirs_full, theirs_corner = medians["MCP_Geometric"]
            print(f"{rows} x {cols:<6} {'grid front':<14} {'-':>8} {grid_full:8.3f} {grid_corner:9.3f} "
                  f"{grid_full:10.3f} {grid_full + grid_corner:10.3f} "
                  f"{grid_full / (theirs_build + theirs_full):.2f} / "
                  f"{grid_corner / (theirs_build + theirs_corner):.2f}")
    print("distances equal to the bit on every pixel (whole front) and at the last pixel "
          "(corner to corner); ours/theirs: build+full and end to end;\n"
          "grid front: quillomar_grid_front from the cost array, no W; its corner with H "
          "(a straight-line lower bound); its ratios: whole front / MCP's build + full, "
          "corner with H / MCP's build + corner")
    print()
    print("== paths read back: quillomar_path and quillomar_allocation (Octave) against traceback "
          "and route_through_array (Python)")
    with tempfile.TemporaryDirectory() as work:
        for rows, cols in sizes:
            cost = bench_cost(rows, cols)
            path_rows(os.path.abspath(args.folder), cost, args.runs, work, with_model=True)


if __name__ == "__main__":
    main()
