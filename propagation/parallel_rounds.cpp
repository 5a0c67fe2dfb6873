// The rounds of the parallel settle-all front (parallel_rounds.h).
#include "propagation/parallel_rounds.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "host/parallel_tuning.h"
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
// The most relaxations of vertices relaxed before for each first one, over
// a window, before the front hands the call back (keep_pace). Measured
// (bench, the parallel section's adversarial table): the grids relax about
// once again for each first time, rand8 0.3 times, while a width that the
// weights' layout makes far too coarse relaxes 2.5 to 13 times, where 8
// threads already take 1.5 to 3 times as long as one.
constexpr std::int64_t hand_back_again = 2;
// The most relaxations again over the whole front, for each vertex, before
// it hands the call back however far it has come: the bound that keeps a
// label-correcting front from relaxing a vertex once for each of its walks.
constexpr std::int64_t hand_back_total = 4;
// The columns the width's sample reads, spread over W: enough for a mean
// within a few percent on the graphs measured, few enough to cost nothing
// beside the front (and 64 KB of stack).
constexpr std::int64_t width_sample = 4096;
// The sample's step through the columns, as a fraction of n: 2^64 over the
// golden ratio, whose multiples modulo 1 spread most evenly.
constexpr std::uint64_t width_spread_step = 0x9E3779B97F4A7C15ull;
// The sample drops its lightest and heaviest eighth: a few columns of
// outliers (a huge weight, a light edge on some columns) move it little.
constexpr std::int64_t width_trim_parts = 8;
// Weights at or above this count as infinite for the width: a mean over
// them would make every distance fall in one bucket.
constexpr double width_weight_most = 1e300;
// The width as a multiple of the mean weight, and at most this multiple of
// the median lightest weight of a column: twice the mean is about 3.5 times
// the lightest on the grids and 12 times on rand8 (weights 1..100, eight a
// column, the lightest's median 8.3), where it was measured to pay (README,
// "The parallel front"), and far below a width that a few heavy weights, or
// weights over many decades, make coarse.
constexpr double width_of_mean = 2.0;
constexpr double width_of_lightest = 12.0;

// Files v, just lowered to `d`, under its bucket (invariants 2 and 3).
// Fails: false when a bin cannot grow.
bool file_vertex(const ParallelFront &front, ParallelWorker *worker, std::int32_t v, double d) {
  return bins_file(&worker->bins, v, bucket_of(front, d), front.base);
}

// Round's end, on the last thread to arrive: chooses the next bucket, the
// least window bin that any thread's bins hold (invariant 4); when the
// window is empty, moves base to the floor of the least bin of the least
// level that holds entries, for every thread to spread it (spread_level);
// finishes the front when no bin holds an entry (invariant 2) or the front
// has ended. Cannot fail.
void choose_next_bucket(ParallelFront *front) {
  front->frontier_size.store(0, std::memory_order_relaxed);
  front->next_chunk.store(0, std::memory_order_relaxed);
  front->spread_level = 0;
  if (!front_running(*front)) {
    front->finished = true;
    return;
  }
  for (int k = 0; k < bin_levels; ++k) {
    std::uint64_t occupied = 0;
    for (std::int32_t t = 0; t < front->threads; ++t)
      occupied |= front->workers[t].bins.occupied[k];  // parallel_bins.h, invariant 2
    if (occupied == 0) continue;
    const int bin = std::countr_zero(occupied);
    if (k == 0) {
      front->current = front->base + static_cast<std::uint64_t>(bin);
      return;
    }
    // Every level below k is empty, and so is every bin of level k below
    // this one: base may move to its floor (parallel_bins.h, invariant 3).
    front->base = bin_floor(front->base, k, bin);
    front->current = front->base;
    front->spread_level = k;
    front->spread_bin = bin;
    return;
  }
  front->finished = true;
}

// Hands the call back (HandBack) when, over the last pace_window
// relaxations, the threads relaxed vertices again more than
// hand_back_again times as often as for the first time: a width far too
// coarse for the graph makes a front of buckets relax each vertex again and
// again, and the one-thread row relaxes each once. The pace is weighed over
// windows so that a front that only starts badly is caught early, having
// spent a fraction of the one-thread row's work. Cannot fail.
void keep_pace(ParallelFront *front) {
  std::int64_t first = 0, again = 0;
  for (std::int32_t t = 0; t < front->laid_out; ++t) {
    first += front->workers[t].relaxed_first;
    again += front->workers[t].relaxed_again;
  }
  const std::int64_t window_first = first - front->pace_first;
  const std::int64_t window_again = again - front->pace_again;
  if (window_first + window_again < front->pace_window) return;
  // Past half of the vertices, going on costs less than starting again; but
  // never beyond hand_back_total relaxations again a vertex.
  const bool early = 2 * first < front->cx->n;
  if ((early && window_again > hand_back_again * window_first) ||
      again > hand_back_total * front->cx->n)
    end_with(front, ParallelEnded::HandBack);
  front->pace_first = first;
  front->pace_again = again;
}

// The round's end after every round: the fuzz build first checks the whole
// front (parallel_front_check.h); then the threads that leave, and the
// next bucket.
void end_round(ParallelFront *front) {
#ifdef QUILLOMAR_CHECK_EACH_EXTRACTION
  parallel_front_check_at_round_end(*front);
#endif
  keep_pace(front);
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

// Spreads the thread's bin of level spread_level, spread_bin, whose floor
// base has just moved to, over the levels below it (parallel_bins.h,
// invariant 3); drops the entries whose vertex has fallen below base, which
// are stale (invariant 4: the vertex was filed again lower, and that bin
// was empty when base moved). Costs the bin's entries alone. Fails: false
// when a bin cannot grow (the entries not yet spread are then dropped: the
// front ends).
bool spread_bin(ParallelFront *front, ParallelWorker *worker) {
  ParallelBins &bins = worker->bins;
  FrontBin &bin = bins.level[front->spread_level][front->spread_bin];
  const std::size_t size = bin.size;
  bin.size = 0;
  bins.occupied[front->spread_level] &= ~(std::uint64_t{1} << front->spread_bin);
  for (std::size_t i = 0; i < size; ++i) {
    const std::int32_t v = bin.entries[i];
    const double d = distance_of(front->distance[v].load(std::memory_order_relaxed));
    const std::uint64_t bucket = bucket_of(*front, d);
    if (bucket < front->base) continue;
    if (!bins_file(&bins, v, bucket, front->base)) return false;
  }
  return true;
}

// Puts the entries of the thread's bin for the current bucket whose vertex
// is still in that bucket (valid) and not yet in the frontier into the
// frontier, and empties the bin. Cannot fail.
void enter_frontier(ParallelFront *front, ParallelWorker *worker) {
  const auto index = static_cast<int>(front->current - front->base);
  FrontBin &bin = worker->bins.level[0][index];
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
  worker->bins.occupied[0] &= ~(std::uint64_t{1} << index);  // parallel_bins.h, invariant 2
}

// Relaxes every edge leaving v, filing every target it lowers (invariant 2).
// Fails: false, with the front's end set, on a weight that is not >= 0 or
// a bin that cannot grow.
bool relax(ParallelFront *front, ParallelWorker *worker, std::int32_t v) {
  const CallContext &cx = *front->cx;
  const double d = distance_of(front->distance[v].load(std::memory_order_relaxed));
  // Above the largest distance asked for, v stays Frontier.
  if (d > cx.max_distance) return true;
  // Counted for the pace (keep_pace); two threads that relax v at once may
  // both count it first, which only errs toward going on.
  if (front->relaxed_once[v].load(std::memory_order_relaxed) != 0) {
    worker->relaxed_again += 1;
  } else {
    front->relaxed_once[v].store(1, std::memory_order_relaxed);
    worker->relaxed_first += 1;
  }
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
// of the next buckets in increasing order (fused_buckets; alone, through
// the whole window), each only once the one below it is empty: a vertex
// relaxed there ahead of the others' bucket may be lowered again and is
// then filed again (invariant 2), which is all argument P asks
// (front_dispatch.cpp). Fails: false when a bin
// cannot grow (the front's end is set then).
bool relax_own_bin(ParallelFront *front, ParallelWorker *worker, std::size_t frontier) {
  const auto first = static_cast<int>(front->current - front->base);
  const bool thin =
      front->threads > 1 && frontier <= fused_most * static_cast<std::size_t>(front->threads);
  // Alone, a thread relaxes its buckets in increasing order as the
  // one-thread queues do, and may go on through the whole window.
  const int span = front->threads == 1 ? window_bins : thin ? fused_buckets : 1;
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
      if (!relax(front, worker, v)) return front->ended.load() != ParallelEnded::NoMemory;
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

// The mean of values[0, count) once the lightest and heaviest
// count / width_trim_parts are dropped; sorts them. Precondition: count > 0.
double trimmed_mean(double *values, std::int64_t count) {
  std::sort(values, values + count);
  const std::int64_t trimmed = count / width_trim_parts;
  double sum = 0.0;
  for (std::int64_t i = trimmed; i < count - trimmed; ++i) sum += values[i];
  return sum / static_cast<double>(count - 2 * trimmed);
}

// The width itself: in (0, width_weight_most). It reads width_sample
// columns spread over the graph by a multiplicative step (so that no stride
// of the layout lines up with them), and of each the mean and the least of
// its finite positive weights; it takes width_of_mean times the trimmed
// mean of the means (rounds of about two edges' worth of distance keep
// rounds large and re-relaxations few on the graphs measured), but at most
// width_of_lightest times the median of the least: the lightest edge
// of a column is the one a shortest walk most likely takes, and a width far
// above it makes a front relax each vertex again and again, where one too
// fine only costs rounds.
double bucket_width_of(const CallContext &cx) {
  const std::int64_t n = cx.n;
  const std::int64_t columns = std::min<std::int64_t>(n, width_sample);
  double mean[width_sample];
  double least[width_sample];
  std::int64_t count = 0;
  for (std::int64_t i = 0; i < columns; ++i) {
    // n times the fraction of i over the golden ratio, to 32 bits: a point
    // of [0, n) (n < 2^31, so the product fits).
    const std::uint64_t fraction = (static_cast<std::uint64_t>(i) * width_spread_step) >> 32;
    const auto v = static_cast<std::int64_t>((fraction * static_cast<std::uint64_t>(n)) >> 32);
    double sum = 0.0, lightest = width_weight_most;
    std::int64_t weights = 0;
    for (mwIndex j = cx.W_jc[v]; j < cx.W_jc[v + 1]; ++j) {
      const double w = cx.W_pr[j];
      if (!(w > 0.0 && w < width_weight_most)) continue;
      sum += w;
      weights += 1;
      lightest = std::min(lightest, w);
    }
    if (weights == 0) continue;
    mean[count] = sum / static_cast<double>(weights);
    least[count] = lightest;
    count += 1;
  }
  if (count == 0) return 1.0;
  // The median of the lightest: weights spread over many decades make any
  // mean of them the largest decade's.
  std::nth_element(least, least + count / 2, least + count);
  const double width =
      std::min(width_of_mean * trimmed_mean(mean, count), width_of_lightest * least[count / 2]);
  return width > 0.0 && width < width_weight_most ? width : 1.0;
}

}  // namespace

double inverse_bucket_width_of(const CallContext &cx) {
  const double inverse = 1.0 / (bucket_width_of(cx) * module_parallel_front_width_scale());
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
    front->relaxed_once[v].store(0, std::memory_order_relaxed);
  }
  round_wait_arrive(&front->wait, &worker->waited_ns, [&] { enter_start_points(front); });

  // `finished` is written only by a round's end, while every other thread
  // waits, so all of them leave the loop after the same round.
  while (!front->finished) {
    if (front->spread_level > 0) {
      // A round of its own, with no relaxing: base moved, and each thread
      // spreads its bin before the next bucket can be chosen.
      if (!spread_bin(front, worker)) end_with(front, ParallelEnded::NoMemory);
      round_wait_arrive(&front->wait, &worker->waited_ns, [&] { choose_next_bucket(front); });
      continue;
    }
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
