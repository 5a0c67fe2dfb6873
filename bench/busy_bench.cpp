/*
 * Measures how much a set of shortest-path calls gains from many threads, and how much of that
 * gain is left when other threads compete for the cores. One BuiltinHost holds the inputs, which
 * are built once and shared by the table's calls. Each call goes through time_pair twice, the
 * second time while a BusyLoops object is alive, and becomes one printed row. Timing and checking
 * share the same runs, so a failed call or a differing result ends the program before its row is
 * printed.
 */
#include "bench/busy_bench.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "bench/bench_graphs.h"
#include "bench/contender.h"
#include "gateway/entries/entries.h"
#include "host/builtin/builtin_host.h"
#include "host/process_cores.h"
#include "tests/support/front_run.h"

namespace {

// Busy loops, one on every core the bench may use, unpinned as another
// job's threads are: they spin from the making to the end of the record.
class BusyLoops {
 public:
  explicit BusyLoops(std::int32_t count) {
    for (std::int32_t i = 0; i < count; ++i)
      loops_.emplace_back([this] {
        // Relaxed order is enough because the flag publishes no other data; being atomic, it also
        // keeps this empty loop from being optimised away.
        while (!stop_.load(std::memory_order_relaxed)) {
        }
      });
  }
  ~BusyLoops() {
    stop_.store(true);
    for (std::thread &loop : loops_) loop.join();
  }
  // The threads hold `this`, so a copy would leave them watching the flag of the original.
  BusyLoops(const BusyLoops &) = delete;
  BusyLoops &operator=(const BusyLoops &) = delete;

 private:
  // Declared before loops_ so that the flag is initialised before the first thread reads it.
  std::atomic<bool> stop_{false};
  std::vector<std::thread> loops_;
};

// One call of the table: its entry and inputs, made once.
struct BusyCall {
  const char *name;
  BuiltinHost::Entry entry;
  int nlhs;
  std::vector<const mxArray *> inputs;
};

// Every output of `r` as values, the host's arrays released.
std::vector<std::vector<double>> outputs_of(BuiltinHost &host, CallResult *r) {
  std::vector<std::vector<double>> values;
  for (mxArray *out : r->outputs) {
    const double *p = mxGetPr(out);
    values.emplace_back(p, p + mxGetNumberOfElements(out));
    host.release(out);
  }
  // The pointers now name released arrays, so none may stay behind in the result.
  r->outputs.clear();
  return values;
}

// Median ms of `call` on one thread and on `cores`, alternated run by run,
// each run on every core checked against that round's one-thread run.
struct Pair {
  double one_ms;
  double all_ms;
};

Pair time_pair(BuiltinHost &host, const BusyCall &call, std::int32_t cores,
               const BusyBenchOptions &o, const char *load) {
  std::vector<double> one_times, all_times;
  // Round 0 is the warm-up, checked but not timed: with runs = 7 there are eight rounds and seven
  // times a side. At least one timed round is needed, since median takes no empty list.
  for (int run = 0; run <= o.runs; ++run) {
    std::vector<std::vector<double>> one;
    for (int side = 0; side < 2; ++side) {
      // Alternated: one thread first in even runs, every core first in odd.
      const bool alone = (side == 0) == (run % 2 == 0);
      builtin_host_set_compute_threads(alone ? 1 : cores);
      const auto start = std::chrono::steady_clock::now();
      CallResult r = host.call(call.entry, call.nlhs, call.inputs);
      const auto stop = std::chrono::steady_clock::now();
      if (!r.ok) {
        std::fprintf(stderr, "ERROR in busy, %s: %s\n", call.name, r.error.c_str());
        std::exit(1);
      }
      // Copying and releasing the outputs comes after the clock has stopped, so neither counts as
      // call time.
      std::vector<std::vector<double>> got = outputs_of(host, &r);
      const double ms = std::chrono::duration<double, std::milli>(stop - start).count();
      if (run > 0) (alone ? one_times : all_times).push_back(ms);
      if (!alone && o.corrupt_module) got[0].back() += 1;
      // Empty only on the round's first side, whose result is kept for the second. In odd rounds
      // that is the result from every core, not the one-thread one.
      if (one.empty()) {
        one = std::move(got);
        continue;
      }
      for (std::size_t k = 0; k < got.size(); ++k) {
        // Whichever side ran first, the one-thread values are passed as the first argument.
        const std::string fault = mismatch(alone ? got[k] : one[k], alone ? one[k] : got[k]);
        if (!fault.empty()) {
          std::fflush(stdout);
          std::fprintf(stderr, "MISMATCH in busy, %s, %s, run %d, output %zu: %s\n", call.name,
                       load, run, k + 1, fault.substr(0, 200).c_str());
          std::exit(1);
        }
      }
    }
  }
  // An even last round ends on every core, so the setting is put back for whatever calls the host
  // next.
  builtin_host_set_compute_threads(1);
  return Pair{median(one_times), median(all_times)};
}

}  // namespace

void run_busy_bench(const BusyBenchOptions &o) {
  const std::int32_t cores = process_cores();
  const std::int32_t side = o.side;
  // The product must fit in 32 bits, so side may be at most 46340.
  const std::int32_t n = side * side;
  std::mt19937_64 random(9001);
  std::uniform_real_distribution<double> uniform(0.0, 1.0);
  std::vector<double> costs(static_cast<std::size_t>(n));
  for (double &c : costs) c = 1.0 + uniform(random);

  BuiltinHost host;
  const mxArray *cost = host.full(static_cast<std::size_t>(side), static_cast<std::size_t>(side),
                                  costs);
  CallResult grid = host.call(quillomar_grid_entry, 1, {cost});
  if (!grid.ok) {
    std::fprintf(stderr, "ERROR in busy, quillomar_grid: %s\n", grid.error.c_str());
    std::exit(1);
  }
  // W stays an input of later calls, so it is never released here; time_pair releases only the
  // outputs of its own calls.
  const mxArray *W = grid.outputs[0];
  // Never asks for more starts than there are vertices: a 3 x 3 raster with 12 queries gets 9.
  const std::vector<std::int32_t> spread = spread_vertices(n, std::min(o.queries, n), 6403);
  const std::vector<double> starts(spread.begin(), spread.end());
  const mxArray *no_end = host.empty(1, 0);
  const mxArray *no_limit = host.scalar(std::numeric_limits<double>::infinity());
  const mxArray *from_zero = host.scalar(0);
  const mxArray *start_row = host.row(starts);
  const std::vector<BusyCall> calls = {
      {"quillomar over W, from vertex 0", quillomar_entry, 2, {W, from_zero, no_end, no_limit}},
      {"quillomar_grid_front, from cell 0",
       quillomar_grid_front_entry,
       2,
       {cost, from_zero, no_end, no_limit}},
      {"quillomar_batch over W, Rows = the starts",
       quillomar_batch_entry,
       1,
       {W, start_row, no_end, no_limit, host.empty(), host.text("Rows"), start_row}},
  };

  std::printf(
      "\n== busy: a %d x %d raster of costs 1 + rand, 8 neighbours (quillomar_grid), the full "
      "front; the batch %zu queries from spread start points; one thread against every core "
      "(%d), idle and beside %d busy loops (median ms; all/1: every core's time over one "
      "thread's)\n",
      side, side, starts.size(), cores, cores);
  std::printf("  %-44s %10s %10s %8s %10s %10s %8s\n", "call", "idle 1", "idle all", "all/1",
              "busy 1", "busy all", "all/1");
  for (const BusyCall &call : calls) {
    const Pair idle = time_pair(host, call, cores, o, "idle");
    Pair busy{};
    {
      // The inner scope joins the loops before the next call's idle timing begins.
      const BusyLoops loops(cores);
      busy = time_pair(host, call, cores, o, "busy");
    }
    // Each ratio uses the one-thread time under the same load: 200 ms against 50 ms prints 0.25,
    // and above 1 the extra threads cost time.
    std::printf("  %-44s %10.1f %10.1f %8.2f %10.1f %10.1f %8.2f\n", call.name, idle.one_ms,
                idle.all_ms, idle.all_ms / idle.one_ms, busy.one_ms, busy.all_ms,
                busy.all_ms / busy.one_ms);
    std::fflush(stdout);
  }
}
