// Writes the call fuzzer's seed corpus: a few dozen small calls, each of the
// four call forms, each message of the module and the edges of the contract
// (empty and 0 x k points, a k x 1 column, odd iteration limits, skipped
// rows, NaN and infinite weights, a graph past 64 vertices, every refused
// allocation of a call). Each seed is run through check_call as it is
// written, and the program fails if a seed does not end the way it was
// written to end, so a change of the byte format cannot leave a stale corpus.
//
// Usage: quillomar_fuzz_seeds DIR   (tests/fuzz/corpus is the committed one)
#include <cstdio>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "tests/fuzz/call_bytes.h"
#include "tests/fuzz/call_check.h"

namespace {

constexpr double nan_value = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();
const char *const ok = "ok";

// 0 -> 1 -> 2 with weights 2 and 3, and a shortcut 0 -> 2 of 10.
const std::vector<Edge> path3 = {{0, 1, 2.0}, {0, 2, 10.0}, {1, 2, 3.0}};

// A rows x cols grid, each vertex joined to its right and lower neighbour
// both ways, with weights cycling through 1 .. 5.
std::vector<Edge> grid(int rows, int cols) {
  std::vector<Edge> edges;
  int k = 0;
  auto join = [&](int a, int b) {
    const double w = 1.0 + (k++ % 5);
    edges.push_back({a, b, w});
    edges.push_back({b, a, w});
  };
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) {
      const int v = r * cols + c;
      if (c + 1 < cols) join(v, v + 1);
      if (r + 1 < rows) join(v, v + cols);
    }
  return edges;
}

// The valid call on path3 from vertex 0: W, start_points, end_points,
// iteration_limit, and H when nrhs is 5.
CallWriter path_call(int nlhs, int nrhs, long refuse_at = 0) {
  CallWriter w(nlhs, nrhs, refuse_at);
  w.graph(3, path3).row({0}).row({}).scalar(100);
  if (nrhs == 5) w.column({3, 2, 0});
  return w;
}

// path3 with the first inputs valid; the caller writes the rest.
CallWriter path_prefix(int nlhs, int nrhs) {
  CallWriter w(nlhs, nrhs);
  w.graph(3, path3);
  return w;
}

struct Seed {
  std::string name;
  std::string expected;  // "ok" or the error's text
  CallWriter writer;
};

}  // namespace

int main(int argc, char **argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s DIR\n", argv[0]);
    return 2;
  }
  const std::string dir = argv[1];
  const std::vector<Edge> grid80 = grid(8, 10);
  std::vector<double> all80(80);
  for (int v = 0; v < 80; ++v) all80[static_cast<std::size_t>(v)] = v;

  std::vector<Seed> seeds = {
      // The four call forms, and an empty fifth input of two classes.
      {"form-D-4", ok, path_call(1, 4)},
      {"form-DS-4", ok, path_call(2, 4)},
      {"form-D-5", ok, path_call(1, 5)},
      {"form-DS-5", ok, path_call(2, 5)},
      {"form-DS-5-empty-H", ok, path_prefix(2, 5).row({0}).row({}).scalar(100).full(0, 0, {})},
      {"form-D-5-empty-cell-H", ok,
       path_prefix(1, 5).row({0}).row({}).scalar(100).shaped(InputKind::Cell, 0, 3)},

      // The argument messages, in the order they are tested.
      {"inputs-none", "4 or 5 input arguments are required.", CallWriter(1, 0)},
      {"inputs-3-no-outputs", "4 or 5 input arguments are required.",
       CallWriter(0, 3).graph(3, path3).row({0}).row({})},
      {"inputs-6", "4 or 5 input arguments are required.",
       CallWriter(1, 6).graph(3, path3).row({0}).row({}).scalar(100).column({0, 0, 0}).scalar(1)},
      {"outputs-0", "1 or 2 output arguments are required.", path_call(0, 4)},
      {"outputs-3", "1 or 2 output arguments are required.", path_call(3, 5)},
      {"W-full", "W must be a real double sparse matrix.",
       CallWriter(1, 4).full(2, 2, {0, 1, 1, 0}).row({0}).row({}).scalar(10)},
      {"W-complex-sparse", "W must be a real double sparse matrix.",
       CallWriter(1, 4).complex(3, 3, true).row({0}).row({}).scalar(10)},
      {"W-logical-sparse", "W must be a real double sparse matrix.",
       CallWriter(2, 4).shaped(InputKind::Logical, 3, 3, true).row({0}).row({}).scalar(10)},
      {"W-int32", "W must be a real double sparse matrix.",
       CallWriter(1, 5).shaped(InputKind::Int32, 3, 3).row({0}).row({}).scalar(10)},
      {"W-too-few-columns", "W must have at least as many columns as rows.",
       CallWriter(1, 4).sparse(4, 3, {{{1, 1.0}}, {{2, 1.0}}, {}}).row({0}).row({}).scalar(10)},
      {"starts-single", "start_points must be a real double array.",
       path_prefix(1, 4).shaped(InputKind::Single, 1, 1).row({}).scalar(10)},
      {"starts-sparse", "start_points must be a real double array.",
       path_prefix(1, 4).sparse(1, 1, {{{0, 0.0}}}).row({}).scalar(10)},
      {"starts-complex", "start_points must be a real double array.",
       path_prefix(2, 4).complex(1, 2, false).row({}).scalar(10)},
      {"starts-equal-n", "start_points must be vertex indices in [0, n).",
       path_prefix(1, 4).row({0, 3}).row({}).scalar(10)},
      {"starts-negative", "start_points must be vertex indices in [0, n).",
       path_prefix(1, 4).row({-1}).row({}).scalar(10)},
      {"starts-nan", "start_points must be vertex indices in [0, n).",
       path_prefix(2, 4).row({1, nan_value}).row({}).scalar(10)},
      {"starts-2pow31", "start_points must be vertex indices in [0, n).",
       path_prefix(1, 4).row({2147483648.0}).row({}).scalar(10)},
      {"starts-any-on-empty-graph", "start_points must be vertex indices in [0, n).",
       CallWriter(1, 4).sparse(0, 0, {}).row({0}).row({}).scalar(10)},
      {"ends-char", "end_points must be a real double array.",
       path_prefix(1, 4).row({0}).shaped(InputKind::Char, 1, 4).scalar(10)},
      {"ends-struct", "end_points must be a real double array.",
       path_prefix(2, 5).row({0}).shaped(InputKind::Struct, 1, 1).scalar(10).column({0, 0, 0})},
      {"limit-cell", "iteration_limit must be a real double array.",
       path_prefix(1, 4).row({0}).row({}).shaped(InputKind::Cell, 1, 1)},
      {"limit-logical", "iteration_limit must be a real double array.",
       path_prefix(1, 4).row({0}).row({}).shaped(InputKind::Logical, 1, 1)},
      {"limit-empty", "iteration_limit must not be empty.",
       path_prefix(2, 4).row({0}).row({}).full(0, 1, {})},
      {"H-int32", "H must be a real double array.",
       path_prefix(1, 5).row({0}).row({}).scalar(10).shaped(InputKind::Int32, 3, 1)},
      {"H-sparse", "H must be a real double array.",
       path_prefix(1, 5).row({0}).row({}).scalar(10).sparse(3, 1, {{{0, 1.0}}})},
      {"H-row", "H must be of size n x 1.",
       path_prefix(2, 5).row({0}).row({}).scalar(10).row({0, 0, 0})},
      {"H-n-by-2", "H must be of size n x 1.",
       path_prefix(1, 5).row({0}).row({}).scalar(10).full(3, 2, {0, 0, 0, 0, 0, 0})},
      {"H-short", "H must be of size n x 1.",
       path_prefix(1, 5).row({0}).row({}).scalar(10).column({0, 0})},

      // The front's messages and warning.
      {"duplicate-2-and-2.9", "start_points should not contain duplicates.",
       path_prefix(1, 4).row({2, 2.9}).row({}).scalar(10)},
      {"duplicate-0-and-minus-0.5", "start_points should not contain duplicates.",
       path_prefix(2, 4).row({0, 1, -0.5}).row({}).scalar(10)},
      {"not-monotone-negative-edge", ok,
       CallWriter(2, 4)
           .graph(3, {{0, 1, 1.0}, {0, 2, 5.0}, {2, 1, -10.0}})
           .row({0})
           .row({})
           .scalar(10)},
      {"not-monotone-negative-self-loop", ok,
       CallWriter(2, 4)
           .graph(2, {{0, 0, -1.0}, {0, 1, 1.0}, {0, 0, -2.0}})
           .row({0})
           .row({})
           .scalar(10)},

      // Edges of the contract.
      {"empty-graph", ok, CallWriter(2, 4).sparse(0, 0, {}).row({}).row({}).scalar(10)},
      {"empty-graph-wide", ok,
       CallWriter(1, 5).sparse(0, 3, {}).row({}).row({}).scalar(1).full(0, 1, {})},
      {"no-starts", ok, path_prefix(2, 4).row({}).row({}).scalar(10)},
      {"starts-0-by-k", ok, path_prefix(2, 4).full(0, 3, {}).row({}).scalar(10)},
      {"starts-column-every-element", "start_points should not contain duplicates.",
       path_prefix(2, 4).column({1, 2, 1}).row({}).scalar(10)},
      {"starts-column-second-out-of-range", "start_points must be vertex indices in [0, n).",
       path_prefix(2, 4).column({1, 7}).row({}).scalar(10)},
      {"starts-matrix", ok, path_prefix(2, 4).full(2, 1, {2, 0}).row({}).scalar(10)},
      {"ends-column-every-element", ok, path_prefix(2, 4).row({0}).column({2, 1}).scalar(10)},
      {"ends-stop-and-odd-values", ok,
       path_prefix(2, 4).row({0}).row({nan_value, 4.5, 1.5, -1e300}).scalar(10)},
      {"start-is-end", ok, path_prefix(2, 4).row({1, 0}).row({1}).scalar(10)},
      {"limit-2.9", ok, path_prefix(2, 4).row({0}).row({}).scalar(2.9)},
      {"limit-minus-0.5", ok, path_prefix(2, 4).row({0, 2}).row({}).scalar(-0.5)},
      {"limit-nan", "iteration_limit must not be NaN.",
       path_prefix(2, 4).row({0}).row({}).scalar(nan_value)},
      {"limit-nan-after-the-first", ok, path_prefix(2, 4).row({0}).row({}).row({1, nan_value})},
      {"limit-minus-inf", ok, path_prefix(2, 4).row({0}).row({}).scalar(-inf)},
      {"limit-inf-matrix", ok, path_prefix(2, 4).row({0}).row({}).full(2, 2, {inf, 0, 0, 0})},
      {"limit-2pow31", ok, path_prefix(2, 4).row({0}).row({}).scalar(2147483648.0)},
      {"rows-skipped", ok,
       CallWriter(2, 4)
           .sparse(3, 3,
                   {{{-1, 1.0}, {3, 1.0}, {std::numeric_limits<int>::min(), 1.0}, {1, 4.0}},
                    {{2, 1.0},
                     {std::numeric_limits<int>::max(), 0.0},
                     {4294967296LL, -1.0},
                     {4294967297LL, -1.0}},
                    {}})
           .row({0})
           .row({})
           .scalar(10)},
      {"odd-weights", ok,
       CallWriter(2, 4)
           .graph(5, {{0, 1, nan_value},
                      {0, 2, inf},
                      {0, 3, 1e300},
                      {3, 4, 1e300},
                      {2, 4, -inf},
                      {1, 4, 1e9}})
           .row({0})
           .row({})
           .scalar(100)},
      {"wide-W", ok,
       CallWriter(2, 4)
           .sparse(2, 4, {{{1, 1.0}}, {{0, 1.0}}, {{0, 7.0}}, {{1, 7.0}}})
           .row({1})
           .row({})
           .scalar(10)},
      {"H-steers", ok,
       CallWriter(2, 5)
           .graph(4, {{0, 1, 1.0}, {0, 2, 1.0}, {1, 3, 1.0}, {2, 3, 1.0}})
           .row({0, 3})
           .row({3})
           .scalar(10)
           .column({-1e300, 5.0, 0.0, nan_value})},
      {"H-n-is-1", ok, CallWriter(2, 5).graph(1, {}).row({0}).row({0}).scalar(1).column({2})},
      {"grid-80", ok, CallWriter(2, 4).graph(80, grid80).row({0, 79}).row({}).scalar(1000)},
      {"grid-80-all-start", ok, CallWriter(2, 4).graph(80, grid80).row(all80).row({}).scalar(1000)},
      {"grid-80-one-output-end", ok,
       CallWriter(1, 5)
           .graph(80, grid80)
           .row({5})
           .row({44})
           .scalar(1000)
           .column(std::vector<double>(80, 1.0))},
  };

  // Each allocation of a call refused in turn: one output from one start
  // point, and two from all 80, which outgrows the first node block.
  for (int nlhs = 1; nlhs <= 2; ++nlhs)
    for (long k = 1; k <= 8; ++k) {
      CallWriter w(nlhs, 4, k);
      w.graph(80, grid80).row(nlhs == 1 ? std::vector<double>{0} : all80).row({}).scalar(1000);
      seeds.push_back(
          {"refuse-" + std::to_string(k) + "-of-grid-80-nlhs-" + std::to_string(nlhs), "", w});
    }

  int wrong = 0;
  for (const Seed &seed : seeds) {
    const std::vector<std::uint8_t> &bytes = seed.writer.bytes();
    const std::string outcome = check_call(bytes.data(), bytes.size());
    const bool refusal = seed.expected.empty();  // either outcome is allowed there
    const bool as_written =
        refusal ? outcome == "ok" || outcome == "Out of memory." : outcome == seed.expected;
    std::printf("%-40s %s%s\n", seed.name.c_str(), outcome.c_str(),
                as_written ? "" : "   <- written to end otherwise");
    if (!as_written) wrong += 1;
    std::ofstream file(dir + "/" + seed.name, std::ios::binary);
    file.write(reinterpret_cast<const char *>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    if (!file) {
      std::fprintf(stderr, "cannot write %s/%s\n", dir.c_str(), seed.name.c_str());
      return 1;
    }
  }
  std::printf("%zu seeds written to %s\n", seeds.size(), dir.c_str());
  return wrong == 0 ? 0 : 1;
}
