// The grid front: [D, S] = quillomar_grid_front(cost, start_points,
// end_points, iteration_limit [, H] [, Name, Value, ...]), the front that
// quillomar(quillomar_grid(cost, Name, Value, ...), start_points,
// end_points, iteration_limit, double(H(:))) grows, grown on the cost array
// itself:
// the dispatch runs its rows over the grid graph (graph/cost_grid_graph.h),
// which weighs each edge when the front reads it, so no W is ever made.
// The cost array and its options are read once (read_grid_call), and the
// graph made of them is bound in call_context and handed to the front.
//
// D, S, the warnings and the errors are that call's, to the bit and text
// for text, each error under the grid front's own identifier
// (grid_front_messages.h), H's class aside: H may be of any class a cost
// may be, and its message says so. So the tests come in that call's order:
// quillomar_grid's (the cost, its options, its costs), then quillomar's
// (the outputs asked for, the points, the limit, H); only the counts of
// inputs, which the two calls take apart, come before them. Every test
// comes before the first output is created, so a call that fails one
// leaves nothing behind. Besides cost, D and S (and, when S is not asked
// for, a working array for the states; for an H of single or an integer
// class, its copy as double, 8 bytes a cell), the call holds the front's
// workspace alone: nothing per edge.
//
// A big front that settles every cell is grown on the threads the host
// allows, to the bit what the one-thread rows give.
//
// One thing only the cost array shows: a start point on a wall. quillomar
// over the grid's W cannot see it (a wall cell has no edge, like a cell
// walled in), so the grid front warns of it, once a call, before the front
// runs; D and S are what they would be without the warning.
//
// Its options beyond quillomar_grid's are those of quillomar_batch, which
// the call it stands for then is: 'MaxDistance' (with the start points as
// the batch's one query, quillomar_batch(W, {start_points}, {end_points},
// iteration_limit, H(:), 'MaxDistance', M)) and 'Progress', whose lines
// the calling thread prints as the front asks it whether to stop
// (progress_lines.h).
#include <cstddef>

#include "gateway/arguments/entry_arguments.h"
#include "gateway/arguments/message_text.h"
#include "gateway/entries/entries.h"
#include "gateway/entries/front_call.h"
#include "gateway/entries/output_room.h"
#include "gateway/entries/progress_lines.h"
#include "gateway/grid_arguments/grid_front_messages.h"
#include "gateway/grid_arguments/grid_messages.h"
#include "gateway/grid_arguments/grid_options.h"
#include "graph/any_graph.h"
#include "graph/cost_grid_graph.h"
#include "grid/grid_build.h"
#include "grid/grid_costs.h"
#include "grid/grid_stencil.h"
#include "host/allocation.h"
#include "host/compute_threads.h"
#include "host/memory_room.h"
#include "host/mex_api.h"
#include "propagation/call_context.h"
#include "propagation/front_messages.h"
#include "propagation/message.h"
#include "propagation/propagate_front.h"
#include "propagation/vertex_state.h"

namespace {

void raise_own(const Message &message) { raise_error(grid_front_message(message)); }

// Whether H has cost's shape, or is n x 1. Cannot fail.
bool fits_cost(const mxArray *H, const mxArray *cost, std::size_t cells) {
  if (static_cast<std::size_t>(mxGetNumberOfDimensions(H)) == 2 && mxGetM(H) == cells &&
      mxGetN(H) == 1)
    return true;
  // Hosts differ in mwSize's signedness; compared as they give it.
  const mwSize dimensions = mxGetNumberOfDimensions(cost);
  if (mxGetNumberOfDimensions(H) != dimensions) return false;
  const mwSize *h = mxGetDimensions(H);
  const mwSize *c = mxGetDimensions(cost);
  for (mwSize a = 0; a < dimensions; ++a)
    if (h[a] != c[a]) return false;
  return true;
}

// Whether a start point, truncated as the front truncates it, is a wall
// cell. Precondition: the start points are in range (bind_points_and_limit).
// Cannot fail.
bool any_start_on_wall(const CallContext &cx, const GridCosts &costs) {
  for (std::int32_t i = 0; i < cx.start_count; ++i) {
    std::int32_t v = 0;
    truncate_to_int32(cx.start_points[i], &v);
    if (grid_cell_is_wall(costs, static_cast<std::size_t>(v))) return true;
  }
  return false;
}

}  // namespace

void quillomar_grid_front_entry(int nlhs, mxArray *plhs[], int nrhs, const mxArray *prhs[]) {
  CallContext &cx = call_context;
  if (nrhs < 4) return raise_error(message_grid_front_input_count);
  // The options follow H, or the limit itself when the fifth input is
  // text and the inputs after the limit come in pairs: a char array is
  // never an H, and with H an even count could not pair its options.
  const bool H_given = nrhs >= 5 && !(nrhs % 2 == 0 && mxIsChar(prhs[4]));
  const int options_at = H_given ? 5 : 4;
  if (nrhs > options_at && (nrhs - options_at) % 2 != 0)
    return raise_error(message_grid_front_option_pairs);

  const mxArray *cost = prhs[0];
  MessageText text;
  const int option_inputs = nrhs > options_at ? nrhs - options_at : 0;
  const Message *fault = nullptr;
  const GridCall grid = read_grid_call(cost, prhs + options_at, option_inputs,
                                       grid_front_entry_options, &text, &fault);
  // A message made for the call is of its own options' list already.
  if (fault == &text.message) return raise_error(text.message);
  if (fault != nullptr || (fault = grid_costs_fault(grid)) != nullptr) return raise_own(*fault);

  if (nlhs < 1 || nlhs > 2) return raise_own(message_output_count);

  cx.n = static_cast<std::int32_t>(grid.cells);
  if ((fault = bind_points_and_limit(prhs[1], prhs[2], prhs[3], &cx)) != nullptr)
    return raise_own(*fault);
  // quillomar_batch's 'MaxDistance', the one query of the call it stands for.
  cx.max_distance = grid.entry.max_distance;

  cx.H = nullptr;
  // H of single or an integer class, read where it lies, to be widened
  // into a copy of the module's own; data null when H is double or absent.
  GridCosts H_values;
  if (H_given) {
    const mxArray *H = prhs[4];
    // An empty fifth input, of any class, means no H.
    if (mxGetNumberOfElements(H) != 0) {
      // H's classes are the costs' (read_grid_costs).
      if (!read_grid_costs(H, &H_values)) return raise_own(message_H_class);
      if (!fits_cost(H, cost, grid.cells)) return raise_own(message_H_size);
      if (H_values.kind == GridCostClass::float64) {
        cx.H = mxGetPr(H);
        H_values = GridCosts();
      }
    }
  }
  // D and S as the host would hold them must fit in what the process may
  // still take, or the host would end the call itself (memory_room.h); and
  // beside them the copy of a non-double H, which the module holds once
  // and the host never copies.
  const std::size_t outputs = full_output_bytes(grid.cells, 1, static_cast<std::size_t>(nlhs));
  const std::size_t H_copy = H_values.data != nullptr ? full_output_bytes(grid.cells, 1, 1) : 0;
  if (!host_can_hold_outputs(
          output_bytes_sum(outputs, (H_copy + host_output_copies - 1) / host_output_copies)))
    return raise_error(message_out_of_memory);

  GridStencil stencil;
  const AnyGraph graph = graph_of_cost_grid(cost_grid_graph_of(grid, &stencil));
  cx.graph = graph;
  // Threads asked of the host on the calling thread, once every argument
  // has been checked, as quillomar's entry does.
  cx.threads = front_may_use_threads(cx) ? host_threads_allowed() : 1;

  // D and S of cost's shape: the host's dimensions as they are.
  const mwSize dimensions = mxGetNumberOfDimensions(cost);
  const mwSize *shape = mxGetDimensions(cost);
  plhs[0] = mxCreateNumericArray(dimensions, shape, mxDOUBLE_CLASS, mxREAL);
  double *S = nullptr;
  if (nlhs == 2) {
    plhs[1] = mxCreateNumericArray(dimensions, shape, mxDOUBLE_CLASS, mxREAL);
    S = mxGetPr(plhs[1]);
  }
  // While the module holds nothing: a host that turns the warning into an
  // error ends the call here.
  if (any_start_on_wall(cx, grid.costs)) raise_warning(message_grid_front_start_on_wall);
  // The front reads H in its innermost comparisons, as double: a non-double
  // H is widened once, each value the double of itself, into an array
  // grow_front_for_call releases before it raises anything.
  double *owned_H = nullptr;
  if (H_values.data != nullptr) {
    owned_H = module_new_array<double>(grid.cells);
    if (owned_H == nullptr) return raise_error(grid_front_message(message_out_of_memory));
    with_grid_costs(H_values, [&](const auto *h) {
      for (std::size_t i = 0; i < grid.cells; ++i) owned_H[i] = grid_cost_value(h[i]);
    });
    cx.H = owned_H;
  }
  FrontProgress progress;
  if (grid.entry.progress) {
    progress_lines_start(&progress.lines, "quillomar_grid_front");
    progress.cells = cx.n;
  }
  grow_front_for_call(graph, mxGetPr(plhs[0]), S, grid_front_message,
                      grid.entry.progress ? &progress : nullptr, owned_H);
}
