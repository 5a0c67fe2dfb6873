// The batch's worker pool.
//
// Every worker runs the same loop: take the next query number from the
// shared counter, grow its front, write its rows, until the counter passes
// the last query, a failure has been recorded, or the call is interrupted.
// Each worker keeps the outcome of its own queries (the first error, the
// queries that owed the warning); they are merged on the calling thread
// after every worker has been joined, so nothing but the counters and the
// two stop flags is shared.
//
// The calling thread starts the workers and then only waits, waking every
// 50 ms to poll the host's interrupt flag (Ctrl-C) and about once a second
// to report progress; when one worker is enough it runs the queries itself,
// polls the flag between queries and inside each front, and reports between
// them. Workers never poll the host: on an interrupt the calling thread
// raises `interrupted`, which each front asks every few thousand steps
// (CallContext::stop, a flag_stop_question) and each worker before its
// next query.
//
// The workers start through run_module_threads (host/module_thread.h), and
// their slots come from the allocation seam: a start or the slots refused,
// the call goes on with the workers it has, or on the calling thread
// alone, with the same results.
#include "workers/batch_run.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

#include "host/allocation.h"
#include "host/host_interrupt.h"
#include "host/module_thread.h"
#include "propagation/call_context.h"
#include "propagation/call_front.h"
#include "propagation/propagate_front.h"

namespace {

// How often the calling thread polls the host while workers run: well
// within the 100 ms a Ctrl-C should take to be answered, and rare enough
// to cost nothing.
constexpr auto interrupt_poll_period = std::chrono::milliseconds(50);

// What one worker found over the queries it ran.
struct WorkerOutcome {
  const Message *error;
  std::size_t error_query;  // the query that failed; query_count: the worker's own memory
  std::size_t not_monotone_queries;
  std::size_t first_not_monotone;
};

constexpr WorkerOutcome no_outcome = {nullptr, 0, 0, 0};

// What the workers share: the plan, the next query to hand out, how many
// have ended, whether to stop taking queries, whether the call was
// interrupted, and how many workers have stopped.
struct SharedState {
  const BatchPlan *plan = nullptr;  // read only, by every worker
  std::atomic<std::size_t> next{0};
  std::atomic<std::size_t> done{0};
  std::atomic<bool> stop{false};
  // The threads each query's front may take: the plan's threads shared
  // among the workers, so that spare ones go to fronts large enough to use
  // them (parallel_front.h).
  std::int32_t front_threads = 1;
  // Set by the thread that polls the host; read by every front.
  std::atomic<bool> interrupted{false};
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
// released after the last. `on_calling_thread`: the loop runs on the
// thread that entered the module, which polls the host itself; `report` is
// null but there.
void work(const BatchPlan &plan, SharedState *shared, WorkerOutcome *outcome,
          bool on_calling_thread, ReportBetweenQueries *report) {
  const std::size_t n = static_cast<std::size_t>(plan.context.n);
  FrontWorkspace workspace{nullptr, 0};
  double *scratch_D = nullptr;
  double *scratch_S = nullptr;
  bool ready = true;
  if (!plan.every_row && n > 0) {
    scratch_D = module_new_array<double>(n);
    ready = scratch_D != nullptr;
  }
  if (ready && (!plan.every_row || plan.S == nullptr) && n > 0) {
    scratch_S = module_new_array<double>(n);
    ready = scratch_S != nullptr;
  }
  if (!ready) {
    record_error(outcome, &message_out_of_memory, plan.query_count);
    shared->stop.store(true);
  }

  CallContext cx = plan.context;
  cx.threads = shared->front_threads;
  // The calling thread's front asks the host itself; a worker's, the flag
  // the calling thread raises.
  cx.stop = on_calling_thread ? host_stop_question() : flag_stop_question(&shared->interrupted);
  while (ready && !shared->stop.load()) {
    if (on_calling_thread && stop_asked(cx.stop)) {
      shared->interrupted.store(true);
      shared->stop.store(true);
      break;
    }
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
    cx.D = plan.every_row ? column_D : scratch_D;
    cx.S = plan.every_row && column_S != nullptr ? column_S : scratch_S;
    // Overlapping D and S would take the front to call_context, which is
    // the module's one and cannot serve two threads.
    assert(!distances_and_states_overlap(cx));

    const PropagationOutcome result = propagate_front(cx.graph, cx, &workspace);
    if (result.error == &message_front_interrupted) {
      shared->interrupted.store(true);
      shared->stop.store(true);
      break;
    }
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
    if (!plan.every_row) {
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

// What worker w runs, on a thread of its own: the loop, then its count of
// finished workers, for the calling thread's wait. A type of this file's
// own, as the parallel front's (parallel_front.cpp).
struct WorkerMain {
  SharedState *shared;
  WorkerOutcome *outcomes;  // one a worker
  void operator()(std::size_t w) const {
    work(*shared->plan, shared, &outcomes[w], false, nullptr);
    std::lock_guard<std::mutex> guard(shared->lock);
    shared->finished += 1;
    shared->finished_changed.notify_one();
  }
};

// The calling thread's part while `workers` workers run: it polls the
// host's interrupt flag every interrupt_poll_period, and raises
// `interrupted` when it is set, and reports about once a second, until
// every worker has finished.
void wait_for_workers(const BatchPlan &plan, SharedState *shared, std::size_t workers,
                      Clock::time_point start) {
  Clock::time_point last_report = start;
  std::unique_lock<std::mutex> guard(shared->lock);
  while (shared->finished < workers) {
    if (!shared->interrupted.load() && stop_asked(host_stop_question())) {
      shared->interrupted.store(true);
      shared->stop.store(true);
    }
    const bool all_finished = shared->finished_changed.wait_for(
        guard, interrupt_poll_period, [&] { return shared->finished >= workers; });
    if (!all_finished && plan.progress != nullptr && !shared->interrupted.load() &&
        Clock::now() - last_report >= std::chrono::seconds(1)) {
      last_report = Clock::now();
      guard.unlock();
      plan.progress(plan.progress_data, shared->done.load(), plan.query_count,
                    seconds_since(start));
      guard.lock();
    }
  }
}

// True when the plan's D and S share a byte.
[[maybe_unused]] bool outputs_overlap(const BatchPlan &plan) {
  if (plan.S == nullptr || plan.row_count == 0) return false;
  const std::size_t count = plan.row_count * plan.query_count;
  return plan.D < plan.S + count && plan.S < plan.D + count;
}

}  // namespace

BatchOutcome run_batch(const BatchPlan &plan) {
  const auto start = Clock::now();
  BatchOutcome merged{nullptr, 0, 0, 0, 0.0, false};
  if (plan.query_count == 0) return merged;
  assert(!outputs_overlap(plan));
  const std::size_t wanted = std::min(plan.threads, plan.query_count);

  SharedState shared;
  shared.plan = &plan;
  // Threads are the cores at most (batch_options.h), so the share fits.
  const std::size_t front_threads = std::max<std::size_t>(1, plan.threads / wanted);
  shared.front_threads = static_cast<std::int32_t>(std::min<std::size_t>(front_threads, INT32_MAX));
  WorkerOutcome all = no_outcome;
  // The queries on the calling thread alone, polling the host itself: when
  // one worker is enough, or none could be had.
  const auto run_alone = [&] {
    ReportBetweenQueries report{start, start};
    work(plan, &shared, &all, true, plan.progress != nullptr ? &report : nullptr);
  };
  // The workers' thread slots, then their outcomes, in one block, in place
  // before any worker starts: a worker holds a pointer to its own outcome,
  // which must not move under it.
  void *block = wanted > 1
                    ? module_array_allocate((sizeof(std::thread) + sizeof(WorkerOutcome)) * wanted)
                    : nullptr;
  if (block == nullptr) {
    run_alone();
  } else {
    auto *threads = static_cast<std::thread *>(block);
    auto *outcomes = reinterpret_cast<WorkerOutcome *>(threads + wanted);
    for (std::size_t w = 0; w < wanted; ++w) outcomes[w] = no_outcome;
    // Fewer workers than asked for: those started take every query.
    run_module_threads(threads, wanted, WorkerMain{&shared, outcomes}, [&](std::size_t started) {
      if (started == 0) return run_alone();
      wait_for_workers(plan, &shared, started, start);
    });
    for (std::size_t w = 0; w < wanted; ++w) merge_outcome(outcomes[w], &all);
    module_array_release(block);
  }
  merged.error = all.error;
  merged.not_monotone_queries = all.not_monotone_queries;
  merged.first_not_monotone = all.first_not_monotone;
  merged.done = shared.done.load();
  merged.seconds = seconds_since(start);
  merged.interrupted = shared.interrupted.load();
  return merged;
}
