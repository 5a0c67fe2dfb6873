// quillomar_path and quillomar_allocation through the built-in host exactly
// as host code calls them: a table of small graphs with their paths, starts
// and maps written out (ties, zero-weight cycles, a tie that leads nowhere,
// several starts, a target on the front, an edge of weight Inf), the same
// grid as a W and as a cost array, and what every call leaves behind when
// an allocation or a create is refused or Ctrl-C is pressed: nothing.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gateway/entries/entries.h"
#include "host/builtin/builtin_host.h"
#include "paths/in_edges.h"
#include "tests/support/allocation_control.h"

namespace {

const double inf = std::numeric_limits<double>::infinity();

struct Edge {
  std::size_t from, to;
  double weight;
};

// W from edges: column v lists the edges leaving v, rows ascending.
mxArray *graph_of(BuiltinHost &host, std::size_t n, std::vector<Edge> edges) {
  std::vector<mwIndex> jc(n + 1, 0);
  std::vector<mwIndex> ir;
  std::vector<double> pr;
  for (std::size_t v = 0; v < n; ++v) {
    std::vector<Edge> column;
    for (const Edge &e : edges)
      if (e.from == v) column.push_back(e);
    std::sort(column.begin(), column.end(), [](const Edge &a, const Edge &b) { return a.to < b.to; });
    for (const Edge &e : column) {
      ir.push_back(e.to);
      pr.push_back(e.weight);
    }
    jc[v + 1] = ir.size();
  }
  return host.sparse(n, n, jc, ir, pr);
}

struct PathCase {
  std::string name;
  std::size_t n;
  std::vector<Edge> edges;
  std::vector<double> D, S;
  std::vector<double> targets;
  std::vector<std::vector<double>> paths;  // one per target
  std::vector<double> starts;              // the first vertex of each
};

// gtest shows a case by its name.
void PrintTo(const PathCase &c, std::ostream *out) { *out << c.name; }

const double tiny = 1e-20;  // too light to change a sum of 1 or more

std::vector<PathCase> path_cases() {
  return {
      {"one way", 4, {{0, 1, 2}, {1, 2, 3}, {0, 2, 10}}, {0, 2, 5, 1e9}, {-1, -1, -1, 1},
       {2, 1, 0}, {{0, 1, 2}, {0, 1}, {0}}, {0, 0, 0}},
      {"a zero-weight cycle", 5, {{0, 1, 1}, {1, 2, tiny}, {2, 1, tiny}, {2, 3, tiny}, {3, 4, 1}},
       {0, 1, 1, 1, 2}, {-1, -1, -1, -1, -1}, {4}, {{0, 1, 2, 3, 4}}, {0}},
      {"a tie that leads nowhere", 5, {{0, 1, 1}, {1, 2, tiny}, {2, 3, tiny}, {3, 4, tiny}, {4, 3, tiny}},
       {0, 1, 1, 1, 1}, {-1, -1, -1, -1, -1}, {3, 4}, {{0, 1, 2, 3}, {0, 1, 2, 3, 4}}, {0, 0}},
      // 3 is as near to both starts: the lower in-edge is tried first.
      {"two starts, a tie", 4, {{0, 3, 1}, {2, 3, 1}, {1, 0, 5}}, {0, 1e9, 0, 1}, {-1, 1, -1, -1},
       {3}, {{0, 3}}, {0}},
      {"a target on the front", 3, {{0, 1, 1}, {1, 2, 4}, {0, 2, 9}}, {0, 1, 9}, {-1, -1, 0},
       {2}, {{0, 2}}, {0}},
      // 15 vertices of paths for 4 vertices: the room of n fills, and the
      // call goes on in rounds.
      {"paths longer than n altogether", 4, {{0, 1, 1}, {1, 2, 1}, {2, 3, 1}}, {0, 1, 2, 3},
       {-1, -1, -1, -1}, {3, 3, 2, 3}, {{0, 1, 2, 3}, {0, 1, 2, 3}, {0, 1, 2}, {0, 1, 2, 3}},
       {0, 0, 0, 0}},
      {"an edge of weight Inf", 3, {{0, 1, inf}, {1, 2, 1}}, {0, inf, inf}, {-1, -1, -1},
       {2, 1}, {{0, 1, 2}, {0, 1}}, {0, 0}},
  };
}

class PathCases : public ::testing::TestWithParam<PathCase> {};

TEST_P(PathCases, GiveEachPathAndItsStart) {
  const PathCase &c = GetParam();
  BuiltinHost host;
  mxArray *W = graph_of(host, c.n, c.edges);
  const CallResult result = host.call(quillomar_path_entry, 2,
                                      {W, host.column(c.D), host.row(c.targets), host.column(c.S)});
  ASSERT_TRUE(result.ok) << result.error;
  const mxArray *paths = result.outputs[0];
  if (c.targets.size() == 1) {
    EXPECT_EQ(result.output(0), c.paths[0]);
    EXPECT_EQ(result.output(1), c.starts);
    return;
  }
  ASSERT_EQ(paths->array_class, ArrayClass::Cell);
  ASSERT_EQ(paths->cells.size(), c.paths.size());
  for (std::size_t t = 0; t < c.paths.size(); ++t) {
    EXPECT_EQ(paths->cells[t]->m, 1u);
    EXPECT_EQ(paths->cells[t]->real, c.paths[t]) << "target " << c.targets[t];
  }
  EXPECT_EQ(result.output(1), c.starts);
  // The first target alone gives its row, and the start as a number.
  const CallResult alone = host.call(quillomar_path_entry, 2,
                                     {W, host.column(c.D), host.scalar(c.targets[0]), host.column(c.S)});
  ASSERT_TRUE(alone.ok) << alone.error;
  EXPECT_EQ(alone.output(0), c.paths[0]);
  EXPECT_EQ(alone.output(1), std::vector<double>{c.starts[0]});
}

INSTANTIATE_TEST_SUITE_P(Table, PathCases, ::testing::ValuesIn(path_cases()),
                         [](const auto &param_info) {
                           std::string name = param_info.param.name;
                           for (char &ch : name)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return name;
                         });

// A 3 x 3 grid of unit costs with a wall in the middle column's first two
// cells, 8 neighbours, from the corner cell 0: the paths from W (built by
// quillomar_grid) and from the costs alone, and the allocation of two
// starts, written out.
TEST(PathOnCosts, AreWsPathsAndMap) {
  BuiltinHost host;
  // Column-major: cells 3 and 4 (column 1, rows 0 and 1) are walls.
  const std::vector<double> cost = {1, 1, 1, inf, inf, 1, 1, 1, 1};
  mxArray *cost_array = host.full(3, 3, cost);
  const CallResult grid = host.call(quillomar_grid_entry, 1, {cost_array});
  ASSERT_TRUE(grid.ok) << grid.error;
  const mxArray *W = grid.outputs[0];
  const CallResult front = host.call(2, {W, host.scalar(0), host.empty(), host.scalar(inf)});
  ASSERT_TRUE(front.ok) << front.error;
  mxArray *D = host.full(3, 3, front.output(0));
  mxArray *S = host.column(front.output(1));
  mxArray *targets = host.row({8, 6, 0});
  const CallResult on_W = host.call(quillomar_path_entry, 1, {W, D, targets, S});
  const CallResult on_cost = host.call(quillomar_path_entry, 1, {cost_array, D, targets, S});
  ASSERT_TRUE(on_W.ok && on_cost.ok) << on_W.error << on_cost.error;
  // 0 -> 1 -> 5 (the diagonal past the wall) -> 8; 6 by the diagonal 5 -> 7.
  const std::vector<std::vector<double>> expected = {{0, 1, 5, 8}, {0, 1, 5, 7, 6}, {0}};
  for (std::size_t t = 0; t < expected.size(); ++t) {
    EXPECT_EQ(on_W.outputs[0]->cells[t]->real, expected[t]);
    EXPECT_EQ(on_cost.outputs[0]->cells[t]->real, expected[t]);
  }
  // Options after the targets, with no S: 4 neighbours go round by the last row.
  const CallResult grid4 = host.call(quillomar_grid_entry, 1,
                                     {cost_array, host.text("Connectivity"), host.scalar(4)});
  const CallResult front4 =
      host.call(2, {grid4.outputs[0], host.scalar(0), host.empty(), host.scalar(inf)});
  const CallResult four = host.call(quillomar_path_entry, 1,
                                    {cost_array, host.column(front4.output(0)), host.scalar(8),
                                     host.text("connectivity"), host.scalar(4)});
  ASSERT_TRUE(four.ok) << four.error;
  EXPECT_EQ(four.output(0), (std::vector<double>{0, 1, 2, 5, 8}));

  // Two starts, 0 and 8, at the corners: cell 2 is as far from both, two
  // steps each, and goes to 0, first in start_points; the walls are -1.
  const CallResult two = host.call(2, {W, host.row({0, 8}), host.empty(), host.scalar(inf)});
  mxArray *D2 = host.column(two.output(0));
  mxArray *S2 = host.column(two.output(1));
  const CallResult map_W = host.call(quillomar_allocation_entry, 1, {W, D2, S2, host.row({0, 8})});
  const CallResult map_cost =
      host.call(quillomar_allocation_entry, 1, {cost_array, D2, S2, host.row({0, 8})});
  ASSERT_TRUE(map_W.ok && map_cost.ok) << map_W.error << map_cost.error;
  const std::vector<double> map = {0, 0, 0, -1, -1, 8, 8, 8, 8};
  EXPECT_EQ(map_W.output(0), map);
  EXPECT_EQ(map_cost.output(0), map);
  EXPECT_EQ(map_cost.outputs[0]->m, 3u);
  EXPECT_EQ(map_cost.outputs[0]->n, 3u);
}

// Paths over a cost array longer than the first room of 65536 vertices:
// a 1 x 70000 row of unit costs from cell 0, whose path to cell t is 0 to
// t. The first path fits no room until it grows, to n; later ones fill it
// and go on in rounds. Each path and start is the whole way back.
TEST(PathOnCosts, GrowTheRoomForLongPaths) {
  BuiltinHost host;
  const std::size_t n = 70000;
  std::vector<double> D(n);
  for (std::size_t v = 0; v < n; ++v) D[v] = static_cast<double>(v);
  mxArray *cost = host.full(1, n, std::vector<double>(n, 1));
  const std::vector<double> targets = {n - 1, 1, n - 1, 40000, 65535, 0};
  const CallResult r = host.call(quillomar_path_entry, 2,
                                 {cost, host.row(D), host.row(targets),
                                  host.row(std::vector<double>(n, -1))});
  ASSERT_TRUE(r.ok) << r.error;
  ASSERT_EQ(r.outputs[0]->cells.size(), targets.size());
  for (std::size_t t = 0; t < targets.size(); ++t) {
    std::vector<double> way(static_cast<std::size_t>(targets[t]) + 1);
    for (std::size_t i = 0; i < way.size(); ++i) way[i] = static_cast<double>(i);
    EXPECT_EQ(r.outputs[0]->cells[t]->real, way) << "target " << targets[t];
  }
  EXPECT_EQ(r.output(1), std::vector<double>(targets.size(), 0));
}

// Whether S holds only states is read from the values' bits, a block of 64
// at a time and the rest one by one: a stray value in a block, in the tail
// or in the last place is refused, as each of the values that are almost
// a state; -0 is 0.
TEST(PathStates, AreMinusOneZeroOrOneInEveryPlace) {
  BuiltinHost host;
  const std::size_t n = 150;  // two blocks and a tail of 22
  mxArray *W = host.sparse(n, n, std::vector<mwIndex>(n + 1, 0), {}, {});
  mxArray *D = host.column(std::vector<double>(n, 0));
  const double strays[] = {0.5,
                           2,
                           -2,
                           3,
                           -1.5,
                           std::nextafter(1.0, 2.0),
                           std::nextafter(-1.0, -2.0),
                           std::nextafter(1.0, 0.0),
                           std::numeric_limits<double>::denorm_min(),
                           -std::numeric_limits<double>::denorm_min(),
                           0x1p-1022,
                           inf,
                           -inf,
                           std::nan(""),
                           -std::nan(""),
                           1e300};
  for (const std::size_t at : {std::size_t{0}, std::size_t{63}, std::size_t{100}, std::size_t{128},
                               n - 1}) {
    for (const double stray : strays) {
      std::vector<double> S(n, -1);
      S[at] = stray;
      const CallResult r = host.call(quillomar_path_entry, 1, {W, D, host.scalar(0), host.column(S)});
      EXPECT_EQ(r.error_identifier, "quillomar_path:sStates") << stray << " at " << at;
    }
    std::vector<double> S(n, 1);
    S[0] = -0.0;
    S[at] = at % 2 == 0 ? -1 : 0;
    const CallResult r = host.call(quillomar_path_entry, 1, {W, D, host.scalar(0), host.column(S)});
    EXPECT_TRUE(r.ok) << r.error << " at " << at;
  }
}

// The second output of quillomar_allocation: each cell's start point as
// its place in start_points, from 1, 0 where none; a start listed twice
// keeps its first place, and fractions are truncated toward zero as the
// start points are read. A row of five unit cells and a wall, as a W and
// as the costs, with the front from cells 0 and 4: cell 2 ties and goes to
// the start listed first.
TEST(AllocationPlaces, NameEachStartByItsFirstPlace) {
  BuiltinHost host;
  mxArray *cost = host.full(1, 6, {1, 1, 1, 1, 1, std::nan("")});
  const CallResult grid = host.call(quillomar_grid_entry, 1, {cost});
  ASSERT_TRUE(grid.ok) << grid.error;
  const mxArray *W = grid.outputs[0];
  const CallResult front = host.call(2, {W, host.row({0, 4}), host.empty(), host.scalar(inf)});
  ASSERT_TRUE(front.ok) << front.error;
  mxArray *D = host.column(front.output(0));
  mxArray *S = host.column(front.output(1));
  struct Case {
    std::vector<double> starts, A, L;
  };
  const Case cases[] = {
      {{0, 4}, {0, 0, 0, 4, 4, -1}, {1, 1, 1, 2, 2, 0}},
      {{4, 0}, {0, 0, 4, 4, 4, -1}, {2, 2, 1, 1, 1, 0}},
      {{0, 4, 0}, {0, 0, 0, 4, 4, -1}, {1, 1, 1, 2, 2, 0}},
      {{0, 0, 4}, {0, 0, 0, 4, 4, -1}, {1, 1, 1, 3, 3, 0}},
      {{4.7, 0.2, 4}, {0, 0, 4, 4, 4, -1}, {2, 2, 1, 1, 1, 0}},
      {{-0.5, 4.2}, {0, 0, 0, 4, 4, -1}, {1, 1, 1, 2, 2, 0}},
  };
  for (const Case &c : cases) {
    for (const mxArray *graph : {W, static_cast<const mxArray *>(cost)}) {
      const CallResult both = host.call(quillomar_allocation_entry, 2, {graph, D, S, host.row(c.starts)});
      ASSERT_TRUE(both.ok) << both.error;
      EXPECT_EQ(both.output(0), c.A) << c.starts[0] << " " << c.starts[1];
      EXPECT_EQ(both.output(1), c.L) << c.starts[0] << " " << c.starts[1];
      // L in A's shape: n x 1 over a W, cost's over the costs.
      EXPECT_EQ(both.outputs[1]->m, both.outputs[0]->m);
      EXPECT_EQ(both.outputs[1]->n, both.outputs[0]->n);
      const CallResult one = host.call(quillomar_allocation_entry, 1, {graph, D, S, host.row(c.starts)});
      ASSERT_TRUE(one.ok) << one.error;
      EXPECT_EQ(one.output(0), c.A);
    }
  }
  EXPECT_EQ(host.call(quillomar_allocation_entry, 2, {cost, D, S, host.row({0, 4})}).outputs[1]->n,
            6u);
  const CallResult three = host.call(quillomar_allocation_entry, 3, {W, D, S, host.row({0, 4})});
  EXPECT_EQ(three.error_identifier, "quillomar_allocation:outputCount");
  EXPECT_EQ(three.error, "quillomar_allocation: call it with at most 2 outputs, [A, L]");
  // The places are the host's too: the limit that holds the map alone
  // refuses both, before any search, and every refused create leaves
  // nothing of the module's.
  host.limit_memory(2 * 8 * 6 + 8);
  EXPECT_TRUE(host.call(quillomar_allocation_entry, 1, {W, D, S, host.row({0, 4})}).ok);
  EXPECT_EQ(host.call(quillomar_allocation_entry, 2, {W, D, S, host.row({0, 4})}).error_identifier,
            "quillomar_allocation:outOfMemory");
  host.limit_memory(SIZE_MAX);
  const long live = allocations_live();
  for (long k = 1; k <= 4; ++k) {
    host.refuse_create_at(k);
    host.call(quillomar_allocation_entry, 2, {W, D, S, host.row({0, 4})});
    EXPECT_EQ(allocations_live(), live) << "create " << k;
  }
  host.refuse_create_at(0);
}

// Calls quillomar_path (first, D, target 0, S, options...) and
// quillomar_allocation (first, D, S, start 0, options...) and expects each to
// end with its own identifier `entry:short_name` and the text
// "entry: text": one refusal said in each entry's words.
void expect_both_refuse(BuiltinHost &host, const mxArray *first, const mxArray *D, const mxArray *S,
                        const std::vector<const mxArray *> &options, const char *short_name,
                        const std::string &text) {
  std::vector<const mxArray *> path = {first, D, host.scalar(0), S};
  std::vector<const mxArray *> map = {first, D, S, host.scalar(0)};
  path.insert(path.end(), options.begin(), options.end());
  map.insert(map.end(), options.begin(), options.end());
  const CallResult on_path = host.call(quillomar_path_entry, 1, path);
  EXPECT_EQ(on_path.error_identifier, std::string("quillomar_path:") + short_name);
  EXPECT_EQ(on_path.error, "quillomar_path: " + text);
  const CallResult on_map = host.call(quillomar_allocation_entry, 1, map);
  EXPECT_EQ(on_map.error_identifier, std::string("quillomar_allocation:") + short_name);
  EXPECT_EQ(on_map.error, "quillomar_allocation: " + text);
}

// Over a cost array, an option quillomar_grid refuses is refused by both in
// their own words: the grid's text after "quillomar_path: " (or
// "quillomar_allocation: ") under the entry's identifier of the same short
// name. A name, a rule or a walking rule with a NUL is no option's, and a
// spacing whose diagonal, knight's move or corner overflows is too large.
TEST(PathOnCostsOptions, AreRefusedAsTheGridRefusesThemInEachEntrysWords) {
  using namespace std::string_literals;
  struct Fault {
    const char *name;
    std::vector<std::size_t> shape;
    std::vector<std::string> texts;  // the option name, and a text value if any
    double number;                   // the value when there is no text value
    const char *short_name;
    std::string text;
  };
  const std::string too_large = "Spacing is too large: a step length overflows.";
  // The longest message: a name cut at 40 characters of 4 bytes each.
  std::string faces;
  for (int k = 0; k < 41; ++k) faces += "\xF0\x9F\x98\x80";
  const std::string forty_faces = faces.substr(0, 160) + "...";
  const std::vector<Fault> faults = {
      {"a NUL after a name", {3, 3}, {"Spacing\0junk"s}, 1, "unknownOption",
       "Unknown option 'Spacing?junk'; the options are 'Connectivity', 'Weight', 'Spacing', "
       "'Elevation', 'Walk', 'WalkCoefficients', 'SlopeThreshold' and 'Friction'."},
      {"a name of four-byte characters", {3, 3}, {faces}, 1, "unknownOption",
       "Unknown option '" + forty_faces + "'; the options are 'Connectivity', 'Weight', "
       "'Spacing', 'Elevation', 'Walk', 'WalkCoefficients', 'SlopeThreshold' and 'Friction'."},
      {"a NUL after a rule", {3, 3}, {"Weight", "target\0"s}, 0, "weight",
       "Weight must be 'mean', 'target' or 'source'."},
      {"a NUL after a walking rule", {3, 3}, {"Walk", "tobler\0"s}, 0, "walk",
       "Walk must be 'none', 'tobler' or 'langmuir'."},
      {"a diagonal overflows", {3, 3}, {"Spacing"}, 9.4807519081091774e+153, "spacingTooLarge",
       too_large},
      {"a corner overflows", {2, 2, 2}, {"Spacing"}, 7.741001517595157e+153, "spacingTooLarge",
       too_large},
  };
  for (const Fault &f : faults) {
    SCOPED_TRACE(f.name);
    BuiltinHost host;
    std::size_t cells = 1;
    for (const std::size_t d : f.shape) cells *= d;
    mxArray *cost = host.full(f.shape, std::vector<double>(cells, 1.0));
    mxArray *D = host.column(std::vector<double>(cells, 0.0));
    mxArray *S = host.column(std::vector<double>(cells, -1.0));
    std::vector<const mxArray *> options = {host.text(f.texts[0])};
    options.push_back(f.texts.size() > 1 ? host.text(f.texts[1]) : host.scalar(f.number));
    expect_both_refuse(host, cost, D, S, options, f.short_name, f.text);
  }
}

// The graph both read, refused by the one reader's own tests in each
// entry's words: W's (class, rows, columns) and the cost array's
// (dimensions, cells, negative costs, elevations a walking rule cannot
// use), each under the entry's identifier of the test's short name. D and
// S fit nothing here: the graph is refused before they are read.
TEST(PathGraphArgument, IsRefusedByTheReadersOwnTestsInEachEntrysWords) {
  using namespace std::string_literals;
  struct Fault {
    const char *name;
    mxArray *(*first)(BuiltinHost &);
    bool walking;  // 'Elevation' (NaN at an open cell) and 'Walk', 'tobler' after it
    const char *short_name;
    std::string text;  // after "quillomar_path: " or "quillomar_allocation: "
  };
  const std::vector<Fault> faults = {
      {"W sparse and complex",
       [](BuiltinHost &h) { return h.of_class(ArrayClass::Double, 3, 3, true, true); }, false,
       "wClass", "W must be a real double sparse matrix"},
      {"W of 2^31 rows",
       [](BuiltinHost &h) { return h.sparse_shape_only(2147483648u, 2147483648u); }, false,
       "wTooLarge", "W must have at most 2147483647 rows"},
      {"W of fewer columns than rows", [](BuiltinHost &h) { return h.sparse_shape_only(3, 2); },
       false, "wColumns", "W must have at least as many columns as rows"},
      {"cost of four dimensions",
       [](BuiltinHost &h) { return h.full({1, 1, 1, 2}, {1, 1}); }, false, "costDimensions",
       "cost must have 2 or 3 dimensions"},
      {"cost of 2^31 cells",
       [](BuiltinHost &h) {
         auto array = std::make_unique<mxArray>();
         array->m = 65536;
         array->n = 32768;
         return h.adopt(std::move(array));
       },
       false, "costTooLarge", "cost must have at most 2147483647 cells"},
      {"cost negative", [](BuiltinHost &h) { return h.full(1, 3, {1, -1, 1}); }, false,
       "costNegative", "cost must not be negative; NaN and Inf mark walls"},
      {"elevation NaN at an open cell", [](BuiltinHost &h) { return h.full(1, 3, {1, 1, 1}); },
       true, "elevationValues", "Elevation must be finite at every cell that is no wall."},
  };
  for (const Fault &f : faults) {
    SCOPED_TRACE(f.name);
    BuiltinHost host;
    const mxArray *first = f.first(host);
    const mxArray *D = host.column({0, 0, 0});
    const mxArray *S = host.column({-1, -1, -1});
    std::vector<const mxArray *> options;
    if (f.walking)
      options = {host.text("Elevation"),
                 host.full(1, 3, {0, std::numeric_limits<double>::quiet_NaN(), 0}),
                 host.text("Walk"),
                 host.text("tobler")};
    expect_both_refuse(host, first, D, S, options, f.short_name, f.text);
  }
}

// Why no path is read back, as the message names it: a target the front
// never reached on a wall, behind walls or edges that no start leads
// through, from starts all on walls, or short of where the front stopped;
// a target whose distance an edge of weight NaN made NaN. Each row: the
// graph (a W from edges, or a cost array), D and S as a front left them
// (S empty: not given), the target, and the message with its identifier.
struct UnreadCase {
  std::string name;
  std::size_t n;
  std::vector<Edge> edges;     // the W, when `cost` is empty
  std::vector<double> cost;    // a 3 x 3 cost array, by columns
  std::vector<double> D, S;
  double target;
  std::string error, identifier;
};

void PrintTo(const UnreadCase &c, std::ostream *out) { *out << c.name; }

const double nan = std::numeric_limits<double>::quiet_NaN();
const std::string unreached = "quillomar_path:unreached";
const double far = 1e9;  // quillomar's distance of a vertex never reached

std::vector<UnreadCase> unread_cases() {
  // A 3 x 3 grid, its middle column a wall but for the last row (cells 3,
  // 4 are walls, 5 is open): from 0 every cell but the walls is reached.
  const std::vector<double> gap = {1, 1, 1, inf, nan, 1, 1, 1, 1};
  const std::vector<double> wall = {1, 1, 1, inf, nan, inf, 1, 1, 1};  // no gap
  return {
      {"W, no edge leads there", 4, {{0, 1, 1}, {1, 2, 1}, {3, 2, 1}}, {}, {0, 1, 2, far},
       {-1, -1, -1, 1}, 3, "quillomar_path: vertex 3 was not reached: no path of W's edges leads to it from a start point", unreached},
      {"W, no edge leads there, no S", 4, {{0, 1, 1}, {1, 2, 1}, {3, 2, 1}}, {}, {0, 1, 2, far},
       {}, 3, "quillomar_path: vertex 3 was not reached: no path of W's edges leads to it from a start point", unreached},
      {"W, no start at all", 3, {{0, 1, 1}, {1, 2, 1}}, {}, {far, far, far}, {1, 1, 1}, 2,
       "quillomar_path: vertex 2 was not reached: no path of W's edges leads to it from a start point", unreached},
      {"W, the front stopped short", 4, {{0, 1, 1}, {1, 2, 1}, {2, 3, 1}}, {}, {0, 1, far, far},
       {-1, 0, 1, 1}, 3, "quillomar_path: vertex 3 was not reached (its distance is 1e9)", unreached},
      {"W, the front stopped short, no S", 4, {{0, 1, 1}, {1, 2, 1}, {2, 3, 1}}, {},
       {0, 1, far, far}, {}, 2, "quillomar_path: vertex 2 was not reached (its distance is 1e9)", unreached},
      {"W, an edge of weight NaN", 3, {{0, 1, nan}, {1, 2, 1}}, {}, {0, nan, nan}, {-1, -1, -1}, 2,
       "quillomar_path: vertex 2 is at distance NaN, set by an edge of weight NaN on the way to it; no path follows such an edge",
       "quillomar_path:nanDistance"},
      {"W, NaN beside a finite way", 3, {{0, 1, 5}, {0, 2, nan}, {1, 2, 1}}, {}, {0, 5, nan},
       {-1, -1, -1}, 2,
       "quillomar_path: vertex 2 is at distance NaN, set by an edge of weight NaN on the way to it; no path follows such an edge",
       "quillomar_path:nanDistance"},
      {"W, a D from elsewhere", 3, {{0, 1, 1}, {1, 2, 1}}, {}, {0, 1, 7}, {-1, -1, -1}, 2,
       "quillomar_path: no tight path leads to vertex 2 from a start; D does not come from this W",
       "quillomar_path:inconsistent"},
      {"cost, a target on a wall", 9, {}, gap, {0, 1, 2, far, far, 3, 4, 3, 4},
       {-1, -1, -1, 1, 1, -1, -1, -1, -1}, 4,
       "quillomar_path: vertex 4 was not reached: it lies on a wall (cost Inf or NaN)", unreached},
      {"cost, a target on a wall, no S", 9, {}, gap, {0, 1, 2, far, far, 3, 4, 3, 4}, {}, 3,
       "quillomar_path: vertex 3 was not reached: it lies on a wall (cost Inf or NaN)", unreached},
      {"cost, walled in", 9, {}, wall, {0, 1, 2, far, far, far, far, far, far},
       {-1, -1, -1, 1, 1, 1, 1, 1, 1}, 7,
       "quillomar_path: vertex 7 was not reached: walls cut it off from every start point", unreached},
      {"cost, the start on a wall", 9, {}, gap, {far, far, far, 0, far, far, far, far, far},
       {1, 1, 1, -1, 1, 1, 1, 1, 1}, 0,
       "quillomar_path: vertex 0 was not reached: every start point lies on a wall (cost Inf or NaN), from which nothing is reached",
       unreached},
      {"cost, one start on a wall, one walled in", 9, {}, wall,
       {far, far, far, 0, far, far, far, far, 0}, {1, 1, 1, -1, 1, 1, 0, 0, -1}, 0,
       "quillomar_path: vertex 0 was not reached: walls cut it off from every start point", unreached},
      {"cost, the front stopped short", 9, {}, gap, {0, 1, 2, far, far, 3, far, far, far},
       {-1, -1, -1, 1, 1, 0, 1, 1, 1}, 8,
       "quillomar_path: vertex 8 was not reached (its distance is 1e9)", unreached},
      {"cost, a NaN distance", 9, {}, gap, {0, 1, 2, far, far, 3, nan, 3, 4},
       {-1, -1, -1, 1, 1, -1, -1, -1, -1}, 6,
       "quillomar_path: no tight path leads to vertex 6 from a start; D does not come from this cost and these options",
       "quillomar_path:inconsistent"},
  };
}

class UnreadCases : public ::testing::TestWithParam<UnreadCase> {};

TEST_P(UnreadCases, NameWhyNoPathIsRead) {
  const UnreadCase &c = GetParam();
  BuiltinHost host;
  const mxArray *graph = c.cost.empty() ? graph_of(host, c.n, c.edges) : host.full(3, 3, c.cost);
  std::vector<const mxArray *> inputs = {graph, host.column(c.D), host.scalar(c.target)};
  if (!c.S.empty()) inputs.push_back(host.column(c.S));
  const long live = allocations_live();
  const CallResult r = host.call(quillomar_path_entry, 1, inputs);
  ASSERT_FALSE(r.ok);
  EXPECT_EQ(r.error, c.error);
  EXPECT_EQ(r.error_identifier, c.identifier);
  EXPECT_EQ(allocations_live(), live);
  // With the search forward's workspace refused, the reason is not known:
  // the plain message, or the rows it does not need.
  if (c.identifier != unreached) return;
  allocation_reset();
  allocation_refuse_at(1);
  const CallResult refused = host.call(quillomar_path_entry, 1, inputs);
  allocation_reset();
  const bool needs_search = c.error.find("no path of W") != std::string::npos ||
                            c.error.find("walls cut") != std::string::npos;
  const std::string plain = "quillomar_path: vertex " + std::to_string(std::size_t(c.target)) +
                            " was not reached (its distance is 1e9)";
  EXPECT_EQ(refused.error, needs_search ? plain : c.error);
  EXPECT_EQ(refused.error_identifier, unreached);
  EXPECT_EQ(allocations_live(), live);
}

INSTANTIATE_TEST_SUITE_P(Table, UnreadCases, ::testing::ValuesIn(unread_cases()),
                         [](const auto &param_info) {
                           std::string name = param_info.param.name;
                           for (char &ch : name)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return name;
                         });

// quillomar_allocation names the lowest vertex no tight path reaches, and
// why when a weight of NaN made its distance NaN.
TEST(AllocationUnread, NamesANaNDistance) {
  BuiltinHost host;
  mxArray *W = graph_of(host, 4, {{0, 1, 1}, {0, 2, nan}, {2, 3, 1}});
  const CallResult nan_way = host.call(quillomar_allocation_entry, 1,
                                       {W, host.column({0, 1, nan, nan}),
                                        host.column({-1, -1, -1, -1}), host.scalar(0)});
  EXPECT_EQ(nan_way.error,
            "quillomar_allocation: vertex 2 is at distance NaN, set by an edge of weight NaN on the way to it; no path follows such an edge");
  EXPECT_EQ(nan_way.error_identifier, "quillomar_allocation:nanDistance");
  // A lower vertex whose distance is merely wrong comes first, as it is.
  const CallResult wrong = host.call(quillomar_allocation_entry, 1,
                                     {W, host.column({0, 4, nan, nan}),
                                      host.column({-1, -1, -1, -1}), host.scalar(0)});
  EXPECT_EQ(wrong.error,
            "quillomar_allocation: no tight path leads to vertex 1 from a start point; D does not come from this W");
  EXPECT_EQ(wrong.error_identifier, "quillomar_allocation:inconsistent");
}

// Every refused allocation and every refused create ends the call with its
// message, and nothing of the module's is left; the sweep gets through.
TEST(PathHolds, NothingWhenRefusedOrStopped) {
  BuiltinHost host;
  mxArray *W = graph_of(host, 4, {{0, 1, 2}, {1, 2, 3}, {0, 2, 10}, {2, 3, 1}});
  mxArray *D = host.column({0, 2, 5, 6});
  mxArray *S = host.column({-1, -1, -1, -1});
  mxArray *targets = host.row({3, 2});
  const long live = allocations_live();
  const RefusalSweep sweep = refuse_each_allocation([&](long) {
    const CallResult r = host.call(quillomar_path_entry, 2, {W, D, targets, S});
    EXPECT_EQ(allocations_live(), live);
    if (r.ok) return true;
    EXPECT_EQ(r.error_identifier, "quillomar_path:outOfMemory");
    return false;
  });
  EXPECT_GT(sweep.got_through_at, 1);
  for (long k = 1; k <= 8; ++k) {
    host.refuse_create_at(k);
    host.call(quillomar_path_entry, 2, {W, D, targets, S});
    EXPECT_EQ(allocations_live(), live) << "create " << k;
  }
  host.refuse_create_at(0);
  const RefusalSweep map_sweep = refuse_each_allocation([&](long) {
    const CallResult r = host.call(quillomar_allocation_entry, 1, {W, D, S, host.scalar(0)});
    EXPECT_EQ(allocations_live(), live);
    if (r.ok) return true;
    EXPECT_EQ(r.error_identifier, "quillomar_allocation:outOfMemory");
    return false;
  });
  EXPECT_GT(map_sweep.got_through_at, 1);
}

// A path of 3000 vertices grows the search's queue and table several
// times: each refused block ends the call out of memory, holding nothing,
// and the call that gets through gives the whole chain.
TEST(PathHolds, NothingWhenTheSearchCannotGrow) {
  BuiltinHost host;
  const std::size_t n = 3000;
  std::vector<mwIndex> jc(n + 1), ir;
  std::vector<double> pr, D(n), S(n, -1);
  for (std::size_t v = 0; v < n; ++v) {
    if (v + 1 < n) {
      ir.push_back(v + 1);
      pr.push_back(1);
    }
    jc[v + 1] = ir.size();
    D[v] = static_cast<double>(v);
  }
  mxArray *W = host.sparse(n, n, jc, ir, pr);
  mxArray *cost = host.full(n, 1, std::vector<double>(n, 1));
  const long live = allocations_live();
  for (mxArray *graph : {W, cost}) {
    std::vector<double> path;
    const RefusalSweep sweep = refuse_each_allocation([&](long) {
      const CallResult r = host.call(quillomar_path_entry, 1,
                                     {graph, host.column(D), host.scalar(double(n - 1)),
                                      host.column(S)});
      EXPECT_EQ(allocations_live(), live);
      if (r.ok) {
        path = r.output(0);
        return true;
      }
      EXPECT_EQ(r.error_identifier, "quillomar_path:outOfMemory");
      return false;
    });
    // The first blocks, then the queue's two and the table twice each.
    EXPECT_GT(sweep.got_through_at, 7);
    ASSERT_EQ(path.size(), n);
    for (std::size_t v = 0; v < n; ++v) EXPECT_EQ(path[v], static_cast<double>(v));
  }
}

// Ctrl-C over a long search: a path across a long chain asks the host
// often enough, ends as interrupted, and holds nothing.
TEST(PathHolds, NothingWhenInterrupted) {
  BuiltinHost host;
  const std::size_t n = 400000;
  std::vector<mwIndex> jc(n + 1), ir;
  std::vector<double> pr, D(n), S(n, -1);
  for (std::size_t v = 0; v < n; ++v) {
    if (v + 1 < n) {
      ir.push_back(v + 1);
      pr.push_back(1);
    }
    jc[v + 1] = ir.size();
    D[v] = static_cast<double>(v);
  }
  mxArray *W = host.sparse(n, n, jc, ir, pr);
  const long live = allocations_live();
  host.interrupt_at_poll(1);
  const CallResult path = host.call(quillomar_path_entry, 1,
                                    {W, host.column(D), host.scalar(double(n - 1)), host.column(S)});
  EXPECT_TRUE(path.interrupted);
  EXPECT_GT(host.polls_made(), 0);
  const CallResult map = host.call(quillomar_allocation_entry, 1,
                                   {W, host.column(D), host.column(S), host.scalar(0)});
  EXPECT_TRUE(map.interrupted);
  EXPECT_EQ(allocations_live(), live);
  host.interrupt_at_poll(0);
  const CallResult whole = host.call(quillomar_path_entry, 1,
                                     {W, host.column(D), host.scalar(double(n - 1)), host.column(S)});
  ASSERT_TRUE(whole.ok) << whole.error;
  EXPECT_EQ(whole.output(0).size(), n);
}

// Ctrl-C at every poll of long calls of both entries, over a W and over a
// cost array, and of the grid front that makes such D and S: each call stops at the poll that sees the flag (it polls no
// more), holds nothing, and the next call returns what an undisturbed one
// does. Among them, many short searches (a target a pair of vertices),
// which must ask between them as one long search does.
struct LongCall {
  const char *name;
  BuiltinHost::Entry entry;
  std::vector<const mxArray *> (*inputs)(BuiltinHost &host);
};

constexpr std::size_t long_side = 150000;

// A chain 0 -> 1 -> ... of weight 1, as a W with D and S of its front.
std::vector<const mxArray *> chain_inputs(BuiltinHost &host, bool allocation) {
  std::vector<mwIndex> jc(long_side + 1), ir;
  std::vector<double> pr, D(long_side), S(long_side, -1);
  for (std::size_t v = 0; v < long_side; ++v) {
    if (v + 1 < long_side) ir.push_back(v + 1), pr.push_back(1);
    jc[v + 1] = ir.size();
    D[v] = static_cast<double>(v);
  }
  const mxArray *W = host.sparse(long_side, long_side, jc, ir, pr);
  if (allocation) return {W, host.column(D), host.column(S), host.scalar(0)};
  return {W, host.column(D), host.scalar(double(long_side - 1)), host.column(S)};
}

// The same chain as a 1 x long_side cost of 1, 4 neighbours.
std::vector<const mxArray *> row_inputs(BuiltinHost &host, bool allocation) {
  std::vector<double> D(long_side);
  for (std::size_t v = 0; v < long_side; ++v) D[v] = static_cast<double>(v);
  const mxArray *cost = host.full(1, long_side, std::vector<double>(long_side, 1.0));
  const mxArray *S = host.full(1, long_side, std::vector<double>(long_side, -1.0));
  if (allocation)
    return {cost, host.full(1, long_side, D), S, host.scalar(0), host.text("Connectivity"),
            host.scalar(4)};
  return {cost, host.full(1, long_side, D), host.scalar(double(long_side - 1)), S,
          host.text("Connectivity"), host.scalar(4)};
}

// Pairs 2i -> 2i + 1 of weight 1 from every even vertex, the path to
// every odd one: a search of two units each.
std::vector<const mxArray *> pairs_inputs(BuiltinHost &host) {
  std::vector<mwIndex> jc(long_side + 1), ir;
  std::vector<double> pr, D(long_side), targets;
  for (std::size_t v = 0; v < long_side; ++v) {
    if (v % 2 == 0) ir.push_back(v + 1), pr.push_back(1);
    jc[v + 1] = ir.size();
    D[v] = static_cast<double>(v % 2);
    if (v % 2 == 1) targets.push_back(static_cast<double>(v));
  }
  return {host.sparse(long_side, long_side, jc, ir, pr), host.column(D), host.row(targets),
          host.column(std::vector<double>(long_side, -1))};
}

// The grid front over the same row from its first cell.
std::vector<const mxArray *> grid_front_inputs(BuiltinHost &host) {
  return {host.full(1, long_side, std::vector<double>(long_side, 1.0)), host.scalar(0),
          host.row({}), host.scalar(inf), host.empty(), host.text("Connectivity"),
          host.scalar(4)};
}

const LongCall long_calls[] = {
    {"grid_front_over_cost", quillomar_grid_front_entry, grid_front_inputs},
    {"path_over_W", quillomar_path_entry, [](BuiltinHost &h) { return chain_inputs(h, false); }},
    {"path_over_cost", quillomar_path_entry, [](BuiltinHost &h) { return row_inputs(h, false); }},
    {"many_short_paths", quillomar_path_entry, pairs_inputs},
    {"allocation_over_W", quillomar_allocation_entry,
     [](BuiltinHost &h) { return chain_inputs(h, true); }},
    {"allocation_over_cost", quillomar_allocation_entry,
     [](BuiltinHost &h) { return row_inputs(h, true); }},
};

class PathCtrlC : public testing::TestWithParam<LongCall> {};

TEST_P(PathCtrlC, StopsAtEveryPollHoldingNothing) {
  const LongCall &c = GetParam();
  BuiltinHost host;
  const std::vector<const mxArray *> inputs = c.inputs(host);
  const long live = allocations_live();
  const CallResult reference = host.call(c.entry, 1, inputs);
  ASSERT_TRUE(reference.ok) << reference.error;
  const long polls = host.polls_made();
  ASSERT_GE(polls, 2) << "too short to stop in the middle";
  for (long k = 1; k <= polls; ++k) {
    SCOPED_TRACE("interrupted at poll " + std::to_string(k));
    host.interrupt_at_poll(k);
    const CallResult stopped = host.call(c.entry, 1, inputs);
    EXPECT_TRUE(stopped.interrupted) << stopped.error;
    EXPECT_EQ(host.polls_made(), k) << "the call went on polling after the interrupt";
    EXPECT_EQ(allocations_live(), live);
    host.interrupt_at_poll(0);
  }
  const CallResult again = host.call(c.entry, 1, inputs);
  ASSERT_TRUE(again.ok) << again.error;
  EXPECT_EQ(again.output(0), reference.output(0));
}

// The countdown runs on from one search to the next: 75000 searches of two
// units each (the target taken, its one in-edge read) and their rows of
// three (a row made, two vertices copied) ask some five times more than
// the one target's call over the same W, not only at the rows.
TEST(PathCtrlCCountdown, ManyShortSearchesAskAsOneLongOneDoes) {
  BuiltinHost host;
  std::vector<const mxArray *> inputs = pairs_inputs(host);
  const CallResult many = host.call(quillomar_path_entry, 1, inputs);
  ASSERT_TRUE(many.ok) << many.error;
  const long polls_many = host.polls_made();
  inputs[2] = host.scalar(1);
  const CallResult one = host.call(quillomar_path_entry, 1, inputs);
  ASSERT_TRUE(one.ok) << one.error;
  const long polls_one = host.polls_made();
  const std::size_t targets = long_side / 2;
  const auto units = static_cast<long>((2 * targets + 3 * targets) / search_stop_poll_work);
  EXPECT_GE(polls_many - polls_one, units - 1);
}

// The search forward that names why a target was not reached asks as the
// searches back do: over the chain with its front stopped half way, the
// last vertex is reached by W's edges, so the call ends with the plain
// message, and a Ctrl-C at any of its polls ends it as interrupted.
TEST(PathCtrlCUnreached, TheSearchForwardStopsAtEveryPoll) {
  BuiltinHost host;
  std::vector<const mxArray *> inputs = chain_inputs(host, false);
  std::vector<double> D(long_side, 1e9), S(long_side, 1);
  for (std::size_t v = 0; v < long_side / 2; ++v) D[v] = static_cast<double>(v), S[v] = -1;
  inputs[1] = host.column(D);
  inputs[3] = host.column(S);
  const long live = allocations_live();
  const CallResult plain = host.call(quillomar_path_entry, 1, inputs);
  EXPECT_EQ(plain.error, "quillomar_path: vertex " + std::to_string(long_side - 1) +
                             " was not reached (its distance is 1e9)");
  const long polls = host.polls_made();
  ASSERT_GE(polls, 2) << "too short to stop in the middle";
  for (long k = 1; k <= polls; ++k) {
    SCOPED_TRACE("interrupted at poll " + std::to_string(k));
    host.interrupt_at_poll(k);
    const CallResult stopped = host.call(quillomar_path_entry, 1, inputs);
    EXPECT_TRUE(stopped.interrupted) << stopped.error;
    EXPECT_EQ(host.polls_made(), k);
    EXPECT_EQ(allocations_live(), live);
    host.interrupt_at_poll(0);
  }
}

INSTANTIATE_TEST_SUITE_P(LongCalls, PathCtrlC, testing::ValuesIn(long_calls),
                         [](const testing::TestParamInfo<LongCall> &param) {
                           return std::string(param.param.name);
                         });

}  // namespace
