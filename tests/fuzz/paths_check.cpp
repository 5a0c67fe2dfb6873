// The paths judge (paths_check.h): decodes a call, grows its front, works
// out from the help what the call must return or end in, runs it through
// the built-in host and holds the module to that.
#include "tests/fuzz/paths_check.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "gateway/entries/entries.h"
#include "host/builtin/builtin_host.h"
#include "tests/fuzz/call_bytes.h"
#include "tests/fuzz/grid_check.h"
#include "tests/fuzz/judge_breach.h"
#include "tests/support/allocation_control.h"
#include "tests/support/forced_parallel_front.h"

namespace {

// Decodes a byte string into a grid problem, lets quillomar_grid and quillomar produce W, D and S,
// and may then damage one value of D or S. A model written here works out from the same W, D and S
// which error or which outputs must follow, and judge compares the module's result with that,
// first over W and then, if asked, over the cost array. A grid front call branches off earlier and
// is compared with quillomar's own outputs instead. The checks rely on breach not returning: code
// after one may use what it has just tested.
const double inf = std::numeric_limits<double>::infinity();

#define breach(...) judge_breach("paths", __VA_ARGS__)

using Inputs = std::vector<const mxArray *>;

struct Call {
  int nlhs = 0;
  bool map = false, on_cost = false, with_S = false, cost_shaped = false, extra_start = false;
  bool grid_front = false;
  int fault = 0;
  std::vector<std::size_t> dims;
  std::vector<double> costs;       // as double(cost) reads them
  ArrayClass cost_class = ArrayClass::Double;  // of the cost form's and the grid front's cost
  std::vector<std::uint64_t> raw;  // an integer cost's own bits
  int connectivity = 0;  // 0: the default
  const char *rule = "mean";
  bool spacing = false;
  double limit = inf;
  std::vector<double> starts;
  long refuse_at = 0;
  std::size_t memory_limit = SIZE_MAX;
  std::size_t fault_vertex = 0, extra = 0;
  std::vector<double> targets;
  // The grid front's own options and queue (paths_check.h, the cut byte).
  int cut = 0;
  bool progress = false;
  int way = 0;
  std::size_t cut_vertex = 0;
};

Call decode(const std::uint8_t *data, std::size_t size) {
  ByteReader in{data, size};
  Call c;
  c.nlhs = in.byte() & 3;
  const std::uint8_t mode = in.byte();
  c.map = (mode & 1) != 0;
  c.on_cost = (mode & 2) != 0;
  c.with_S = c.map || (mode & 4) != 0;
  c.cost_shaped = (mode & 8) != 0;
  c.fault = (mode >> 4) & 3;
  c.extra_start = (mode & 64) != 0;
  c.grid_front = (mode & 128) != 0;
  const bool volume = (in.byte() & 1) != 0;
  std::size_t n = 1;
  for (int a = 0; a < (volume ? 3 : 2); ++a) {
    c.dims.push_back(in.byte() % (volume ? 4 : 7) + 1);
    n *= c.dims.back();
  }
  std::vector<std::uint8_t> codes;
  for (std::size_t v = 0; v < n; ++v) codes.push_back(in.byte());
  const std::uint8_t options = in.byte();
  const ArrayClass classes[8] = {ArrayClass::Double, ArrayClass::Single, ArrayClass::UInt8,
                                 ArrayClass::Int16,  ArrayClass::UInt16, ArrayClass::Int32,
                                 ArrayClass::Int64,  ArrayClass::UInt64};
  c.cost_class = classes[options >> 5];
  for (const std::uint8_t code : codes) {
    if (c.cost_class == ArrayClass::Double) {
      c.costs.push_back(grid_cost_at(code % 13));
    } else if (c.cost_class == ArrayClass::Single) {
      c.costs.push_back(static_cast<double>(static_cast<float>(grid_cost_at(code % 13))));
    } else {
      // Codes 0 .. 10: never negative.
      c.raw.push_back(grid_integer_cost_at(c.cost_class, code % 11));
      c.costs.push_back(grid_integer_as_double(c.cost_class, c.raw.back()));
    }
  }
  const int connectivities[2][4] = {{0, 4, 8, 16}, {0, 6, 18, 26}};
  c.connectivity = connectivities[volume ? 1 : 0][options & 3];
  const char *rules[4] = {"mean", "target", "source", "mean"};
  c.rule = rules[(options >> 2) & 3];
  c.spacing = (options & 16) != 0;
  const std::uint8_t limit = in.byte();
  c.limit = limit == 255 ? inf : static_cast<double>(limit % (n + 1));
  const int start_count = in.byte() % 3 + 1;
  for (int k = 0; k < start_count; ++k) {
    const auto s = static_cast<double>(in.byte() % n);
    bool again = false;
    for (const double t : c.starts) again = again || t == s;
    if (!again) c.starts.push_back(s);
  }
  const std::uint8_t host_byte = in.byte();
  if (host_byte >= 0xC0)
    c.refuse_at = (host_byte & 7) + 1;
  else if (host_byte >= 0x80)
    c.memory_limit = static_cast<std::size_t>(host_byte & 63) * 32;
  const std::uint8_t fault_byte = in.byte();
  c.fault_vertex = fault_byte % n;
  c.extra = fault_byte % (n + 1);
  const int target_count = in.byte() % 4;
  for (int t = 0; t < target_count; ++t) c.targets.push_back(in.byte() % (n + 1));
  const std::uint8_t cut = in.byte();
  c.cut = cut & 15;
  c.progress = (cut & 16) != 0;
  c.way = (cut >> 5) & 3;
  c.cut_vertex = in.byte() % n;
  return c;
}

// The grid options as name-value inputs.
void push_options(BuiltinHost &host, const Call &c, Inputs *inputs) {
  // The default is tested by leaving the option out, not by passing a 0.
  if (c.connectivity != 0) {
    inputs->push_back(host.text("Connectivity"));
    inputs->push_back(host.scalar(c.connectivity));
  }
  inputs->push_back(host.text("Weight"));
  inputs->push_back(host.text(c.rule));
  if (c.spacing) {
    inputs->push_back(host.text("Spacing"));
    inputs->push_back(c.dims.size() == 3 ? host.row({0.5, 2, 3}) : host.row({0.5, 2}));
  }
}

// The help's tight rule: D(u) + w equals D(v), or misses it by at most
// eps(D(v)), the host's spacing of doubles at |D(v)| (2^-1074 about 0);
// nothing is within a unit of an infinity but itself, and NaN of nothing.
bool tight(double from, double weight, double to) {
  // Equality comes first because it is the one way an infinite D(v) can be tight: infinity minus
  // infinity is NaN and would fail the comparison below.
  const double sum = from + weight;
  if (sum == to) return true;
  if (!std::isfinite(to)) return false;
  // The unit for D(v) = 1 is 2^(0 - 52), and for 3 it is 2^(1 - 52). Zero is set apart because
  // ilogb has no usable exponent for it, and tiny values are held at 2^-1074, since a smaller
  // power would round to 0.
  const int exponent = to == 0 ? -1074 : std::ilogb(std::fabs(to)) - 52;
  return std::fabs(sum - to) <= std::ldexp(1.0, exponent < -1074 ? -1074 : exponent);
}

// The front as the module under test is given it, damage included. A vertex with S == 1 is out of
// use when S is passed; without S each vertex counts as usable. A start is recognised by its
// distance of 0, not by the list the front was grown from, so a D(v) set to 0 makes a new start.
struct Front {
  std::vector<double> D, S;
  bool with_S = false;
  bool usable(std::size_t v) const { return !with_S || S[v] != 1; }
  bool start(std::size_t v) const { return usable(v) && D[v] == 0; }
};

struct Graph {
  std::size_t n;
  std::vector<std::vector<std::pair<std::size_t, double>>> out, in;  // ascending
};

// Column u of W holds the edges out of u, with the row as the destination: an entry in column 2,
// row 5 is the edge 2 -> 5. Walking the columns upwards leaves the sources in each in-list
// ascending, and model_path's choice among equal paths depends on that.
Graph graph_of(const mxArray *W) {
  Graph g{W->m, {}, {}};
  g.out.resize(g.n);
  g.in.resize(g.n);
  for (std::size_t u = 0; u < g.n; ++u)
    for (mwIndex e = W->jc[u]; e < W->jc[u + 1]; ++e) {
      g.out[u].push_back({W->ir[e], W->real[e]});
      g.in[W->ir[e]].push_back({u, W->real[e]});
    }
  return g;
}

// The model's backward search: the path from its start to `target`, or
// empty when none leads there.
std::vector<double> model_path(const Graph &g, const Front &f, std::size_t target) {
  if (f.start(target)) return {static_cast<double>(target)};
  // toward[u] is the next vertex on the way to the target; g.n stands for none yet.
  std::vector<std::size_t> queue = {target}, toward(g.n, g.n);
  std::vector<bool> seen(g.n, false);
  seen[target] = true;
  for (std::size_t head = 0; head < queue.size(); ++head) {
    const std::size_t v = queue[head];
    for (const auto &[u, w] : g.in[v]) {
      if (seen[u] || !f.usable(u) || !f.usable(v) || !tight(f.D[u], w, f.D[v])) continue;
      seen[u] = true;
      toward[u] = v;
      queue.push_back(u);
      // The search ends when a start is discovered, not when it is taken from the queue. That
      // gives a path with the fewest edges, and the order of the queue and of the in-lists settles
      // which one.
      if (!f.start(u)) continue;
      std::vector<double> path;
      // The links already point forwards, so nothing needs reversing: with target 7, toward[3] = 7
      // and toward[0] = 3 give 0, 3, 7.
      for (std::size_t x = u; x != target; x = toward[x]) path.push_back(static_cast<double>(x));
      path.push_back(static_cast<double>(target));
      return path;
    }
  }
  return {};
}

// The model's map: -1 where no start's tight edges lead.
std::vector<double> model_map(const Graph &g, const Front &f, const std::vector<double> &starts) {
  std::vector<double> label(g.n, -1);
  std::vector<std::size_t> queue;
  for (const double s : starts) {
    const auto v = static_cast<std::size_t>(s);
    // A start listed twice is queued once.
    if (label[v] != -1) continue;
    label[v] = s;
    queue.push_back(v);
  }
  for (std::size_t head = 0; head < queue.size(); ++head) {
    const std::size_t u = queue[head];
    for (const auto &[v, w] : g.out[u])
      if (label[v] == -1 && f.usable(v) && tight(f.D[u], w, f.D[v])) {
        // The label doubles as the visited mark. Starts enter the queue in their given order, so a
        // vertex equally many edges from two of them goes to the one listed first: with starts 5,
        // 2 it gets 5.
        label[v] = label[u];
        queue.push_back(v);
      }
  }
  return label;
}

struct Expected {
  const char *identifier = nullptr;  // null: the call succeeds
  std::string text;
  std::vector<std::vector<double>> paths;  // or the map and the places, as paths[0] and [1]
  std::vector<double> starts;              // the map's start_points
};

// The format must hold exactly one %zu.
std::string with_vertex(const char *format, std::size_t v) {
  char text[256];
  std::snprintf(text, sizeof text, format, v);
  return text;
}

bool is_wall(double cost) { return !(cost <= std::numeric_limits<double>::max()); }

// Why the front never reached `target`, as the help names it: over a cost
// array a target on a wall, or start points all on walls; then no path of
// the graph's edges (walls close it off, or W has none) from a start; else
// the front stopped short of it.
const char *unreached_format(const Call &c, const Graph &g, const Front &f, std::size_t target) {
  if (c.on_cost && is_wall(c.costs[target]))
    return "quillomar_path: vertex %zu was not reached: it lies on a wall (cost Inf or NaN)";
  bool any_start = false, open_start = false;
  std::vector<char> seen(g.n, 0);
  std::vector<std::size_t> queue;
  for (std::size_t v = 0; v < g.n; ++v)
    if (f.start(v)) {
      any_start = true;
      open_start = open_start || !c.on_cost || !is_wall(c.costs[v]);
      seen[v] = 1;
      queue.push_back(v);
    }
  if (any_start && !open_start)
    return "quillomar_path: vertex %zu was not reached: every start point lies on a wall (cost "
           "Inf or NaN), from which nothing is reached";
  for (std::size_t head = 0; head < queue.size(); ++head)
    for (const auto &[v, w] : g.out[queue[head]])
      if (!seen[v]) {
        seen[v] = 1;
        queue.push_back(v);
      }
  if (!seen[target])
    return c.on_cost ? "quillomar_path: vertex %zu was not reached: walls cut it off from every "
                       "start point"
                     : "quillomar_path: vertex %zu was not reached: no path of W's edges leads "
                       "to it from a start point";
  return "quillomar_path: vertex %zu was not reached (its distance is 1e9)";
}

Expected expect_path(const Call &c, const Graph &g, const Front &f) {
  if (c.nlhs > 2)
    return {"quillomar_path:outputCount",
            "quillomar_path: call it with at most 2 outputs, [paths, starts]", {}};
  for (const double t : c.targets)
    if (t >= static_cast<double>(g.n))
      return {"quillomar_path:targetRange",
              "quillomar_path: target must be a vertex number in [0, n)", {}};
  for (const double t : c.targets) {
    const auto v = static_cast<std::size_t>(t);
    if (c.with_S ? f.S[v] == 1 : f.D[v] == 1e9)
      return {"quillomar_path:unreached", with_vertex(unreached_format(c, g, f, v), v), {}};
  }
  const std::size_t k = c.targets.size();
  const std::size_t outputs = 8 * k * (1 + (k != 1) + (c.nlhs == 2));
  const std::size_t asked = outputs + (k > 0 ? (8 * (g.n + k) + 1) / 2 : 0);
  const Expected refused = {"quillomar_path:outOfMemory", "quillomar_path: out of memory", {}};
  if (asked > c.memory_limit / 2) return refused;
  Expected e;
  std::size_t used = 0;
  for (const double t : c.targets) {
    const auto v = static_cast<std::size_t>(t);
    std::vector<double> path = model_path(g, f, v);
    if (path.empty()) {
      // A sum with NaN is never tight: over a W, a NaN distance is named.
      if (!c.on_cost && std::isnan(f.D[v]))
        return {"quillomar_path:nanDistance",
                with_vertex("quillomar_path: vertex %zu is at distance NaN, set by an edge of "
                            "weight NaN on the way to it; no path follows such an edge",
                            v),
                {}};
      const char *format =
          c.on_cost ? "quillomar_path: no tight path leads to vertex %zu from a start; D does "
                      "not come from this cost and these options"
                    : "quillomar_path: no tight path leads to vertex %zu from a start; D does "
                      "not come from this W";
      return {"quillomar_path:inconsistent", with_vertex(format, v), {}};
    }
    // A round ends where the next path would not fit in n; its rows are
    // asked for then.
    if (used + path.size() > g.n) {
      if (8 * used > c.memory_limit / 2) return refused;
      used = 0;
    }
    used += path.size();
    e.paths.push_back(path);
  }
  if (used > 0 && 8 * used > c.memory_limit / 2) return refused;
  return e;
}

Expected expect_map(const Call &c, const Graph &g, const Front &f,
                    const std::vector<double> &starts) {
  if (c.nlhs > 2)
    return {"quillomar_allocation:outputCount",
            "quillomar_allocation: call it with at most 2 outputs, [A, L]", {}};
  for (const double s : starts)
    if (s >= static_cast<double>(g.n))
      return {"quillomar_allocation:startPointsRange",
              "quillomar_allocation: start_points must be vertex indices in [0, n)", {}};
  for (const double s : starts)
    if (!f.start(static_cast<std::size_t>(s)))
      return {"quillomar_allocation:startDistance",
              with_vertex("quillomar_allocation: start point %zu is not a reached vertex at "
                          "distance 0",
                          static_cast<std::size_t>(s)),
              {}};
  // The map, and the places beside it when asked for.
  if (8 * g.n * (c.nlhs == 2 ? 2 : 1) > c.memory_limit / 2)
    return {"quillomar_allocation:outOfMemory", "quillomar_allocation: out of memory", {}};
  const std::vector<double> label = model_map(g, f, starts);
  for (std::size_t v = 0; v < g.n; ++v)
    if (f.usable(v) && label[v] == -1) {
      if (!c.on_cost && std::isnan(f.D[v]))
        return {"quillomar_allocation:nanDistance",
                with_vertex("quillomar_allocation: vertex %zu is at distance NaN, set by an edge "
                            "of weight NaN on the way to it; no path follows such an edge",
                            v),
                {}};
      const char *format =
          c.on_cost ? "quillomar_allocation: no tight path leads to vertex %zu from a start "
                      "point; D does not come from this cost and these options"
                    : "quillomar_allocation: no tight path leads to vertex %zu from a start "
                      "point; D does not come from this W";
      return {"quillomar_allocation:inconsistent", with_vertex(format, v), {}};
    }
  // Each start point's place: the first at which start_points lists it,
  // from 1; 0 where the map has none.
  std::vector<double> places(g.n, 0);
  for (std::size_t v = 0; v < g.n; ++v)
    for (std::size_t k = 0; k < starts.size() && places[v] == 0; ++k)
      if (label[v] != -1 && static_cast<std::size_t>(starts[k]) == static_cast<std::size_t>(label[v]))
        places[v] = static_cast<double>(k + 1);
  Expected e;
  e.paths.push_back(label);
  e.paths.push_back(places);
  e.starts = starts;
  return e;
}

// Every path a walk over W's edges, each step tight, from a start to its
// target: what the help promises, whatever the search's order.
void check_walks(const Graph &g, const Front &f, const Call &c,
                 const std::vector<std::vector<double>> &paths) {
  // These are the model's paths, one for each target in order. check_outputs demands the same bits
  // of the module, so what is proved here holds for its paths too.
  for (std::size_t t = 0; t < paths.size(); ++t) {
    const std::vector<double> &p = paths[t];
    if (p.empty() || p.back() != c.targets[t]) breach("path %zu does not end at its target", t);
    if (!f.start(static_cast<std::size_t>(p[0]))) breach("path %zu begins at no start", t);
    for (std::size_t i = 0; i + 1 < p.size(); ++i) {
      const auto a = static_cast<std::size_t>(p[i]), b = static_cast<std::size_t>(p[i + 1]);
      bool step = false;
      for (const auto &[v, w] : g.out[a])
        step = step || (v == b && f.usable(a) && tight(f.D[a], w, f.D[b]));
      if (!step) breach("path %zu: %zu -> %zu is no tight edge of W", t, a, b);
    }
  }
}

bool same_bits(const std::vector<double> &a, const std::vector<double> &b) {
  // Comparing bytes tells 0 from -0 and accepts a NaN of the same bits, neither of which == would
  // do. The empty case is split off because data() may then be null.
  return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * 8) == 0);
}

// Two outputs equal to the bit, cell by cell.
bool same_output(const mxArray *a, const mxArray *b) {
  if (a == nullptr || b == nullptr) return a == b;
  if (a->m != b->m || a->n != b->n || a->cells.size() != b->cells.size()) return false;
  for (std::size_t i = 0; i < a->cells.size(); ++i)
    if (!same_output(a->cells[i], b->cells[i])) return false;
  return same_bits(a->real, b->real);
}

// The outputs as the help gives them: one target's path as a row, any
// other number a cell array of the targets' shape (a row here), the
// starts beside; the map n x 1 over a W, in cost's shape over the costs.
void check_outputs(const CallResult &r, const Call &c, const Expected &e) {
  // No output asked for: the host still takes the first, as ans.
  if (r.outputs.size() < static_cast<std::size_t>(c.nlhs < 1 ? 1 : c.nlhs)) return;
  if (c.map) {
    const mxArray *map = r.outputs.at(0);
    const std::size_t n = e.paths[0].size();
    if (map == nullptr || map->sparse || map->m * map->n != n) breach("the map's shape");
    if (c.on_cost ? map->m != c.dims[0] : map->n != 1) breach("the map's shape");
    if (!same_bits(map->real, e.paths[0])) breach("the map differs from the model's");
    if (c.nlhs == 2) {
      const mxArray *places = r.outputs.at(1);
      if (places == nullptr || places->sparse || places->m != map->m || places->n != map->n)
        breach("the places' shape is not the map's");
      if (!same_bits(places->real, e.paths[1])) breach("the places differ from the model's");
      // Each place names the map's start point, at the first place it
      // stands; none where the map has none.
      for (std::size_t v = 0; v < n; ++v) {
        const double at = places->real[v];
        const double start = map->real[v];
        if (at == 0) {
          if (start != -1) breach("vertex %zu has a start point and no place", v);
          continue;
        }
        if (!(at >= 1 && at <= static_cast<double>(e.starts.size()) && at == std::floor(at)))
          breach("vertex %zu: place %g is none of start_points'", v, at);
        const auto k = static_cast<std::size_t>(at) - 1;
        if (std::trunc(e.starts[k]) != start) breach("vertex %zu: its place names another start", v);
        for (std::size_t j = 0; j < k; ++j)
          if (std::trunc(e.starts[j]) == start) breach("vertex %zu: its start stands earlier", v);
      }
    }
    return;
  }
  const std::size_t k = c.targets.size();
  const mxArray *first = r.outputs.at(0);
  if (first == nullptr) breach("no paths");
  for (std::size_t t = 0; t < k; ++t) {
    const mxArray *row = k == 1 ? first : first->cells.at(t);
    if (row == nullptr || row->m != 1 || !same_bits(row->real, e.paths[t]))
      breach("path %zu differs from the model's", t);
  }
  if (k != 1 && (first->m != 1 || first->n != k || first->cells.size() != k))
    breach("the cell array is not 1 x %zu", k);
  if (c.nlhs == 2) {
    const mxArray *starts = r.outputs.at(1);
    if (starts == nullptr || starts->m != 1 || starts->n != k) breach("the starts' shape");
    for (std::size_t t = 0; t < k; ++t)
      if (starts->real[t] != e.paths[t][0]) breach("start %zu is not its path's first vertex", t);
  }
}

CallResult run(BuiltinHost &host, const Call &c, const Inputs &inputs, long refuse_at) {
  host.limit_memory(c.memory_limit);
  allocation_reset();
  allocation_refuse_at(refuse_at);
  const CallResult r = host.call(c.map ? quillomar_allocation_entry : quillomar_path_entry,
                                 c.nlhs, inputs);
  const bool refused = refuse_at != 0 && allocations_made() >= refuse_at;
  allocation_reset();
  host.limit_memory(SIZE_MAX);
  if (allocations_live() != 0) breach("%ld allocations live after the call", allocations_live());
  if (!r.warnings.empty()) breach("a warning: \"%s\"", r.warnings[0].c_str());
  if (r.interrupted) breach("interrupted with no Ctrl-C");
  if (refused && !r.ok) {
    const char *oom = c.map ? "quillomar_allocation:outOfMemory" : "quillomar_path:outOfMemory";
    // Without the room for its search forward, an unreached target's
    // message is the plain one.
    if (!same_text(r.error_identifier, oom) && !same_text(r.error_identifier, "quillomar_path:unreached"))
      breach("with an allocation refused: \"%s\" (%s)", r.error.c_str(),
             r.error_identifier.c_str());
  }
  return r;
}

// The call with allocation refuse_at refused must end in its "out of
// memory" or as the undisturbed call ends.
void judge(const CallResult &r, const Call &c, const Expected &e, bool may_be_refused) {
  if (may_be_refused && !r.ok &&
      same_text(r.error_identifier,
                c.map ? "quillomar_allocation:outOfMemory" : "quillomar_path:outOfMemory"))
    return;
  if (may_be_refused && !r.ok && same_text(r.error_identifier, "quillomar_path:unreached") &&
      e.identifier != nullptr && same_text(e.identifier, "quillomar_path:unreached") &&
      r.error.find("(its distance is 1e9)") != std::string::npos)
    return;
  if (e.identifier != nullptr) {
    if (r.ok) breach("succeeded, expected \"%s\"", e.text.c_str());
    if (!same_text(r.error, e.text.c_str()) || !same_text(r.error_identifier, e.identifier))
      breach("\"%s\" (%s), expected \"%s\" (%s)", r.error.c_str(), r.error_identifier.c_str(),
             e.text.c_str(), e.identifier);
    return;
  }
  if (!r.ok) breach("\"%s\" (%s), expected success", r.error.c_str(), r.error_identifier.c_str());
  check_outputs(r, c, e);
}

// The grid front's call [D, S] = quillomar_grid_front(cost, starts, [],
// limit, [], options...) must return, to the bit, what quillomar returned
// over quillomar_grid's W, in cost's shape; with an allocation refused,
// "Out of memory." or that; with a memory limit, "Out of memory." exactly
// when D and S, twice over, exceed it.
// The front cut at `limit` that the help defines from the whole front
// (D0, S0) over W: settled, the cells the whole front settled at a
// distance of at most the limit, with its D; on the front, every other
// start (at 0) and every other cell with an edge from a settled one, at
// the least D(u) + w over those edges; the rest unreached. Into *D, *S.
void cut_front(const mxArray *W, const std::vector<double> &starts, const std::vector<double> &D0,
               const std::vector<double> &S0, double limit, std::vector<double> *D,
               std::vector<double> *S) {
  const std::size_t n = D0.size();
  D->assign(n, 1e9);
  S->assign(n, 1);
  for (const double start : starts) {
    (*D)[static_cast<std::size_t>(start)] = 0;
    (*S)[static_cast<std::size_t>(start)] = 0;
  }
  for (std::size_t u = 0; u < n; ++u)
    if (S0[u] == -1 && D0[u] <= limit) {
      (*D)[u] = D0[u];
      (*S)[u] = -1;
    }
  for (std::size_t u = 0; u < n; ++u) {
    if ((*S)[u] != -1) continue;
    for (mwIndex e = W->jc[u]; e < W->jc[u + 1]; ++e) {
      const std::size_t v = W->ir[e];
      if ((*S)[v] == -1) continue;
      const double candidate = W->real[e] + D0[u];
      if ((*S)[v] == 1 || candidate < (*D)[v]) (*D)[v] = candidate;
      (*S)[v] = 0;
    }
  }
}

std::string check_grid_front(BuiltinHost &host, const Call &c, const mxArray *cost,
                             const std::vector<double> &starts, const CallResult &grown,
                             const mxArray *W) {
  Inputs inputs = {cost, host.row(starts), host.row({}), host.scalar(c.limit), host.empty()};
  push_options(host, c, &inputs);
  // 'MaxDistance': a limit from the table, or the whole front's distance
  // of a cell (the cut among ties at it).
  const double limits[8] = {inf, -inf, -1, 0, 0.5, 2, 7.5, inf};
  const double cut_at =
      c.cut < 8 ? limits[c.cut] : grown.output(0).at(c.cut_vertex);
  if (c.cut != 0) {
    inputs.push_back(host.text("MaxDistance"));
    inputs.push_back(host.scalar(cut_at));
  }
  if (c.progress) {
    inputs.push_back(host.text("Progress"));
    inputs.push_back(host.logical(true));
  }
  const int nlhs = c.nlhs == 1 ? 1 : 2;
  host.limit_memory(c.memory_limit);
  allocation_reset();
  allocation_refuse_at(c.refuse_at);
  CallResult r;
  {
    // The queue: as shipped on one thread, or the bucket front forced onto
    // the call, alone or on 2 or 4 threads (a whole front takes it; any
    // other goes to a heap as ever).
    std::unique_ptr<ForcedParallelFront> forced;
    if (c.way != 0) forced = std::make_unique<ForcedParallelFront>();
    builtin_host_set_compute_threads(c.way == 2 ? 2 : c.way == 3 ? 4 : 1);
    r = host.call(quillomar_grid_front_entry, nlhs, inputs);
    builtin_host_set_compute_threads(1);
  }
  const bool refused = c.refuse_at != 0 && allocations_made() >= c.refuse_at;
  allocation_reset();
  host.limit_memory(SIZE_MAX);
  if (allocations_live() != 0) breach("grid front: %ld allocations live", allocations_live());
  // One warning at most: a start on a wall, raised once the outputs exist
  // (so not when the memory limit refuses them first), and always when the
  // call succeeds with one.
  bool start_on_wall = false;
  for (const double start : starts) start_on_wall = start_on_wall || is_wall(c.costs[static_cast<std::size_t>(start)]);
  const char *wall_warning = "A start point lies on a wall (cost Inf or NaN): nothing is reached from it.";
  if (r.warnings.size() > 1 || (!r.warnings.empty() && (!start_on_wall || !same_text(r.warnings[0], wall_warning))))
    breach("grid front: a warning: \"%s\"", r.warnings[0].c_str());
  if (r.ok && start_on_wall && r.warnings.empty()) breach("grid front: no warning of a start on a wall");
  const std::size_t n = grown.output(0).size();
  const bool too_big = 8 * n * static_cast<std::size_t>(nlhs) > c.memory_limit / 2;
  if (too_big || (refused && !r.ok)) {
    if (r.ok && too_big) breach("grid front: succeeded beyond the memory limit");
    if (!same_text(r.error, "Out of memory.") ||
        !same_text(r.error_identifier, "quillomar:outOfMemory"))
      breach("grid front: \"%s\" (%s), expected \"Out of memory.\"", r.error.c_str(),
             r.error_identifier.c_str());
    return r.error;
  }
  if (!r.ok) breach("grid front: \"%s\" (%s)", r.error.c_str(), r.error_identifier.c_str());
  std::vector<double> expected[2] = {grown.output(0), grown.output(1)};
  if (c.cut != 0)
    cut_front(W, starts, grown.output(0), grown.output(1), cut_at, &expected[0], &expected[1]);
  for (int slot = 0; slot < nlhs; ++slot) {
    const mxArray *out = r.outputs.at(slot);
    if (out == nullptr || out->m != c.dims[0] || out->real.size() != n)
      breach("grid front: output %d is not of cost's shape", slot);
    if (!same_bits(out->real, expected[slot]))
      breach("grid front: output %d differs from %s", slot,
             c.cut != 0 ? "the whole front's over W cut at MaxDistance"
                        : "quillomar's over quillomar_grid's W");
  }
  // 'Progress': the last line counts the settled cells (on a call of
  // microseconds, the only line); nothing printed without it.
  if (c.progress) {
    std::size_t settled = 0;
    for (const double state : expected[1]) settled += state == -1;
    const std::string last = "quillomar_grid_front: " + std::to_string(settled) + " of " +
                             std::to_string(n) + " cells settled in ";
    if (r.printed.rfind(last, 0) != 0 || r.printed.back() != '\n')
      breach("grid front: progress printed \"%s\"", r.printed.c_str());
  } else if (!r.printed.empty()) {
    breach("grid front: printed \"%s\" without 'Progress'", r.printed.c_str());
  }
  return "ok";
}

}  // namespace

std::string check_paths_call(const std::uint8_t *data, std::size_t size) {
  const Call c = decode(data, size);
  BuiltinHost host;
  // W from double(cost); the grid front and the cost form over the cost in
  // its own class, which must answer as double(cost) does.
  const mxArray *as_double = host.full(c.dims, c.costs);
  const mxArray *cost = c.cost_class == ArrayClass::Double
                            ? as_double
                            : grid_typed_cost(host, c.cost_class, as_double, c.raw);
  Inputs grid_inputs = {as_double};
  push_options(host, c, &grid_inputs);
  const CallResult built = host.call(quillomar_grid_entry, 1, grid_inputs);
  if (!built.ok) breach("quillomar_grid refused the costs: \"%s\"", built.error.c_str());
  const mxArray *W = built.outputs.at(0);
  std::vector<double> starts = c.starts;
  const CallResult grown =
      host.call(quillomar_entry, 2, {W, host.row(starts), host.row({}), host.scalar(c.limit)});
  if (!grown.ok) breach("the front failed: \"%s\"", grown.error.c_str());

  if (c.grid_front) return check_grid_front(host, c, cost, starts, grown, W);

  Front f{grown.output(0), grown.output(1), c.with_S};
  if (c.fault == 1) f.D[c.fault_vertex] += 1;
  if (c.fault == 2) f.D[c.fault_vertex] = 0;
  if (c.fault == 3) f.S[c.fault_vertex] = 1;
  if (c.map && c.extra_start) starts.push_back(static_cast<double>(c.extra));
  const Graph g = graph_of(W);
  Call as_W = c;
  as_W.on_cost = false;
  const Expected e = c.map ? expect_map(as_W, g, f, starts) : expect_path(as_W, g, f);
  if (!c.map && e.identifier == nullptr) check_walks(g, f, c, e.paths);

  // The front's values as n x 1, or in cost's shape.
  auto values = [&](const std::vector<double> &v) -> const mxArray * {
    return c.on_cost && c.cost_shaped ? host.full(c.dims, v) : host.column(v);
  };
  Inputs inputs = {W, values(f.D)};
  if (c.map) {
    inputs.push_back(values(f.S));
    inputs.push_back(host.row(starts));
  } else {
    inputs.push_back(host.row(c.targets));
    if (c.with_S) inputs.push_back(values(f.S));
  }
  const CallResult on_W = run(host, as_W, inputs, c.refuse_at);
  judge(on_W, as_W, e, c.refuse_at != 0);
  if (c.on_cost) {
    Inputs on_cost_inputs = inputs;
    on_cost_inputs[0] = cost;
    push_options(host, c, &on_cost_inputs);
    Call as_cost = c;
    const CallResult r = run(host, as_cost, on_cost_inputs, c.refuse_at);
    const Expected e_cost = c.map ? expect_map(as_cost, g, f, starts) : expect_path(as_cost, g, f);
    judge(r, as_cost, e_cost, c.refuse_at != 0);
    if (r.ok && on_W.ok)
      for (std::size_t slot = 0; slot < r.outputs.size() && slot < on_W.outputs.size(); ++slot)
        if (c.map ? !same_bits(r.output(slot), on_W.output(slot))
                  : !same_output(r.outputs[slot], on_W.outputs[slot]))
          breach("the cost form's output %zu differs from the W form's", slot);
    return r.ok ? "ok" : r.error;
  }
  return on_W.ok ? "ok" : on_W.error;
}
