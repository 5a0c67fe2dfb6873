// Running the queries of a batch over worker threads of the module's own.
//
// The gateway resolves everything a query needs on the calling thread
// before anything runs (a worker never calls the host: no host's interface
// is thread-safe), into one BatchQuery per query; run_batch then hands the
// queries out through one atomic counter, so that uneven queries balance,
// and each worker grows its queries' fronts one after another over memory it
// takes once: a FrontWorkspace, and the n distances and states of its
// scratch when the outputs cannot take a front's D and S directly. A query's
// result is the same, to the bit, whichever worker runs it and in whatever
// order, since a front reads nothing but its own context and workspace.
#ifndef QUILLOMAR_WORKERS_BATCH_RUN_H
#define QUILLOMAR_WORKERS_BATCH_RUN_H

#include <cstddef>
#include <cstdint>

#include "host/mex_api.h"
#include "propagation/call_context.h"
#include "propagation/message.h"

// One query's part of the inputs, as a CallContext takes it.
struct BatchQuery {
  const double *start_points;  // null when start_count is 0
  const double *end_points;    // null when end_count is 0
  const double *H;             // n values; null: no H
  std::int32_t start_count;
  std::int32_t end_count;
  std::int32_t iteration_limit;
};

// Called on the calling thread only, at most about once a second while the
// fronts run: `done` of `total` queries have ended, `seconds` after the start.
using BatchProgress = void (*)(void *data, std::size_t done, std::size_t total, double seconds);

struct BatchPlan {
  // The context every query's front starts from: the graph, read in place
  // (graph and n) and max_distance; each worker fills in the rest,
  // query by query (its stop question included).
  CallContext context;
  const BatchQuery *queries;  // query_count of them
  std::size_t query_count;
  // The rows of D and S to keep, in order, each a vertex index in [0, n)
  // (checked by the gateway), row_count of them; or every row, 0 .. n - 1,
  // when every_row is set (row_count is then n, and rows is not read).
  const double *rows;
  std::size_t row_count;
  bool every_row;
  // The outputs, row_count x query_count in column order; S null when only D
  // is asked for. Column j is query j's.
  double *D;
  double *S;
  std::size_t threads;     // the most workers to run at once, >= 1
  BatchProgress progress;  // null: none
  void *progress_data;
};

struct BatchOutcome {
  // Null when every query ran to its end; otherwise the error of the
  // lowest-numbered query that failed, or "Out of memory." when a worker
  // could not take its memory.
  const Message *error;
  // How many queries owed "The update is not monotone", and the number
  // (0-based) of the first of them; 0 and 0 when none did.
  std::size_t not_monotone_queries;
  std::size_t first_not_monotone;
  std::size_t done;  // queries that ran to their end
  double seconds;    // from the start of run_batch to its return
  // The host's interrupt flag was seen (Ctrl-C): every worker stopped at its
  // next check, and `error` is not to be raised; the caller ends the call
  // with host_end_interrupted_call.
  bool interrupted;
};

// Precondition: the plan is filled as described, every query's start points
// are distinct vertex indices in [0, n), and D and S overlap neither each
// other nor any of the inputs (a front whose D and S overlap runs over the
// module's one call_context, which threads cannot share; asserted). Called
// on the calling thread, which alone polls the host. Runs every query on at
// most `threads` workers (on the calling thread alone when one is enough,
// or when no thread can be started: the workers start through
// run_module_threads) and writes each query's rows into its column. The
// calling thread polls the host's interrupt flag at least every 50 ms
// while the fronts run. Returns once every worker has stopped and been
// joined, with everything the workers and run_batch took released: no
// thread of the call is left.
// Fails: outcome.error is set, after the first failure no worker takes a
// new query, and the outputs hold whatever the queries that ran wrote.
// Interrupted: outcome.interrupted is set, every front stopped at its next
// check; the outputs hold whatever was written, for the caller to drop.
BatchOutcome run_batch(const BatchPlan &plan);

#endif
