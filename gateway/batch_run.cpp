// The batch's worker pool.
//
// Every worker runs the same loop: take the next query number from the
// shared counter, grow its front, write its rows, until the counter passes
// the last query or a failure has been recorded. Each worker keeps the
// outcome of its own queries (the first error, the queries that owed the
// warning); they are merged on the calling thread after every worker has
// been joined, so nothing but the counters and the stop flag is shared.
//
// The calling thread starts the workers and then only waits, waking about
// once a second to report progress; when one worker is enough it runs the
// queries itself and reports between them. std::thread may refuse to start
// a thread (it throws std::system_error); the call then goes on with the
// workers it has, or on the calling thread alone, with the same results.
#include "gateway/batch_run.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

#include "host/allocation.h"
#include "propagation/call_context.h"
#include "propagation/propagate_front.h"

namespace {

// The most workers a call starts: more than any machine has cores, and a
// bound on the per-worker bookkeeping below.
constexpr std::size_t most_workers = 1024;

// What one worker found over the queries it ran.
struct WorkerOutcome {
  const Message *error = nullptr;
  std::size_t error_query = 0;  // the query that failed; query_count: the worker's own memory
  std::size_t not_monotone_queries = 0;
  std::size_t first_not_monotone = 0;
};

// What the workers share: the next query to hand out, how many have ended,
// whether to stop taking queries, and how many workers have stopped.
struct SharedState {
  std::atomic<std::size_t> next{0};
  std::atomic<std::size_t> done{0};
  std::atomic<bool> stop{false};
  // The threads each query's front may take: the plan's threads shared
  // among the workers, so that spare ones go to fronts large enough to use
  // them (parallel_front.h).
  std::int32_t front_threads = 1;
  std::mutex lock;  // guards finished, for the calling thread's wait
  std::condition_variable finished_changed;
  std::size_t finished = 0;
};

// Keeps the error of the lowest-numbered query.
void record_error(WorkerOutcome *outcome, const Message *error, std::size_t query) {
  if (outcome->error == nullptr || query < outcome->error_query) {
    outcome->error = error;
    outcome->error_query = query;
  }
}

// Adds what one worker found to `all`: the error of the lowest-numbered
// query, the count of queries that owed the warning and the least of them.
void merge_outcome(const WorkerOutcome &found, WorkerOutcome *all) {
  if (found.error != nullptr) record_error(all, found.error, found.error_query);
  if (found.not_monotone_queries > 0) {
    if (all->not_monotone_queries == 0 || found.first_not_monotone < all->first_not_monotone)
      all->first_not_monotone = found.first_not_monotone;
    all->not_monotone_queries += found.not_monotone_queries;
  }
}

using Clock = std::chrono::steady_clock;

double seconds_since(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// Progress reports from the thread that runs the queries itself, when it
// is the calling thread: between two queries, at most about once a second.
struct ReportBetweenQueries {
  Clock::time_point start;
  Clock::time_point last;
};

// The worker's loop over the plan's queries. Its memory: the workspace,
// and scratch D and S of n each when the outputs cannot take the front's
// (Rows given, or only D asked for), taken once before the first query and
// released after the last. `report` is null but on the calling thread.
void work(const BatchPlan &plan, SharedState *shared, WorkerOutcome *outcome,
          ReportBetweenQueries *report) {
  const std::size_t n = static_cast<std::size_t>(plan.shared.n);
  const bool whole_columns = plan.every_row;
  FrontWorkspace workspace{nullptr, 0};
  double *scratch_D = nullptr;
  double *scratch_S = nullptr;
  bool ready = true;
  if (!whole_columns && n > 0) {
    scratch_D = module_new_array<double>(n);
    ready = scratch_D != nullptr;
  }
  if (ready && (!whole_columns || plan.S == nullptr) && n > 0) {
    scratch_S = module_new_array<double>(n);
    ready = scratch_S != nullptr;
  }
  if (!ready) {
    record_error(outcome, &message_out_of_memory, plan.query_count);
    shared->stop.store(true);
  }

  CallContext cx = plan.shared;
  cx.threads = shared->front_threads;
  while (ready && !shared->stop.load()) {
    const std::size_t j = shared->next.fetch_add(1);
    if (j >= plan.query_count) break;
    const BatchQuery &query = plan.queries[j];
    cx.start_points = query.start_points;
    cx.start_count = query.start_count;
    cx.end_points = query.end_points;
    cx.end_count = query.end_count;
    cx.iteration_limit = query.iteration_limit;
    cx.H = query.H;
    double *column_D = plan.D + j * plan.row_count;
    double *column_S = plan.S != nullptr ? plan.S + j * plan.row_count : nullptr;
    cx.D = whole_columns ? column_D : scratch_D;
    cx.S = whole_columns && column_S != nullptr ? column_S : scratch_S;

    const PropagationOutcome result = propagate_front(cx, &workspace);
    if (result.not_monotone > 0) {
      // Queries come to one worker in increasing order: its first is its least.
      if (outcome->not_monotone_queries == 0) outcome->first_not_monotone = j;
      outcome->not_monotone_queries += 1;
    }
    if (result.error != nullptr) {
      record_error(outcome, result.error, j);
      shared->stop.store(true);
      break;
    }
    if (!whole_columns) {
      for (std::size_t i = 0; i < plan.row_count; ++i) {
        const auto v = static_cast<std::size_t>(static_cast<std::int32_t>(plan.rows[i]));
        column_D[i] = scratch_D[v];
        if (column_S != nullptr) column_S[i] = scratch_S[v];
      }
    }
    const std::size_t done = shared->done.fetch_add(1) + 1;
    if (report != nullptr && Clock::now() - report->last >= std::chrono::seconds(1)) {
      report->last = Clock::now();
      plan.progress(plan.progress_data, done, plan.query_count, seconds_since(report->start));
    }
  }

  front_workspace_release(&workspace);
  module_delete_array(scratch_D);
  module_delete_array(scratch_S);
}

void worker_main(const BatchPlan *plan, SharedState *shared, WorkerOutcome *outcome) {
  work(*plan, shared, outcome, nullptr);
  std::lock_guard<std::mutex> guard(shared->lock);
  shared->finished += 1;
  shared->finished_changed.notify_one();
}

// The calling thread's part while `workers` workers run: a report about
// once a second until every one of them has finished.
void wait_for_workers(const BatchPlan &plan, SharedState *shared, std::size_t workers,
                      Clock::time_point start) {
  std::unique_lock<std::mutex> guard(shared->lock);
  while (shared->finished < workers) {
    const bool all_finished = shared->finished_changed.wait_for(
        guard, std::chrono::seconds(1), [&] { return shared->finished >= workers; });
    if (!all_finished && plan.progress != nullptr) {
      guard.unlock();
      plan.progress(plan.progress_data, shared->done.load(), plan.query_count,
                    seconds_since(start));
      guard.lock();
    }
  }
}

}  // namespace

BatchOutcome run_batch(const BatchPlan &plan) {
  const auto start = Clock::now();
  BatchOutcome merged{nullptr, 0, 0, 0, 0.0};
  if (plan.query_count == 0) return merged;
  const std::size_t wanted = std::min({plan.threads, plan.query_count, most_workers});

  SharedState shared;
  const std::size_t front_threads = std::max<std::size_t>(1, plan.threads / wanted);
  shared.front_threads = static_cast<std::int32_t>(std::min(front_threads, most_workers));
  std::vector<WorkerOutcome> outcomes;
  std::vector<std::thread> workers;
  if (wanted > 1) {
    // Both vectors are sized before any worker starts: a worker holds a
    // pointer into `outcomes`, and neither may move under it. Their storage
    // is the standard library's, not the module's seam; refused, no thread
    // is started and the calling thread runs the queries.
    try {
      outcomes.resize(wanted);
      workers.reserve(wanted);
      for (std::size_t w = 0; w < wanted; ++w)
        workers.emplace_back(worker_main, &plan, &shared, &outcomes[w]);
    } catch (...) {
      // Fewer workers than asked for: those started take every query.
    }
  }
  WorkerOutcome all;
  if (workers.empty()) {
    ReportBetweenQueries report{start, start};
    work(plan, &shared, &all, plan.progress != nullptr ? &report : nullptr);
  } else {
    wait_for_workers(plan, &shared, workers.size(), start);
    for (std::thread &worker : workers) worker.join();
    for (std::size_t w = 0; w < workers.size(); ++w) merge_outcome(outcomes[w], &all);
  }
  merged.error = all.error;
  merged.not_monotone_queries = all.not_monotone_queries;
  merged.first_not_monotone = all.first_not_monotone;
  merged.done = shared.done.load();
  merged.seconds = seconds_since(start);
  return merged;
}
