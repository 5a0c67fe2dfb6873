// Writes the call fuzzer's seed corpus: for quillomar a few dozen small
// calls, each of the four call forms, each message of the module and the edges of the contract
// (empty and 0 x k points, a k x 1 column, odd iteration limits, skipped
// rows, NaN and infinite weights, a graph past 64 vertices, every refused
// allocation of a call). Each seed is run through check_call as it is
// written, and the program fails if a seed does not end the way it was
// written to end, so a change of the byte format cannot leave a stale corpus.
// Then seeds for the other judges (fuzz_entry.h): the batch in each form of
// its inputs, options and messages; the grid in each shape, option, rule
// and message; the parallel front forced onto small graphs on 2 to 8
// threads, halving, with allocations and thread starts refused.
//
// Usage: quillomar_fuzz_seeds DIR   (tests/fuzz/corpus is the committed one)
#include <cstdio>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "tests/fuzz/call_bytes.h"
#include "tests/fuzz/call_check.h"
#include "tests/fuzz/fuzz_entry.h"
#include "tests/fuzz/grid_check.h"

namespace {

// NaN and infinity go into the inputs, as weights, points, limits and H. What a seed is judged by
// is a text, so nothing in this program compares against NaN.
constexpr double nan_value = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();
// The text a judge returns for a call that ends without an error. In this file it stands in the
// expected column of the quillomar seeds; the tables for the other entries write it out as a
// literal.
const char *const ok = "ok";

// 0 -> 1 -> 2 with weights 2 and 3, and a shortcut 0 -> 2 of 10.
const std::vector<Edge> path3 = {{0, 1, 2.0}, {0, 2, 10.0}, {1, 2, 3.0}};

// A rows x cols grid, each vertex joined to its right and lower neighbour
// both ways, with weights cycling through 1 .. 5.
std::vector<Edge> grid(int rows, int cols) {
  // Edges are pushed as they are met, not sorted by vertex. For grid(2, 2) the list starts 0 to 1,
  // 1 to 0, 0 to 2, 2 to 0, so whatever takes this list must not count on it being in column
  // order.
  std::vector<Edge> edges;
  // Counts joined pairs, not edges, so it steps once for two pushes and both directions of a pair
  // share one weight.
  int k = 0;
  auto join = [&](int a, int b) {
    // The first pair gets 1, the fifth 5 and the sixth 1 again. In grid(2, 2) the pairs 0-1, 0-2,
    // 1-3 and 2-3 weigh 1, 2, 3 and 4. The weights depend on the visiting order of the loops
    // below, so swapping the loops gives a different graph under the same seed names.
    const double w = 1.0 + (k++ % 5);
    edges.push_back({a, b, w});
    edges.push_back({b, a, w});
  };
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) {
      // Vertices are numbered along the rows: in an 8 x 10 grid, row 7 and column 9 give 79, the
      // last one. Seeds that name corners, such as the starts 0 and 79, rest on this numbering.
      const int v = r * cols + c;
      // Without the test the last vertex of a row would be joined to the first of the next row,
      // since v + 1 is a valid number there too.
      if (c + 1 < cols) join(v, v + 1);
      // Without the test the last row would name vertices at or past rows * cols, outside the
      // graph. An 8 x 10 grid ends up with 72 pairs across and 70 down, 284 edges in all.
      if (r + 1 < rows) join(v, v + cols);
    }
  return edges;
}

// The valid call on path3 from vertex 0: W, start_points, end_points,
// iteration_limit, and H when nrhs is 5.
CallWriter path_call(int nlhs, int nrhs, long refuse_at = 0) {
  // With refuse_at left at 0 the calls are expected to run with no allocation refused; the refusal
  // seeds in main count from 1.
  CallWriter w(nlhs, nrhs, refuse_at);
  // The bytes are written in the order of the call's arguments, so the chain must keep that order:
  // W, the start points, empty end points, the limit. The limit of 100 is far above what three
  // vertices need, so it does not cut the front short.
  w.graph(3, path3).row({0}).row({}).scalar(100);
  // One value a vertex, as H must be n x 1 and n is 3. The values stay at or below the true
  // distances left to vertex 2, which are 5 (2 + 3, cheaper than the shortcut of 10), 3 and 0, so
  // this H does not overestimate. A call with nrhs 4 must not get these bytes, as it has no fifth
  // argument to hold them.
  if (nrhs == 5) w.column({3, 2, 0});
  return w;
}

// path3 with the first inputs valid; the caller writes the rest.
CallWriter path_prefix(int nlhs, int nrhs) {
  // The header already states nrhs, while just W is written here. The caller has to append the
  // other nrhs - 1 arguments in order: three more for path_prefix(1, 4), four more for
  // path_prefix(1, 5).
  CallWriter w(nlhs, nrhs);
  w.graph(3, path3);
  return w;
}

// A quillomar call kept as its writer, so that the table in main can be written as chains of
// arguments. main takes the bytes out with bytes() and turns each of these into a RawSeed, so one
// loop runs and writes both kinds.
struct Seed {
  // Also the name of the file written in DIR. Two seeds of one name would leave one file, the
  // later one, and a slash would point into a subdirectory.
  std::string name;
  // The seeds with a refused allocation leave this empty, which the loop in main reads as a choice
  // of outcomes, as it does for RawSeed.
  std::string expected;  // "ok" or the error's text
  CallWriter writer;
};

// A seed of another entry's format, written byte by byte.
struct RawSeed {
  std::string name;
  // A text here is compared whole, so one changed character in a message of the module shows up as
  // a seed that ended otherwise.
  std::string expected;  // "ok", the error's text, or "" for either of ok and "Out of memory."
  // The whole input, first byte included, exactly as it is passed to check_fuzz_input and as it is
  // stored on disk.
  std::vector<std::uint8_t> bytes;
};

using Bytes = std::vector<std::uint8_t>;

// The left side is taken by value and extended, so a chain such as head + Bytes{shape} + costs
// grows one buffer and leaves its named operands unchanged. That matters for the pieces reused
// across seeds, such as three_starts and no_ends.
Bytes operator+(Bytes a, const Bytes &b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The columns of a graph's n x n matrix as the formats read a sparse matrix
// (call_bytes.h): CallWriter's bytes without its header and the matrix's
// kind and dimensions.
Bytes columns_of(int n, const std::vector<Edge> &edges) {
  // The counts 1, 1 are placeholders: they sit in the header, which is cut off below, so they
  // never reach a seed.
  CallWriter w(1, 1);
  w.graph(n, edges);
  const Bytes &all = w.bytes();
  // The 6 must equal the length of the header plus the matrix's kind and dimensions as CallWriter
  // writes them. If that prefix changes length and this number does not, the columns of the
  // parallel and batch seeds start at the wrong byte. The dimensions can be dropped because those
  // two formats carry n in a byte of their own.
  return Bytes(all.begin() + 6, all.end());
}

// Value codes of call_bytes.h's table.
constexpr std::uint8_t code_one = 1, code_inf = 14, code_ten = 26, code_minus_one = 7;

// Grid cost codes (grid_cost_at): 1, 2, 0, +Inf (a wall), -0, -1.
constexpr std::uint8_t cost_one = 1, cost_two = 2, cost_zero = 0, cost_wall = 12,
                       cost_minus_zero = 10, cost_negative = 13;

// Grid name bytes of the walking options (grid_check.h: 15 modulo 16, the
// byte / 16 modulo 5 picking the option).
constexpr std::uint8_t name_elevation = 15, name_walk = 31, name_coefficients = 47,
                       name_threshold = 63, name_friction = 79;

// A grid call: class, shape and dimensions, costs, the host byte, then the
// options' bytes (a count byte first).
Bytes grid_call(int nlhs, std::uint8_t shape, const Bytes &dimensions, const Bytes &costs,
                std::uint8_t host, const Bytes &options, std::uint8_t cost_class = 0,
                std::uint8_t other_class = 0) {
  // The class byte 7 is followed by one more byte that picks the class: 0 is single, 2 uint8, 3
  // int16, 7 int64 and 9 logical. For other class bytes it must be left out, since the format has
  // no place for it there and the shape, dimensions and costs would each be read one byte late.
  const Bytes head = cost_class == 7 ? Bytes{fuzz_first_byte(FuzzEntry::grid, nlhs), cost_class,
                                             other_class}
                                     : Bytes{fuzz_first_byte(FuzzEntry::grid, nlhs), cost_class};
  // The format holds no count of the costs: their number follows from the dimensions, so {3, 4}
  // needs exactly 12 cost bytes. With one too few the host byte would be read as a cost, and what
  // comes after it would shift as well. The host byte 0x81 sets a memory limit of 1 * 512 bytes,
  // 0xBF one of 63 * 512 = 32256, and 0xC0 makes the host refuse W.
  return head + Bytes{shape} + dimensions + costs + Bytes{host} + options;
}

// Repeats the pattern until there is a code for each cell: 12 cells with 5 codes use the pattern
// twice and then its first two codes. The pattern must not be empty, as the index is taken modulo
// its size; a grid of no cells passes {} as its costs instead. The walking seeds use it for their
// elevations too.
Bytes cycle_costs(std::size_t cells, const Bytes &pattern) {
  Bytes out;
  for (std::size_t v = 0; v < cells; ++v) out.push_back(pattern[v % pattern.size()]);
  return out;
}

// A parallel call: nlhs, threads byte, halving, refusal, the graph, start
// points, the ends' and the limit's bytes.
Bytes parallel_call(int nlhs, std::uint8_t threads, std::uint8_t halving, std::uint8_t refusal,
                    int n, const std::vector<Edge> &edges, const Bytes &starts,
                    std::uint8_t ends = 0, std::uint8_t limit = 0) {
  // This entry stores the number of outputs less one, so 1 is written as 0 and 2 as 1, and nlhs
  // must be at least 1. The vertex count and the number of start points take one byte each, which
  // keeps n at 255 or below. The seed names pair threads byte 0 with 2 threads and byte 6 with 8.
  return Bytes{fuzz_first_byte(FuzzEntry::parallel, nlhs - 1), threads, halving, refusal,
               static_cast<std::uint8_t>(n)} +
         columns_of(n, edges) + Bytes{static_cast<std::uint8_t>(starts.size())} + starts +
         Bytes{ends, limit};
}

// A batch call: nlhs, threads, refusal, the graph, then the bytes of the
// starts, ends, limits, H and options, each with its form byte first.
Bytes batch_call(int nlhs, std::uint8_t threads, std::uint8_t refusal, int n,
                 const std::vector<Edge> &edges, const Bytes &rest) {
  // Unlike parallel_call, this one writes nlhs as it is, because a call with 0 outputs is one of
  // the cases. The caller's rest must hold all five groups in order, even when a group is empty:
  // the bytes have no separators, so a missing form byte would make the next group be read in its
  // place.
  return Bytes{fuzz_first_byte(FuzzEntry::batch, nlhs), threads, refusal,
               static_cast<std::uint8_t>(n)} +
         columns_of(n, edges) + rest;
}

// Builds the seeds of the grid, parallel, batch and paths entries. The 80-vertex graph comes from
// main, which uses it for the quillomar seeds as well, so both sets run on the same edges.
std::vector<RawSeed> other_entries_seeds(const std::vector<Edge> &grid80) {
  // 40 vertices, numbered 0 to 39, with 134 edges. The seeds that use it must pass 40 as n, and a
  // shared H for it takes 40 bytes, one a vertex.
  const std::vector<Edge> grid40 = grid(5, 8);
  // The common end of two expected messages. It has to match the module's list in wording and
  // order, because outcomes are compared whole; a new grid option means a change here.
  const std::string grid_options =
      "the options are 'Connectivity', 'Weight', 'Spacing', 'Elevation', 'Walk', "
      "'WalkCoefficients', 'SlopeThreshold', 'Friction' and 'Progress'.";
  // Cost codes read differently by class. Code 13 is -1 for a double cost, while the int16 seed
  // needs code 11 for its -1. In the int64 seed the codes 9 and 10 are 2^53 + 1 and 2^53 + 3,
  // which double cannot hold and rounds to 2^53 and 2^53 + 4; its W must be the one of those
  // rounded costs. In an option list such as {1, 2, 14, 4} the first byte is the number of pairs,
  // the second a name byte, and the rest that option's value.
  std::vector<RawSeed> seeds = {
      // quillomar_grid: shapes, options, rules, walls, zero costs.
      {"grid-3x4-default", "ok",
       grid_call(1, 0, {3, 4},
                 cycle_costs(12, {cost_one, cost_two, cost_zero, cost_wall, cost_minus_zero}), 0,
                 {0})},
      {"grid-no-output", "ok", grid_call(0, 0, {2, 2}, cycle_costs(4, {cost_one}), 0, {0})},
      {"grid-5x5-4-source", "ok",
       grid_call(1, 1, {5, 5}, cycle_costs(25, {cost_one, cost_two, cost_wall}), 0,
                 {2, 0, 0, 1, 10})},
      {"grid-3x3x2-26-target-spacing", "ok",
       grid_call(1, 3, {3, 3, 2}, cycle_costs(18, {cost_two, cost_one, cost_zero, cost_wall}), 0,
                 {3, 0, 4, 4, 9, 5, 13, 3, 1, 2, 3})},
      {"grid-6x6x6-18-mean", "ok",
       grid_call(1, 4, {6, 6, 6}, cycle_costs(216, {cost_one, 3, 4, cost_wall, 6}), 0, {1, 3, 3})},
      {"grid-6x1x1-volume-of-a-column", "ok",
       grid_call(1, 3, {6, 1, 1}, cycle_costs(6, {cost_one}), 0, {1, 2, 14, 1})},
      {"grid-2d-spacing-three", "ok",
       grid_call(1, 0, {4, 3}, cycle_costs(12, {cost_one, cost_two}), 0, {1, 2, 13, 3, 1, 2, 3})},
      {"grid-empty", "ok", grid_call(1, 0, {0, 3}, {}, 0, {0})},
      {"grid-outputs-2", "quillomar_grid returns 1 output argument.",
       grid_call(2, 0, {2, 2}, cycle_costs(4, {cost_one}), 0, {0})},
      {"grid-pairs", "Options come in name-value pairs after cost.",
       grid_call(1, 0, {2, 2}, cycle_costs(4, {cost_one}), 0, {0x80})},
      {"grid-complex", "cost must be a real numeric array (double, single or an integer class).",
       grid_call(1, 0, {2, 2}, cycle_costs(4, {cost_one}), 0, {0}, 6)},
      {"grid-logical", "cost must be a real numeric array (double, single or an integer class).",
       grid_call(1, 0, {2, 2}, cycle_costs(4, {cost_one}), 0, {0}, 7, 9)},
      {"grid-single-walls", "ok",
       grid_call(1, 0, {3, 4},
                 cycle_costs(12, {cost_one, cost_two, cost_wall, 7, 11, 8, 6}), 0, {1, 0, 2}, 7, 0)},
      {"grid-int64-past-2-to-the-53", "ok",
       grid_call(1, 0, {2, 3}, {0, 9, 10, 8, 1, 3}, 0, {1, 0, 2}, 7, 7)},
      {"grid-uint8-volume", "ok",
       grid_call(1, 3, {3, 2, 2}, cycle_costs(12, {0, 8, 1, 6, 14}), 0, {0}, 7, 2)},
      {"grid-int16-negative", "cost must not be negative; NaN and Inf mark walls.",
       grid_call(1, 0, {2, 2}, {1, 2, 11, 3}, 0, {0}, 7, 3)},
      {"grid-4d", "cost must have 2 or 3 dimensions.",
       grid_call(1, 5, {2, 2, 2, 2}, cycle_costs(16, {cost_one}), 0, {0})},
      {"grid-option-name", "An option name must be a character string.",
       grid_call(1, 0, {2, 2}, cycle_costs(4, {cost_one}), 0, {1, 7, 0})},
      {"grid-unknown-option", "Unknown option 'Bogus'; " + grid_options,
       grid_call(1, 0, {2, 2}, cycle_costs(4, {cost_one}), 0, {1, 6, 0})},
      // 'Progress' (name byte 6 | 8): true as a spacing scalar of 1, and 4.
      {"grid-progress", "ok",
       grid_call(1, 0, {3, 4}, cycle_costs(12, {cost_one, cost_wall}), 0, {1, 14, 14, 0})},
      {"grid-progress-four", "Progress must be true or false.",
       grid_call(1, 0, {2, 2}, cycle_costs(4, {cost_one}), 0, {1, 14, 0})},
      {"grid-8-on-a-volume",
       "Connectivity must be 4, 8 or 16 for a 2-D cost, 6, 18 or 26 for a 3-D one.",
       grid_call(1, 3, {2, 2, 2}, cycle_costs(8, {cost_one}), 0, {1, 0, 2})},
      {"grid-weight-median", "Weight must be 'mean', 'target' or 'source'.",
       grid_call(1, 0, {2, 2}, cycle_costs(4, {cost_one}), 0, {1, 1, 12})},
      {"grid-spacing-zero",
       "Spacing must be positive and finite: one value, or one per dimension of cost.",
       grid_call(1, 0, {2, 2}, cycle_costs(4, {cost_one}), 0, {1, 2, 14, 4})},
      // A NUL in a name or a rule: none of the grid's.
      {"grid-unknown-option-with-a-nul", "Unknown option 'Weight?junk'; " + grid_options,
       grid_call(1, 0, {2, 2}, cycle_costs(4, {cost_one}), 0, {1, 8, 0})},
      {"grid-weight-with-a-nul", "Weight must be 'mean', 'target' or 'source'.",
       grid_call(1, 0, {2, 2}, cycle_costs(4, {cost_one}), 0, {1, 1, 16})},
      // The largest spacing whose diagonal is finite, and the next above.
      {"grid-spacing-largest-for-a-diagonal", "ok",
       grid_call(1, 0, {2, 2}, cycle_costs(4, {cost_one}), 0, {1, 2, 14, 12})},
      {"grid-spacing-too-large", "Spacing is too large: a step length overflows.",
       grid_call(1, 0, {2, 2}, cycle_costs(4, {cost_one}), 0, {1, 2, 14, 13})},
      {"grid-spacing-large-on-a-row", "ok",
       grid_call(1, 0, {1, 3}, cycle_costs(3, {cost_one}), 0, {1, 2, 14, 13})},
      {"grid-negative", "cost must not be negative; NaN and Inf mark walls.",
       grid_call(1, 0, {3, 3}, cycle_costs(9, {cost_one, cost_negative}), 0, {0})},
      {"grid-host-refuses-W", "Out of memory.",
       grid_call(1, 0, {3, 4}, cycle_costs(12, {cost_one}), 0xC0, {0})},
      {"grid-memory-short", "Out of memory.",
       grid_call(1, 0, {3, 4}, cycle_costs(12, {cost_one}), 0x81, {0})},
      {"grid-memory-enough", "ok", grid_call(1, 0, {3, 4}, cycle_costs(12, {cost_one}), 0xBF, {0})},
      // Walking rules: an elevation a code a cell.
      {"grid-walk-tobler", "ok",
       grid_call(1, 0, {3, 4}, cycle_costs(12, {cost_one, cost_two, cost_zero, cost_wall}), 0,
                 Bytes{2, name_walk, 1, name_elevation, 0} +
                     cycle_costs(12, {0, 3, 4, 15, 5, 7, 1}))},
      {"grid-walk-langmuir-single-friction", "ok",
       grid_call(1, 0, {4, 3}, cycle_costs(12, {cost_two, cost_one, cost_wall}), 0,
                 Bytes{3, name_walk, 2, name_elevation, 1} + cycle_costs(12, {4, 0, 5, 3, 6}) +
                     Bytes{name_friction, 8})},
      {"grid-walk-langmuir-volume-coefficients", "ok",
       grid_call(1, 3, {3, 3, 2}, cycle_costs(18, {cost_one, cost_two, cost_zero}), 0,
                 Bytes{3, name_walk, 2, name_elevation, 0} + cycle_costs(18, {3, 4, 5, 0, 8, 9}) +
                     Bytes{name_coefficients, 0, 0, 1, 2, 3})},
      {"grid-walk-overflow", "ok",
       grid_call(1, 0, {2, 3}, cycle_costs(6, {cost_zero, cost_one}), 0,
                 Bytes{2, name_walk, 1, name_elevation, 0} + cycle_costs(6, {10, 11}))},
      // Over costs of single and an integer class: W as over double(cost).
      {"grid-walk-tobler-int16", "ok",
       grid_call(1, 0, {3, 3}, cycle_costs(9, {1, 2, 3, 0}), 0,
                 Bytes{2, name_walk, 1, name_elevation, 0} + cycle_costs(9, {0, 3, 4, 5}), 7, 3)},
      {"grid-walk-langmuir-single-walls", "ok",
       grid_call(1, 0, {3, 4}, cycle_costs(12, {cost_one, cost_two, cost_wall, 3}), 0,
                 Bytes{3, name_walk, 2, name_elevation, 1} + cycle_costs(12, {4, 0, 5, 3, 6}) +
                     Bytes{name_friction, 7},
                 7, 0)},
      {"grid-walk-progress", "ok",
       grid_call(1, 0, {3, 3}, cycle_costs(9, {cost_one, cost_wall}), 0,
                 Bytes{3, name_walk, 1, name_elevation, 0} + cycle_costs(9, {0, 3, 4}) +
                     Bytes{14, 14, 0})},
      {"grid-walk-no-elevation", "Walk 'tobler' and 'langmuir' need an Elevation.",
       grid_call(1, 0, {2, 2}, cycle_costs(4, {cost_one}), 0, {1, name_walk, 1})},
      // The spacing's steps are tested before the walking rule's elevations.
      {"grid-walk-spacing-too-large", "Spacing is too large: a step length overflows.",
       grid_call(1, 0, {2, 2}, cycle_costs(4, {cost_one}), 0, {2, name_walk, 1, 2, 14, 13})},
      {"grid-walk-hike", "Walk must be 'none', 'tobler' or 'langmuir'.",
       grid_call(1, 0, {2, 2}, cycle_costs(4, {cost_one}), 0, {1, name_walk, 4})},
      {"grid-walk-tobler-with-a-nul", "Walk must be 'none', 'tobler' or 'langmuir'.",
       grid_call(1, 0, {2, 2}, cycle_costs(4, {cost_one}), 0, {1, name_walk, 6})},
      {"grid-walk-elevation-size",
       "Elevation must be a real double or single array of cost's size.",
       grid_call(1, 0, {2, 2}, cycle_costs(4, {cost_one}), 0, {1, name_elevation, 2, 0})},
      {"grid-walk-negative-time",
       "WalkCoefficients must give no step a negative time: a >= 0, b >= 0, d <= 0 and a + c * "
       "SlopeThreshold >= 0.",
       grid_call(1, 0, {1, 1}, {cost_one}, 0,
                 {3, name_walk, 2, name_elevation, 2, 0, name_coefficients, 0, 5, 4, 4, 4})},
      {"grid-walk-slope-positive", "SlopeThreshold must be a finite value, 0 or below.",
       grid_call(1, 0, {2, 2}, cycle_costs(4, {cost_one}), 0, {1, name_threshold, 3})},
      {"grid-walk-elevation-nan", "Elevation must be finite at every cell that is no wall.",
       grid_call(1, 0, {2, 2}, cycle_costs(4, {cost_one}), 0,
                 Bytes{2, name_walk, 1, name_elevation, 0} + Bytes{0, 12, 1, 2})},

      // The parallel front forced onto small graphs.
      {"parallel-path3-2-threads", "ok", parallel_call(2, 0, 0, 0, 3, path3, {0})},
      {"parallel-grid80-8-threads-halving", "ok", parallel_call(2, 6, 1, 0, 80, grid80, {0, 79})},
      {"parallel-grid80-8-threads-starved", "ok", parallel_call(2, 6, 12, 0, 80, grid80, {0, 79})},
      {"parallel-grid80-one-output-limit-n", "ok",
       parallel_call(1, 3, 3, 0, 80, grid80, {5}, 1, 1)},
      {"parallel-zero-and-infinite-weights", "ok",
       parallel_call(2, 2, 2, 0, 4,
                     {{0, 1, 0.0},
                      {1, 2, std::numeric_limits<double>::infinity()},
                      {0, 3, 1e300},
                      {3, 2, 1.0}},
                     {0})},
      {"parallel-negative-weight", "ok",
       parallel_call(2, 2, 0, 0, 3, {{0, 1, 2.0}, {1, 2, -1.0}, {0, 2, 5.0}}, {0})},
      {"parallel-duplicate-start", "start_points should not contain duplicates.",
       parallel_call(2, 2, 0, 0, 3, path3, {1, 1})},
      {"parallel-grid40-end-naming-no-vertex", "ok",
       parallel_call(2, 4, 0, 0, 40, grid40, {0}, 2, 2)},
  };
  // Four refusals of each kind, with k in the low bits of the refusal byte and the names counting
  // from 1. The text is left empty because a call may finish before it reaches the refused
  // allocation or thread start, or get by without it, and then ends in ok.
  for (std::uint8_t k = 0; k < 4; ++k) {
    // 0xC0 | k gives 0xC0 to 0xC3, the range for allocations; the seeds below use 0x80 to 0x83 for
    // thread starts. The cast is there because the or of the two is an int.
    seeds.push_back({"parallel-refuse-allocation-" + std::to_string(k + 1), "",
                     parallel_call(2, 4, 0, static_cast<std::uint8_t>(0xC0 | k), 80, grid80, {0})});
    // The threads byte is 6 here against 4 above: these seeds ask for the 8 threads of the largest
    // setting, so there are several starts to refuse.
    seeds.push_back({"parallel-refuse-thread-" + std::to_string(k + 1), "",
                     parallel_call(2, 6, 0, static_cast<std::uint8_t>(0x80 | k), 80, grid80, {0})});
  }

  // quillomar_batch: its forms, options and messages. After the graph:
  // starts (form, contents), ends, limits, H, options.
  const Bytes no_ends = {0}, one_inf = {0, code_inf}, no_H = {0}, no_options = {0};
  // Form 0, a row of numbers, then the count 3 and the vertices 0, 1 and 2: three queries of one
  // start each. The messages about counts rest on that 3, as ends, limits and H are measured
  // against the number of queries.
  const Bytes three_starts = Bytes{0, 3, 0, 1, 2};
  // In the cell form the count of cells comes first, then each cell's size and contents: {2, 2, 2,
  // 0, 1, 1, 2} is two cells, holding 0 and 1, then 2. {2, 1, 2, 1, 1} is one cell holding 1
  // twice, hence the message about start_points{1}. Bytes(40, 1) with round brackets is forty
  // ones, an H for 40 vertices; with braces it would be the two bytes 40 and 1. In the refusal
  // byte 0x40 and 0x7F are memory limits here, while the grid's host byte has its limits from 0x80
  // on.
  seeds.insert(
      seeds.end(),
      {
          {"batch-numeric-rows", "ok",
           batch_call(2, 0, 0, 3, path3,
                      three_starts + no_ends + one_inf + no_H + Bytes{1, 0, 0, 2, 2, 0})},
          {"batch-column-four-inputs", "ok",
           batch_call(1, 1, 0, 3, path3,
                      Bytes{1, 2, 2, 0} + no_ends + one_inf + no_H + Bytes{0x40})},
          {"batch-cells-H-per-query-threads-progress", "ok",
           batch_call(2, 2, 0, 3, path3,
                      Bytes{2, 2, 2, 0, 1, 1, 2} + Bytes{2, 1, 2, 0} +
                          Bytes{1, code_inf, code_ten} + Bytes{2, 3, 2, 1, 0, 0, 1} +
                          Bytes{2, 2, 2, 2, 3, 3})},
          {"batch-grid40-shared-H-ends", "ok",
           batch_call(2, 2, 0, 40, grid40,
                      Bytes{0, 5, 0, 7, 13, 22, 39} + Bytes{1, 2, 39, 20} + one_inf + Bytes{1} +
                          Bytes(40, 1) + no_options)},
          {"batch-max-distance", "ok",
           batch_call(2, 1, 0, 40, grid40,
                      Bytes{0, 2, 0, 39} + no_ends + one_inf + no_H +
                          Bytes{2, 1, 1, code_ten, 0, 0, 3, 0, 5, 9})},
          {"batch-negative-weight-warns", "ok",
           batch_call(1, 0, 0, 3, {{0, 1, 2.0}, {1, 0, -5.0}, {1, 2, 1.0}},
                      three_starts + no_ends + one_inf + no_H + no_options)},
          {"batch-outputs-0", "1 or 2 output arguments are required.",
           batch_call(0, 0, 0, 3, path3, three_starts + no_ends + one_inf + no_H + no_options)},
          {"batch-starts-char", "start_points must be a real double array or a cell array of them.",
           batch_call(1, 0, 0, 3, path3, Bytes{3} + no_ends + one_inf + no_H + no_options)},
          {"batch-start-out-of-range", "start_points(2) must be a vertex index in [0, n).",
           batch_call(1, 0, 0, 3, path3,
                      Bytes{0, 2, 0, 0xF9} + no_ends + one_inf + no_H + no_options)},
          {"batch-ends-count",
           "end_points must have one cell per query: as many as start_points has elements.",
           batch_call(1, 0, 0, 3, path3,
                      three_starts + Bytes{3, 0, 0, 0, 0} + one_inf + no_H + no_options)},
          {"batch-limits-count", "iteration_limit must have 1 element or one per query.",
           batch_call(1, 0, 0, 3, path3,
                      three_starts + no_ends + Bytes{2, code_inf, code_inf, code_inf, code_inf} +
                          no_H + no_options)},
          {"batch-H-size", "H must be of size n x 1 or n x k (k queries).",
           batch_call(1, 0, 0, 3, path3, three_starts + no_ends + one_inf + Bytes{3} + no_options)},
          {"batch-unknown-option",
           "Unknown option 'Bogus'; the options are 'Rows', 'MaxDistance', 'Threads' and "
           "'Progress'.",
           batch_call(1, 0, 0, 3, path3,
                      three_starts + no_ends + one_inf + no_H + Bytes{1, 6, 1, code_one})},
          {"batch-unknown-option-with-a-nul",
           "Unknown option 'Rows?junk'; the options are 'Rows', 'MaxDistance', 'Threads' and "
           "'Progress'.",
           batch_call(1, 0, 0, 3, path3,
                      three_starts + no_ends + one_inf + no_H + Bytes{1, 8, 1, code_one})},
          {"batch-option-pairs", "Options come in name-value pairs after H (give [] for no H).",
           batch_call(1, 0, 0, 3, path3, three_starts + no_ends + one_inf + no_H + Bytes{0x80})},
          {"batch-threads-zero", "Threads must be a positive whole number.",
           batch_call(1, 0, 0, 3, path3,
                      three_starts + no_ends + one_inf + no_H + Bytes{1, 2, 2, 3})},
          {"batch-duplicate-in-a-cell", "start_points{1} should not contain duplicates.",
           batch_call(1, 0, 0, 3, path3,
                      Bytes{2, 1, 2, 1, 1} + no_ends + one_inf + no_H + no_options)},
          {"batch-memory-none", "Out of memory.",
           batch_call(2, 1, 0x40, 3, path3, three_starts + no_ends + one_inf + no_H + no_options)},
          {"batch-memory-enough", "ok",
           batch_call(2, 1, 0x7F, 3, path3, three_starts + no_ends + one_inf + no_H + no_options)},
      });
  // The same scheme as for the parallel front: the two top values of the byte choose allocations
  // or thread starts, k says which one, and either outcome is accepted.
  for (std::uint8_t k = 0; k < 4; ++k) {
    // Four queries from vertices spread over the 40, from the first to the last, so that there is
    // work to share among threads when one of them or an allocation is refused. The other groups
    // are at their plainest.
    const Bytes starts = Bytes{0, 4, 0, 13, 26, 39} + no_ends + one_inf + no_H + no_options;
    seeds.push_back({"batch-refuse-allocation-" + std::to_string(k + 1), "",
                     batch_call(2, 2, static_cast<std::uint8_t>(0xC0 | k), 40, grid40, starts)});
    seeds.push_back({"batch-refuse-thread-" + std::to_string(k + 1), "",
                     batch_call(2, 2, static_cast<std::uint8_t>(0x80 | k), 40, grid40, starts)});
  }
  (void)code_minus_one;
  // quillomar_path and quillomar_allocation over the grid's W, and over the
  // cost array too (mode bit 1): paths to several targets, a start as its
  // own target, S given or not, D in cost's shape, a fault in D, an extra
  // start point, a refused allocation and a memory limit.
  const Bytes costs_5x5 =
      cycle_costs(25, {cost_one, cost_two, cost_one, cost_wall, cost_zero, cost_one});
  // Builds a call of the paths entry. Here a dimension byte is one less than the side, unlike in
  // grid_call: {4, 4} goes with 25 costs, {0, 4} with a single row of 5, and {2, 2, 1} with 3 x 3
  // x 2 = 18. Passing the sides themselves would ask for more costs than are given and shift what
  // follows.
  auto paths_call = [&](int nlhs, std::uint8_t mode, std::uint8_t shape, const Bytes &dims,
                        const Bytes &costs, std::uint8_t options, const Bytes &starts,
                        std::uint8_t host, std::uint8_t fault, const Bytes &targets) {
    // The starts are counted less one, so at least one must be given: an empty list would wrap to
    // 255. The targets are counted as they are, and {} is used where a call has none. The targets
    // come last so that the seeds with a MaxDistance can append their cut bytes to the result.
    return Bytes{fuzz_first_byte(FuzzEntry::paths, nlhs), mode, shape} + dims + costs +
           Bytes{options, 255, static_cast<std::uint8_t>(starts.size() - 1)} + starts +
           Bytes{host, fault, static_cast<std::uint8_t>(targets.size())} + targets;
  };
  // The mode byte picks what is run: the allocation seeds have bit 0 set, the grid-front seeds
  // 128, and the paths seeds neither. The three unreached seeds share one row of five cells with a
  // wall at vertex 1. Vertex 4 is cut off from start 0 by it, which reads as no path of edges over
  // W and as walls over the costs, while vertex 1 as the target lies on the wall itself.
  const std::vector<RawSeed> paths = {
      {"paths-5x5-W-three-targets", "ok",
       paths_call(2, 4, 0, {4, 4}, costs_5x5, 0, {0}, 0, 0, {24, 12, 0})},
      {"paths-5x5-cost-one-target", "ok",
       paths_call(2, 2 | 4 | 8, 0, {4, 4}, costs_5x5, 1 | 8, {0, 24}, 0, 0, {13})},
      {"paths-3d-cost-no-S", "ok",
       paths_call(1, 2, 1, {2, 2, 1}, cycle_costs(18, {cost_one, cost_two}), 3 | 4 | 16, {0},
                  0, 0, {17, 5})},
      {"paths-unreached",
       "quillomar_path: vertex 4 was not reached: no path of W's edges leads to it from a start "
       "point",
       paths_call(1, 4, 0, {0, 4}, {cost_one, cost_wall, cost_one, cost_one, cost_one}, 1, {0},
                  0, 0, {4})},
      // The same over the costs: walled in; and a target on the wall.
      {"paths-unreached-walled-in",
       "quillomar_path: vertex 4 was not reached: walls cut it off from every start point",
       paths_call(1, 2 | 4, 0, {0, 4}, {cost_one, cost_wall, cost_one, cost_one, cost_one}, 1,
                  {0}, 0, 0, {4})},
      {"paths-unreached-on-a-wall",
       "quillomar_path: vertex 1 was not reached: it lies on a wall (cost Inf or NaN)",
       paths_call(1, 2 | 4, 0, {0, 4}, {cost_one, cost_wall, cost_one, cost_one, cost_one}, 1,
                  {0}, 0, 0, {1})},
      {"paths-fault-in-D", "",
       paths_call(1, 2 | 4 | 16, 0, {4, 4}, costs_5x5, 0, {0}, 0, 7, {24})},
      {"paths-refused", "", paths_call(1, 4, 0, {4, 4}, costs_5x5, 0, {0}, 0xC1, 0, {24, 2})},
      {"paths-memory-limit", "", paths_call(2, 4, 0, {4, 4}, costs_5x5, 0, {0}, 0x82, 0, {24})},
      {"allocation-5x5-two-starts", "ok",
       paths_call(1, 1 | 2, 0, {4, 4}, costs_5x5, 0, {0, 24}, 0, 0, {})},
      {"allocation-extra-start",
       "quillomar_allocation: start point 3 is not a reached vertex at distance 0",
       paths_call(1, 1 | 2 | 8 | 64, 0, {4, 4}, costs_5x5, 2, {12}, 0, 3, {})},
      {"allocation-limited-front", "ok",
       paths_call(1, 1 | 2, 1, {2, 3, 3}, cycle_costs(48, {cost_one, cost_zero, cost_two}), 2,
                  {5, 30}, 0, 0, {})},
      {"allocation-refused", "",
       paths_call(1, 1, 0, {4, 4}, costs_5x5, 0, {0}, 0xC0, 0, {})},
      // The places as a second output, with start 24 listed again (the
      // extra start point), which keeps its first place.
      {"allocation-places-start-twice", "ok",
       paths_call(2, 1 | 2 | 64, 0, {4, 4}, costs_5x5, 0, {0, 24}, 0, 24, {})},
      {"allocation-three-outputs", "quillomar_allocation: call it with at most 2 outputs, [A, L]",
       paths_call(3, 1, 0, {4, 4}, costs_5x5, 0, {0}, 0, 0, {})},
      {"grid-front-5x5-16", "ok", paths_call(2, 128, 0, {4, 4}, costs_5x5, 3, {0, 7}, 0, 0, {})},
      {"grid-front-3d-D-only", "ok",
       paths_call(1, 128, 1, {2, 2, 1}, cycle_costs(18, {cost_one, cost_two}), 3 | 8, {4}, 0, 0,
                  {})},
      {"grid-front-refused", "", paths_call(2, 128, 0, {4, 4}, costs_5x5, 1, {0}, 0xC1, 0, {})},
      {"grid-front-memory-limit", "",
       paths_call(2, 128, 0, {4, 4}, costs_5x5, 0, {0}, 0x85, 0, {})},
      // The grid front cut at MaxDistance (the cut byte after the
      // targets), against the whole front over W: a limit among the
      // distances, one at a cell's distance, one below every start; on one
      // thread, in the bucket front alone and on four threads, 'Progress'.
      {"grid-front-cut-2", "ok",
       paths_call(2, 128, 0, {6, 6}, cycle_costs(49, {cost_one, cost_two, cost_zero, cost_wall}),
                  2, {0, 30}, 0, 0, {}) +
           Bytes{5, 0}},
      {"grid-front-cut-at-a-distance-buckets", "ok",
       paths_call(2, 128, 0, {6, 6}, cycle_costs(49, {cost_one, cost_two, cost_one, cost_wall}),
                  3, {3}, 0, 0, {}) +
           Bytes{8 | 32, 20}},
      {"grid-front-cut-four-threads-progress", "ok",
       paths_call(2, 128, 1, {3, 3, 3}, cycle_costs(64, {cost_two, cost_one, cost_zero}), 2,
                  {0, 63}, 0, 0, {}) +
           Bytes{6 | 16 | 96, 0}},
      {"grid-front-cut-below-the-starts", "ok",
       paths_call(1, 128, 0, {4, 4}, costs_5x5, 0, {0, 7}, 0, 0, {}) + Bytes{2 | 64, 0}},
      {"paths-knight-cost", "ok",
       paths_call(2, 2 | 4, 0, {5, 5},
                  cycle_costs(36, {cost_one, cost_two, cost_one, cost_one, cost_wall}), 3, {0},
                  0, 0, {33, 18})},
  };
  // Appended after the batch seeds. The order decides the order of running and printing, and
  // nothing else depends on it.
  seeds.insert(seeds.end(), paths.begin(), paths.end());
  return seeds;
}

}  // namespace

// Exits with 2 for a wrong command line, 1 when a file cannot be written or some seed did not end
// as expected, and 0 otherwise, so a build step can rely on the status.
int main(int argc, char **argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s DIR\n", argv[0]);
    return 2;
  }
  // The directory must exist already: opening a file does not create it, so a missing one ends the
  // run at the first seed with status 1.
  const std::string dir = argv[1];
  // 8 rows of 10, vertices 0 to 79. It is shared by the quillomar, parallel and refusal seeds, so
  // a change to its size means changing the 80 and 79 written out in them.
  const std::vector<Edge> grid80 = grid(8, 10);
  // Each vertex once, as doubles because point arrays are double. Listing one twice would turn the
  // all-start seeds into the duplicates error.
  std::vector<double> all80(80);
  for (int v = 0; v < 80; ++v) all80[static_cast<std::size_t>(v)] = v;

  // Points are cut toward zero: 2.9 becomes 2 and repeats the start 2, and -0.5 becomes 0, a valid
  // vertex that repeats the start 0. 2147483648 is one past the largest 32-bit int. In
  // rows-skipped the rows 4294967296 and 4294967297 would turn into 0 and 1 if narrowed to 32 bits
  // before the range test, and their weight of -1 would then count. The not-monotone seeds expect
  // ok, since a negative weight brings a warning and not an error.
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
      // The k-th allocation is the one refused. The writer is named because its chain of arguments
      // is completed in a second statement and then copied into the list.
      CallWriter w(nlhs, 4, k);
      // Both arms of the choice must have one type, so the single start is spelled as a vector.
      // With braces, {0} is one element of value 0, where (0) would be an empty vector and a call
      // with no starts.
      w.graph(80, grid80).row(nlhs == 1 ? std::vector<double>{0} : all80).row({}).scalar(1000);
      // 16 seeds, and no expected text: a call that makes fewer than k allocations never meets the
      // refusal and ends in ok, while the others run out of memory. This way the loop needs no
      // exact count of a call's allocations.
      seeds.push_back(
          {"refuse-" + std::to_string(k) + "-of-grid-80-nlhs-" + std::to_string(nlhs), "", w});
    }

  // From here both kinds of seeds are one list of names, texts and bytes. The first byte tells the
  // entries apart, so the loop below needs no knowledge of which judge a seed is for.
  std::vector<RawSeed> raw = other_entries_seeds(grid80);
  for (const Seed &seed : seeds) raw.push_back({seed.name, seed.expected, seed.writer.bytes()});

  // Counted rather than returned on, so that one run lists all the seeds that a change of format
  // or message has upset.
  int wrong = 0;
  for (const RawSeed &seed : raw) {
    const std::vector<std::uint8_t> &bytes = seed.bytes;
    // Runs the input through its judge before the file is opened. A judge that finds a breach
    // traps and does not return, so the program then stops at this seed: its file and those after
    // it are not written, and the last line printed belongs to the seed before.
    const std::string outcome = check_fuzz_input(bytes.data(), bytes.size());
    const bool refusal = seed.expected.empty();  // either outcome is allowed there
    // The path and allocation functions put their own name in front of the out of memory text, so
    // three spellings are accepted besides ok. Another error, such as one about an argument, still
    // counts as wrong here, which shows that the bytes no longer form a valid call.
    const bool as_written =
        refusal ? outcome == "ok" || outcome == "Out of memory." ||
                      outcome == "quillomar_path: out of memory" ||
                      outcome == "quillomar_allocation: out of memory"
                : outcome == seed.expected;
    std::printf("%-40s %s%s\n", seed.name.c_str(), outcome.c_str(),
                as_written ? "" : "   <- written to end otherwise");
    // The file is written even when the outcome is wrong, so the marked seeds have to be looked at
    // before the directory is taken as the corpus; the exit status tells that there are some.
    if (!as_written) wrong += 1;
    // Binary mode keeps a byte of value 10 from being altered on systems that translate line ends.
    // An existing file of this name is replaced, but files of seeds since renamed or removed stay
    // in the directory and have to be deleted by hand.
    std::ofstream file(dir + "/" + seed.name, std::ios::binary);
    file.write(reinterpret_cast<const char *>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    // One test covers both steps: if the open failed, the write fails as well and leaves the
    // stream in a failed state. The run stops here, with the earlier seeds already on disk.
    if (!file) {
      std::fprintf(stderr, "cannot write %s/%s\n", dir.c_str(), seed.name.c_str());
      return 1;
    }
  }
  // The number covers the seeds that ended otherwise too, so it says how many files there are and
  // not how many are right.
  std::printf("%zu seeds written to %s\n", raw.size(), dir.c_str());
  return wrong == 0 ? 0 : 1;
}
