// The allocation entry: [A, L] = quillomar_allocation(W, D, S, start_points)
// or quillomar_allocation(cost, D, S, start_points, Name, Value, ...): for
// every vertex the front reached, the start point its shortest path comes
// from (paths/allocation_map.h), -1 for the others; and in L, when asked
// for, that start point's place in start_points, from 1, 0 for the others.
// The search labels each vertex with the place, in L or, with one output,
// in A itself; A's start points are then read from start_points. Over a W the search
// reads W's own columns (each vertex's out-edges), over a cost array the
// stencil's steps; neither needs the in-edges.
//
// Every argument is tested, every start point included, before the output
// exists; the one block of the module's own, the search's queue, is taken
// after it and given back before any message.
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "gateway/arguments/entry_arguments.h"
#include "gateway/arguments/message_text.h"
#include "gateway/entries/entries.h"
#include "gateway/entries/output_room.h"
#include "gateway/path_arguments/graph_arguments.h"
#include "gateway/path_arguments/path_messages.h"
#include "host/allocation.h"
#include "host/host_interrupt.h"
#include "host/memory_room.h"
#include "host/mex_api.h"
#include "paths/allocation_map.h"
#include "paths/path_graph.h"

void quillomar_allocation_entry(int nlhs, mxArray *plhs[], int nrhs, const mxArray *prhs[]) {
  if (nrhs < 4) return raise_error(message_allocation_input_count);
  if (nlhs > 2) return raise_error(message_allocation_output_count);
  const mxArray *first_input = prhs[0];
  const bool on_cost = is_cost_array(first_input);
  if (!on_cost && nrhs > 4) return raise_error(message_allocation_input_count);
  if (on_cost && (nrhs - 4) % 2 != 0) return raise_error(*allocation_graph_messages.option_pairs);

  GridStencil stencil;
  GraphMessageText option_text;
  const Message *fault = nullptr;
  const GraphArgument graph = read_graph(first_input, prhs + 4, nrhs - 4, allocation_graph_messages,
                                         &stencil, &option_text, &fault);
  if (fault != nullptr) return raise_error(*fault);
  FrontResult front{nullptr, nullptr, graph.n};
  mxArray *D_scratch = nullptr;
  if ((fault = read_front_values(prhs[1], false, graph, allocation_graph_messages, &front.D,
                                 &D_scratch)) != nullptr)
    return raise_error(*fault);
  mxArray *S_scratch = nullptr;
  if ((fault = read_front_values(prhs[2], true, graph, allocation_graph_messages, &front.S,
                                 &S_scratch)) != nullptr)
    return raise_error(*fault);

  const mxArray *starts = prhs[3];
  if (!is_real_double_array(starts)) return raise_error(message_allocation_start_class);
  const std::int32_t start_count = point_count(starts);
  const double *start_values = elements_of(starts);
  if (!are_vertex_indices(start_values, start_count, static_cast<std::int32_t>(graph.n)))
    return raise_error(message_allocation_start_range);
  for (std::int32_t k = 0; k < start_count; ++k) {
    // Truncated toward zero, as quillomar reads a start point.
    const auto s = static_cast<std::size_t>(start_values[k]);
    if (!is_start(front, s)) {
      MessageText text;
      return raise_error(*format_message(&text, format_allocation_start_distance.identifier,
                                         format_allocation_start_distance.text, s));
    }
  }

  // The map, and the places when asked for, as the host would hold them,
  // must fit in what the process may still take, or the host would end the
  // call itself (memory_room.h).
  const bool with_places = nlhs == 2;
  if (!host_can_hold_outputs(full_output_bytes(graph.n, 1, with_places ? 2 : 1)))
    return raise_error(message_allocation_out_of_memory);

  // The map and the places: n x 1 over a W, cost's shape over a cost array.
  auto make_map = [&graph]() {
    return graph_on_cost(graph)
               ? mxCreateNumericArray(mxGetNumberOfDimensions(graph.cost_array),
                                      mxGetDimensions(graph.cost_array), mxDOUBLE_CLASS, mxREAL)
               : mxCreateDoubleMatrix(static_cast<mwSize>(graph.n), 1, mxREAL);
  };
  mxArray *map = make_map();
  plhs[0] = map;
  if (with_places) plhs[1] = make_map();
  if (graph.n == 0) return;
  double *label = mxGetPr(map);
  double *place = with_places ? mxGetPr(plhs[1]) : label;

  std::uint32_t *start_list = module_new_array<std::uint32_t>(start_count > 0 ? start_count : 1);
  if (start_list == nullptr) return raise_error(message_allocation_out_of_memory);
  for (std::int32_t k = 0; k < start_count; ++k)
    start_list[k] = static_cast<std::uint32_t>(start_values[k]);
  const StopQuestion stop = host_stop_question();
  const auto count = static_cast<std::size_t>(start_count);
  const AllocationOutcome outcome =
      graph_on_cost(graph)
          ? allocate_starts(graph.graph.grid, front, start_list, count, stop, place)
          : allocate_starts(graph.graph.columns, front, start_list, count, stop, place);
  module_delete_array(start_list);
  if (outcome == AllocationOutcome::stopped)
    return host_end_interrupted_call(message_allocation_interrupted.identifier,
                                     message_allocation_interrupted.text);
  if (outcome == AllocationOutcome::out_of_memory)
    return raise_error(message_allocation_out_of_memory);
  // Every reached vertex must have a start point: D's tight edges lead from
  // one to each, when D comes from this graph. A distance of NaN over a W
  // is an edge of weight NaN's (no sum with one is tight); over a cost
  // array no weight is NaN, so there it is a D from elsewhere.
  for (std::size_t v = 0; v < graph.n; ++v)
    if (is_usable(front, v) && place[v] == allocation_none) {
      MessageText text;
      const Message &format = graph_on_cost(graph)     ? format_allocation_inconsistent_cost
                              : std::isnan(front.D[v]) ? message_allocation_nan_distance
                                                       : format_allocation_inconsistent;
      return raise_error(*format_message(&text, format.identifier, format.text, v));
    }
  // Each place names its start point, truncated toward zero as above; in
  // place when A holds the places.
  for (std::size_t v = 0; v < graph.n; ++v) {
    const double at = place[v];
    label[v] = at == allocation_none
                   ? -1
                   : static_cast<double>(
                         static_cast<std::uint32_t>(start_values[static_cast<std::size_t>(at) - 1]));
  }
  if (D_scratch != nullptr) mxDestroyArray(D_scratch);
  if (S_scratch != nullptr) mxDestroyArray(S_scratch);
}
