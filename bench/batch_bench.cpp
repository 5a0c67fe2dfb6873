/*
 * Times one k x k distance matrix computed in several ways and stops at the first result that is
 * not equal to the reference to the bit. run_batch_bench makes the graph and the reference, wraps
 * each way in a Contender, and in every round calls its run inside the timer and its check after
 * it. The two closures of a module contender share a heap-held result, and those contenders also
 * share one BatchHost. The entry loop's check leaves its matrix in that host, so the loop must
 * come first in a round. The table at the end relies on the order in which the contenders were
 * listed.
 */
#include "bench/batch_bench.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_graphs.h"
#include "bench/contender.h"
#include "gateway/entries/entries.h"
#include "host/builtin/builtin_host.h"
#include "host/process_cores.h"
#include "propagation/vertex_state.h"
#include "tests/support/front_run.h"
#include "tests/support/reference_dijkstra.h"

namespace {

// The module's contenders share one built-in host (there is one at a time),
// which holds W and the inputs for every run.
struct BatchHost {
  BuiltinHost host;
  const mxArray *W = nullptr;
  std::vector<const mxArray *> starts;  // each source as a scalar
  const mxArray *start_row = nullptr;   // every source, 1 x k
  // The matrix the separate entry calls left, which every batch must equal
  // to the bit.
  std::vector<double> entry_matrix;
};

// The tests' one comparison of results (mismatch, to the bit), over the
// `expected.size()` values at `found`.
std::string compare(const std::vector<double> &expected, const double *found, const char *what) {
  // mismatch takes two vectors, so the found values are copied into one, and `found` must point to
  // at least expected.size() values. An empty result means equal; a fault is cut to 200
  // characters.
  const std::string fault = mismatch(expected, std::vector<double>(found, found + expected.size()));
  return fault.empty() ? fault : std::string(what) + ": " + fault.substr(0, 200);
}

Contender entry_loop_contender(const BatchProblem &bp, std::shared_ptr<BatchHost> shared) {
  // Both closures own this buffer: run fills it inside the timed region and check reads it after
  // the timer has stopped.
  auto matrix = std::make_shared<std::vector<double>>(bp.matrix.size(), 0.0);
  Contender c;
  c.name = "quillomar entry, 64 separate calls";
  c.kind = ContenderKind::Module;
  c.run = [shared, matrix, bp] {
    BuiltinHost &host = shared->host;
    // Made and released in every run, so their cost counts in the loop's time, unlike the batch's
    // inputs, which are built once.
    const mxArray *no_end = host.empty(1, 0);
    const mxArray *no_limit = host.scalar(std::numeric_limits<double>::infinity());
    const std::size_t k = bp.sources.size();
    for (std::size_t j = 0; j < k; ++j) {
      CallResult r = host.call(1, {shared->W, shared->starts[j], no_end, no_limit});
      // check sees only the matrix, where a failed call would leave old or zero values, so a
      // failure stops the program here.
      if (!r.ok) std::abort();
      const double *D = mxGetPr(r.outputs[0]);
      // D is indexed by vertex, and only the entries at the k start points are kept. Query j fills
      // k consecutive values, as in bp.matrix: with k = 64, query 2's distance to start point 5
      // lands at 2 * 64 + 5 = 133.
      for (std::size_t i = 0; i < k; ++i) (*matrix)[j * k + i] = D[bp.sources[i]];
      host.release(r.outputs[0]);  // as a loop in host code drops each result
    }
    host.release(no_end);
    host.release(no_limit);
  };
  c.check = [shared, matrix, bp] {
    // Stored anew in each round, so that the batches that follow are compared with this round's
    // calls.
    shared->entry_matrix = *matrix;
    return compare(bp.matrix, matrix->data(), "the entry's matrix");
  };
  return c;
}

Contender batch_contender(const BatchProblem &bp, std::shared_ptr<BatchHost> shared,
                          std::size_t threads, bool corrupt) {
  auto result = std::make_shared<CallResult>();
  Contender c;
  c.name = "quillomar_batch, " + std::to_string(threads) + (threads == 1 ? " thread" : " threads");
  c.kind = ContenderKind::Module;
  BuiltinHost &host = shared->host;
  // Built once, outside the timer, and passed to every run. start_row serves twice: as the
  // queries' start points and as the value of Rows, which cuts the result down to the k rows that
  // bp.matrix holds.
  const std::vector<const mxArray *> inputs = {shared->W,
                                               shared->start_row,
                                               host.empty(1, 0),
                                               host.scalar(std::numeric_limits<double>::infinity()),
                                               host.empty(),
                                               host.text("Rows"),
                                               shared->start_row,
                                               host.text("Threads"),
                                               host.scalar(static_cast<double>(threads))};
  c.run = [shared, result, inputs] {
    *result = shared->host.call(quillomar_batch_entry, 1, inputs);
  };
  c.check = [shared, result, bp, corrupt]() -> std::string {
    // run only stores the outcome, so a failed call is reported here, before its outputs are
    // touched.
    if (!result->ok) return "error: " + result->error;
    double *D = mxGetPr(result->outputs[0]);
    // Element 1 is query 0's distance to the second start point. It is finite on a grid, so adding
    // 1 makes the comparison below fail.
    if (corrupt) D[1] += 1;
    std::string fault = compare(bp.matrix, D, "the batch's matrix");
    if (fault.empty() && !shared->entry_matrix.empty())
      fault = compare(shared->entry_matrix, D, "the batch's matrix against the entry's");
    // D points into this output, so it is released only after both comparisons; clearing the list
    // leaves no pointer to a released array.
    shared->host.release(result->outputs[0]);
    result->outputs.clear();
    return fault;
  };
  return c;
}

}  // namespace

void run_batch_bench(const BatchBenchOptions &o) {
  const auto made_at = std::chrono::steady_clock::now();
  const BenchGraph g = make_grid8r(o.side, 8801);
  BatchProblem bp;
  bp.graph = &g;
  // spread_vertices draws until it has the requested number of distinct vertices, so asking for
  // more than g.n would never end. A 2 x 2 grid gives 4 queries, not 64.
  bp.sources = spread_vertices(g.n, std::min(o.queries, g.n), 6401);
  const std::size_t k = bp.sources.size();
  bp.matrix.assign(k * k, 0.0);
  for (std::size_t j = 0; j < k; ++j) {
    const std::vector<double> reference = reference_distances(g, {bp.sources[j]});
    for (std::size_t i = 0; i < k; ++i) bp.matrix[j * k + i] = reference[bp.sources[i]];
  }
  std::printf(
      "\n== batch: %s, %zu queries from spread start points, Rows = the start points "
      "(a %zu x %zu matrix; graph and reference made in %.2f s)\n",
      g.description.c_str(), k, k, k,
      std::chrono::duration<double>(std::chrono::steady_clock::now() - made_at).count());

  auto shared = std::make_shared<BatchHost>();
  BuiltinHost &host = shared->host;
  shared->W = host.sparse(g.n, g.n, g.jc, g.ir, g.pr);
  std::vector<double> starts(bp.sources.begin(), bp.sources.end());
  for (double s : starts) shared->starts.push_back(host.scalar(s));
  shared->start_row = host.row(starts);

  const auto cores = static_cast<std::size_t>(process_cores());
  std::vector<std::size_t> counts = {1, 2, 4, 8};
  // With 16 cores the counts become 1, 2, 4, 8, 16; with 4 they stay as they are, so no thread
  // count is measured twice.
  if (std::find(counts.begin(), counts.end(), cores) == counts.end()) counts.push_back(cores);
  std::vector<Contender> contenders = {entry_loop_contender(bp, shared)};
  for (std::size_t t : counts)
    contenders.push_back(batch_contender(bp, shared, t, o.corrupt_module));
  contenders.push_back(boost_loop_contender(bp));
  contenders.push_back(lemon_loop_contender(bp));

  // The entry's loop runs first in every round, so that each batch is
  // checked against the matrix of the round's entry calls too.
  const std::size_t n_contenders = contenders.size();
  std::vector<std::vector<double>> times(n_contenders);
  for (int run = 0; run <= o.runs; ++run)
    for (std::size_t i = 0; i < n_contenders; ++i) {
      // Contender 0 keeps its place while the others rotate by one per round. With 7 contenders,
      // round 1 runs 0, 3, 4, 5, 6, 1, 2 and round 2 runs 0, 4, 5, 6, 1, 2, 3.
      const std::size_t which =
          i == 0 ? 0 : 1 + (static_cast<std::size_t>(run) + i) % (n_contenders - 1);
      Contender &c = contenders[which];
      const auto start = std::chrono::steady_clock::now();
      c.run();
      const auto stop = std::chrono::steady_clock::now();
      const std::string fault = c.check();
      if (!fault.empty()) {
        std::fflush(stdout);
        std::fprintf(stderr, "MISMATCH in batch, %s, run %d: %s\n", c.name.c_str(), run,
                     fault.c_str());
        std::exit(1);
      }
      if (run > 0)
        times[which].push_back(std::chrono::duration<double, std::milli>(stop - start).count());
    }

  double one_thread = 0, best_peer = 0;
  for (std::size_t i = 0; i < n_contenders; ++i) {
    const double m = median(times[i]);
    // This must match the name batch_contender builds for one thread; otherwise one_thread stays 0
    // and so does every speed-up printed.
    if (contenders[i].name == "quillomar_batch, 1 thread") one_thread = m;
    if (contenders[i].kind == ContenderKind::Peer && (best_peer == 0 || m < best_peer))
      best_peer = m;
  }
  std::printf("  %-40s %10s %10s %10s %9s %9s %9s\n", "contender", "median ms", "min ms", "max ms",
              "speed-up", "0.7 T", "/peer");
  for (std::size_t i = 0; i < n_contenders; ++i) {
    const double m = median(times[i]);
    // lo and hi are dereferenced below, so each contender needs a timed run: o.runs must be at
    // least 1.
    const auto [lo, hi] = std::minmax_element(times[i].begin(), times[i].end());
    std::printf("  %-40s %10.1f %10.1f %10.1f", contenders[i].name.c_str(), m, *lo, *hi);
    // The batches follow the entry loop in the order of `counts`, so row i ran counts[i - 1]
    // threads. For 8 threads the 0.7 T column shows 5.6.
    const bool batch = i >= 1 && i <= counts.size();
    if (batch)
      std::printf(" %9.2f %9.1f", one_thread / m, 0.7 * static_cast<double>(counts[i - 1]));
    else if (i == 0)
      std::printf(" %9.2f %9s", one_thread / m, "-");
    else
      std::printf(" %9s %9s", "-", "-");
    // Below 1 the contender beat the faster peer: 50 ms against 200 ms prints 0.250.
    std::printf(" %9.3f\n", m / best_peer);
  }
  std::printf(
      "  speed-up: over quillomar_batch on 1 thread; 0.7 T: the speed-up aimed at; "
      "/peer: over the faster peer's loop (aim: every core <= 0.1 on 16 cores)\n");
  std::fflush(stdout);
}
