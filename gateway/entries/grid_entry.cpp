// The grid entry: W = quillomar_grid(cost, Name, Value, ...), the weight
// matrix quillomar takes, built from a 2-D or 3-D array of per-cell costs.
//
// Every input is tested, every cost included, before the matrix is made.
// The entry holds no memory of its own at any point: it counts the edges in
// one pass over the costs, has the host make the sparse matrix at exactly
// that size (quillomar_create_sparse, host/create_sparse.h), and writes the
// columns into it in a second pass (grid_build.h). A host that cannot make
// the matrix may end the call inside quillomar_create_sparse without
// returning; nothing is left behind then either. The matrix goes to the
// host as the call's output only once it is whole.
//
// Ctrl-C: the scan for negative costs and both passes ask the host's
// interrupt flag every grid_stop_poll_cells cells (about a millisecond of
// work), and with 'Progress' print their line there when one is due
// (progress_lines.h), and a last one once W is whole; pressed, a pass
// stops where it is, the matrix (when the second pass was writing it) is
// given back to the host, and the call ends as the host ends an
// interrupted one (host/host_interrupt.h), with no output and no last
// line.
#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "gateway/arguments/entry_arguments.h"
#include "gateway/arguments/message_text.h"
#include "gateway/entries/entries.h"
#include "gateway/entries/output_room.h"
#include "gateway/entries/progress_lines.h"
#include "gateway/grid_arguments/grid_messages.h"
#include "gateway/grid_arguments/grid_options.h"
#include "grid/grid_build.h"
#include "grid/grid_stencil.h"
#include "host/create_sparse.h"
#include "host/host_interrupt.h"
#include "host/memory_room.h"
#include "host/mex_api.h"
#include "propagation/front_messages.h"

namespace {

// The progress lines of a call with 'Progress', true: the pass under way
// and how far it has come, told at every question to stop.
struct PassProgress {
  ProgressLines lines;
  const char *pass;     // "checking costs", "counting edges", "writing W"
  std::size_t cells;    // of the grid
  std::size_t polled;   // this pass's questions so far, one about every grid_stop_poll_cells cells
};

// What the passes' stop question's data points at: the progress lines, or
// null for none.
struct StopData {
  PassProgress *progress;
};

// Starts the pass `pass` of the lines, when there are any. Cannot fail.
void begin_pass(const StopData &data, const char *pass) {
  if (data.progress == nullptr) return;
  data.progress->pass = pass;
  data.progress->polled = 0;
}

// The passes' stop question: asks the host (host_asks_to_stop); told not to
// stop, prints the pass's line when one is due. Calling thread only.
bool pass_asks_to_stop(const void *data) {
  if (host_asks_to_stop(nullptr)) return true;
  PassProgress *progress = static_cast<const StopData *>(data)->progress;
  if (progress == nullptr) return false;
  progress->polled += 1;
  if (!progress_line_due(&progress->lines)) return false;
  const std::size_t done = std::min(progress->cells, progress->polled * grid_stop_poll_cells);
  print_progress_line(progress->lines, "%s, %zu of %zu cells (%.0f s)", progress->pass, done,
                      progress->cells, progress_seconds(progress->lines));
  return false;
}

// Ends the call as interrupted. Precondition: the host's flag is set and
// the module holds nothing. Does not return on a real host.
void end_interrupted() {
  host_end_interrupted_call(message_front_interrupted.identifier, message_front_interrupted.text);
}

// The index of the first negative cost, or `cells`, as grid_first_negative,
// the host asked between runs of grid_stop_poll_cells cells
// (pass_asks_to_stop over `data`); `*stopped` set when it answered yes (the
// index is then meaningless). With `walls`, adds to it the walls among the
// cells scanned. Calling thread only.
std::size_t first_negative_or_stop(GridCosts costs, std::size_t cells, const StopData &data,
                                   bool *stopped, std::size_t *walls) {
  for (std::size_t first = 0; first < cells; first += grid_stop_poll_cells) {
    const std::size_t run = std::min(cells - first, grid_stop_poll_cells);
    const GridCosts from = grid_costs_from(costs, first);
    const std::size_t at = grid_first_negative(from, run);
    if (at != run) return first + at;
    if (walls != nullptr) *walls += grid_wall_count(from, run);
    if (first + run < cells && pass_asks_to_stop(&data)) {
      *stopped = true;
      return cells;
    }
  }
  return cells;
}

// The edges of the grid with no wall, the most any cost gives it: a move
// (di, dj, dk) joins the cells whose subscripts stay inside along each
// dimension, d - |di| of them along the first and so on. Cannot fail.
std::size_t edges_without_walls(const GridStencil &stencil) {
  std::size_t edges = 0;
  for (int o = 0; o < stencil.count; ++o) {
    std::size_t cells = 1;
    for (int a = 0; a < 3; ++a) {
      const auto reach = static_cast<std::size_t>(std::abs(stencil.move[o][a]));
      cells *= stencil.d[a] > reach ? stencil.d[a] - reach : 0;
    }
    edges += cells;
  }
  return edges;
}

// The most edges one wall can take out of the grid's W: its moves' edges
// out of it and into it, and two of each knight's move that cross it
// (stencil invariant 7: a knight's step crosses two cells, so a cell is
// crossed by the step of a knight's move from two sources). Cannot fail.
std::size_t removable_per_wall(const GridStencil &stencil) {
  std::size_t knights = 0;
  for (int o = 0; o < stencil.count; ++o) knights += stencil.crossed[o] != 0;
  return 2 * static_cast<std::size_t>(stencil.count) + 2 * knights;
}

}  // namespace

void quillomar_grid_entry(int nlhs, mxArray *plhs[], int nrhs, const mxArray *prhs[]) {
  if (nrhs < 1) return raise_error(message_grid_input_count);
  if ((nrhs - 1) % 2 != 0) return raise_error(message_grid_option_pairs);
  if (nlhs > 1) return raise_error(message_grid_output_count);

  MessageText text;
  const Message *fault = nullptr;
  const GridCall call =
      read_grid_call(prhs[0], prhs + 1, nrhs - 1, grid_entry_options, &text, &fault);
  if (fault != nullptr) return raise_error(*fault);
  const std::size_t cells = call.cells;
  const GridOptions &options = call.options;

  const GridCosts costs = call.costs;
  // W must fit in what the process may still take, as the host would hold
  // it (memory_room.h). The W of the grid without walls is the largest:
  // when it fits, any cost does. Else each wall takes at most its moves'
  // edges out and in from it, and the knight's steps that cross it (two of
  // each knight's move): when even that smallest W does not fit, the
  // call is refused before the first pass; between the two, the count of
  // the first pass decides.
  GridStencil stencil;
  std::size_t most_edges = 0;
  if (cells > 0) {
    make_grid_stencil(call.d, options.connectivity, options.spacing, &stencil);
    most_edges = edges_without_walls(stencil);
  }
  const bool fits_any_cost = host_can_hold_outputs(sparse_output_bytes(cells, most_edges));
  PassProgress progress;
  const StopData stop_data{call.entry.progress ? &progress : nullptr};
  if (call.entry.progress) {
    progress_lines_start(&progress.lines, "quillomar_grid");
    progress.cells = cells;
  }
  begin_pass(stop_data, "checking costs");
  std::size_t walls = 0;
  bool stopped = false;
  const std::size_t negative =
      first_negative_or_stop(costs, cells, stop_data, &stopped, fits_any_cost ? nullptr : &walls);
  if (stopped) return end_interrupted();
  if (negative != cells) return raise_error(message_grid_cost_negative);
  // A read of each cell, as the scan above makes; no Ctrl-C poll either
  // way at its few tenths of a second for the largest grids.
  if (grid_first_bad_elevation(costs, options.walk, cells) != cells)
    return raise_error(message_grid_elevation_values);
  if (!fits_any_cost) {
    // No cell, no stencil (it is made only for cells) and no wall.
    const std::size_t removable = cells > 0 ? walls * removable_per_wall(stencil) : 0;
    const std::size_t least_edges = most_edges > removable ? most_edges - removable : 0;
    if (!host_can_hold_outputs(sparse_output_bytes(cells, least_edges)))
      return raise_error(message_out_of_memory);
  }

  GridStop stop{StopQuestion{pass_asks_to_stop, &stop_data}};
  std::size_t edges = 0;
  if (cells > 0) {
    begin_pass(stop_data, "counting edges");
    edges = grid_edge_count(costs, stencil, &stop);
    if (stop.stopped) return end_interrupted();
    if (!fits_any_cost && !host_can_hold_outputs(sparse_output_bytes(cells, edges)))
      return raise_error(message_out_of_memory);
  }

  mxArray *W = quillomar_create_sparse(cells, cells, edges);
  if (W == nullptr) return raise_error(message_out_of_memory);
  mwIndex *jc = mxGetJc(W);
  jc[0] = 0;
  if (cells > 0) {
    begin_pass(stop_data, "writing W");
    const std::size_t written =
        grid_fill(costs, stencil, options.weight, jc, mxGetIr(W), mxGetPr(W), &stop, options.walk);
    if (stop.stopped) {
      mxDestroyArray(W);
      return end_interrupted();
    }
    assert(written == edges);
    (void)written;
  }
  if (call.entry.progress)
    print_progress_line(progress.lines, "W of %zu cells and %zu edges made in %.1f s", cells,
                        edges, progress_seconds(progress.lines));
  plhs[0] = W;
}
