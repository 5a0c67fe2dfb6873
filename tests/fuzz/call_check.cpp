// The call fuzzer's judge (call_check.h): one decoded call, run through the
// built-in host with the counting allocation seam, then the same call with
// two outputs and nothing refused, whose D and S are checked against the
// front's certificate.
//
// The expectations are written from the module's contract, not from its
// code: the argument tests in their documented order, the truncation rule
// for points and for the iteration limit, the relaxation rule, and a
// Bellman-Ford pass as the trusted model of shortest distances.
#include "tests/fuzz/call_check.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <exception>
#include <iterator>
#include <limits>
#include <vector>

#include "host/builtin/builtin_host.h"
#include "tests/fuzz/call_bytes.h"
#include "tests/fuzz/judge_breach.h"
#include "tests/support/allocation_control.h"
#include "tests/support/front_run.h"

namespace {

// Each message with the identifier it must come with.
struct Known {
  const char *text;
  const char *identifier;
};

const Known argument_messages[] = {
    {"4 or 5 input arguments are required.", "quillomar:inputCount"},
    {"1 or 2 output arguments are required.", "quillomar:outputCount"},
    {"W must be a real double sparse matrix.", "quillomar:wClass"},
    {"W must have at most 2147483647 rows.", "quillomar:wTooLarge"},
    {"W must have at least as many columns as rows.", "quillomar:wColumns"},
    {"start_points must be a real double array.", "quillomar:startPointsClass"},
    {"start_points must be vertex indices in [0, n).", "quillomar:startPointsRange"},
    {"end_points must be a real double array.", "quillomar:endPointsClass"},
    {"iteration_limit must be a real double array.", "quillomar:iterationLimitClass"},
    {"iteration_limit must not be empty.", "quillomar:iterationLimitEmpty"},
    {"iteration_limit must not be NaN.", "quillomar:iterationLimitNaN"},
    {"H must be a real double array.", "quillomar:hClass"},
    {"H must be of size n x 1.", "quillomar:hSize"},
};
enum ArgumentMessage {
  wrong_input_count,
  wrong_output_count,
  W_not_sparse_double,
  W_too_many_rows,
  W_too_few_columns,
  starts_not_double,
  starts_not_vertices,
  ends_not_double,
  limit_not_double,
  limit_empty,
  limit_nan,
  H_not_double,
  H_wrong_size,
};

const char *const duplicate_start = "start_points should not contain duplicates.";
const char *const out_of_memory = "Out of memory.";
// The messages of the front, with the consistency checks last: those are
// raised only when the module's own bookkeeping is broken. With D and S
// written by the front alone and every insertion either done or reported as
// "Out of memory.", none of them can be reached.
const Known front_messages[] = {
    {duplicate_start, "quillomar:duplicateStart"},
    {out_of_memory, "quillomar:outOfMemory"},
    {"Error in heap pool allocation.", "quillomar:heapPool"},
    {"Distance must be initialized to Inf", "quillomar:notInitial"},
    {"Unkwnown state.", "quillomar:unknownState"},
};
const char *const not_monotone = "The update is not monotone";
const char *const not_monotone_identifier = "quillomar:notMonotone";

constexpr double initial_distance = 1e9;

#define breach(...) judge_breach("call", __VA_ARGS__)

__attribute__((no_sanitize("coverage"))) bool same_texts(const std::vector<std::string> &a,
                                                         const std::vector<std::string> &b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (!same_text(a[i], b[i].c_str())) return false;
  return true;
}

// The known message with this text, or null.
template <std::size_t count>
const Known *known(const std::string &text, const Known (&list)[count]) {
  for (const Known &message : list)
    if (same_text(text, message.text)) return &message;
  return nullptr;
}

bool is_argument_message(const std::string &text) {
  return known(text, argument_messages) != nullptr;
}

// The tests' one comparison of results (front_run.h), to the bit.
bool same_bits(const std::vector<double> &a, const std::vector<double> &b) {
  return mismatch(a, b).empty();
}

// Truncation toward zero into a signed 32-bit integer; false for NaN, the
// infinities and whatever truncates outside the range.
bool truncates_to_int32(double value, std::int32_t *out) {
  if (!(value > -2147483649.0 && value < 2147483648.0)) return false;
  *out = static_cast<std::int32_t>(value);
  return true;
}

std::size_t elements(const mxArray *a) { return a->m * a->n; }

bool is_real_double(const mxArray *a) {
  return a->array_class == ArrayClass::Double && !a->complex && !a->sparse;
}

// The points of input 2 or 3: every element, whatever the shape.
std::size_t point_count(const mxArray *a) { return elements(a); }

std::int32_t vertex_count(const DecodedCall &call) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(call.inputs[0]->m));
}

// The message of the first argument test that the call fails, or null.
const Known *expected_argument_error(const DecodedCall &call) {
  if (call.nrhs < 4 || call.nrhs > 5) return &argument_messages[wrong_input_count];
  if (call.nlhs < 1 || call.nlhs > 2) return &argument_messages[wrong_output_count];
  const mxArray *W = call.inputs[0];
  if (!(W->sparse && W->array_class == ArrayClass::Double && !W->complex))
    return &argument_messages[W_not_sparse_double];
  if (W->m > 2147483647u) return &argument_messages[W_too_many_rows];
  if (W->n < W->m) return &argument_messages[W_too_few_columns];
  const std::int32_t n = vertex_count(call);

  const mxArray *starts = call.inputs[1];
  if (!is_real_double(starts)) return &argument_messages[starts_not_double];
  for (std::size_t i = 0; i < point_count(starts); ++i) {
    std::int32_t v;
    if (!truncates_to_int32(starts->real[i], &v) || v < 0 || v >= n)
      return &argument_messages[starts_not_vertices];
  }
  if (!is_real_double(call.inputs[2])) return &argument_messages[ends_not_double];
  const mxArray *limit = call.inputs[3];
  if (!is_real_double(limit)) return &argument_messages[limit_not_double];
  if (elements(limit) == 0) return &argument_messages[limit_empty];
  if (std::isnan(limit->real[0])) return &argument_messages[limit_nan];
  if (call.nrhs == 5) {
    const mxArray *H = call.inputs[4];
    if (elements(H) != 0) {  // an empty fifth input means no H
      if (!is_real_double(H)) return &argument_messages[H_not_double];
      if (H->m != W->m || H->n != 1) return &argument_messages[H_wrong_size];
    }
  }
  return nullptr;
}

struct Run {
  int nlhs = 0;
  CallResult result;
  bool refused = false;     // the refused allocation was asked for
  std::size_t created = 0;  // arrays the module had the host create
};

Run run(BuiltinHost &host, const DecodedCall &call, int nlhs, long refuse_at) {
  Run out;
  out.nlhs = nlhs;
  const std::size_t held = host.arrays_held();
  allocation_reset();
  allocation_refuse_at(refuse_at);
  try {
    out.result = host.call(nlhs, call.inputs);
  } catch (const std::exception &error) {
    breach("a host call was misused: %s", error.what());
  } catch (...) {
    breach("the call raised something other than a message");
  }
  const long made = allocations_made();
  allocation_reset();
  out.refused = refuse_at != 0 && made >= refuse_at;
  out.created = host.arrays_held() - held;
  if (allocations_live() != 0)
    breach("%ld allocations still live after the call", allocations_live());
  return out;
}

// The form of one run: message texts, warnings, which outputs exist and
// their shapes. `argument_error` is what the argument tests give.
void check_form(const DecodedCall &call, const Run &r, const Known *argument_error) {
  const CallResult &result = r.result;
  if (!result.ok) {
    const Known *message = known(result.error, argument_messages);
    if (message == nullptr) message = known(result.error, front_messages);
    if (message == nullptr) breach("unknown message \"%s\"", result.error.c_str());
    if (!same_text(result.error_identifier, message->identifier))
      breach("\"%s\" came with the identifier \"%s\"", result.error.c_str(),
             result.error_identifier.c_str());
  }
  for (const std::string &warning : result.warnings)
    if (!same_text(warning, not_monotone)) breach("unknown warning \"%s\"", warning.c_str());
  if (result.warning_identifiers.size() != result.warnings.size())
    breach("%zu warnings, %zu identifiers", result.warnings.size(),
           result.warning_identifiers.size());
  for (const std::string &identifier : result.warning_identifiers)
    if (!same_text(identifier, not_monotone_identifier))
      breach("the warning came with the identifier \"%s\"", identifier.c_str());

  if (argument_error != nullptr) {
    if (result.ok) breach("succeeded, expected \"%s\"", argument_error->text);
    if (!same_text(result.error, argument_error->text))
      breach("\"%s\", expected \"%s\"", result.error.c_str(), argument_error->text);
    if (!result.warnings.empty()) breach("warned before an argument message");
    if (r.created != 0) breach("an argument message left %zu arrays behind", r.created);
    for (const mxArray *slot : result.outputs)
      if (slot != nullptr) breach("an argument message left an output set");
    return;
  }
  if (!result.ok && is_argument_message(result.error))
    breach("valid arguments drew \"%s\"", result.error.c_str());
  // The front ran: both outputs exist, n x 1, and nothing else was created.
  if (r.created != static_cast<std::size_t>(r.nlhs))
    breach("%zu arrays created for %d outputs", r.created, r.nlhs);
  const std::size_t n = call.inputs[0]->m;
  for (int slot = 0; slot < r.nlhs; ++slot) {
    const mxArray *out = result.outputs[static_cast<std::size_t>(slot)];
    if (out == nullptr) breach("output %d not set", slot + 1);
    if (out->array_class != ArrayClass::Double || out->sparse || out->complex || out->m != n ||
        out->n != 1 || out->real.size() != n)
      breach("output %d is not a real %zu x 1 double matrix", slot + 1, n);
  }
}

// The refused run against the same call with nothing refused.
void compare_runs(const Run &main, const Run &reference) {
  const CallResult &a = main.result;
  const CallResult &b = reference.result;
  // With an allocation refused, the call ends in "Out of memory." (D then
  // holds a partial front), or the module found another way through (the
  // Fibonacci front after the settle-all front's allocation) and the call
  // is the reference call in every respect.
  if (main.refused && !a.ok && same_text(a.error, out_of_memory)) return;
  if (a.ok != b.ok || !same_text(a.error, b.error.c_str()))
    breach("%d output(s)%s: \"%s\", 2 outputs: \"%s\"", main.nlhs,
           main.refused ? " with an allocation refused" : "", a.ok ? "ok" : a.error.c_str(),
           b.ok ? "ok" : b.error.c_str());
  if (!same_texts(a.warnings, b.warnings))
    breach("%zu warnings, %zu for the reference call", a.warnings.size(), b.warnings.size());
  if (!same_bits(a.output(0), b.output(0))) breach("D differs from the reference call's");
  if (main.nlhs == 2 && !same_bits(a.output(1), b.output(1)))
    breach("S differs from the reference call's");
}

struct Edges {
  std::vector<std::int32_t> from, to;
  std::vector<double> weight;
};

// The edges the front may relax: those of the first n columns whose target
// lies in [0, n), in storage order.
Edges edges_of(const mxArray *W, std::int32_t n) {
  Edges edges;
  for (std::int32_t v = 0; v < n; ++v)
    for (mwIndex j = W->jc[static_cast<std::size_t>(v)]; j < W->jc[static_cast<std::size_t>(v) + 1];
         ++j) {
      const mwIndex u = W->ir[j];
      if (u >= static_cast<mwIndex>(n)) continue;  // whatever its width
      edges.from.push_back(v);
      edges.to.push_back(static_cast<std::int32_t>(u));
      edges.weight.push_back(W->real[static_cast<std::size_t>(j)]);
    }
  return edges;
}

// Bellman-Ford from the start points: the least path sum, added left to
// right as the front adds, for each vertex reached. Only for non-negative
// weights, where it settles within n passes.
void shortest_distances(const Edges &edges, const std::vector<char> &is_start,
                        std::vector<double> &distance, std::vector<char> &reached) {
  const std::size_t n = is_start.size();
  distance.assign(n, 0.0);
  reached = is_start;
  for (std::size_t pass = 0; pass <= n; ++pass) {
    bool changed = false;
    for (std::size_t e = 0; e < edges.from.size(); ++e) {
      const auto v = static_cast<std::size_t>(edges.from[e]);
      const auto u = static_cast<std::size_t>(edges.to[e]);
      if (!reached[v]) continue;
      const double candidate = distance[v] + edges.weight[e];
      if (!reached[u] || candidate < distance[u]) {
        reached[u] = 1;
        distance[u] = candidate;
        changed = true;
      }
    }
    if (!changed) return;
  }
}

// The two-output run with nothing refused: its message, then its D and S.
void check_front(const DecodedCall &call, const Run &reference) {
  const CallResult &result = reference.result;
  const std::int32_t n = vertex_count(call);
  const auto count = static_cast<std::size_t>(n);

  std::vector<char> is_start(count, 0);
  bool duplicate = false;
  const mxArray *starts = call.inputs[1];
  for (std::size_t i = 0; i < point_count(starts); ++i) {
    std::int32_t v = 0;
    truncates_to_int32(starts->real[i], &v);  // in [0, n): the argument tests passed
    if (is_start[static_cast<std::size_t>(v)]) duplicate = true;
    is_start[static_cast<std::size_t>(v)] = 1;
  }
  if (duplicate) {
    if (result.ok || !same_text(result.error, duplicate_start))
      breach("repeated start points gave \"%s\"", result.ok ? "ok" : result.error.c_str());
    return;
  }
  if (!result.ok) breach("nothing refused, yet \"%s\"", result.error.c_str());

  std::vector<char> is_end(count, 0);
  const mxArray *ends = call.inputs[2];
  for (std::size_t i = 0; i < point_count(ends); ++i) {
    std::int32_t v;
    if (truncates_to_int32(ends->real[i], &v) && v >= 0 && v < n)
      is_end[static_cast<std::size_t>(v)] = 1;
  }
  // Saturated: from 2^31 up (and +Inf) no limit; from -2^31 down nothing.
  const double first_limit = call.inputs[3]->real[0];
  std::int32_t limit;
  if (!truncates_to_int32(first_limit, &limit)) limit = first_limit > 0 ? INT32_MAX : INT32_MIN;
  const bool has_H = call.nrhs == 5 && elements(call.inputs[4]) != 0;

  const std::vector<double> D = result.output(0);
  const std::vector<double> S = result.output(1);
  std::int64_t settled = 0, frontier = 0, settled_ends = 0;
  for (std::size_t v = 0; v < count; ++v) {
    if (S[v] == -1.0) {
      settled += 1;
      settled_ends += is_end[v];
    } else if (S[v] == 0.0) {
      frontier += 1;
    } else if (S[v] == 1.0) {
      if (D[v] != initial_distance) breach("Unvisited vertex %zu has D = %g", v, D[v]);
      if (is_start[v]) breach("start point %zu left Unvisited", v);
    } else {
      breach("S[%zu] = %g", v, S[v]);
    }
  }
  const std::int64_t most_settled = limit > 0 ? limit : 0;
  if (settled > most_settled)
    breach("%lld vertices settled, iteration_limit %d", static_cast<long long>(settled), limit);
  if (settled_ends > 1) breach("the front went on after settling an end point");
  if (frontier > 0 && settled != most_settled && settled_ends == 0)
    breach("the front stopped with %lld vertices in the heap, %lld settled of %d, no end point",
           static_cast<long long>(frontier), static_cast<long long>(settled), limit);

  // Every settled vertex relaxed all its edges, and nothing else did.
  const Edges edges = edges_of(call.inputs[0], n);
  std::vector<char> offered(count, 0), nan_offered(count, 0);
  std::vector<double> least(count, 0.0);
  for (std::size_t v = 0; v < count; ++v) offered[v] = is_start[v];
  for (std::size_t e = 0; e < edges.from.size(); ++e) {
    const auto v = static_cast<std::size_t>(edges.from[e]);
    const auto u = static_cast<std::size_t>(edges.to[e]);
    if (S[v] != -1.0) continue;
    if (S[u] == 1.0) breach("edge %zu -> %zu of a settled vertex left its target Unvisited", v, u);
    const double candidate = D[v] + edges.weight[e];
    if (std::isnan(candidate)) nan_offered[u] = 1;
    if (!offered[u] || candidate < least[u]) least[u] = candidate;
    offered[u] = 1;
  }
  for (std::size_t u = 0; u < count; ++u) {
    if (S[u] == 1.0) continue;
    if (!offered[u]) breach("vertex %zu reached, but neither a start point nor a target", u);
    // A warning means a settled distance moved after its edges were relaxed;
    // a NaN candidate makes the outcome depend on the order of arrival.
    if (result.warnings.empty() && !nan_offered[u] && D[u] != least[u])
      breach("vertex %zu holds %.17g, its least candidate is %.17g", u, D[u], least[u]);
  }

  if (has_H) return;
  for (double w : edges.weight)
    if (!(w >= 0.0)) return;  // a negative or NaN weight: no shortest-path guarantee
  if (!result.warnings.empty()) breach("non-negative weights drew a warning");
  std::vector<double> distance;
  std::vector<char> reached;
  shortest_distances(edges, is_start, distance, reached);
  // Extractions come in non-decreasing distance, so no vertex left in the
  // heap is nearer than a settled one.
  double farthest_settled = -std::numeric_limits<double>::infinity();
  for (std::size_t v = 0; v < count; ++v) {
    if (S[v] != -1.0) continue;
    if (!reached[v]) breach("vertex %zu settled but unreachable", v);
    if (D[v] != distance[v])
      breach("vertex %zu settled at %.17g, shortest %.17g", v, D[v], distance[v]);
    if (D[v] > farthest_settled) farthest_settled = D[v];
  }
  for (std::size_t u = 0; u < count; ++u)
    if (S[u] == 0.0 && D[u] < farthest_settled)
      breach("vertex %zu left in the heap at %.17g, a settled one is at %.17g", u, D[u],
             farthest_settled);
}

}  // namespace

std::string check_call(const std::uint8_t *data, std::size_t size) {
  BuiltinHost host;
  const DecodedCall call = decode_call(host, data, size);
  const Known *argument_error = expected_argument_error(call);
  const Run main = run(host, call, call.nlhs, call.refuse_at);
  check_form(call, main, argument_error);
  const std::string outcome = main.result.ok ? "ok" : main.result.error;
  if (argument_error != nullptr) return outcome;

  if (!main.refused && !main.result.ok && same_text(main.result.error, out_of_memory)) {
    breach("\"Out of memory.\" with nothing refused");
  }
  if (call.nlhs == 2 && !main.refused) {
    check_front(call, main);
  } else {
    const Run reference = run(host, call, 2, 0);
    check_form(call, reference, nullptr);
    compare_runs(main, reference);
    check_front(call, reference);
  }
  return outcome;
}
