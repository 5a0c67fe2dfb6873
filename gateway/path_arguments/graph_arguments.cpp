#include "gateway/path_arguments/graph_arguments.h"

#include <cstdint>
#include <cstring>

#include "gateway/arguments/entry_arguments.h"
#include "gateway/arguments/message_tables.h"
#include "gateway/grid_arguments/grid_messages.h"
#include "gateway/grid_arguments/grid_options.h"
#include "graph/column_graph.h"
#include "grid/grid_build.h"

namespace {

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

namespace {

// A message of read_grid_call or grid_costs_fault in the entry's words: the
// cost's own tests by the entry's table, a message made for the call (an
// unknown option's) as it is, an option's by the entry's form of it.
const Message *cost_fault_in_entry_words(const Message *fault, const GraphMessages &words,
                                         GraphMessageText *text) {
  if (fault == &message_grid_cost_dimensions) return words.cost_dimensions;
  if (fault == &message_grid_cost_too_large) return words.cost_too_large;
  if (fault == &message_grid_cost_negative) return words.cost_negative;
  if (fault == &text->option.message) return fault;
  return &form_of(*fault, words.option_forms, words.option_form_count);
}

}  // namespace

GraphArgument read_graph(const mxArray *first, const mxArray *const *pairs, int pair_count,
                         const GraphMessages &words, GridStencil *stencil, GraphMessageText *text,
                         const Message **fault) {
  if (!is_cost_array(first)) {
    const WeightMatrixMessages w_words{words.w_class, words.w_too_large, words.w_columns};
    const ColumnGraph W = read_weight_matrix(first, w_words, fault);
    return GraphArgument{graph_of_columns(W), nullptr, static_cast<std::size_t>(W.n)};
  }
  const GridCall call =
      read_grid_call(first, pairs, pair_count, *words.grid_options, &text->option, fault);
  if (*fault == nullptr) *fault = grid_costs_fault(call);
  if (*fault != nullptr) {
    *fault = cost_fault_in_entry_words(*fault, words, text);
    return GraphArgument{AnyGraph{}, nullptr, 0};
  }
  return GraphArgument{graph_of_cost_grid(cost_grid_graph_of(call, stencil)), first, call.cells};
}

const Message *read_front_values(const mxArray *array, bool states, const GraphArgument &graph,
                                 const GraphMessages &words, const double **values,
                                 mxArray **scratch) {
  const Message *fault = states ? (graph_on_cost(graph) ? words.s_states_cost : words.s_states)
                                : (graph_on_cost(graph) ? words.d_size_cost : words.d_size);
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
