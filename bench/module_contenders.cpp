// The module's two contenders: its core, propagate_front over a filled
// call_context, and its entry, mexFunction called through the built-in host.
#include <cmath>
#include <memory>

#include "bench/contender.h"
#include "bench/reference_paths.h"
#include "host/builtin/builtin_host.h"
#include "propagation/call_context.h"
#include "propagation/propagate_front.h"
#include "propagation/vertex_state.h"

namespace {

// The checks both contenders share, once D and S are in hand.
std::string check_module_result(const Problem &p, double *D, const double *S,
                                std::int32_t *settled) {
  if (p.corrupt_module) D[p.graph->n - 1] += 1;
  std::string fault = check_module_states(D, S, *p.reference, p.target, settled);
  if (!fault.empty()) return fault;
  if (p.target < 0) return check_all_distances(D, initial_distance, *p.reference);
  return check_stopped_run(D, *p.reference, p.target);
}

struct CoreState {
  std::vector<double> D, S;
  std::vector<double> starts;
  double end = 0;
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

Contender core_contender(const Problem &p) {
  auto state = std::make_shared<CoreState>();
  const BenchGraph &g = *p.graph;
  // D and S stand for arrays the caller already holds, so they are allocated
  // and touched here; the entry's timed call, by contrast, includes the host
  // creating and filling its two outputs.
  state->D.assign(g.n, 0.0);
  state->S.assign(g.n, 0.0);
  state->starts.assign(p.sources.begin(), p.sources.end());
  state->end = p.target;
  Contender c;
  c.name = "quillomar core";
  c.kind = ContenderKind::Module;
  c.run = [state, p] {
    CallContext &cx = call_context;
    const BenchGraph &graph = *p.graph;
    cx.W_pr = graph.pr.data();
    cx.W_ir = graph.ir.data();
    cx.W_jc = graph.jc.data();
    cx.n = graph.n;
    cx.start_points = state->starts.data();
    cx.start_count = static_cast<std::int32_t>(state->starts.size());
    cx.end_points = &state->end;
    cx.end_count = p.target < 0 ? 0 : 1;
    cx.iteration_limit = graph.n;
    cx.max_distance = HUGE_VAL;
    cx.H = p.H != nullptr ? p.H->data() : nullptr;
    cx.D = state->D.data();
    cx.S = state->S.data();
    state->outcome = propagate_front();
  };
  c.check = [state, p]() -> std::string {
    if (state->outcome.error != nullptr) return std::string("error: ") + state->outcome.error->text;
    if (state->outcome.not_monotone != 0) return "warnings: The update is not monotone";
    return check_module_result(p, state->D.data(), state->S.data(), &state->settled);
  };
  c.settled = [state] { return state->settled; };
  return c;
}

Contender entry_contender(const Problem &p) {
  auto state = std::make_shared<EntryState>();
  const BenchGraph &g = *p.graph;
  BuiltinHost &host = state->host;
  state->inputs = {host.sparse(g.n, g.n, g.jc, g.ir, g.pr),
                   host.row(std::vector<double>(p.sources.begin(), p.sources.end())),
                   p.target < 0 ? host.empty(1, 0) : host.scalar(p.target),
                   host.scalar(g.n)};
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
    std::string fault = check_module_result(p, mxGetPr(r.outputs[0]), mxGetPr(r.outputs[1]),
                                            &state->settled);
    for (mxArray *output : state->result.outputs) state->host.release(output);
    state->result.outputs.clear();
    return fault;
  };
  c.settled = [state] { return state->settled; };
  return c;
}
