// The rounds of the parallel settle-all front (parallel_rounds.h).
#include "propagation/parallel_rounds.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "propagation/parallel_leaving.h"
#include "propagation/vertex_state.h"

#ifdef QUILLOMAR_CHECK_EACH_EXTRACTION
#include "propagation/parallel_front_check.h"
#endif

namespace {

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
// buckets too, up to fused_buckets of them counting the current one: a thin
// wave (a grid's) then crosses several buckets a round instead of paying
// two waits for each. Measured on grid8 and grid8r 1000 x 1000 at 8
// threads: 4, 16 and 32 buckets against 1 (README, "The parallel front");
// a wide frontier (rand8's) keeps one bucket a round, where relaxing ahead
// only relaxes vertices again.
constexpr int fused_buckets = 16;
// The stored entries the width's sample reads, spread over W: enough for a
// mean within a few percent on the graphs measured, few enough to cost
// nothing beside the front.
constexpr std::int64_t width_sample = 4096;
// Weights at or above this count as infinite for the width: a mean over
// them would make every distance fall in one bucket.
constexpr double width_weight_most = 1e300;
// The width as a multiple of the mean weight: rounds of about two edges'
// worth of distance keep rounds large and re-relaxations few on the graphs
// measured (README, "The parallel front").
constexpr double width_of_mean = 2.0;

// Files v, just lowered to `d`, under its bucket (invariants 2 and 3).
// Fails: false when a bin cannot grow.
bool file_vertex(const ParallelFront &front, ParallelWorker *worker, std::int32_t v, double d) {
  return bins_file(&worker->bins, v, bucket_of(front, d), front.base);
}

// Round's end, on the last thread to arrive: chooses the next bucket, the
// least that any bin holds (invariant 4), moving the window to the least far
// bucket when the window is empty; finishes the front when no bin holds an
// entry (invariant 2) or the front has ended. Cannot fail.
void choose_next_bucket(ParallelFront *front) {
  front->frontier_size.store(0, std::memory_order_relaxed);
  front->next_chunk.store(0, std::memory_order_relaxed);
  front->move_window = false;
  if (!front_running(*front)) {
    front->finished = true;
    return;
  }
  std::uint64_t occupied = 0;
  std::uint64_t far_least = no_bucket;
  for (std::int32_t t = 0; t < front->threads; ++t) {
    occupied |= front->workers[t].bins.occupied;  // parallel_bins.h, invariant 2
    far_least = std::min(far_least, front->workers[t].bins.far_least);  // invariant 3
  }
  if (occupied != 0) {
    front->current = front->base + static_cast<std::uint64_t>(std::countr_zero(occupied));
  } else if (far_least != no_bucket) {
    front->base = far_least;
    front->current = far_least;
    front->move_window = true;
  } else {
    front->finished = true;
  }
}

// The round's end after every round: the fuzz build first checks the whole
// front (parallel_front_check.h); then the threads that leave, and the
// next bucket.
void end_round(ParallelFront *front) {
#ifdef QUILLOMAR_CHECK_EACH_EXTRACTION
  parallel_front_check_at_round_end(*front);
#endif
  if (!keep_threads_working(front)) end_with(front, ParallelEnded::NoMemory);
  choose_next_bucket(front);
}

// The first round's end: the start points enter, in thread 0's bins.
void enter_start_points(ParallelFront *front) {
  const CallContext &cx = *front->cx;
  ParallelWorker *first = &front->workers[0];
  for (std::int32_t i = 0; i < cx.start_count; ++i) {
    std::int32_t v = 0;
    truncate_to_int32(cx.start_points[i], &v);
    if (front->distance[v].load(std::memory_order_relaxed) == 0) {
      front->declined = true;
      front->finished = true;
      return;
    }
    front->distance[v].store(0, std::memory_order_relaxed);
    if (!file_vertex(*front, first, v, 0.0)) end_with(front, ParallelEnded::NoMemory);
  }
  choose_next_bucket(front);
}

// Brings the thread's far entries whose bucket now lies in the window into
// its window bins; drops those already relaxed at a lower bucket
// (invariant 4: their vertex has fallen below the window and was relaxed
// there). Fails: false when a bin cannot grow.
bool move_far_entries(ParallelFront *front, ParallelWorker *worker) {
  ParallelBins &bins = worker->bins;
  FrontBin &far = bins.far;
  std::size_t kept = 0;
  bins.far_least = no_bucket;
  for (std::size_t i = 0; i < far.size; ++i) {
    const std::int32_t v = far.entries[i];
    const double d = distance_of(front->distance[v].load(std::memory_order_relaxed));
    const std::uint64_t bucket = bucket_of(*front, d);
    if (bucket < front->base) continue;
    if (bucket - front->base < window_bins) {
      const auto index = static_cast<int>(bucket - front->base);
      if (!bin_push(&bins.window[index], v)) {
        far.size = kept;
        return false;
      }
      bins.occupied |= std::uint64_t{1} << index;
    } else {
      far.entries[kept++] = v;
      bins.far_least = std::min(bins.far_least, bucket);
    }
  }
  far.size = kept;
  return true;
}

// Puts the entries of the thread's bin for the current bucket whose vertex
// is still in that bucket (valid) and not yet in the frontier into the
// frontier, and empties the bin. Cannot fail.
void enter_frontier(ParallelFront *front, ParallelWorker *worker) {
  const auto index = static_cast<int>(front->current - front->base);
  FrontBin &bin = worker->bins.window[index];
  std::size_t kept = 0;
  for (std::size_t i = 0; i < bin.size; ++i) {
    const std::int32_t v = bin.entries[i];
    const double d = distance_of(front->distance[v].load(std::memory_order_relaxed));
    if (bucket_of(*front, d) != front->current) continue;
    if (front->queued[v].exchange(1, std::memory_order_relaxed) != 0) continue;
    bin.entries[kept++] = v;
  }
  if (kept > 0) {
    const std::size_t at = front->frontier_size.fetch_add(kept, std::memory_order_relaxed);
    std::memcpy(front->frontier + at, bin.entries, kept * sizeof(std::int32_t));
  }
  bin.size = 0;
  worker->bins.occupied &= ~(std::uint64_t{1} << index);  // parallel_bins.h, invariant 2
}

// Relaxes every edge leaving v, filing every target it lowers (invariant 2).
// Fails: false, with the front's end set, on a weight that is not >= 0 or
// a bin that cannot grow.
bool relax(ParallelFront *front, ParallelWorker *worker, std::int32_t v) {
  const CallContext &cx = *front->cx;
  const double d = distance_of(front->distance[v].load(std::memory_order_relaxed));
  // Above the largest distance asked for, v stays Frontier.
  if (d > cx.max_distance) return true;
  const auto n = static_cast<std::uint64_t>(cx.n);
  const mwIndex end = cx.W_jc[v + 1];
  for (mwIndex j = cx.W_jc[v]; j < end; ++j) {
    const mwIndex row = cx.W_ir[j];
    if (static_cast<std::uint64_t>(row) >= n) continue;
    const double weight = cx.W_pr[j];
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
        if (!file_vertex(*front, worker, static_cast<std::int32_t>(row), candidate)) {
          end_with(front, ParallelEnded::NoMemory);
          return false;
        }
        break;
      }
    }
  }
  return true;
}

// Relaxes, in the order they came, the vertices this thread itself filed
// under the current bucket during the round, and those that they file
// there, while they stay few: a wave that advances by one edge a round
// would otherwise cost each round's two waits for a handful of vertices.
// What is left beyond fused_most entries goes to the next round. When the
// round's `frontier` was thin (on several threads), it goes on to its bins
// of the next buckets in increasing order (fused_buckets), each only once
// the one below it is empty: a vertex relaxed there ahead of the others'
// bucket may be lowered again and is then filed again (invariant 2), which
// is all argument P asks (front_dispatch.cpp). Fails: false when a bin
// cannot grow (the front's end is set then).
bool relax_own_bin(ParallelFront *front, ParallelWorker *worker, std::size_t frontier) {
  const auto first = static_cast<int>(front->current - front->base);
  const bool wide =
      front->threads > 1 && frontier <= fused_most * static_cast<std::size_t>(front->threads);
  const int last = std::min(window_bins, first + (wide ? fused_buckets : 1));
  std::size_t done = 0;
  for (int index = first; index < last; ++index) {
    FrontBin &bin = worker->bins.window[index];
    const std::uint64_t bucket = front->base + static_cast<std::uint64_t>(index);
    std::size_t next = 0;
    while (next < bin.size && bin.size - next <= fused_most && done < fused_work) {
      if (!front_running(*front)) break;
      const std::int32_t v = bin.entries[next++];
      const double d = distance_of(front->distance[v].load(std::memory_order_relaxed));
      if (bucket_of(*front, d) != bucket) continue;
      done += 1;
      if (!relax(front, worker, v)) return front->ended.load() != ParallelEnded::NoMemory;
    }
    if (next > 0) {
      std::memmove(bin.entries, bin.entries + next, (bin.size - next) * sizeof(std::int32_t));
      bin.size -= next;
    }
    // parallel_bins.h, invariant 2
    if (bin.size == 0) worker->bins.occupied &= ~(std::uint64_t{1} << index);
    if (bin.size != 0) break;
  }
  return true;
}

// Writes D and S for the thread's slice: the distance and Settled for a
// vertex reached at or below max_distance, Frontier above it, and
// initial_distance and Unvisited for the rest (argument P.b). Cannot fail.
void write_results(const ParallelFront &front, std::int32_t thread) {
  const CallContext &cx = *front.cx;
  std::int32_t first, last;
  slice_of(front, thread, &first, &last);
  for (std::int32_t v = first; v < last; ++v) {
    const DistancePattern pattern = front.distance[v].load(std::memory_order_relaxed);
    if (pattern == unreached) {
      cx.D[v] = initial_distance;
      cx.S[v] = Unvisited;
    } else {
      const double d = distance_of(pattern);
      cx.D[v] = d;
      cx.S[v] = d > cx.max_distance ? Frontier : Settled;
    }
  }
}

}  // namespace

namespace {

// The width itself: in (0, width_weight_most).
double bucket_width_of(const CallContext &cx) {
  const mwIndex entries = cx.W_jc[cx.n];
  const mwIndex step = std::max<mwIndex>(1, entries / width_sample);
  double sum = 0.0;
  std::int64_t count = 0;
  for (mwIndex j = 0; j < entries; j += step) {
    const double w = cx.W_pr[j];
    if (w > 0.0 && w < width_weight_most) {
      sum += w;
      count += 1;
    }
  }
  if (count == 0 || !(sum > 0.0)) return 1.0;
  const double width = width_of_mean * sum / static_cast<double>(count);
  return width > 0.0 && width < width_weight_most ? width : 1.0;
}

}  // namespace

double inverse_bucket_width_of(const CallContext &cx) {
  const double inverse = 1.0 / bucket_width_of(cx);
  // Infinite only for a width of a denormal's order: then as for none.
  return inverse > 0.0 && inverse < width_weight_most ? inverse : 1.0;
}

void grow_parallel_front(ParallelFront *front, std::int32_t thread) {
  ParallelWorker *worker = &front->workers[thread];
  std::int32_t first, last;
  slice_of(*front, thread, &first, &last);
  for (std::int32_t v = first; v < last; ++v) {
    front->distance[v].store(unreached, std::memory_order_relaxed);
    front->queued[v].store(0, std::memory_order_relaxed);
  }
  round_wait_arrive(&front->wait, &worker->waited_ns, [&] { enter_start_points(front); });

  // `finished` is written only by a round's end, while every other thread
  // waits, so all of them leave the loop after the same round.
  while (!front->finished) {
    if (front->move_window && !move_far_entries(front, worker))
      end_with(front, ParallelEnded::NoMemory);
    enter_frontier(front, worker);
    round_wait_arrive(&front->wait, &worker->waited_ns, [] {});
    const std::size_t size = front->frontier_size.load(std::memory_order_relaxed);
    for (;;) {
      if (!front_running(*front)) break;
      const std::size_t at = front->next_chunk.fetch_add(chunk_vertices, std::memory_order_relaxed);
      if (at >= size) break;
      const std::size_t stop = std::min(size, at + chunk_vertices);
      for (std::size_t i = at; i < stop; ++i) {
        const std::int32_t v = front->frontier[i];
        front->queued[v].store(0, std::memory_order_relaxed);
        if (!relax(front, worker, v)) break;
      }
    }
    if (!relax_own_bin(front, worker, size)) end_with(front, ParallelEnded::NoMemory);
    round_wait_arrive(&front->wait, &worker->waited_ns, [&] { end_round(front); });
    if (worker->left) return;  // the others go on without it (invariant 6)
    // Thread 0, the calling thread (which never leaves), asks between two
    // rounds whether to stop: a round is one bucket's frontier, well under
    // 100 ms of work on the graphs measured. Asked yes, it ends the front
    // as end_with does: every other thread stops at its next chunk, and the
    // round's end finishes the front with nothing written.
    if (thread == 0 && !front->finished && front->cx->stop_requested != nullptr &&
        front->cx->stop_requested(front->cx->stop_data))
      end_with(front, ParallelEnded::Interrupted);
  }
  if (front->ended.load(std::memory_order_acquire) == ParallelEnded::Running && !front->declined)
    write_results(*front, thread);
}
