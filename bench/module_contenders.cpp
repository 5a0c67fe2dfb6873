// The module's two contenders: its core, propagate_front over a filled
// call_context, and its entry, mexFunction called through the built-in host.
#include <memory>
#include <string>

#include "bench/contender.h"
#include "bench/reference_paths.h"
#include "host/builtin/builtin_host.h"
#include "propagation/call_context.h"
#include "propagation/propagate_front.h"
#include "propagation/vertex_state.h"
#include "tests/support/front_run.h"

namespace {

// The checks both contenders share, once D and S are in hand.
std::string check_module_result(const Problem &p, double *D, const double *S,
                                std::int32_t *settled) {
  if (p.corrupt_module) D[p.graph->n - 1] += 1;
  const bool full = p.target < 0 && p.limit < 0;
  std::string fault = check_module_states(D, S, *p.reference, p.target, full, settled);
  if (!fault.empty()) return fault;
  if (full) return check_all_distances(D, initial_distance, *p.reference);
  if (p.limit >= 0 && *settled != p.limit)
    return "settled " + std::to_string(*settled) + " vertices with a limit of " +
           std::to_string(p.limit);
  if (p.target < 0) return check_limited_run(D, *p.reference, p.limit);
  return check_stopped_run(D, *p.reference, p.target);
}

// The call as host code makes it: its start points, its end point if any,
// the limit (n when there is none) and H.
FrontCall call_of(const Problem &p) {
  FrontCall call;
  call.start_points.assign(p.sources.begin(), p.sources.end());
  if (p.target >= 0) call.end_points = {static_cast<double>(p.target)};
  call.iteration_limit = p.limit >= 0 ? p.limit : p.graph->n;
  if (p.H != nullptr) call.H = *p.H;
  return call;
}

struct CoreState {
  std::vector<double> D, S;
  FrontCall call;
  PropagationOutcome outcome{nullptr, 0};
  std::int32_t settled = -1;
};

struct EntryState {
  BuiltinHost host;  // owns the inputs and every output
  std::vector<const mxArray *> inputs;
  CallResult result;
  std::int32_t settled = -1;
};

}  // namespace

namespace {

Contender core_over(const Problem &p, const char *name, PropagationOutcome (*route)()) {
  auto state = std::make_shared<CoreState>();
  const BenchGraph &g = *p.graph;
  // D and S stand for arrays the caller already holds, so they are allocated
  // and touched here; the entry's timed call, by contrast, includes the host
  // creating and filling its two outputs.
  state->D.assign(g.n, 0.0);
  state->S.assign(g.n, 0.0);
  state->call = call_of(p);
  Contender c;
  c.name = name;
  c.kind = ContenderKind::Module;
  c.run = [state, p, route] {
    bind_call_context(*p.graph, state->call, state->D.data(), state->S.data());
    state->outcome = route();
  };
  c.check = [state, p]() -> std::string {
    if (state->outcome.error != nullptr) return std::string("error: ") + state->outcome.error->text;
    if (state->outcome.not_monotone != 0) return "warnings: The update is not monotone";
    return check_module_result(p, state->D.data(), state->S.data(), &state->settled);
  };
  c.settled = [state] { return state->settled; };
  c.outputs = [state](std::vector<double> *D, std::vector<double> *S) {
    *D = state->D;
    *S = state->S;
  };
  return c;
}

}  // namespace

Contender core_contender(const Problem &p) {
  return core_over(p, "quillomar core", propagate_bound_front);
}

Contender fibonacci_contender(const Problem &p) {
  return core_over(p, "quillomar core, Fibonacci heap only", propagate_fibonacci_front);
}

Contender entry_contender(const Problem &p) {
  auto state = std::make_shared<EntryState>();
  const BenchGraph &g = *p.graph;
  BuiltinHost &host = state->host;
  state->inputs = {host.sparse(g.n, g.n, g.jc, g.ir, g.pr),
                   host.row(std::vector<double>(p.sources.begin(), p.sources.end())),
                   p.target < 0 ? host.empty(1, 0) : host.scalar(p.target),
                   host.scalar(p.limit >= 0 ? p.limit : g.n)};
  if (p.H != nullptr) state->inputs.push_back(host.column(*p.H));
  Contender c;
  c.name = "quillomar entry";
  c.kind = ContenderKind::Module;
  c.run = [state] { state->result = state->host.call(2, state->inputs); };
  c.check = [state, p]() -> std::string {
    const CallResult &r = state->result;
    if (!r.ok) return "error: " + r.error;
    if (!r.warnings.empty()) return "warnings: " + r.warnings.front();
    // The outputs are read where the host holds them, not copied, and then
    // dropped, as host code calling again in a loop drops the last result: the next
    // call's outputs take memory that has been used before, not new pages.
    std::string fault =
        check_module_result(p, mxGetPr(r.outputs[0]), mxGetPr(r.outputs[1]), &state->settled);
    for (mxArray *output : state->result.outputs) state->host.release(output);
    state->result.outputs.clear();
    return fault;
  };
  c.settled = [state] { return state->settled; };
  return c;
}
