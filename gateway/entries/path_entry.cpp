// The path entry: paths = quillomar_path(W, D, targets [, S]) or
// quillomar_path(cost, D, targets [, S], Name, Value, ...), with the start
// each path begins at as a second output. A backward search from each
// target over tight in-edges (paths/path_search.h); over a W its tight
// in-edges are found once for all targets (paths/in_edges.h), over a cost
// array they come from the stencil itself, with no W.
//
// Every argument is tested, and every target judged reached, before any
// output exists; the first target not reached ends the call with the
// reason when it is known (paths/path_reach.h: a search forward over every
// edge, in a workspace given back before the message). The host may end
// the call inside any create, so the module never holds memory of its own
// across one. The paths are written first into a room of the host's, made
// before the searches; once it holds all the paths it can, everything the
// searches took is given back, the host makes those paths' rows, and they
// are copied in. Paths that did not fit are searched for afresh, in as
// many rounds as they fill rooms.
//
// Over a W the room is n doubles (a path has at most n vertices), so that
// a round after the first costs the work of at least n vertices written
// out, and the pass over W that each round makes is paid for. Over a cost
// array nothing else in a round costs n, so the room starts small and
// doubles each time a round fills it (or grows at once to the path that
// did not fit, at most n): one path costs its length, not the raster's,
// and the rooms made add up to at most four times the vertices written
// out, and the first room.
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "gateway/arguments/entry_arguments.h"
#include "gateway/arguments/message_text.h"
#include "gateway/entries/entries.h"
#include "gateway/entries/output_room.h"
#include "gateway/path_arguments/graph_arguments.h"
#include "gateway/path_arguments/path_messages.h"
#include "gateway/path_arguments/target_list.h"
#include "host/host_interrupt.h"
#include "host/memory_room.h"
#include "host/mex_api.h"
#include "paths/in_edges.h"
#include "paths/path_graph.h"
#include "paths/path_reach.h"
#include "paths/path_search.h"

namespace {

// The distance quillomar gives a vertex never reached: without S, only a
// target is judged by it.
constexpr double unreached_distance = 1e9;

// The first room over a cost array, in vertices: 512 KB, which a path of
// a raster some 30000 cells across fills only on a long way round.
constexpr std::size_t first_cost_room = std::size_t{1} << 16;

// What the searches hold between making and giving back.
struct Searches {
  InEdges in;
  PathWorkspace work;
};

enum class SearchesOutcome { made, out_of_memory, stopped };

SearchesOutcome make_searches(const GraphArgument &graph, const FrontResult &front,
                              StopQuestion stop, Searches *s) {
  s->in = InEdges{graph.n, 0, nullptr, nullptr};
  if (!graph_on_cost(graph)) {
    const InEdgesOutcome made = in_edges_make(graph.graph.columns, front, stop, &s->in);
    if (made == InEdgesOutcome::stopped) return SearchesOutcome::stopped;
    if (made == InEdgesOutcome::out_of_memory) return SearchesOutcome::out_of_memory;
  }
  if (!path_workspace_make(graph.n, &s->work)) {
    in_edges_release(&s->in);
    return SearchesOutcome::out_of_memory;
  }
  return SearchesOutcome::made;
}

void release_searches(Searches *s) {
  in_edges_release(&s->in);
  path_workspace_release(&s->work);
}

PathSearchOutcome search(const GraphArgument &graph, const FrontResult &front, Searches &s,
                         std::size_t target, StopQuestion stop, std::size_t *first) {
  if (graph_on_cost(graph))
    return search_path(graph.graph.grid, front, s.work, target, stop, first);
  return search_path(s.in, front, s.work, target, stop, first);
}

// Ends the call for a search that did not find its path, after giving
// back everything; the message names the target.
void end_search(PathSearchOutcome outcome, const GraphArgument &graph, const FrontResult &front,
                std::size_t target, Searches *s) {
  release_searches(s);
  if (outcome == PathSearchOutcome::stopped)
    return host_end_interrupted_call(message_path_interrupted.identifier,
                                     message_path_interrupted.text);
  if (outcome == PathSearchOutcome::out_of_memory) return raise_error(message_path_out_of_memory);
  MessageText text;
  const Message &format = graph_on_cost(graph)          ? format_path_inconsistent_cost
                          : std::isnan(front.D[target]) ? message_path_nan_distance
                                                        : format_path_inconsistent;
  raise_error(*format_message(&text, format.identifier, format.text, target));
}

// Ends the call for a target the front never reached, naming the reason
// when it is known: over a cost array, a target on a wall, or start points
// all on walls; over either graph, no path of its edges from a start to the
// target (walls close it off, or W has none). Otherwise, or when the search
// forward cannot have its workspace, the front stopped short of it (an end
// point, a limit), or D is 1e9 without S to say it was reached: the plain
// message.
void end_unreached(const GraphArgument &graph, const FrontResult &front, std::size_t target,
                   StopQuestion stop) {
  const Message *format = &format_path_unreached;
  if (graph_on_cost(graph) && grid_cell_is_wall(graph.graph.grid.cost, target)) {
    format = &format_path_unreached_wall;
  } else {
    bool any_start = false;
    bool open_start = false;
    for (std::size_t v = 0; v < graph.n && !open_start; ++v)
      if (is_start(front, v)) {
        any_start = true;
        open_start = !graph_on_cost(graph) || !grid_cell_is_wall(graph.graph.grid.cost, v);
      }
    if (any_start && !open_start) {
      format = &format_path_unreached_start_walls;
    } else {
      // Without the room for the search forward (out_of_memory), the
      // message is the plain one.
      const ReachOutcome reach = graph_on_cost(graph)
                                     ? reach_from_starts(graph.graph.grid, front, target, stop)
                                     : reach_from_starts(graph.graph.columns, front, target, stop);
      if (reach == ReachOutcome::stopped)
        return host_end_interrupted_call(message_path_interrupted.identifier,
                                         message_path_interrupted.text);
      if (reach == ReachOutcome::unreachable)
        format = graph_on_cost(graph) ? &format_path_unreached_walled_in
                                      : &format_path_unreached_cut_off;
    }
  }
  MessageText text;
  raise_error(*format_message(&text, format->identifier, format->text, target));
}

void end_searches_not_made(SearchesOutcome outcome) {
  if (outcome == SearchesOutcome::stopped)
    return host_end_interrupted_call(message_path_interrupted.identifier,
                                     message_path_interrupted.text);
  raise_error(message_path_out_of_memory);
}

}  // namespace

void quillomar_path_entry(int nlhs, mxArray *plhs[], int nrhs, const mxArray *prhs[]) {
  if (nrhs < 3) return raise_error(message_path_input_count);
  if (nlhs > 2) return raise_error(message_path_output_count);
  const mxArray *first_input = prhs[0];
  const bool on_cost = is_cost_array(first_input);
  // After a cost array the options follow S, or the targets when the
  // fourth input is an option's name; a W takes none.
  const mxArray *S_input = nullptr;
  int options_at = 3;
  if (nrhs >= 4 && !(on_cost && mxIsChar(prhs[3]))) {
    S_input = prhs[3];
    options_at = 4;
  }
  if (!on_cost && nrhs > 4) return raise_error(message_path_input_count);
  if (on_cost && (nrhs - options_at) % 2 != 0) return raise_error(*path_graph_messages.option_pairs);

  GridStencil stencil;
  GraphMessageText option_text;
  const Message *fault = nullptr;
  const GraphArgument graph = read_graph(first_input, prhs + options_at, nrhs - options_at,
                                         path_graph_messages, &stencil, &option_text, &fault);
  if (fault != nullptr) return raise_error(*fault);

  FrontResult front{nullptr, nullptr, graph.n};
  mxArray *D_scratch = nullptr;
  if ((fault = read_front_values(prhs[1], false, graph, path_graph_messages, &front.D,
                                 &D_scratch)) != nullptr)
    return raise_error(*fault);
  TargetList targets;
  if (!read_target_list(prhs[2], &targets) || !are_targets_in_range(targets, graph.n))
    return raise_error(message_path_target_range);
  mxArray *S_scratch = nullptr;
  if (S_input != nullptr)
    if ((fault = read_front_values(S_input, true, graph, path_graph_messages, &front.S,
                                   &S_scratch)) != nullptr)
      return raise_error(*fault);

  // What the front never reached can neither end a path nor lie on one
  // (is_usable); without S a target is judged by its distance alone.
  const StopQuestion stop = host_stop_question();
  const std::size_t k = targets.count;
  for (std::size_t t = 0; t < k; ++t) {
    const auto v = static_cast<std::size_t>(target_value(targets, t));
    const bool reached = S_input != nullptr ? front.S[v] != 1 : front.D[v] != unreached_distance;
    if (!reached) return end_unreached(graph, front, v, stop);
  }

  // What the host must hold before any search, as it would hold it
  // (memory_room.h): a row of at least one vertex a target, the cell array
  // of them and the starts, each copied as the call returns; the room (at
  // most n, the largest it grows to) and the lengths, scratch it holds once
  // and only for a target.
  const std::size_t outputs = full_output_bytes(k, 1, 1 + (k != 1 ? 1 : 0) + (nlhs == 2 ? 1 : 0));
  const std::size_t scratch = k > 0 ? full_output_bytes(graph.n + k, 1, 1) : 0;
  if (!host_can_hold_outputs(
          output_bytes_sum(outputs, (scratch + host_output_copies - 1) / host_output_copies)))
    return raise_error(message_path_out_of_memory);

  // The outputs' frames, while the module holds nothing: one target gives
  // its path as a row, any other number a cell array of the targets' shape;
  // the starts come in the targets' shape too.
  const mwSize dimension_count = mxGetNumberOfDimensions(prhs[2]);
  const mwSize *dimensions = mxGetDimensions(prhs[2]);
  mxArray *cells = nullptr;
  if (k != 1) {
    cells = mxCreateCellArray(dimension_count, dimensions);
    plhs[0] = cells;
  }
  double *starts = nullptr;
  if (nlhs == 2) {
    plhs[1] = mxCreateNumericArray(dimension_count, dimensions, mxDOUBLE_CLASS, mxREAL);
    starts = k > 0 ? mxGetPr(plhs[1]) : nullptr;
  }
  if (k == 0) {
    if (D_scratch != nullptr) mxDestroyArray(D_scratch);
    if (S_scratch != nullptr) mxDestroyArray(S_scratch);
    return;
  }
  // Each target's path length, the host's, and the room for a round's
  // paths, one after another, made anew for each round.
  mxArray *lengths_array = mxCreateDoubleMatrix(static_cast<mwSize>(k), 1, mxREAL);
  double *lengths = mxGetPr(lengths_array);
  std::size_t room_size =
      graph_on_cost(graph) && graph.n > first_cost_room ? first_cost_room : graph.n;
  mxArray *room_array = nullptr;

  std::size_t next = 0;       // the first target not yet written out
  std::size_t rows_work = 0;  // rows made and vertices copied since the last question
  while (next < k) {
    if (room_array == nullptr)
      room_array = mxCreateDoubleMatrix(static_cast<mwSize>(room_size), 1, mxREAL);
    double *room = mxGetPr(room_array);
    Searches s;
    const SearchesOutcome made = make_searches(graph, front, stop, &s);
    if (made != SearchesOutcome::made) return end_searches_not_made(made);
    std::size_t used = 0;
    std::size_t end = next;
    std::size_t overflow = 0;  // the length of the path that did not fit, if one did not
    for (; end < k; ++end) {
      const auto v = static_cast<std::size_t>(target_value(targets, end));
      std::size_t first = 0;
      const PathSearchOutcome found = search(graph, front, s, v, stop, &first);
      if (found != PathSearchOutcome::found) return end_search(found, graph, front, v, &s);
      const std::size_t length = path_length(s.work, first, v);
      if (used + length > room_size) {
        overflow = length;
        break;
      }
      write_path(s.work, first, v, room + used);
      used += length;
      lengths[end] = static_cast<double>(length);
      if (starts != nullptr) starts[end] = static_cast<double>(first);
    }
    release_searches(&s);
    // The round's rows, while the module holds nothing; the host must hold
    // them, and their copies, beside what it holds already.
    if (!host_can_hold_outputs(full_output_bytes(used, 1, 1)))
      return raise_error(message_path_out_of_memory);
    // Many short rows are long work for the host: asked between them as
    // often as a search asks (a row made, a vertex copied).
    std::size_t at = 0;
    for (std::size_t t = next; t < end; ++t) {
      const auto length = static_cast<std::size_t>(lengths[t]);
      rows_work += 1 + length;
      if (rows_work >= search_stop_poll_work) {
        rows_work = 0;
        if (stop_asked(host_stop_question()))
          return host_end_interrupted_call(message_path_interrupted.identifier,
                                           message_path_interrupted.text);
      }
      mxArray *row = mxCreateDoubleMatrix(1, static_cast<mwSize>(length), mxREAL);
      double *out = mxGetPr(row);
      for (std::size_t i = 0; i < length; ++i) out[i] = room[at + i];
      at += length;
      if (cells != nullptr)
        mxSetCell(cells, static_cast<mwIndex>(t), row);
      else
        plhs[0] = row;
    }
    next = end;
    // A room that a path did not fit grows (a path has at most n vertices,
    // so a room of n fits it alone); a room of n is kept.
    if (overflow > 0 && room_size < graph.n) {
      std::size_t grown = 2 * room_size > overflow ? 2 * room_size : overflow;
      room_size = grown < graph.n ? grown : graph.n;
      mxDestroyArray(room_array);
      room_array = nullptr;
    }
  }
  if (room_array != nullptr) mxDestroyArray(room_array);
  mxDestroyArray(lengths_array);
  if (D_scratch != nullptr) mxDestroyArray(D_scratch);
  if (S_scratch != nullptr) mxDestroyArray(S_scratch);
}
