#include "gateway/graph_arguments.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "gateway/entry_arguments.h"
#include "gateway/grid_messages.h"
#include "gateway/grid_options.h"
#include "grid/grid_build.h"

namespace {

// The grid's options alone, and quillomar_grid's words for a name that is
// none of them, which in_entry_words puts in the entry's.
const Message format_unknown_grid_option = {
    "quillomar_grid:unknownOption",
    "Unknown option '%s'; the options are 'Connectivity', 'Weight', 'Spacing', 'Elevation', "
    "'Walk', 'WalkCoefficients', 'SlopeThreshold' and 'Friction'."};
const Message format_long_grid_option = {
    "quillomar_grid:unknownOption",
    "Unknown option of %zu characters; the options are 'Connectivity', 'Weight', 'Spacing', "
    "'Elevation', 'Walk', 'WalkCoefficients', 'SlopeThreshold' and 'Friction'."};
const GridEntryOptions grid_options_alone = {nullptr, nullptr, &format_unknown_grid_option,
                                             &format_long_grid_option};

// An option's message in the entry's words: its identifier under the
// entry's name ("quillomar_path:connectivity"), its text after it.
const Message *in_entry_words(const Message &grid, const GraphMessages &words,
                              GraphMessageText *out) {
  // Keeps the colon and what follows it, so only the part before it is replaced; an identifier
  // without a colon gets ":option".
  const char *name = std::strchr(grid.identifier, ':');
  std::snprintf(out->identifier, sizeof out->identifier, "%s%s", words.module,
                name != nullptr ? name : ":option");
  return format_message(&out->text, out->identifier, "%s: %s", words.module, grid.text);
}

// Whether every one of the `count` values is -1, 0 or 1 (-0 too). S is read
// whole on every call, that of a path of a few vertices too, so the test
// reads the values' bits in blocks the compiler can widen, at the speed of
// memory (2.5 times the comparisons' measured): without its sign, a state
// is 0 or 1's bits, 0x3FF0000000000000, ten exponent bits e all clear or
// all set. So a value is a state when no bit outside those ten is set and
// (e + 1) & 1023, which is 1 for e = 0 and 0 for e = 1023, is below 2.
// Cannot fail.
bool are_states(const double *values, std::size_t count) {
  constexpr std::uint64_t sign = std::uint64_t{1} << 63;
  constexpr std::uint64_t one = 0x3FF0000000000000;
  constexpr std::size_t block = 64;
  std::size_t v = 0;
  for (; v + block <= count; v += block) {
    std::uint64_t stray = 0;
    for (std::size_t i = 0; i < block; ++i) {
      std::uint64_t bits;
      std::memcpy(&bits, values + v + i, sizeof bits);
      bits &= ~sign;
      stray |= (bits & ~one) | ((((bits >> 52) + 1) & 1023) >> 1);
    }
    if (stray != 0) return false;
  }
  for (; v < count; ++v)
    if (!(values[v] == -1 || values[v] == 0 || values[v] == 1)) return false;
  return true;
}

}  // namespace

bool is_cost_array(const mxArray *first) {
  GridCosts costs;
  return read_grid_costs(first, &costs);
}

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
          read_grid_options(pairs, pair_count, d, dimensions, &options, &text->option,
                            grid_options_alone, nullptr))
    return in_entry_words(*fault, words, text);
  GridCosts costs;
  read_grid_costs(first, &costs);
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
  if (states && !are_states(read, graph.n)) return fault;
  *values = read;
  return nullptr;
}
