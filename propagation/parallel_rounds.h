// The rounds of the parallel settle-all front (parallel_front_records.h),
// every thread taking part in each: the threads put the valid entries of
// their bins for the current bucket into one shared frontier, wait for each
// other, take chunks of the frontier from a shared counter and relax each
// vertex's edges by an atomic minimum on the target's distance, filing
// every target they lower in a bin of their own; then wait again, and the
// last to arrive chooses the next bucket: the least bucket any thread's
// window still holds, or, when the windows are empty, moves the window to
// the least bin of the least level that holds entries, which every thread
// then spreads over the levels below it in a round of its own
// (parallel_bins.h), so that moving the window costs the entries moved. The
// front ends when nothing is left in any bin (invariant 2), and hands the
// call back when its threads relax vertices again too often
// (parallel_pace.h). Before the second wait each thread also relaxes the
// few entries it filed itself under the current bucket, and, while the
// round's frontier is thin, under the next buckets in turn (relax_own_bin):
// a label-correcting front may relax a vertex ahead of its bucket as long
// as it relaxes it again whenever it falls (front_dispatch.cpp, argument P).
//
// Chunks are taken one at a time from a counter, so a thread that is
// descheduled holds up at most its chunk.
#ifndef QUILLOMAR_PROPAGATION_PARALLEL_ROUNDS_H
#define QUILLOMAR_PROPAGATION_PARALLEL_ROUNDS_H

#include <algorithm>
#include <atomic>
#include <bit>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "graph/column_graph.h"
#include "host/thread_cpu_clock.h"
#include "propagation/parallel_front_records.h"
#include "propagation/parallel_width.h"
#include "propagation/parallel_leaving.h"

#ifdef QUILLOMAR_CHECK_EACH_EXTRACTION
#include "propagation/parallel_front_check.h"
#endif

#ifndef NDEBUG
// The debug build's check at every round's end over a graph of kind G,
// while every thread waits and before the round's end chooses what
// follows, where invariants 1 to 11 hold: null (no check) unless a test
// sets it, for the fronts that start while it is set
// (tests/support/checked_parallel_rounds.h sets it to the full checker).
// The fuzz build checks there whatever it holds.
template <FrontGraph G>
inline void (*parallel_round_end_check)(const ParallelFront &front, const G &graph) = nullptr;
#endif

// The check at every round's end, in the builds that check. Cannot fail
// (a broken invariant ends the process in the fuzz build; what the tests'
// check does is theirs).
template <FrontGraph G>
inline void check_round_end([[maybe_unused]] const ParallelFront &front,
                            [[maybe_unused]] const G &graph) {
#ifdef QUILLOMAR_CHECK_EACH_EXTRACTION
  parallel_front_check_at_round_end(front, graph);  // parallel_front_check.h
#elif !defined(NDEBUG)
  if (parallel_round_end_check<G> != nullptr) parallel_round_end_check<G>(front, graph);
#endif
}

// Vertices of the frontier a thread takes at once: a few cache lines of
// vertex numbers, so that taking a chunk costs little beside its relaxing.
constexpr std::size_t chunk_vertices = 64;
// A thread goes on alone with the vertices it filed under the current
// bucket while no more than this many wait, and for at most fused_work of
// them a round.
constexpr std::size_t fused_most = 1024;
constexpr std::size_t fused_work = 8192;
// On several threads, while the round's frontier is no more than fused_most
// a thread, a thread goes on the same way with its own bins of the next
// buckets too, up to the front's fused_span of them counting the current
// one (parallel_span.h): a thin wave (a grid's) then crosses several
// buckets a round instead of paying two waits for each, as far as the
// vertices it relaxes again cost less than the waits it saves; a wide
// frontier (rand8's) keeps one bucket a round.

// The vertices the calling thread relaxes in a round between two questions
// whether to stop: with some 8 edges a vertex, the one-thread front's
// front_stop_poll_work edges (call_context.h), under a millisecond.
constexpr std::int64_t parallel_stop_poll_vertices = front_stop_poll_work / 8;

// Files v, just lowered to `d`, under its bucket (invariants 2 and 3).
// Fails: false when a bin cannot grow.
inline bool parallel_file_vertex(const ParallelFront &front, ParallelWorker *worker, std::int32_t v, double d) {
  return bins_file(&worker->bins, v, bucket_of(front, d), front.base);
}

// The steps of a round that read no graph (parallel_rounds.cpp).

// Round's end, on the last thread to arrive: chooses the next round. While
// the front runs and a thread's window holds entries, a Relax round of the
// least window bin that any thread's bins hold (invariant 4); when the
// window is empty, moves base to the floor of the least bin of the least
// level that holds entries, for a Spread round (parallel_bins.h,
// bins_least_held); Finished when no bin holds an entry (invariant 2) or
// the front has ended. Empties the frontier. Cannot fail.
void parallel_choose_next_bucket(ParallelFront *front);

// The round's end after every Relax round: the pace (parallel_pace.h), the
// span (parallel_span.h), the threads that leave (parallel_leaving.h), and
// the next round: Rebin when the span's choice widens the buckets, else as
// parallel_choose_next_bucket chooses. Cannot fail (a cause of the front's
// end is set).
void parallel_end_round(ParallelFront *front);

// Precondition: a Relax round's end, the front running. Widens the
// buckets: a width bucket_widening times the last (the inverse divided
// exactly, a power of two), base the floor of the 64 new buckets that hold
// the bucket this round relaxed, and a Rebin round next, in which every
// thread files its entries anew (parallel_rebin). Cannot fail.
void parallel_widen_buckets(ParallelFront *front);

// A Rebin round, on each thread: every entry of its bins filed anew under
// the new width against the new base, those whose vertex lay below the
// bucket last relaxed dropped as stale (invariants 2 and 4), keeping
// invariants 1 to 3 of the bins. Fails: false when a bin cannot grow (the
// entries not yet filed are then dropped: the front must end).
bool parallel_rebin(ParallelFront *front, ParallelWorker *worker);

// The first round's end: the start points enter, in thread 0's bins, and
// the first round is chosen; a start point listed twice ends the front with
// Declined, having filed the others before it. Cannot fail (a bin that
// cannot grow ends the front with NoMemory).
void parallel_enter_start_points(ParallelFront *front);

// The first round's end, before the start points enter: joins what the
// threads read of the width's sample (each its share, by the threads taking
// part) into the inverse width, as inverse_bucket_width_of would give it
// for width_threads threads, to the bit. Cannot fail.
void parallel_choose_width(ParallelFront *front);

// A Spread round, on each thread: its bin of level spread_level, spread_bin,
// whose floor base has just moved to, spread over the levels below it
// (bins_spread); the entries whose vertex has fallen below base are stale
// and dropped (invariant 4: the vertex was filed again lower, and that bin
// was empty when base moved). Costs the bin's entries alone. Fails: false
// when a bin cannot grow (the entries not yet spread are then dropped: the
// front must end).
bool parallel_spread_bin(ParallelFront *front, ParallelWorker *worker);

// A Relax round's start, on each thread: puts the entries of its bin for
// the current bucket whose vertex is still in that bucket (valid) and not
// yet in the frontier into the frontier, in increasing vertex order, and
// empties the bin. Cannot fail.
void parallel_enter_frontier(ParallelFront *front, ParallelWorker *worker);

// Writes D and S for the thread's slice: the distance and Settled for a
// vertex reached at or below max_distance, Frontier above it, and
// initial_distance and Unvisited for the rest (argument P.b). Cannot fail.
void parallel_write_results(const ParallelFront &front, std::int32_t thread);

// The steps that read the graph, through its face (graph/front_graph.h): G is
// ColumnGraph for a host's W.

// Relaxes every edge leaving v, filing every target it lowers (invariant 2).
// Fails: false, with the front's end set, on a weight that is not >= 0 or
// a bin that cannot grow.
template <FrontGraph G>
bool relax(ParallelFront *front, const G &graph, ParallelWorker *worker, std::int32_t v) {
  const double d = distance_of(front->distance[v].load(std::memory_order_relaxed));
  // Above the largest distance asked for, v stays Frontier.
  if (d > front->cx->max_distance) return true;
  // Counted for the pace (parallel_pace.h); two threads that relax v at once may
  // both count it first, which only errs toward going on.
  if (front->relaxed_once[v].load(std::memory_order_relaxed) != 0) {
    worker->relaxed_again += 1;
  } else {
    front->relaxed_once[v].store(1, std::memory_order_relaxed);
    worker->relaxed_first += 1;
  }
  return graph.visit_out_edges(v, [&](std::int32_t row, double weight) {
    if (!(weight >= 0.0)) {
      end_with(front, ParallelEnded::BadWeight);
      return false;
    }
    // In [+0, +Inf], never -0: d >= +0 and weight >= -0 (invariant 1).
    const double candidate = weight + d;
    const DistancePattern pattern = std::bit_cast<DistancePattern>(candidate);
    std::atomic<DistancePattern> &target = front->distance[row];
    DistancePattern held = target.load(std::memory_order_relaxed);
    while (pattern < held) {
      if (target.compare_exchange_weak(held, pattern, std::memory_order_relaxed)) {
        if (!parallel_file_vertex(*front, worker, row, candidate)) {
          end_with(front, ParallelEnded::NoMemory);
          return false;
        }
        break;
      }
    }
    return true;
  });
}

// Relaxes, in the order they came, the vertices this thread itself filed
// under the current bucket during the round, and those that they file
// there, while they stay few: a wave that advances by one edge a round
// would otherwise cost each round's two waits for a handful of vertices.
// What is left beyond fused_most entries goes to the next round. When the
// round's `frontier` was thin (on several threads), it goes on to its bins
// of the next buckets in increasing order (the front's fused_span; alone, through
// the whole window), each only once the one below it is empty: a vertex
// relaxed there ahead of the others' bucket may be lowered again and is
// then filed again (invariant 2), which is all argument P asks
// (front_dispatch.cpp). Fails: false when a bin
// cannot grow (the front's end is set then).
template <FrontGraph G>
bool relax_own_bin(ParallelFront *front, const G &graph, ParallelWorker *worker,
                   std::size_t frontier) {
  assert(front->current >= front->base && front->current - front->base < window_bins);
  const auto first = static_cast<int>(front->current - front->base);
  const bool thin =
      front->threads > 1 && frontier <= fused_most * static_cast<std::size_t>(front->threads);
  // Alone, a thread relaxes its buckets in increasing order as the
  // one-thread queues do, and may go on through the whole window.
  const int span = front->threads == 1 ? window_bins : thin ? front->fused_span : 1;
  const int last = std::min(window_bins, first + span);
  std::size_t done = 0;
  for (int index = first; index < last; ++index) {
    FrontBin &bin = worker->bins.level[0][index];
    const std::uint64_t bucket = front->base + static_cast<std::uint64_t>(index);
    std::size_t next = 0;
    while (next < bin.size && bin.size - next <= fused_most && done < fused_work) {
      if (!front_running(*front)) break;
      const std::int32_t v = bin.entries[next++];
      const double d = distance_of(front->distance[v].load(std::memory_order_relaxed));
      if (bucket_of(*front, d) != bucket) continue;
      done += 1;
      if (!relax(front, graph, worker, v)) return front->ended.load() != ParallelEnded::NoMemory;
    }
    if (next > 0) {
      std::memmove(bin.entries, bin.entries + next, (bin.size - next) * sizeof(std::int32_t));
      bin.size -= next;
    }
    // parallel_bins.h, invariant 2
    if (bin.size == 0) worker->bins.occupied[0] &= ~(std::uint64_t{1} << index);
    if (bin.size != 0) break;
  }
  return true;
}

// Precondition: `front` laid out and counted by run_parallel_front
// (parallel_front.cpp), `thread` in [0, front->threads). What each thread
// runs, the calling thread as thread 0: its slice of the distances made
// unreached, the start points entered, then every round until the front
// has finished or the thread has left; at the end, while no cause of the
// front's end is set, its slice of D and S written. Fails: a bad weight, a
// bin that cannot grow, a stop asked for or a start point listed twice
// sets front->ended, and the front finishes at that round's end, nothing
// written.
template <FrontGraph G>
void grow_parallel_front(ParallelFront *front, const G &graph, std::int32_t thread) {
  ParallelWorker *worker = &front->workers[thread];
  std::int64_t until_stop_poll = parallel_stop_poll_vertices;  // thread 0's, within a round
  // The thread's share of the width's sample, read while the others read
  // theirs, for the first round's end to join (parallel_choose_width).
  const std::int64_t columns = front->sample_columns;
  worker->sample_kept =
      width_sample_read(graph, columns * thread / front->threads,
                        columns * (thread + 1) / front->threads, front->sample);
  std::int32_t first, last;
  slice_of(*front, thread, &first, &last);
  for (std::int32_t v = first; v < last; ++v) {
    front->distance[v].store(unreached, std::memory_order_relaxed);
    front->queued[v].store(0, std::memory_order_relaxed);
    front->relaxed_once[v].store(0, std::memory_order_relaxed);
  }
  // Read at every arrival at a round's end, for the threads' time on their
  // cores (keep_threads_working), whose first window this round's end opens.
  worker->cpu_ns = thread_cpu_now_ns();
  worker->arrived_ns = round_wait_now_ns();
  round_wait_arrive(&front->wait, &worker->waits, [&] {
    parallel_choose_width(front);
    parallel_enter_start_points(front);
    open_run_window(front);
  });

  // `round` is written only by a round's end, while every other thread
  // waits, so all of them leave the loop after the same round.
  while (front->round != ParallelRound::Finished) {
    if (front->round == ParallelRound::Rebin) {
      // A round of its own, with no relaxing: the buckets were widened, and
      // each thread files its entries anew before the next bucket is chosen.
      if (!parallel_rebin(front, worker)) end_with(front, ParallelEnded::NoMemory);
      round_wait_arrive(&front->wait, &worker->waits, [&] {
        check_round_end(*front, graph);
        parallel_choose_next_bucket(front);
      });
      continue;
    }
    if (front->round == ParallelRound::Spread) {
      // A round of its own, with no relaxing: base moved, and each thread
      // spreads its bin before the next bucket can be chosen.
      if (!parallel_spread_bin(front, worker)) end_with(front, ParallelEnded::NoMemory);
      round_wait_arrive(&front->wait, &worker->waits, [&] {
        check_round_end(*front, graph);
        parallel_choose_next_bucket(front);
      });
      continue;
    }
    parallel_enter_frontier(front, worker);
    round_wait_arrive(&front->wait, &worker->waits, [] {});
    const std::size_t size = front->frontier_size.load(std::memory_order_relaxed);
    for (;;) {
      if (!front_running(*front)) break;
      const std::size_t at = front->next_chunk.fetch_add(chunk_vertices, std::memory_order_relaxed);
      if (at >= size) break;
      const std::size_t stop = std::min(size, at + chunk_vertices);
      for (std::size_t i = at; i < stop; ++i) {
        const std::int32_t v = front->frontier[i];
        front->queued[v].store(0, std::memory_order_relaxed);
        if (!relax(front, graph, worker, v)) break;
      }
      // A wide round (a random graph's holds a tenth of its vertices) is
      // long: the calling thread also asks within it, every so many chunks.
      if (thread == 0 && (until_stop_poll -= static_cast<std::int64_t>(stop - at)) <= 0) {
        until_stop_poll = parallel_stop_poll_vertices;
        if (stop_asked(front->cx->stop)) end_with(front, ParallelEnded::Interrupted);
      }
    }
    if (!relax_own_bin(front, graph, worker, size)) end_with(front, ParallelEnded::NoMemory);
    // Alone, a thread's time on its core is never weighed again: no reading.
    if (front->threads > 1) {
      worker->cpu_ns = thread_cpu_now_ns();
      worker->arrived_ns = round_wait_now_ns();
    }
    round_wait_arrive(&front->wait, &worker->waits, [&] {
      check_round_end(*front, graph);
      parallel_end_round(front);
    });
    if (worker->left) return;  // the others go on without it (invariant 6)
    // Thread 0, the calling thread (which never leaves), asks between two
    // rounds whether to stop, and within a round every
    // parallel_stop_poll_vertices of its own relaxations. Asked yes, it
    // ends the front as end_with does: every other thread stops at its next
    // chunk, and the round's end finishes the front with nothing written.
    if (thread == 0 && front->round != ParallelRound::Finished) {
      if (stop_asked(front->cx->stop))
        end_with(front, ParallelEnded::Interrupted);
      else if (front->cx->progress != nullptr)
        front->cx->progress(front->cx->progress_data, front->relaxed_first_so_far);
    }
  }
  if (front->ended.load(std::memory_order_acquire) == ParallelEnded::Running)
    parallel_write_results(*front, thread);
}

#endif
