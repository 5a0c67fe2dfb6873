// The parallel settle-all front (parallel_front.h).
//
// Rounds, every thread taking part in each: the threads put the valid
// entries of their bins for the current bucket into one shared frontier,
// wait for each other, take chunks of the frontier from a shared counter
// and relax each vertex's edges by an atomic minimum on the target's
// distance, pushing every target they lower into a bin of their own; then
// wait again, and the last to arrive chooses the next bucket: the least
// bucket any thread's window still holds, or, when the windows are empty,
// the least far bucket, which moves the window there. The front ends when
// nothing is left in any bin. Before the second wait each thread also
// relaxes the few entries it filed itself under the current bucket, and,
// while the round's frontier is thin, under the next buckets in turn
// (relax_own_bin): a label-correcting front may relax a vertex ahead of
// its bucket as long as it relaxes it again whenever it falls
// (front_dispatch.cpp, argument P).
//
// The bucket width is the front's own: a multiple of the mean of a sample
// of the weights (bucket_width_of). Any width gives the same result; it
// only sets how much work a round has and how often a vertex is relaxed
// again.
//
// The waits block: a thread that finds the round unfinished spins a few
// microseconds and then sleeps in the kernel until the last one wakes it,
// so that on a machine whose cores are all busy a waiting thread gives its
// core to the one still working. Chunks are taken one at a time from a
// counter, so a thread that is descheduled holds up at most its chunk.
// When the threads still sleep in the waits for more than half of their
// time, half of them leave (keep_threads_working): fewer threads then wait
// for fewer that are descheduled.
#include "propagation/parallel_front.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>

#include "host/allocation.h"
#include "host/module_thread.h"
#include "propagation/vertex_state.h"

namespace {

// Measured with `quillomar_bench --problems parallel --grid8-side S
// --rand8-vertices S^2` on 6 cores of a shared 15-core machine (ms, the
// one-thread settle-all row against this front on 2 and 4 threads):
//   n = 65536:  grid8r 10.9 / 8.7 / 7.6, rand8 14.9 / 24.4 / 14.4
//   n = 160000: grid8r 34.8 / 20.4 / 12.6, rand8 41.5 / 49.6 / 33.3
//   n = 10^6:   grid8r 196 / 119 / 72,    rand8 420 / 338 / 200
// The grids gain from 2^14 vertices on, the random graph only from some
// 2^17 vertices a thread: so a call takes threads from 2^18 vertices (and
// 2^21 stored entries, 8 a vertex) on, one for every 2^17 vertices.
ParallelFrontSizes sizes_in_force{262144, 2097152, 131072};

// The most threads one front takes: more than any machine has cores.
constexpr std::int32_t most_threads = 256;

using Pattern = std::uint64_t;
// Above the pattern of +Inf and of every non-negative double.
constexpr Pattern unreached = ~Pattern{0};

constexpr int window_bins = 64;
// The bucket of every distance from (bucket_cap * width) up, +Inf included.
constexpr std::uint64_t bucket_cap = std::uint64_t{1} << 62;
constexpr std::uint64_t no_bucket = ~std::uint64_t{0};
// Vertices of the frontier a thread takes at once.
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
// The rounds over which the threads' sleep in the waits is weighed against
// their time (keep_threads_working).
constexpr std::int32_t stall_window = 16;
// Tests: halve the threads every this many rounds, whatever the times; 0:
// by the times.
std::int32_t forced_halving_every = 0;

// How a round's work ended, shared by every thread (0: still running).
// Set by any thread the moment it meets the cause; the threads stop at the
// end of the round it is set in.
// Interrupted: the calling thread was asked to stop (CallContext::stop_requested).
enum Ended : std::uint8_t { Running = 0, BadWeight = 1, NoMemory = 2, Interrupted = 3 };

struct Bin {
  std::int32_t *entries;  // null while empty and never grown
  std::size_t size;
  std::size_t capacity;
};

// Adds v to the bin, growing it through the module's seam. Fails: returns
// false, the bin unchanged, when the memory cannot be had.
bool bin_push(Bin *bin, std::int32_t v) {
  if (bin->size == bin->capacity) {
    const std::size_t capacity = bin->capacity == 0 ? 256 : 2 * bin->capacity;
    void *grown = module_resize(bin->entries, capacity * sizeof(std::int32_t));
    if (grown == nullptr) return false;
    bin->entries = static_cast<std::int32_t *>(grown);
    bin->capacity = capacity;
  }
  bin->entries[bin->size++] = v;
  return true;
}

// One thread's own part, on cache lines of its own.
struct alignas(64) Worker {
  Bin window[window_bins];  // window[i]: bucket base + i
  Bin far;                  // buckets from base + window_bins on
  std::uint64_t occupied;   // bit i: window[i] is not empty
  std::uint64_t far_least;  // no bucket of a far entry is below it; no_bucket: far empty
  std::int64_t waited_ns;   // time asleep in the waits since the round's end last counted it
  bool left;                // set once by the round's end that sends it away
};

// A wait for every thread of the front: the last to arrive runs the
// round's end and wakes the others. Spins briefly, then sleeps.
struct RoundWait {
  std::atomic<std::int32_t> arrived;
  std::atomic<std::uint32_t> generation;
  std::int32_t threads;
  // Where a thread sleeps once it has spun: `sleepers` counts those that
  // may be asleep, so that the last to arrive takes the lock only then.
  std::atomic<std::int32_t> sleepers;
  std::mutex lock;
  std::condition_variable woken;
};

struct Front {
  const CallContext *cx;
  std::atomic<Pattern> *distance;
  std::atomic<std::uint8_t> *queued;  // 1 while the vertex is in the frontier
  std::int32_t *frontier;
  std::atomic<std::size_t> frontier_size;
  std::atomic<std::size_t> next_chunk;
  std::atomic<std::uint8_t> ended;
  double inverse_width;
  // Set by the round's end, read by every thread after the wait.
  std::uint64_t base;     // the window's first bucket
  std::uint64_t current;  // the bucket this round relaxes
  bool move_window;       // the window has just moved to base: bring far entries in
  bool declined;          // a start point listed twice
  bool finished;          // no round follows
  Worker *workers;
  std::int32_t threads;  // taking part; those numbered from here on have left
  RoundWait wait;
  // Kept by the round's end (keep_threads_working): when this round began,
  // and the rounds and their time since the threads' waits were last
  // counted.
  std::int64_t round_began;
  std::int64_t rounds_span;
  std::int32_t rounds_seen;
  bool go;  // under wait.lock: true once `threads` is set
};

std::uint64_t bucket_of(const Front &front, double d) {
  const double scaled = d * front.inverse_width;
  return scaled < static_cast<double>(bucket_cap) ? static_cast<std::uint64_t>(scaled) : bucket_cap;
}

double distance_of(Pattern pattern) { return std::bit_cast<double>(pattern); }

// Files v, just lowered to `d`, under its bucket. Fails: false when a bin
// cannot grow.
bool file_vertex(const Front &front, Worker *worker, std::int32_t v, double d) {
  const std::uint64_t bucket = bucket_of(front, d);
  if (bucket - front.base < window_bins) {
    const auto bin = static_cast<int>(bucket - front.base);
    worker->occupied |= std::uint64_t{1} << bin;
    return bin_push(&worker->window[bin], v);
  }
  worker->far_least = std::min(worker->far_least, bucket);
  return bin_push(&worker->far, v);
}

void end_with(Front *front, Ended why) {
  std::uint8_t running = Running;
  front->ended.compare_exchange_strong(running, why);
}

std::int64_t now_ns() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// Every thread taking part comes here; the last runs `round_end` and wakes
// the others. Time a thread spends asleep is added to *waited.
template <class RoundEnd>
void wait_for_all(Front *front, std::int64_t *waited, RoundEnd round_end) {
  RoundWait &wait = front->wait;
  const std::uint32_t generation = wait.generation.load(std::memory_order_acquire);
  // Read before arriving: the round's end may change it (halve_threads)
  // once every thread has arrived.
  const std::int32_t threads = wait.threads;
  if (wait.arrived.fetch_add(1, std::memory_order_acq_rel) + 1 == threads) {
    round_end();
    wait.arrived.store(0, std::memory_order_relaxed);
    wait.generation.store(generation + 1, std::memory_order_seq_cst);
    if (wait.sleepers.load(std::memory_order_seq_cst) > 0) {
      std::lock_guard<std::mutex> guard(wait.lock);
      wait.woken.notify_all();
    }
    return;
  }
  for (int spin = 0; spin < 200; ++spin) {
    if (wait.generation.load(std::memory_order_acquire) != generation) return;
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
  }
  // The count goes up before the generation is read again under the lock,
  // and the last thread moves the generation before it reads the count:
  // one of the two sees the other.
  const std::int64_t slept_at = now_ns();
  wait.sleepers.fetch_add(1, std::memory_order_seq_cst);
  {
    std::unique_lock<std::mutex> guard(wait.lock);
    wait.woken.wait(guard,
                    [&] { return wait.generation.load(std::memory_order_seq_cst) != generation; });
  }
  wait.sleepers.fetch_sub(1, std::memory_order_relaxed);
  *waited += now_ns() - slept_at;
}

// The thread's slice [first, last) of the n vertices.
void slice_of(const Front &front, std::int32_t thread, std::int32_t *first, std::int32_t *last) {
  const std::int64_t n = front.cx->n;
  *first = static_cast<std::int32_t>(n * thread / front.threads);
  *last = static_cast<std::int32_t>(n * (thread + 1) / front.threads);
}

// Round's end, on the last thread to arrive: choose the next bucket.

// Appends `from` to `to`. Fails: false when `to` cannot grow.
bool bin_append(Bin *to, Bin *from) {
  for (std::size_t i = 0; i < from->size; ++i)
    if (!bin_push(to, from->entries[i])) return false;
  from->size = 0;
  return true;
}

// Halves the threads taking part: those of the upper half leave after this
// round's end, their entries handed to the lower half. Fails: false when a
// bin cannot grow.
bool halve_threads(Front *front) {
  const std::int32_t kept = front->threads / 2;
  for (std::int32_t t = kept; t < front->threads; ++t) {
    Worker *leaving = &front->workers[t];
    Worker *heir = &front->workers[t % kept];
    for (int i = 0; i < window_bins; ++i)
      if (!bin_append(&heir->window[i], &leaving->window[i])) return false;
    if (!bin_append(&heir->far, &leaving->far)) return false;
    heir->occupied |= leaving->occupied;
    heir->far_least = std::min(heir->far_least, leaving->far_least);
    leaving->occupied = 0;
    leaving->far_least = no_bucket;
    leaving->left = true;
  }
  front->threads = kept;
  front->wait.threads = kept;
  return true;
}

// Keeps the threads from waiting for each other more than they work: every
// stall_window rounds, when the threads taking part have slept in the waits
// for more than half of their time together (on a machine whose cores are
// all busy, most rounds wait for a thread descheduled in its part), half of
// them leave. Any number of threads gives the same result. Fails: false
// when a bin cannot grow.
bool keep_threads_working(Front *front) {
  const std::int64_t now = now_ns();
  front->rounds_span += now - front->round_began;
  front->round_began = now;
  if (front->threads == 1) return true;
  front->rounds_seen += 1;
  const std::int32_t window = forced_halving_every > 0 ? forced_halving_every : stall_window;
  if (front->rounds_seen < window) return true;
  std::int64_t waited = 0;
  for (std::int32_t t = 0; t < front->threads; ++t) {
    waited += front->workers[t].waited_ns;
    front->workers[t].waited_ns = 0;
  }
  const bool halve = forced_halving_every > 0 || 2 * waited > front->rounds_span * front->threads;
  front->rounds_seen = 0;
  front->rounds_span = 0;
  return !halve || halve_threads(front);
}

void choose_next_bucket(Front *front) {
  front->frontier_size.store(0, std::memory_order_relaxed);
  front->next_chunk.store(0, std::memory_order_relaxed);
  front->move_window = false;
  if (front->ended.load(std::memory_order_relaxed) != Running) {
    front->finished = true;
    return;
  }
  std::uint64_t occupied = 0;
  std::uint64_t far_least = no_bucket;
  for (std::int32_t t = 0; t < front->threads; ++t) {
    occupied |= front->workers[t].occupied;
    far_least = std::min(far_least, front->workers[t].far_least);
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

// The first round's end: the start points enter, in thread 0's bins.
void enter_start_points(Front *front) {
  const CallContext &cx = *front->cx;
  Worker *first = &front->workers[0];
  for (std::int32_t i = 0; i < cx.start_count; ++i) {
    std::int32_t v = 0;
    truncate_to_int32(cx.start_points[i], &v);
    if (front->distance[v].load(std::memory_order_relaxed) == 0) {
      front->declined = true;
      front->finished = true;
      return;
    }
    front->distance[v].store(0, std::memory_order_relaxed);
    if (!file_vertex(*front, first, v, 0.0)) end_with(front, NoMemory);
  }
  choose_next_bucket(front);
}

// Brings the thread's far entries whose bucket now lies in the window into
// its window bins; drops those already relaxed at a lower bucket.
bool move_far_entries(Front *front, Worker *worker) {
  Bin &far = worker->far;
  std::size_t kept = 0;
  worker->far_least = no_bucket;
  for (std::size_t i = 0; i < far.size; ++i) {
    const std::int32_t v = far.entries[i];
    const double d = distance_of(front->distance[v].load(std::memory_order_relaxed));
    const std::uint64_t bucket = bucket_of(*front, d);
    if (bucket < front->base) continue;
    if (bucket - front->base < window_bins) {
      const auto bin = static_cast<int>(bucket - front->base);
      worker->occupied |= std::uint64_t{1} << bin;
      if (!bin_push(&worker->window[bin], v)) return false;
    } else {
      far.entries[kept++] = v;
      worker->far_least = std::min(worker->far_least, bucket);
    }
  }
  far.size = kept;
  return true;
}

// Puts the entries of the thread's bin for the current bucket whose vertex
// is still in that bucket and not yet in the frontier into the frontier.
void enter_frontier(Front *front, Worker *worker) {
  const auto index = static_cast<int>(front->current - front->base);
  Bin &bin = worker->window[index];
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
  worker->occupied &= ~(std::uint64_t{1} << index);
}

// Relaxes every edge leaving v. Fails: false, with the front's end set,
// on a weight that is not >= 0 or a bin that cannot grow.
bool relax(Front *front, Worker *worker, std::int32_t v) {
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
      end_with(front, BadWeight);
      return false;
    }
    // In [+0, +Inf], never -0: d >= +0 and weight >= -0.
    const double candidate = weight + d;
    const Pattern pattern = std::bit_cast<Pattern>(candidate);
    std::atomic<Pattern> &target = front->distance[row];
    Pattern held = target.load(std::memory_order_relaxed);
    while (pattern < held) {
      if (target.compare_exchange_weak(held, pattern, std::memory_order_relaxed)) {
        if (!file_vertex(*front, worker, static_cast<std::int32_t>(row), candidate)) {
          end_with(front, NoMemory);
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
// bucket may be lowered again and is then filed again, which is all
// argument P asks (front_dispatch.cpp). Fails: false when a bin cannot grow
// (the front's end is set then).
bool relax_own_bin(Front *front, Worker *worker, std::size_t frontier) {
  const auto first = static_cast<int>(front->current - front->base);
  const bool wide =
      front->threads > 1 && frontier <= fused_most * static_cast<std::size_t>(front->threads);
  const int last = std::min(window_bins, first + (wide ? fused_buckets : 1));
  std::size_t done = 0;
  for (int index = first; index < last; ++index) {
    Bin &bin = worker->window[index];
    const std::uint64_t bucket = front->base + static_cast<std::uint64_t>(index);
    std::size_t next = 0;
    while (next < bin.size && bin.size - next <= fused_most && done < fused_work) {
      if (front->ended.load(std::memory_order_relaxed) != Running) break;
      const std::int32_t v = bin.entries[next++];
      const double d = distance_of(front->distance[v].load(std::memory_order_relaxed));
      if (bucket_of(*front, d) != bucket) continue;
      done += 1;
      if (!relax(front, worker, v)) return front->ended.load() != NoMemory;
    }
    if (next > 0) {
      std::memmove(bin.entries, bin.entries + next, (bin.size - next) * sizeof(std::int32_t));
      bin.size -= next;
    }
    if (bin.size == 0) worker->occupied &= ~(std::uint64_t{1} << index);
    if (bin.size != 0) break;
  }
  return true;
}

// Writes D and S for the thread's slice: the distance and Settled for a
// vertex reached at or below max_distance, Frontier above it, and
// initial_distance and Unvisited for the rest.
void write_results(const Front &front, std::int32_t thread) {
  const CallContext &cx = *front.cx;
  std::int32_t first, last;
  slice_of(front, thread, &first, &last);
  for (std::int32_t v = first; v < last; ++v) {
    const Pattern pattern = front.distance[v].load(std::memory_order_relaxed);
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

// What each thread runs, the calling thread as thread 0.
void grow(Front *front, std::int32_t thread) {
  Worker *worker = &front->workers[thread];
  std::int32_t first, last;
  slice_of(*front, thread, &first, &last);
  for (std::int32_t v = first; v < last; ++v) {
    front->distance[v].store(unreached, std::memory_order_relaxed);
    front->queued[v].store(0, std::memory_order_relaxed);
  }
  wait_for_all(front, &worker->waited_ns, [&] { enter_start_points(front); });

  // `finished` is written only by a round's end, while every other thread
  // waits, so all of them leave the loop after the same round.
  while (!front->finished) {
    if (front->move_window && !move_far_entries(front, worker)) end_with(front, NoMemory);
    enter_frontier(front, worker);
    wait_for_all(front, &worker->waited_ns, [] {});
    const std::size_t size = front->frontier_size.load(std::memory_order_relaxed);
    for (;;) {
      if (front->ended.load(std::memory_order_relaxed) != Running) break;
      const std::size_t at = front->next_chunk.fetch_add(chunk_vertices, std::memory_order_relaxed);
      if (at >= size) break;
      const std::size_t stop = std::min(size, at + chunk_vertices);
      for (std::size_t i = at; i < stop; ++i) {
        const std::int32_t v = front->frontier[i];
        front->queued[v].store(0, std::memory_order_relaxed);
        if (!relax(front, worker, v)) break;
      }
    }
    if (!relax_own_bin(front, worker, size)) end_with(front, NoMemory);
    wait_for_all(front, &worker->waited_ns, [&] {
      if (!keep_threads_working(front)) end_with(front, NoMemory);
      choose_next_bucket(front);
    });
    if (worker->left) return;  // the others go on without it
    // Thread 0, the calling thread (which never leaves), asks between two
    // rounds whether to stop: a round is one bucket's frontier, well under
    // 100 ms of work on the graphs measured. Asked yes, it ends the front
    // as end_with does: every other thread stops at its next chunk, and the
    // round's end finishes the front with nothing written.
    if (thread == 0 && !front->finished && front->cx->stop_requested != nullptr &&
        front->cx->stop_requested(front->cx->stop_data))
      end_with(front, Interrupted);
  }
  if (front->ended.load(std::memory_order_acquire) == Running && !front->declined)
    write_results(*front, thread);
}

// Samples up to 4096 stored entries spread over W and returns a bucket
// width: a multiple of the mean of the finite positive weights among them
// (any width gives the same result; this one keeps rounds large and
// re-relaxations few on the graphs measured). Cannot fail.
double bucket_width_of(const CallContext &cx) {
  const mwIndex entries = cx.W_jc[cx.n];
  const mwIndex step = std::max<mwIndex>(1, entries / 4096);
  double sum = 0.0;
  std::int64_t count = 0;
  for (mwIndex j = 0; j < entries; j += step) {
    const double w = cx.W_pr[j];
    if (w > 0.0 && w < 1e300) {
      sum += w;
      count += 1;
    }
  }
  if (count == 0 || !(sum > 0.0)) return 1.0;
  const double width = 2.0 * sum / static_cast<double>(count);
  return width > 0.0 && width < 1e300 ? width : 1.0;
}

void release_bins(Worker *workers, std::int32_t threads) {
  for (std::int32_t t = 0; t < threads; ++t) {
    for (Bin &bin : workers[t].window) module_release(bin.entries);
    module_release(workers[t].far.entries);
  }
}

// A started thread: it waits until the calling thread has counted the
// threads that started, then grows its part.
void grow_when_counted(Front *front, std::int32_t thread) {
  {
    std::unique_lock<std::mutex> guard(front->wait.lock);
    front->wait.woken.wait(guard, [&] { return front->go; });
  }
  grow(front, thread);
}

// The one place the front starts a thread, through the module's seam
// (host/module_thread.h): `slot` is raw memory, left holding a thread only
// when it started. Fails: false when the thread cannot be started.
bool start_front_thread(std::thread *slot, Front *front, std::int32_t thread) {
  new (slot) std::thread();
  if (start_module_thread(slot, grow_when_counted, front, thread)) return true;
  slot->~thread();
  return false;
}

}  // namespace

ParallelFrontSizes parallel_front_sizes() { return sizes_in_force; }

void halve_parallel_front_threads_every(std::int32_t rounds) { forced_halving_every = rounds; }

void set_parallel_front_sizes(ParallelFrontSizes sizes) { sizes_in_force = sizes; }

std::int32_t parallel_front_threads_for(const CallContext &cx) {
  const ParallelFrontSizes &sizes = sizes_in_force;
  const std::int64_t n = cx.n;
  if (n <= 0 || n < sizes.least_vertices) return 1;
  if (static_cast<std::int64_t>(cx.W_jc[n] - cx.W_jc[0]) < sizes.least_entries) return 1;
  const std::int64_t by_work =
      sizes.vertices_per_thread > 0 ? std::max<std::int64_t>(1, n / sizes.vertices_per_thread) : n;
  return static_cast<std::int32_t>(std::min<std::int64_t>(by_work, most_threads));
}

bool parallel_front_may_take(const CallContext &cx) {
  return front_settles_all(cx) && parallel_front_threads_for(cx) > 1;
}

bool parallel_front_takes(const CallContext &cx) {
  return cx.threads > 1 && parallel_front_threads_for(cx) > 1;
}

ParallelRun run_parallel_front(const CallContext &cx, FrontWorkspace *workspace,
                               PropagationOutcome *outcome) {
  const std::int32_t wanted = std::min(cx.threads, parallel_front_threads_for(cx));
  const auto n = static_cast<std::size_t>(cx.n);
  // Distances, then the frontier, then the marks; then the workers.
  // Each part starts on a cache line, as the workers' records need.
  const std::size_t distance_bytes = (n * sizeof(Pattern) + 63) / 64 * 64;
  const std::size_t frontier_bytes = (n * sizeof(std::int32_t) + 63) / 64 * 64;
  const std::size_t queued_bytes = (n + 63) / 64 * 64;
  const std::size_t worker_bytes = static_cast<std::size_t>(wanted) * sizeof(Worker);
  unsigned char *memory = front_workspace_reserve(
      workspace, distance_bytes + frontier_bytes + queued_bytes + worker_bytes);
  auto *threads = static_cast<std::thread *>(
      memory != nullptr ? module_allocate(sizeof(std::thread) * static_cast<std::size_t>(wanted))
                        : nullptr);
  if (threads == nullptr) {
    *outcome = PropagationOutcome{&message_out_of_memory, 0};
    return ParallelRun::Done;
  }

  Front front;
  front.cx = &cx;
  front.distance = reinterpret_cast<std::atomic<Pattern> *>(memory);
  front.frontier = reinterpret_cast<std::int32_t *>(memory + distance_bytes);
  front.queued =
      reinterpret_cast<std::atomic<std::uint8_t> *>(memory + distance_bytes + frontier_bytes);
  front.workers =
      reinterpret_cast<Worker *>(memory + distance_bytes + frontier_bytes + queued_bytes);
  front.frontier_size.store(0);
  front.next_chunk.store(0);
  front.ended.store(Running);
  front.inverse_width = 1.0 / bucket_width_of(cx);
  if (!(front.inverse_width > 0.0 && front.inverse_width < 1e300)) front.inverse_width = 1.0;
  front.base = 0;
  front.current = 0;
  front.move_window = false;
  front.declined = false;
  front.round_began = now_ns();
  front.rounds_seen = 0;
  front.rounds_span = 0;
  front.finished = false;
  for (std::int32_t t = 0; t < wanted; ++t) {
    Worker *worker = new (&front.workers[t]) Worker;
    for (Bin &bin : worker->window) bin = Bin{nullptr, 0, 0};
    worker->far = Bin{nullptr, 0, 0};
    worker->occupied = 0;
    worker->far_least = no_bucket;
    worker->waited_ns = 0;
    worker->left = false;
  }

  // Threads are started before it is known how many will: each holds at
  // `go` until the calling thread has set the count that the waits and the
  // slices go by, so a thread that cannot start is simply not counted.
  front.go = false;
  front.wait.arrived.store(0);
  front.wait.generation.store(0);
  front.wait.sleepers.store(0);
  std::int32_t started = 0;
  for (std::int32_t t = 1; t < wanted; ++t) {
    if (!start_front_thread(&threads[t], &front, t)) break;
    started += 1;
  }
  front.threads = started + 1;
  front.wait.threads = started + 1;
  {
    std::lock_guard<std::mutex> guard(front.wait.lock);
    front.go = true;
  }
  front.wait.woken.notify_all();
  grow(&front, 0);
  for (std::int32_t t = 1; t <= started; ++t) {
    threads[t].join();
    threads[t].~thread();
  }
  module_release(threads);
  release_bins(front.workers, wanted);

  switch (front.ended.load()) {
    case BadWeight: return ParallelRun::GaveUpOnWeight;
    case NoMemory:
      *outcome = PropagationOutcome{&message_out_of_memory, 0};
      return ParallelRun::Done;
    case Interrupted:
      *outcome = PropagationOutcome{&message_front_interrupted, 0};
      return ParallelRun::Done;
    default: break;
  }
  if (front.declined) return ParallelRun::Declined;
  *outcome = PropagationOutcome{nullptr, 0};
  return ParallelRun::Done;
}
