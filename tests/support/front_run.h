// Running one front over a test's own arrays, and comparing what it left:
// the binding of call_context, D and S guarded against a write past their
// end, and the short names of expected values.
#ifndef QUILLOMAR_TESTS_SUPPORT_FRONT_RUN_H
#define QUILLOMAR_TESTS_SUPPORT_FRONT_RUN_H

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "propagation/call_context.h"
#include "propagation/call_front.h"
#include "propagation/front_workspace.h"
#include "propagation/propagate_front.h"
#include "propagation/vertex_state.h"
#include "tests/support/compressed_graph.h"

// Short names for the values in tables of expected results.
namespace expected_values {
constexpr double K = initial_distance;  // a vertex never reached
constexpr double U = Unvisited;
constexpr double F = Frontier;
constexpr double X = Settled;
}  // namespace expected_values

// A front's error as a failed expectation shows it: its identifier and text.
inline std::ostream &operator<<(std::ostream &out, const Message *message) {
  if (message == nullptr) return out << "(no error)";
  return out << message->identifier << " \"" << message->text << "\"";
}

// Everything a front reads besides the graph, D and S.
struct FrontCall {
  std::vector<double> start_points;
  std::vector<double> end_points;
  std::int32_t iteration_limit = std::numeric_limits<std::int32_t>::max();
  std::vector<double> H;  // empty: no H
  double max_distance = std::numeric_limits<double>::infinity();
  std::int32_t threads = 1;  // the most threads the front may take
};

// Everything a front reads besides D and S.
struct FrontInputs : FrontCall {
  CompressedGraph graph;
};

// A way to run a bound call: propagate_bound_front (which chooses a front)
// or one front alone.
using FrontRoute = PropagationOutcome (*)();

// propagate_front over call_context and its graph, in a workspace of its
// own, released before it returns.
inline PropagationOutcome propagate_bound_front() {
  FrontWorkspace workspace{nullptr, 0};
  const PropagationOutcome outcome = propagate_front(call_context.graph, call_context, &workspace);
  front_workspace_release(&workspace);
  return outcome;
}

// Binds every field of call_context to `graph` and `in`, with D and S where
// the caller wants them (they may overlap, to reach the consistency checks).
// The bench binds its calls here too.
inline void bind_call_context(const CompressedGraph &graph, const FrontCall &in, double *D,
                              double *S) {
  CallContext &cx = call_context;
  cx.graph =
      graph_of_columns(ColumnGraph{graph.jc.data(), graph.ir.data(), graph.pr.data(), graph.n});
  cx.n = graph.n;
  cx.start_points = in.start_points.data();
  cx.start_count = static_cast<std::int32_t>(in.start_points.size());
  cx.end_points = in.end_points.data();
  cx.end_count = static_cast<std::int32_t>(in.end_points.size());
  cx.iteration_limit = in.iteration_limit;
  cx.max_distance = in.max_distance;
  cx.H = in.H.empty() ? nullptr : in.H.data();
  cx.D = D;
  cx.S = S;
  cx.threads = in.threads;
  cx.stop = StopQuestion{};
}

inline void bind_call_context(const FrontInputs &in, double *D, double *S) {
  bind_call_context(in.graph, in, D, S);
}

// Binds call_context as bind_call_context does and runs the front by `route`.
inline PropagationOutcome run_front_over(const FrontInputs &in, double *D, double *S,
                                         FrontRoute route = propagate_bound_front) {
  bind_call_context(in, D, S);
  return route();
}

struct FrontResult {
  PropagationOutcome outcome;
  std::vector<double> D;
  std::vector<double> S;
  // Empty unless the front wrote past the end of D or S.
  std::string overrun;
};

// The value D and S hold before the front runs: one it never writes, so a
// vertex it forgot shows.
constexpr double unwritten = -12345.5;

// D and S get one element more than n, holding what an Unvisited vertex
// holds, so that an edge to row n that is not skipped takes it as a target
// and writes it.
inline FrontResult run_front(const FrontInputs &in, FrontRoute route = propagate_bound_front) {
  const std::size_t n = static_cast<std::size_t>(in.graph.n);
  FrontResult result;
  result.D.assign(n, unwritten);
  result.S.assign(n, unwritten);
  result.D.push_back(initial_distance);
  result.S.push_back(Unvisited);
  result.outcome = run_front_over(in, result.D.data(), result.S.data(), route);
  if (result.D[n] != initial_distance || result.S[n] != Unvisited) {
    std::ostringstream out;
    out << "the front wrote past vertex n - 1: D[n] = " << result.D[n]
        << ", S[n] = " << result.S[n];
    result.overrun = out.str();
  }
  result.D.pop_back();
  result.S.pop_back();
  return result;
}

inline std::string show(const std::vector<double> &values) {
  std::ostringstream out;
  out.precision(17);
  out << "{";
  for (std::size_t i = 0; i < values.size(); ++i) out << (i ? ", " : "") << values[i];
  out << "}";
  return out.str();
}

// What one queue alone made of a call: its result, and whether it gave the
// call back (then it must have written nothing: D and S still hold
// `unwritten`, and the outcome is empty).
struct QueueRun {
  FrontResult result;
  bool gave_up = false;
};

// Runs the call bound from `in` on `queue` alone (run_front_queue), with a
// workspace of its own, D and S guarded as run_front guards them.
inline QueueRun run_front_on_queue(const FrontInputs &in, FrontQueue queue) {
  static FrontQueue chosen;
  static bool gave_up;
  chosen = queue;
  QueueRun run;
  run.result = run_front(in, [] {
    PropagationOutcome outcome{nullptr, 0};
    FrontWorkspace workspace{nullptr, 0};
    gave_up = !run_front_queue(chosen, call_context, &workspace, &outcome);
    front_workspace_release(&workspace);
    return outcome;
  });
  run.gave_up = gave_up;
  return run;
}

// The one comparison of results in the tests: empty when `actual` is
// `expected` to the bit, element by element (so -0 is not +0, and a NaN
// matches only a NaN of the same pattern), else the first element that
// differs and both arrays.
inline std::string mismatch(const std::vector<double> &expected,
                            const std::vector<double> &actual) {
  if (expected.size() != actual.size())
    return "expected " + std::to_string(expected.size()) + " elements " + show(expected) +
           ", got " + std::to_string(actual.size()) + " " + show(actual);
  for (std::size_t i = 0; i < expected.size(); ++i)
    if (std::bit_cast<std::uint64_t>(expected[i]) != std::bit_cast<std::uint64_t>(actual[i])) {
      std::ostringstream out;
      out.precision(17);
      out << "element " << i << ": expected " << expected[i] << ", got " << actual[i]
          << "; expected " << show(expected) << ", got " << show(actual);
      return out.str();
    }
  return {};
}

// Empty when two results are the same to the bit (error, warnings owed, D
// and S by mismatch) and the second wrote nothing past n; else what differs.
inline std::string difference(const FrontResult &expected, const FrontResult &actual) {
  std::string out;
  if (expected.outcome.error != actual.outcome.error) out += "error; ";
  if (expected.outcome.not_monotone != actual.outcome.not_monotone) out += "warnings; ";
  const std::string D = mismatch(expected.D, actual.D);
  if (!D.empty()) out += "D: " + D + "; ";
  const std::string S = mismatch(expected.S, actual.S);
  if (!S.empty()) out += "S: " + S + "; ";
  if (!actual.overrun.empty()) out += actual.overrun;
  return out;
}

#endif
