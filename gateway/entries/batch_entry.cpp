// The batch entry: the argument contract of quillomar_batch, the queries it
// reads from its inputs, its outputs and its messages.
//
// A batch is k queries over one graph; query j is the call quillomar(W,
// start_j, end_j, limit_j, H_j), and column j of D and S is what that call
// returns, cut to the rows asked for. Every argument, and every query's
// start points (range and duplicates included), is tested on the calling
// thread before any output is created or any worker starts, so that a call
// that fails leaves nothing behind. Where a condition is the single entry's,
// the message is its own (gateway/arguments/entry_arguments.h), naming the query at
// fault when it is one query's (queries are numbered from 1, as host code
// counts); what only the batch has is identified under "quillomar_batch:".
//
// The entry's own storage (the marks the duplicate test uses, then the
// query records) is taken through the allocation seam, and none of it is
// held across a host call that may not return: the marks are released
// before the outputs are created (a host that cannot create them ends the
// call there), the query records are taken after, and both are released
// before any message reaches the host.
//
// Ctrl-C: run_batch polls the host's flag; pressed, every front stops, the
// workers are joined, everything is released, and the call ends with the
// host's own interrupt (host/host_interrupt.h), no output given, no
// warning, no last progress line.
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "gateway/arguments/batch_messages.h"
#include "gateway/arguments/batch_options.h"
#include "gateway/arguments/entry_arguments.h"
#include "gateway/arguments/message_text.h"
#include "gateway/entries/entries.h"
#include "gateway/entries/output_room.h"
#include "graph/any_graph.h"
#include "graph/column_graph.h"
#include "host/allocation.h"
#include "host/host_interrupt.h"
#include "host/memory_room.h"
#include "host/mex_api.h"
#include "propagation/call_context.h"
#include "propagation/message.h"
#include "propagation/propagate_front.h"
#include "propagation/vertex_state.h"
#include "workers/batch_run.h"

namespace {

// The message of `format` for query j (0-based), numbered from 1.
const Message *for_query(MessageText *text, const Message &format, std::size_t j) {
  return format_message(text, format.identifier, format.text, j + 1);
}

// Query j's start points, or null for a cell left empty (a null element).
const mxArray *start_cell(const mxArray *starts, std::size_t j) {
  return mxGetCell(starts, static_cast<mwIndex>(j));
}

// Tests start_points: its class, each cell's class, and that every start
// point is a vertex. Null, or the message at fault.
const Message *check_starts(const mxArray *starts, std::size_t k, std::int32_t n,
                            MessageText *text) {
  if (!mxIsCell(starts)) {
    if (!is_real_double_array(starts)) return &message_batch_start_class;
    const double *points = elements_of(starts);
    for (std::size_t j = 0; j < k; ++j)
      if (!are_vertex_indices(points + j, 1, n))
        return for_query(text, format_batch_start_point_range, j);
    return nullptr;
  }
  for (std::size_t j = 0; j < k; ++j) {
    const mxArray *cell = start_cell(starts, j);
    if (cell == nullptr) continue;
    if (!is_real_double_array(cell)) return for_query(text, format_batch_start_cell_class, j);
    if (!are_vertex_indices(elements_of(cell), point_count(cell), n))
      return for_query(text, format_batch_start_cell_range, j);
  }
  return nullptr;
}

// Tests end_points: a real double array shared by every query, a cell per
// query, or empty for none. Null, or the message at fault.
const Message *check_ends(const mxArray *ends, std::size_t k, MessageText *text) {
  if (!mxIsCell(ends)) return is_real_double_array(ends) ? nullptr : &message_batch_end_class;
  const std::size_t cells = mxGetNumberOfElements(ends);
  if (cells == 0) return nullptr;
  if (cells != k) return &message_batch_end_count;
  for (std::size_t j = 0; j < k; ++j) {
    const mxArray *cell = mxGetCell(ends, static_cast<mwIndex>(j));
    if (cell != nullptr && !is_real_double_array(cell))
      return for_query(text, format_batch_end_cell_class, j);
  }
  return nullptr;
}

// Tests iteration_limit: one value for every query, or one per query, none
// of them NaN. Null, or the message at fault.
const Message *check_limits(const mxArray *limit, std::size_t k, MessageText *text) {
  if (!is_real_double_array(limit)) return &message_limit_class;
  const std::size_t count = mxGetNumberOfElements(limit);
  if (count == 0) return &message_limit_empty;
  if (count != 1 && count != k) return &message_batch_limit_count;
  const double *values = mxGetPr(limit);
  if (count == 1) return values[0] != values[0] ? &message_limit_nan : nullptr;
  for (std::size_t j = 0; j < k; ++j)
    if (values[j] != values[j]) return for_query(text, format_batch_limit_nan, j);
  return nullptr;
}

// Tests H (an empty one, of any class, is none) and gives its first column
// and whether it has one column per query. Null, or the message at fault.
const Message *check_H(const mxArray *H, std::size_t k, std::int32_t n, const double **values,
                       bool *per_query) {
  *values = nullptr;
  *per_query = false;
  if (H == nullptr || mxGetNumberOfElements(H) == 0) return nullptr;
  if (!is_real_double_array(H)) return &message_H_class;
  const std::size_t columns = mxGetN(H);
  if (mxGetM(H) != static_cast<std::size_t>(n) || (columns != 1 && columns != k))
    return &message_batch_H_size;
  *values = mxGetPr(H);
  *per_query = columns != 1;
  return nullptr;
}

// Tests each cell query's start points for duplicates with `marks` (n
// entries, each the number of the last query that named the vertex, 0 for
// none). Precondition: start_points is a cell array whose elements passed
// check_starts. Null, or the message of the first query with a duplicate.
const Message *check_duplicates(const mxArray *starts, std::size_t k, std::int32_t n,
                                std::size_t *marks, MessageText *text) {
  for (std::size_t v = 0; v < static_cast<std::size_t>(n); ++v) marks[v] = 0;
  for (std::size_t j = 0; j < k; ++j) {
    const mxArray *cell = start_cell(starts, j);
    if (cell == nullptr) continue;
    const double *points = elements_of(cell);
    const std::int32_t count = point_count(cell);
    for (std::int32_t i = 0; i < count; ++i) {
      const auto v = static_cast<std::size_t>(static_cast<std::int32_t>(points[i]));
      if (marks[v] == j + 1) return for_query(text, format_batch_duplicate_start, j);
      marks[v] = j + 1;
    }
  }
  return nullptr;
}

// Fills one record per query from the tested inputs. Cannot fail.
void fill_queries(const mxArray *const *prhs, std::size_t k, std::int32_t n, const double *H,
                  bool H_per_query, BatchQuery *queries) {
  const mxArray *starts = prhs[1];
  const mxArray *ends = prhs[2];
  const mxArray *limit = prhs[3];
  const bool start_cells = mxIsCell(starts);
  const bool end_cells = mxIsCell(ends) && mxGetNumberOfElements(ends) > 0;
  const double *shared_ends = mxIsCell(ends) ? nullptr : elements_of(ends);
  const std::int32_t shared_end_count = mxIsCell(ends) ? 0 : point_count(ends);
  const double *limits = mxGetPr(limit);
  const bool limit_per_query = mxGetNumberOfElements(limit) != 1;

  for (std::size_t j = 0; j < k; ++j) {
    BatchQuery &query = queries[j];
    if (start_cells) {
      const mxArray *cell = start_cell(starts, j);
      query.start_count = cell != nullptr ? point_count(cell) : 0;
      query.start_points = cell != nullptr ? elements_of(cell) : nullptr;
    } else {
      query.start_count = 1;
      query.start_points = elements_of(starts) + j;
    }
    if (end_cells) {
      const mxArray *cell = mxGetCell(ends, static_cast<mwIndex>(j));
      query.end_count = cell != nullptr ? point_count(cell) : 0;
      query.end_points = cell != nullptr ? elements_of(cell) : nullptr;
    } else {
      query.end_count = shared_end_count;
      query.end_points = shared_ends;
    }
    query.iteration_limit = iteration_limit_of(limits[limit_per_query ? j : 0]);
    query.H = H == nullptr ? nullptr : H + (H_per_query ? j * static_cast<std::size_t>(n) : 0);
  }
}

// Prints a progress line on the calling thread.
void print_progress(void *, std::size_t done, std::size_t total, double seconds) {
  char line[128];
  std::snprintf(line, sizeof line, "quillomar_batch: %zu of %zu queries done (%.0f s)\n", done,
                total, seconds);
  quillomar_host_print(line);
}

}  // namespace

void quillomar_batch_entry(int nlhs, mxArray *plhs[], int nrhs, const mxArray *prhs[]) {
  MessageText text;
  if (nrhs < 4) return raise_error(message_batch_input_count);
  if (nrhs > 5 && (nrhs - 5) % 2 != 0) return raise_error(message_batch_option_pairs);
  if (nlhs < 1 || nlhs > 2) return raise_error(message_output_count);

  const Message *read_fault = nullptr;
  const ColumnGraph W = read_weight_matrix(prhs[0], weight_matrix_messages, &read_fault);
  if (read_fault != nullptr) return raise_error(*read_fault);
  // The queries' context: the graph, which every query's front is grown over.
  CallContext graph{};
  graph.graph = graph_of_columns(W);
  graph.n = W.n;
  const std::int32_t n = graph.n;

  const std::size_t k = mxGetNumberOfElements(prhs[1]);
  if (const Message *fault = check_starts(prhs[1], k, n, &text)) return raise_error(*fault);
  if (const Message *fault = check_ends(prhs[2], k, &text)) return raise_error(*fault);
  if (const Message *fault = check_limits(prhs[3], k, &text)) return raise_error(*fault);
  const double *H = nullptr;
  bool H_per_query = false;
  if (const Message *fault = check_H(nrhs >= 5 ? prhs[4] : nullptr, k, n, &H, &H_per_query))
    return raise_error(*fault);
  BatchOptions options;
  if (const Message *fault =
          read_batch_options(nrhs > 5 ? prhs + 5 : nullptr, nrhs - 5, n, &options, &text))
    return raise_error(*fault);

  // The duplicate test, for cell queries (one start point each otherwise):
  // its marks are released before any output exists.
  if (k > 0 && mxIsCell(prhs[1]) && n > 0) {
    auto *marks = module_new_array<std::size_t>(static_cast<std::size_t>(n));
    if (marks == nullptr) return raise_error(message_out_of_memory);
    const Message *fault = check_duplicates(prhs[1], k, n, marks, &text);
    module_delete_array(marks);
    if (fault != nullptr) return raise_error(*fault);
  }

  // The outputs, while the module holds nothing: a host that cannot create
  // one ends the call inside mxCreateDoubleMatrix, so they are first held
  // to what the process may still take (memory_room.h).
  const std::size_t rows = options.rows_given ? options.row_count : static_cast<std::size_t>(n);
  if (!host_can_hold_outputs(full_output_bytes(rows, k, static_cast<std::size_t>(nlhs))))
    return raise_error(message_out_of_memory);

  // The threads, asked of the host (when 'Threads' is not given) once every
  // argument has passed and while nothing of the call exists, as quillomar
  // asks.
  const std::size_t threads = batch_threads(options, k, graph);
  plhs[0] = mxCreateDoubleMatrix(static_cast<mwSize>(rows), static_cast<mwSize>(k), mxREAL);
  double *S = nullptr;
  if (nlhs == 2) {
    plhs[1] = mxCreateDoubleMatrix(static_cast<mwSize>(rows), static_cast<mwSize>(k), mxREAL);
    S = rows * k > 0 ? mxGetPr(plhs[1]) : nullptr;
  }
  BatchQuery *queries = nullptr;
  if (k > 0) {
    queries = module_new_array<BatchQuery>(k);
    if (queries == nullptr) return raise_error(message_out_of_memory);
    fill_queries(prhs, k, n, H, H_per_query, queries);
  }

  BatchPlan plan{};
  plan.context = graph;
  plan.context.max_distance = options.max_distance;
  plan.queries = queries;
  plan.query_count = k;
  plan.rows = options.rows;
  plan.row_count = rows;
  plan.every_row = !options.rows_given;
  plan.D = rows * k > 0 ? mxGetPr(plhs[0]) : nullptr;
  plan.S = S;
  plan.threads = threads;
  plan.progress = options.progress ? print_progress : nullptr;
  plan.progress_data = nullptr;
  // Every query runs even when no row is kept: its warning is still owed.
  const BatchOutcome outcome = run_batch(plan);
  module_delete_array(queries);
  if (outcome.interrupted)
    return host_end_interrupted_call(message_front_interrupted.identifier,
                                     message_front_interrupted.text);

  if (options.progress) {
    char line[128];
    std::snprintf(line, sizeof line, "quillomar_batch: %zu of %zu queries done in %.1f s\n",
                  outcome.done, k, outcome.seconds);
    quillomar_host_print(line);
  }
  if (outcome.error != nullptr) return raise_error(*outcome.error);
  if (outcome.not_monotone_queries > 0)
    raise_warning(*format_message(&text, format_batch_not_monotone.identifier,
                                  format_batch_not_monotone.text, outcome.not_monotone_queries, k,
                                  outcome.first_not_monotone + 1));
}
