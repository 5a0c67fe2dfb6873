#include "gateway/graph_arguments.h"

#include <cstdio>
#include <cstring>

#include "gateway/entry_arguments.h"
#include "gateway/grid_messages.h"
#include "gateway/grid_options.h"
#include "grid/grid_build.h"

namespace {

// An option's message in the entry's words: its identifier under the
// entry's name ("quillomar_path:connectivity"), its text after it.
const Message *in_entry_words(const Message &grid, const GraphMessages &words,
                              GraphMessageText *out) {
  const char *name = std::strchr(grid.identifier, ':');
  std::snprintf(out->identifier, sizeof out->identifier, "%s%s", words.module,
                name != nullptr ? name : ":option");
  return format_message(&out->text, out->identifier, "%s: %s", words.module, grid.text);
}

}  // namespace

bool is_cost_array(const mxArray *first) { return is_real_double_array(first); }

const Message *read_graph(const mxArray *first, const mxArray *const *pairs, int pair_count,
                          const GraphMessages &words, GraphArgument *graph,
                          GraphMessageText *text) {
  graph->on_cost = is_cost_array(first);
  if (!graph->on_cost) {
    if (!(mxIsSparse(first) && mxIsDouble(first) && !mxIsComplex(first))) return words.w_class;
    const std::size_t n = mxGetM(first);
    if (n > largest_vertex_count) return words.w_too_large;
    if (mxGetN(first) < n) return words.w_columns;
    graph->W = WeightMatrix{mxGetJc(first), mxGetIr(first), mxGetPr(first), n};
    graph->n = n;
    return nullptr;
  }
  const std::size_t dimensions = mxGetNumberOfDimensions(first);
  if (dimensions > 3) return words.cost_dimensions;
  const mwSize *shape = mxGetDimensions(first);
  // Hosts differ in mwSize's signedness; a dimension is never negative.
  const std::size_t d[3] = {static_cast<std::size_t>(shape[0]), static_cast<std::size_t>(shape[1]),
                            dimensions == 3 ? static_cast<std::size_t>(shape[2]) : 1};
  const std::size_t cells = mxGetNumberOfElements(first);
  if (cells > largest_vertex_count) return words.cost_too_large;
  GridOptions options;
  if (const Message *fault =
          read_grid_options(pairs, pair_count, d, dimensions, &options, &text->option))
    return in_entry_words(*fault, words, text);
  const double *costs = elements_of(first);
  if (grid_first_negative(costs, cells) != cells) return words.cost_negative;
  if (grid_first_bad_elevation(costs, options.walk, cells) != cells)
    return in_entry_words(message_grid_elevation_values, words, text);
  if (cells > 0) make_grid_stencil(d, options.connectivity, options.spacing, &graph->stencil);
  graph->grid = CostGraph{costs, &graph->stencil, options.weight, options.walk};
  graph->cost_array = first;
  graph->n = cells;
  return nullptr;
}

const Message *read_front_values(const mxArray *array, bool states, const GraphArgument &graph,
                                 const GraphMessages &words, const double **values,
                                 mxArray **scratch) {
  const Message *fault = states ? (graph.on_cost ? words.s_states_cost : words.s_states)
                                : (graph.on_cost ? words.d_size_cost : words.d_size);
  *scratch = nullptr;
  if (!(mxIsDouble(array) && !mxIsComplex(array))) return fault;
  if (mxGetNumberOfElements(array) != graph.n) return fault;
  const double *read;
  if (mxIsSparse(array)) {
    // Each stored value at its place in storage order, zeros elsewhere.
    const mwIndex *jc = mxGetJc(array);
    const mwIndex *ir = mxGetIr(array);
    const double *pr = mxGetPr(array);
    const std::size_t rows = mxGetM(array);
    const std::size_t columns = mxGetN(array);
    *scratch = mxCreateDoubleMatrix(static_cast<mwSize>(graph.n), 1, mxREAL);
    double *full = graph.n > 0 ? mxGetPr(*scratch) : nullptr;
    for (std::size_t v = 0; v < graph.n; ++v) full[v] = 0;
    for (std::size_t c = 0; c < columns; ++c)
      for (mwIndex e = jc[c]; e < jc[c + 1]; ++e) full[c * rows + ir[e]] = pr[e];
    read = full;
  } else {
    read = elements_of(array);
  }
  if (states)
    for (std::size_t v = 0; v < graph.n; ++v)
      if (!(read[v] == -1 || read[v] == 0 || read[v] == 1)) return fault;
  *values = read;
  return nullptr;
}
