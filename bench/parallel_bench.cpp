#include "bench/parallel_bench.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bench/bench_graphs.h"
#include "bench/contender.h"
#include "bench/peak_allocation.h"
#include "bench/reference_paths.h"
#include "host/process_cores.h"
#include "propagation/call_context.h"
#include "propagation/parallel_front.h"
#include "propagation/propagate_front.h"
#include "propagation/vertex_state.h"
#include "tests/support/adversarial_graphs.h"
#include "tests/support/front_run.h"
#include "tests/support/parallel_tuning_control.h"
#include "tests/support/reference_dijkstra.h"

namespace {

struct CoreRun {
  std::vector<double> D, S;
  FrontCall call;
  PropagationOutcome outcome{nullptr, 0};
  std::size_t peak_bytes = 0;  // the most the last run held at once
};

// The one-thread core's D and S, which every parallel run must equal.
struct OneThread {
  std::vector<double> D, S;
};

// The core over call_context with `threads` threads allowed; `forced` runs
// the parallel front even on one thread (run_parallel_front itself).
Contender core_on(const BenchGraph &g, std::int32_t threads, bool forced,
                  std::shared_ptr<OneThread> one, const std::vector<double> &reference,
                  bool corrupt, std::vector<std::shared_ptr<CoreRun>> *runs) {
  auto state = std::make_shared<CoreRun>();
  state->D.assign(g.n, 0.0);
  state->S.assign(g.n, 0.0);
  state->call.start_points = {0};
  state->call.iteration_limit = g.n;
  state->call.threads = threads;
  Contender c;
  c.kind = ContenderKind::Module;
  if (threads == 1 && !forced)
    c.name = "core, one thread (as dispatched)";
  else if (!forced)
    c.name = "core, " + std::to_string(threads) + " threads allowed";
  else
    c.name = "parallel front, " + std::to_string(threads) + (threads == 1 ? " thread" : " threads");
  const BenchGraph *graph = &g;
  c.run = [state, graph, forced] {
    allocation_tally_restart();
    bind_call_context(*graph, state->call, state->D.data(), state->S.data());
    if (forced) {
      // Exactly `threads` threads, whatever the graph's size.
      // The threads' time on their cores as measured, as shipped.
      const ParallelTuningGuard any_size(parallel_front_any_size, 0, 1.0, 0,
                                         one_thread_bucket_shipped_rule, run_share_measured);
      FrontWorkspace workspace{nullptr, 0};
      const QueueStep step = run_parallel_front(call_context, &workspace, &state->outcome);
      // Handed back (parallel_front.h): the one-thread row, as the dispatch does.
      if (step == QueueStep::Declined)
        run_front_queue(FrontQueue::SettleAll, call_context, &workspace, &state->outcome);
      else if (step != QueueStep::Done)
        state->outcome.error = &message_heap_pool;
      front_workspace_release(&workspace);
    } else {
      state->outcome = propagate_bound_front();
    }
    state->peak_bytes = allocation_tally().peak_bytes;
  };
  runs->push_back(state);
  const bool is_one = threads == 1 && !forced;
  c.check = [state, one, is_one, &reference, corrupt]() -> std::string {
    if (state->outcome.error != nullptr) return std::string("error: ") + state->outcome.error->text;
    if (is_one) {
      one->D = state->D;
      one->S = state->S;
    } else if (corrupt) {
      state->D.back() += 1;
    }
    std::string fault = check_all_distances(state->D.data(), initial_distance, reference);
    if (fault.empty() && !is_one) {
      fault = mismatch(one->D, state->D);
      if (fault.empty()) fault = mismatch(one->S, state->S);
      if (!fault.empty()) fault = "against the one-thread core: " + fault.substr(0, 200);
    }
    return fault;
  };
  return c;
}

void bench_graph(const BenchGraph &g, const ParallelBenchOptions &o) {
  const auto made_at = std::chrono::steady_clock::now();
  const std::vector<double> reference = reference_distances(g, {0});
  std::printf("\n== parallel: %s, the full front from vertex 0 (reference in %.2f s)\n",
              g.description.c_str(),
              std::chrono::duration<double>(std::chrono::steady_clock::now() - made_at).count());
  auto one = std::make_shared<OneThread>();
  const std::int32_t cores = process_cores();
  std::vector<std::int32_t> counts = {1, 2, 4, 8};
  if (std::find(counts.begin(), counts.end(), cores) == counts.end()) counts.push_back(cores);

  std::vector<std::shared_ptr<CoreRun>> runs;  // the module's contenders', in order
  std::vector<Contender> contenders = {core_on(g, 1, false, one, reference, false, &runs)};
  for (std::int32_t t : counts)
    contenders.push_back(core_on(g, t, true, one, reference, o.corrupt_module, &runs));
  // As propagate_front grows it when 8 threads or every core are allowed:
  // the threads its sizes choose (one for every 2^16 vertices), or one
  // below them.
  if (cores > 8)
    contenders.push_back(core_on(g, 8, false, one, reference, o.corrupt_module, &runs));
  contenders.push_back(core_on(g, cores, false, one, reference, o.corrupt_module, &runs));
  Problem p;
  p.name = "parallel";
  p.graph = &g;
  p.reference = &reference;
  contenders.push_back(boost_contender(p));
  contenders.push_back(lemon_contender(p));

  // The one-thread core runs first in every round, so that each parallel
  // run is checked against that round's.
  const std::size_t k = contenders.size();
  std::vector<std::vector<double>> times(k);
  for (int run = 0; run <= o.runs; ++run)
    for (std::size_t i = 0; i < k; ++i) {
      const std::size_t which = i == 0 ? 0 : 1 + (static_cast<std::size_t>(run) + i) % (k - 1);
      Contender &c = contenders[which];
      const auto start = std::chrono::steady_clock::now();
      c.run();
      const auto stop = std::chrono::steady_clock::now();
      const std::string fault = c.check();
      if (!fault.empty()) {
        std::fflush(stdout);
        std::fprintf(stderr, "MISMATCH in parallel, %s, %s, run %d: %s\n", g.description.c_str(),
                     c.name.c_str(), run, fault.c_str());
        std::exit(1);
      }
      if (run > 0)
        times[which].push_back(std::chrono::duration<double, std::milli>(stop - start).count());
    }

  const double one_core = median(times[0]);
  double best_peer = 0;
  for (std::size_t i = 0; i < k; ++i)
    if (contenders[i].kind == ContenderKind::Peer &&
        (best_peer == 0 || median(times[i]) < best_peer))
      best_peer = median(times[i]);
  std::printf("  %-40s %10s %10s %10s %9s %9s %9s\n", "contender", "median ms", "min ms", "max ms",
              "speed-up", "/peer", "peak B/v");
  for (std::size_t i = 0; i < k; ++i) {
    const double m = median(times[i]);
    const auto [lo, hi] = std::minmax_element(times[i].begin(), times[i].end());
    std::printf("  %-40s %10.1f %10.1f %10.1f", contenders[i].name.c_str(), m, *lo, *hi);
    if (contenders[i].kind == ContenderKind::Module)
      std::printf(" %9.2f", one_core / m);
    else
      std::printf(" %9s", "-");
    std::printf(" %9.3f", m / best_peer);
    if (i < runs.size())
      std::printf(" %9.1f", static_cast<double>(runs[i]->peak_bytes) / static_cast<double>(g.n));
    std::printf("\n");
  }
  std::fflush(stdout);
}

// How the table names the row that served a call.
const char *served_name(FrontQueue queue) {
  return queue == FrontQueue::BucketSettleAll ? "bucket" : queue == FrontQueue::SettleAll ? "radix" : "other";
}

// One adversarial graph: the one-thread core (as a call grows it: the radix
// row, or the bucket front where the one-thread rule says it pays), the
// bucket front forced on one thread (what a call that fooled the rule would
// cost), the core with every core allowed, and the parallel front forced
// onto 8 threads, each checked against the one-thread core to the bit.
void bench_adversarial(const CompressedGraph &g, const char *name, const ParallelBenchOptions &o) {
  const std::int32_t cores =
      static_cast<std::int32_t>(std::max(1u, std::thread::hardware_concurrency()));
  struct Way {
    const char *name;
    std::int32_t threads;
    bool forced;
  };
  const Way ways[] = {{"one thread", 1, false},
                      {"bucket front forced on one thread", 1, true},
                      {"every core allowed", cores, false},
                      {"8 threads forced", 8, true}};
  constexpr std::size_t k = std::size(ways);
  std::vector<double> D[k], S[k];
  std::vector<double> times[k];
  FrontQueue served = FrontQueue::SettleAll;  // the row that served the one-thread call
  for (int run = 0; run <= o.runs; ++run)
    for (std::size_t i = 0; i < k; ++i) {
      const Way &way = ways[i];
      FrontCall call;
      call.start_points = {0};
      call.iteration_limit = g.n;
      call.threads = way.threads;
      D[i].assign(g.n, 0.0);
      S[i].assign(g.n, 0.0);
      bind_call_context(g, call, D[i].data(), S[i].data());
      PropagationOutcome outcome{nullptr, 0};
      const auto start = std::chrono::steady_clock::now();
      if (way.forced) {
        // As a call of any size is grown: the bucket row, and the radix
        // row where it hands the call back.
        const ParallelTuningGuard any_size(parallel_front_any_size, 0, 1.0, 0,
                                           one_thread_bucket_always, run_share_measured);
        outcome = propagate_bound_front();
      } else {
        outcome = propagate_bound_front();
      }
      const auto stop = std::chrono::steady_clock::now();
      if (i == 0) served = outcome.served;
      std::string fault = outcome.error != nullptr ? outcome.error->text : "";
      if (fault.empty() && i > 0) fault = mismatch(D[0], D[i]);
      if (fault.empty() && i > 0) fault = mismatch(S[0], S[i]);
      if (!fault.empty()) {
        std::fflush(stdout);
        std::fprintf(stderr, "MISMATCH in parallel, %s, %s, run %d: %s\n", name, way.name, run,
                     fault.substr(0, 200).c_str());
        std::exit(1);
      }
      if (run > 0)
        times[i].push_back(std::chrono::duration<double, std::milli>(stop - start).count());
    }
  const double one = median(times[0]);
  std::printf("  %-50s %-7s", name, served_name(served));
  for (std::size_t i = 0; i < k; ++i) std::printf(" %9.1f", median(times[i]));
  std::printf(" %8.2f %8.2f %8.2f\n", median(times[1]) / one, median(times[2]) / one,
              median(times[3]) / one);
  std::fflush(stdout);
}

}  // namespace

void run_parallel_adversarial_bench(const ParallelBenchOptions &o) {
  // The grids' side: as many cells as the random graphs' vertices, or just below.
  std::int32_t side = 1;
  while ((side + 1) * (side + 1) <= o.adversarial_vertices) side += 1;
  std::printf(
      "\n== parallel: adversarial weights, %d vertices, 8 distinct random out-edges each, and "
      "%d x %d grids of 8 neighbours; the full front from vertex 0 (median ms; ratios to one "
      "thread; row: the one that served the one-thread call, bucket or radix)\n",
      o.adversarial_vertices, side, side);
  std::printf("  %-50s %-7s %9s %9s %9s %9s %8s %8s %8s\n", "weights", "row", "1 thread",
              "1 bucket", "all", "8 forced", "1b/1", "all/1", "8/1");
  for (const AdversarialLayout &layout : adversarial_layouts)
    bench_adversarial(adversarial_graph(o.adversarial_vertices, 8, layout.layout, 2801),
                      layout.name, o);
  for (const AdversarialLayout &layout : adversarial_layouts)
    bench_adversarial(adversarial_grid(side, layout.layout, 2801),
                      (std::string("grid, ") + layout.name).c_str(), o);
}

void run_parallel_bench(const ParallelBenchOptions &o) {
  std::printf(
      "\n== parallel fronts; speed-up: over the one-thread core; /peer: over the faster of "
      "Boost and LEMON\n");
  bench_graph(make_grid8r(o.side, 8801), o);
  bench_graph(make_grid8(o.side, 8801), o);
  bench_graph(make_rand8(o.rand8_vertices, 8001), o);
  run_parallel_adversarial_bench(o);
}
