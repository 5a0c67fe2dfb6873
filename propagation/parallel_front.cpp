// The parallel settle-all front (parallel_front.h): how many threads a call
// takes, and the run that lays the front out in the caller's workspace,
// starts its threads, grows it (parallel_rounds.h) and joins them.
#include "propagation/parallel_front.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <new>
#include <thread>

#include "host/allocation.h"
#include "host/module_thread.h"
#include "host/parallel_tuning.h"
#include "propagation/parallel_front_records.h"
#include "propagation/parallel_pace.h"
#include "propagation/parallel_rounds.h"
#include "propagation/parallel_width.h"

namespace {

// `bytes` rounded up to whole cache lines.
std::size_t in_lines(std::size_t bytes) {
  return (bytes + parallel_line_bytes - 1) / parallel_line_bytes * parallel_line_bytes;
}

// What each started thread runs, as front thread i + 1 (the calling
// thread is thread 0): it waits until the calling thread has counted the
// threads that started, then grows its part. A type of this file's own, so
// that the state std::thread makes for it has no name outside the module
// (the loadable module exports mexFunction alone, whatever its build's
// visibility).
template <FrontGraph G>
struct GrowWhenCounted {
  ParallelFront *front;
  const G *graph;
  void operator()(std::size_t i) const {
    {
      std::unique_lock<std::mutex> guard(front->wait.lock);
      front->wait.woken.wait(guard, [&] { return front->go; });
    }
    grow_parallel_front(front, *graph, static_cast<std::int32_t>(i + 1));
  }
};

}  // namespace

std::int32_t parallel_front_threads_for(const CallContext &cx) {
  const ParallelFrontSizes sizes = module_parallel_front_sizes();
  const std::int64_t n = cx.n;
  if (n <= 0 || n < sizes.least_vertices) return 1;
  // The edges: W's stored entries, or for a grid graph its cells times its
  // moves, a bound read at no cost (walls and borders only take edges away).
  const std::int64_t edges = with_graph(cx.graph, [](const auto &g) { return g.edge_bound(); });
  if (edges < sizes.least_entries) return 1;
  const std::int64_t by_work =
      sizes.vertices_per_thread > 0 ? std::max<std::int64_t>(1, n / sizes.vertices_per_thread) : n;
  return static_cast<std::int32_t>(std::min<std::int64_t>(by_work, most_front_threads));
}

bool parallel_front_may_take(const CallContext &cx) {
  return front_settles_all(cx) && parallel_front_threads_for(cx) > 1;
}

namespace {

// The columns the one-thread rule samples: a quarter of the width's
// sample, whose first columns they are, enough for two medians and a mean
// within a few percent, and read again by the width's own sample while they
// are still in the caches.
constexpr std::int64_t alone_sample = width_sample / 4;

// parallel_front_alone_pays over `graph`, the call's graph: a thin wave, or
// a scattered graph with few zero weights (host/parallel_tuning.h).
template <FrontGraph G>
bool alone_pays_over(const G &graph, const OneThreadBucketRule &rule) {
  const WidthSample sample = width_sample_of(graph, alone_sample);
  const std::int64_t n = graph.vertex_count();
  // A sample with no finite positive weight: the radix heap, as before.
  if (sample_reads_as_wave(sample, n, rule.most_mean_over_lightest, rule.least_depth)) return true;
  return sample.columns > 0 && sample.median_span * rule.scattered_depth > n &&
         static_cast<double>(sample.zero_edges) <=
             rule.scattered_most_zero_share * static_cast<double>(sample.edges);
}

}  // namespace

bool parallel_front_alone_pays(const CallContext &cx) {
  const OneThreadBucketRule rule = module_one_thread_bucket_rule();
  if (cx.n < rule.least_vertices) return false;
  // The start points first: they cost nothing to read.
  for (std::int32_t i = 0; i < cx.start_count; ++i) {
    std::int32_t v = 0;
    truncate_to_int32(cx.start_points[i], &v);
    if (static_cast<std::int64_t>(v) * rule.start_parts >= cx.n) return false;
  }
  return with_graph(cx.graph, [&](const auto &g) { return alone_pays_over(g, rule); });
}

bool parallel_front_takes(const CallContext &cx) {
  if (cx.threads > 1 && parallel_front_threads_for(cx) > 1) return true;
  return parallel_front_alone_pays(cx);
}

QueueStep run_parallel_front(const CallContext &cx, FrontWorkspace *workspace,
                             PropagationOutcome *outcome) {
  return with_graph(cx.graph, [&](const auto &graph) {
    return run_parallel_front_over(cx, graph, workspace, outcome);
  });
}

template <FrontGraph G>
QueueStep run_parallel_front_over(const CallContext &cx, const G &graph,
                                  FrontWorkspace *workspace, PropagationOutcome *outcome) {
  const std::int32_t wanted = std::min(cx.threads, parallel_front_threads_for(cx));
  const auto n = static_cast<std::size_t>(cx.n);
  // Distances, then the frontier, then the two marks; then the workers.
  // Each part starts on a cache line, as the workers' records need.
  const std::size_t distance_bytes = in_lines(n * sizeof(DistancePattern));
  const std::size_t frontier_bytes = in_lines(n * sizeof(std::int32_t));
  const std::size_t queued_bytes = in_lines(n);
  const std::size_t marks_bytes = 2 * queued_bytes;
  const std::size_t worker_bytes = static_cast<std::size_t>(wanted) * sizeof(ParallelWorker);
  unsigned char *memory = front_workspace_reserve(
      workspace, distance_bytes + frontier_bytes + marks_bytes + worker_bytes);
  // A slot for each wanted thread, the calling thread's unused.
  auto *threads = static_cast<std::thread *>(
      memory != nullptr ? module_allocate(sizeof(std::thread) * static_cast<std::size_t>(wanted))
                        : nullptr);
  if (threads == nullptr) {
    *outcome = PropagationOutcome{&message_out_of_memory, 0};
    return QueueStep::Done;
  }

  // The width's sample: its columns are chosen here, and the threads read
  // them, each its share, before they lay out their slices; the first
  // round's end joins what they read into the width (parallel_choose_width).
  // Read here on the calling thread alone, before any thread started, the
  // sample of 4096 columns cost 1.9 ms of a 20 ms front on 8 threads
  // (Octave, a 1000 x 1000 grid's W).
  WidthSampleParts sample;
  const std::int64_t sample_columns = width_sample_columns(cx.n, width_sample, &sample);
  const std::int64_t began = round_wait_now_ns();
  ParallelFront front{
      .cx = &cx,
      .distance = reinterpret_cast<std::atomic<DistancePattern> *>(memory),
      .queued =
          reinterpret_cast<std::atomic<std::uint8_t> *>(memory + distance_bytes + frontier_bytes),
      .relaxed_once = reinterpret_cast<std::atomic<std::uint8_t> *>(memory + distance_bytes +
                                                                    frontier_bytes + queued_bytes),
      .frontier = reinterpret_cast<std::int32_t *>(memory + distance_bytes),
      .sample = &sample,
      .sample_columns = sample_columns,
      .width_threads = wanted,
      .pace_window = pace_window_of(cx.n),
      .workers = reinterpret_cast<ParallelWorker *>(memory + distance_bytes + frontier_bytes +
                                                    marks_bytes),
      .round_began = began,
      .run_began = began,
      .span_began = began,
  };
  for (std::int32_t t = 0; t < wanted; ++t) new (&front.workers[t]) ParallelWorker;

  // Threads are started before it is known how many will: each holds at
  // `go` until the calling thread has set the count that the waits and the
  // slices go by, so a thread that cannot start is simply not counted.
  run_module_threads(threads, static_cast<std::size_t>(wanted - 1),
                     GrowWhenCounted<G>{&front, &graph}, [&front, &graph](std::size_t started) {
                       const auto taking_part = static_cast<std::int32_t>(started + 1);
                       front.laid_out = taking_part;
                       front.threads = taking_part;
                       round_wait_open(&front.wait, taking_part);
                       {
                         std::lock_guard<std::mutex> guard(front.wait.lock);
                         front.go = true;
                       }
                       front.wait.woken.notify_all();
                       grow_parallel_front(&front, graph, 0);
                     });
  module_release(threads);
  for (std::int32_t t = 0; t < wanted; ++t) bins_release(&front.workers[t].bins);

  switch (front.ended.load()) {
    case ParallelEnded::BadWeight: return QueueStep::GiveUpOnWeight;
    case ParallelEnded::HandBack:
    case ParallelEnded::Declined: return QueueStep::Declined;
    case ParallelEnded::NoMemory:
      *outcome = PropagationOutcome{&message_out_of_memory, 0};
      return QueueStep::Done;
    case ParallelEnded::Interrupted:
      *outcome = PropagationOutcome{&message_front_interrupted, 0};
      return QueueStep::Done;
    case ParallelEnded::Running: break;
  }
  *outcome = PropagationOutcome{nullptr, 0};
  return QueueStep::Done;
}

template QueueStep run_parallel_front_over<ColumnGraph>(const CallContext &, const ColumnGraph &,
                                                        FrontWorkspace *, PropagationOutcome *);
template QueueStep run_parallel_front_over<CostGridGraph>(const CallContext &,
                                                          const CostGridGraph &, FrontWorkspace *,
                                                          PropagationOutcome *);
