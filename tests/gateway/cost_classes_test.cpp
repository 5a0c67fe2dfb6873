// A cost array of single or of an integer class, in every function that
// takes one (quillomar_grid, quillomar_grid_front, quillomar_path and
// quillomar_allocation over costs), against the same call over
// double(cost): over a table of arrays of every class (walls of single NaN
// and Inf, zeros, negative values of each signed class, int64 and uint64
// values past 2^53, empty arrays, a volume), under each rule and at 16
// neighbours, W, D, S, the paths, their starts and the map are that call's
// to the bit, and an error is its error, text and identifier. The grid
// front's H likewise: of every class, of cost's shape or n x 1, against the
// same call with double(H), with what a copy of H held by the module must
// not leave behind (a refused allocation, an error of the front).
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gateway/entries/entries.h"
#include "host/builtin/builtin_host.h"
#include "tests/support/allocation_control.h"
#include "tests/support/front_run.h"

namespace {

const double inf = std::numeric_limits<double>::infinity();
const double nan = std::numeric_limits<double>::quiet_NaN();

// An array of `array_class` holding `values`, each converted to it (each
// one the class holds), and beside it the double(cost) the same call is
// given: the values as the class holds them, read back as doubles. Values
// of 64-bit integers past 2^53, which no double holds, come as `wide`:
// the integers themselves, and `wide_as_double`, what double() makes of
// each (to nearest, ties to even).
struct ClassCase {
  std::string name;
  ArrayClass array_class;
  std::vector<std::size_t> shape;
  std::vector<double> values;
  std::vector<std::int64_t> wide = {};
  std::vector<double> wide_as_double = {};
  int connectivity = 0;          // 0: not given
  const char *weight = nullptr;  // null: not given
};

void PrintTo(const ClassCase &c, std::ostream *out) { *out << c.name; }

// 4 x 5 cells, cell 0 the start: a mix of small integers and zeros.
const std::vector<double> small = {0, 3, 1, 2, 7, 1, 1, 0, 5, 2, 9, 4, 1, 1, 3, 2, 8, 0, 1, 6};
// The same with walls: single NaN at cell 6, Inf at cell 13.
const std::vector<double> walled = {0.1, 3.5, 1, 2, 7, 1.25, nan, 0, 5, 2,
                                    9,   4,   1, inf, 3, 2,   8,   0, 1, 6.75};
// A negative value at cell 11.
const std::vector<double> negative = {0, 3, 1, 2, 7, 1, 1, 0, 5, 2, 9, -1, 1, 1, 3, 2, 8, 0, 1, 6};

// 2^53 + 1 and 2^53 + 3 round to 2^53 and 2^53 + 4 (ties to even);
// 2^62 + 1 to 2^62.
const std::int64_t two53 = std::int64_t{1} << 53;
const std::int64_t two62 = std::int64_t{1} << 62;

std::vector<ClassCase> class_cases() {
  std::vector<ClassCase> cases = {
      {"single_walls", ArrayClass::Single, {4, 5}, walled},
      {"single_walls_sixteen", ArrayClass::Single, {4, 5}, walled, {}, {}, 16},
      {"single_walls_target", ArrayClass::Single, {4, 5}, walled, {}, {}, 4, "target"},
      {"single_walls_source", ArrayClass::Single, {4, 5}, walled, {}, {}, 8, "source"},
      {"single_minus_inf", ArrayClass::Single, {2, 2}, {0, 1, -inf, 2}},
      {"single_minus_zero", ArrayClass::Single, {2, 2}, {0, -0.0, 1, 2}},
      {"single_negative", ArrayClass::Single, {4, 5}, negative},
      {"single_empty", ArrayClass::Single, {0, 0}, {}},
      {"single_empty_column", ArrayClass::Single, {0, 1}, {}},
      {"single_volume", ArrayClass::Single, {3, 2, 2}, {1, 2, 3, nan, 5, 6, 7, 8, inf, 10, 0, 12}},
      {"single_volume_twenty_six", ArrayClass::Single, {3, 2, 2},
       {1, 2, 3, nan, 5, 6, 7, 8, inf, 10, 0, 12}, {}, {}, 26},
      {"uint16_volume_six_target", ArrayClass::UInt16, {3, 2, 2},
       {1, 2, 3, 0, 5, 6, 7, 8, 9, 10, 0, 65535}, {}, {}, 6, "target"},
      {"uint8_full_range", ArrayClass::UInt8, {2, 3}, {0, 255, 128, 1, 254, 7}, {}, {}, 16},
      {"int32_extremes", ArrayClass::Int32, {2, 2}, {0, 2147483647, 1, 2147483647}, {}, {}, 16},
      {"uint32_extremes", ArrayClass::UInt32, {2, 2}, {0, 4294967295.0, 1, 4294967295.0}, {}, {},
       16, "source"},
      {"int64_past_two_to_the_53", ArrayClass::Int64, {2, 3}, {}, {0, two53 + 1, two53 + 3, 1, two62 + 1, 5},
       {0, 9007199254740992.0, 9007199254740996.0, 1, 4611686018427387904.0, 5}, 16},
      {"int64_past_two_to_the_53_target", ArrayClass::Int64, {2, 3}, {},
       {0, two53 + 1, two53 + 3, 1, two62 + 1, 5},
       {0, 9007199254740992.0, 9007199254740996.0, 1, 4611686018427387904.0, 5}, 8, "target"},
      {"uint64_past_two_to_the_63", ArrayClass::UInt64, {1, 3}, {},
       // 2^64 - 1 reads as 2^64.
       {0, -1, two53 + 1}, {0, 18446744073709551616.0, 9007199254740992.0}},
      {"int64_min", ArrayClass::Int64, {1, 2}, {},
       {0, std::numeric_limits<std::int64_t>::min()}, {0, -9223372036854775808.0}},
  };
  // Each integer class: the small grid, at 8 and 16 neighbours, under
  // 'mean'; empty; and each signed one with a negative value.
  const struct {
    const char *name;
    ArrayClass array_class;
    bool is_signed;
  } integers[] = {
      {"int8", ArrayClass::Int8, true},     {"uint8", ArrayClass::UInt8, false},
      {"int16", ArrayClass::Int16, true},   {"uint16", ArrayClass::UInt16, false},
      {"int32", ArrayClass::Int32, true},   {"uint32", ArrayClass::UInt32, false},
      {"int64", ArrayClass::Int64, true},   {"uint64", ArrayClass::UInt64, false},
  };
  for (const auto &integer : integers) {
    const std::string base = integer.name;
    cases.push_back({base + "_small", integer.array_class, {4, 5}, small});
    cases.push_back({base + "_small_sixteen", integer.array_class, {4, 5}, small, {}, {}, 16});
    cases.push_back({base + "_empty", integer.array_class, {0, 3}, {}});
    if (integer.is_signed)
      cases.push_back({base + "_negative", integer.array_class, {4, 5}, negative});
  }
  return cases;
}

// The cost array of the case's class.
mxArray *typed_cost(BuiltinHost &host, const ClassCase &c) {
  std::size_t rest = 1;
  for (std::size_t a = 1; a < c.shape.size(); ++a) rest *= c.shape[a];
  mxArray *array;
  if (!c.wide.empty()) {
    array = host.numeric(c.array_class, c.shape[0], rest, std::vector<double>(c.wide.size(), 0));
    std::memcpy(array->data.data(), c.wide.data(), c.wide.size() * sizeof(std::int64_t));
  } else {
    array = host.numeric(c.array_class, c.shape[0], rest, c.values);
  }
  if (c.shape.size() > 2) array->dimensions.assign(c.shape.begin(), c.shape.end());
  return array;
}

// double(cost): each value as the class holds it, as a double.
mxArray *double_cost(BuiltinHost &host, const ClassCase &c) {
  if (!c.wide.empty()) return host.full(c.shape, c.wide_as_double);
  std::vector<double> values = c.values;
  if (c.array_class == ArrayClass::Single)
    for (double &v : values) v = static_cast<double>(static_cast<float>(v));
  return host.full(c.shape, values);
}

std::vector<const mxArray *> options_of(BuiltinHost &host, const ClassCase &c) {
  std::vector<const mxArray *> options;
  if (c.connectivity != 0) {
    options.push_back(host.text("Connectivity"));
    options.push_back(host.scalar(c.connectivity));
  }
  if (c.weight != nullptr) {
    options.push_back(host.text("Weight"));
    options.push_back(host.text(c.weight));
  }
  return options;
}

std::vector<const mxArray *> joined(std::vector<const mxArray *> inputs,
                                    const std::vector<const mxArray *> &more) {
  inputs.insert(inputs.end(), more.begin(), more.end());
  return inputs;
}

// Empty when two arrays are the same to the bit: class, shape, sparsity,
// values, row indices and column starts, and cell by cell; else what
// differs.
std::string array_mismatch(const mxArray *expected, const mxArray *actual) {
  if (expected == nullptr || actual == nullptr)
    return expected == actual ? "" : "one of the two is unset";
  if (expected->array_class != actual->array_class) return "classes differ";
  if (expected->sparse != actual->sparse) return "sparsity differs";
  if (expected->m != actual->m || expected->n != actual->n) return "shapes differ";
  if (expected->dimensions.size() > 2 || actual->dimensions.size() > 2)
    if (expected->dimensions != actual->dimensions) return "dimensions differ";
  if (expected->ir != actual->ir) return "row indices differ";
  if (expected->jc != actual->jc) return "column starts differ";
  if (const std::string values = mismatch(expected->real, actual->real); !values.empty())
    return values;
  if (expected->cells.size() != actual->cells.size()) return "cell counts differ";
  for (std::size_t k = 0; k < expected->cells.size(); ++k)
    if (const std::string cell = array_mismatch(expected->cells[k], actual->cells[k]);
        !cell.empty())
      return "cell " + std::to_string(k) + ": " + cell;
  return {};
}

// Empty when two calls answered alike: error, identifier, warnings and
// every output to the bit.
std::string result_mismatch(const CallResult &expected, const CallResult &actual) {
  if (expected.ok != actual.ok)
    return "one failed: '" + expected.error + "' / '" + actual.error + "'";
  if (expected.error != actual.error) return "errors differ: " + expected.error + " / " + actual.error;
  if (expected.error_identifier != actual.error_identifier) return "identifiers differ";
  if (expected.warnings != actual.warnings) return "warnings differ";
  if (expected.warning_identifiers != actual.warning_identifiers)
    return "warning identifiers differ";
  if (expected.outputs.size() != actual.outputs.size()) return "output counts differ";
  for (std::size_t slot = 0; slot < expected.outputs.size(); ++slot)
    if (const std::string out = array_mismatch(expected.outputs[slot], actual.outputs[slot]);
        !out.empty())
      return "output " + std::to_string(slot) + ": " + out;
  return {};
}

class CostClasses : public testing::TestWithParam<ClassCase> {};

TEST_P(CostClasses, AnswerAsDoubleCostDoesInEveryFunction) {
  const ClassCase &c = GetParam();
  BuiltinHost host;
  const mxArray *typed = typed_cost(host, c);
  const mxArray *as_double = double_cost(host, c);
  const std::vector<const mxArray *> options = options_of(host, c);

  const CallResult W = host.call(quillomar_grid_entry, 1, joined({as_double}, options));
  EXPECT_EQ(result_mismatch(W, host.call(quillomar_grid_entry, 1, joined({typed}, options))), "")
      << "quillomar_grid";

  // The front from cell 0 (none when the cost is empty), its options
  // straight after the limit.
  const mxArray *start = c.values.empty() && c.wide.empty() ? host.row({}) : host.row({0});
  const std::vector<const mxArray *> front_head = {start, host.row({}), host.scalar(inf)};
  const CallResult front = host.call(quillomar_grid_front_entry, 2,
                                     joined(joined({as_double}, front_head), options));
  EXPECT_EQ(result_mismatch(front, host.call(quillomar_grid_front_entry, 2,
                                             joined(joined({typed}, front_head), options))),
            "")
      << "quillomar_grid_front";
  if (!W.ok) {
    // The message the grid front raises under its own identifier; the
    // readers refuse such a cost before they look at D.
    EXPECT_FALSE(front.ok);
    EXPECT_EQ(front.error, W.error);
    const std::vector<const mxArray *> after = {host.row({}), host.row({})};
    for (const auto entry : {quillomar_path_entry, quillomar_allocation_entry}) {
      const std::vector<const mxArray *> tail =
          entry == quillomar_path_entry ? after : joined(after, {host.row({})});
      const CallResult refused = host.call(entry, 1, joined(joined({as_double}, tail), options));
      EXPECT_FALSE(refused.ok);
      EXPECT_EQ(result_mismatch(refused, host.call(entry, 1, joined(joined({typed}, tail), options))),
                "");
    }
    return;
  }
  ASSERT_TRUE(front.ok) << front.error;

  // Every cell the front reached is a target; the map from the one start.
  const mxArray *D = front.outputs[0];
  const mxArray *S = front.outputs[1];
  std::vector<double> reached;
  for (std::size_t v = 0; v < S->real.size(); ++v)
    if (S->real[v] != 1) reached.push_back(static_cast<double>(v));
  const mxArray *targets = host.row(reached);
  const CallResult paths =
      host.call(quillomar_path_entry, 2, joined({as_double, D, targets, S}, options));
  ASSERT_TRUE(paths.ok) << paths.error;
  EXPECT_EQ(result_mismatch(paths, host.call(quillomar_path_entry, 2,
                                             joined({typed, D, targets, S}, options))),
            "")
      << "quillomar_path";
  const CallResult map =
      host.call(quillomar_allocation_entry, 1, joined({as_double, D, S, start}, options));
  ASSERT_TRUE(map.ok) << map.error;
  EXPECT_EQ(result_mismatch(map, host.call(quillomar_allocation_entry, 1,
                                           joined({typed, D, S, start}, options))),
            "")
      << "quillomar_allocation";
}

INSTANTIATE_TEST_SUITE_P(Table, CostClasses, testing::ValuesIn(class_cases()),
                         [](const testing::TestParamInfo<ClassCase> &param) {
                           return param.param.name;
                         });

// The classes still refused, in every function, by the message that says
// which are taken.
TEST(CostClasses, LogicalCharComplexAndSparseAreRefused) {
  BuiltinHost host;
  const std::vector<const mxArray *> refused = {
      host.logical(true), host.text("ab"), host.of_class(ArrayClass::Single, 2, 2, false, true),
      host.of_class(ArrayClass::Int16, 2, 2, false, true),
      host.of_class(ArrayClass::Double, 2, 2, true), host.of_class(ArrayClass::Cell, 1, 1)};
  for (const mxArray *cost : refused) {
    const CallResult grid = host.call(quillomar_grid_entry, 1, {cost});
    EXPECT_EQ(grid.error_identifier, "quillomar_grid:costClass");
    EXPECT_EQ(grid.error, "cost must be a real numeric array (double, single or an integer class).");
    const CallResult front =
        host.call(quillomar_grid_front_entry, 1, {cost, host.row({0}), host.row({}), host.scalar(inf)});
    EXPECT_EQ(front.error_identifier, "quillomar_grid_front:costClass");
    EXPECT_EQ(front.error, grid.error);
  }
}

// H for the grid front over a 4 x 5 cost: the values of a case, of cost's
// shape or 20 x 1.
const std::vector<double> H_small = {0, 3, 1, 2, 7, 1, 1, 0, 5, 2, 9, 4, 1, 1, 3, 2, 8, 0, 1, 6};
const std::vector<double> H_signed = {0, -3, 1, 2, -7, 1, 1, 0, 5, -2,
                                      9, 4,  1, -1, 3, 2, 8,  0, 1, 6};
// Single H: fractions single rounds, NaN, Inf and -Inf (which make the front
// warn that its update is not monotone), a value past single's range of
// integers.
const std::vector<double> H_single = {0.1, 3.5, 1,   nan, 7,   1.25, 1, 0, inf,  2,
                                      9,   -inf, 1e-3, 1, 3, 16777217, 8, 0, 1, 6.75};
// 64-bit values past 2^53: what double() makes of each beside it.
std::vector<std::int64_t> H_wide() {
  std::vector<std::int64_t> wide(20, 1);
  wide[1] = two53 + 1;
  wide[4] = two53 + 3;
  wide[9] = two62 + 1;
  wide[13] = -(two53 + 3);
  return wide;
}
std::vector<double> H_wide_as_double() {
  std::vector<double> values(20, 1);
  values[1] = 9007199254740992.0;
  values[4] = 9007199254740996.0;
  values[9] = 4611686018427387904.0;
  values[13] = -9007199254740996.0;
  return values;
}

std::vector<ClassCase> H_cases() {
  std::vector<ClassCase> cases;
  const struct {
    const char *name;
    ArrayClass array_class;
    bool is_signed;
  } classes[] = {
      {"single", ArrayClass::Single, true}, {"int8", ArrayClass::Int8, true},
      {"uint8", ArrayClass::UInt8, false},  {"int16", ArrayClass::Int16, true},
      {"uint16", ArrayClass::UInt16, false}, {"int32", ArrayClass::Int32, true},
      {"uint32", ArrayClass::UInt32, false}, {"int64", ArrayClass::Int64, true},
      {"uint64", ArrayClass::UInt64, false},
  };
  for (const auto &k : classes)
    for (const bool column : {false, true}) {
      const std::vector<std::size_t> shape =
          column ? std::vector<std::size_t>{20, 1} : std::vector<std::size_t>{4, 5};
      const std::string base = std::string(k.name) + (column ? "_column" : "_of_cost_shape");
      cases.push_back({base, k.array_class, shape, H_small});
      if (k.is_signed) cases.push_back({base + "_signed", k.array_class, shape, H_signed});
    }
  for (const bool column : {false, true}) {
    const std::vector<std::size_t> shape =
        column ? std::vector<std::size_t>{20, 1} : std::vector<std::size_t>{4, 5};
    const std::string end = column ? "_column" : "_of_cost_shape";
    cases.push_back({"single_nan_inf" + end, ArrayClass::Single, shape, H_single});
    cases.push_back({"int64_past_two_to_the_53" + end, ArrayClass::Int64, shape, {}, H_wide(),
                     H_wide_as_double()});
  }
  return cases;
}

// The grid front's calls each H is given to, over the walled 4 x 5 cost.
struct FrontForm {
  const char *name;
  std::vector<double> start_points;
  std::vector<double> end_points;
  double limit;
  int nlhs;
  int connectivity;  // 0: not given
};

const FrontForm front_forms[] = {
    {"to_an_end_point", {0}, {19}, inf, 2, 0},
    {"whole_sixteen", {0}, {}, inf, 2, 16},
    {"limited_D_alone", {0, 7}, {}, 9, 1, 0},
    {"start_on_a_wall", {0, 6}, {18}, inf, 2, 4},
    {"duplicate_start", {0, 0}, {}, inf, 2, 0},
};

class HClasses : public testing::TestWithParam<ClassCase> {};

TEST_P(HClasses, GridFrontAnswersAsWithDoubleH) {
  const ClassCase &c = GetParam();
  BuiltinHost host;
  const mxArray *cost = host.full(4, 5, walled);
  const mxArray *typed = typed_cost(host, c);
  const mxArray *as_double = double_cost(host, c);
  for (const FrontForm &form : front_forms) {
    std::vector<const mxArray *> head = {cost, host.row(form.start_points),
                                         host.row(form.end_points), host.scalar(form.limit)};
    std::vector<const mxArray *> options;
    if (form.connectivity != 0)
      options = {host.text("Connectivity"), host.scalar(form.connectivity)};
    const CallResult expected =
        host.call(quillomar_grid_front_entry, form.nlhs, joined(joined(head, {as_double}), options));
    const CallResult actual =
        host.call(quillomar_grid_front_entry, form.nlhs, joined(joined(head, {typed}), options));
    EXPECT_EQ(result_mismatch(expected, actual), "") << form.name;
    EXPECT_EQ(allocations_live(), 0) << form.name;
    if (std::string(form.name) == "duplicate_start") {
      EXPECT_EQ(expected.error_identifier, "quillomar_grid_front:duplicateStart");
    } else {
      EXPECT_TRUE(expected.ok) << form.name << ": " << expected.error;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Table, HClasses, testing::ValuesIn(H_cases()),
                         [](const testing::TestParamInfo<ClassCase> &param) {
                           return param.param.name;
                         });

// The classes of H still refused by the grid front, by its own message;
// quillomar and the batch keep theirs for any H but double. H's size is
// tested after its class, whatever the class.
TEST(HClasses, LogicalCharComplexSparseAndCellAreRefused) {
  BuiltinHost host;
  const mxArray *cost = host.full(2, 2, {1, 1, 1, 1});
  const std::vector<const mxArray *> head = {cost, host.row({0}), host.row({}), host.scalar(inf)};
  const std::vector<const mxArray *> refused = {
      host.logical(true), host.text("ab"), host.of_class(ArrayClass::Single, 2, 2, false, true),
      host.of_class(ArrayClass::Int16, 2, 2, false, true),
      host.of_class(ArrayClass::Double, 2, 2, true), host.of_class(ArrayClass::Cell, 2, 2)};
  for (const mxArray *H : refused) {
    const CallResult front = host.call(quillomar_grid_front_entry, 1, joined(head, {H}));
    EXPECT_EQ(front.error_identifier, "quillomar_grid_front:hClass");
    EXPECT_EQ(front.error, "H must be a real numeric array (double, single or an integer class).");
  }
  const mxArray *W = host.sparse(2, 2, {0, 1, 1}, {1}, {1});
  for (const mxArray *H : {host.numeric(ArrayClass::Single, 2, 1, {0, 1}),
                           host.numeric(ArrayClass::Int64, 2, 1, {0, 1})}) {
    const std::vector<const mxArray *> graph_head = {W, host.row({0}), host.row({}),
                                                     host.scalar(inf)};
    const CallResult single = host.call(quillomar_entry, 1, joined(graph_head, {H}));
    EXPECT_EQ(single.error_identifier, "quillomar:hClass");
    EXPECT_EQ(single.error, "H must be a real double array.");
    const CallResult batch = host.call(quillomar_batch_entry, 1, joined(graph_head, {H}));
    EXPECT_EQ(batch.error, "H must be a real double array.");
    const CallResult wrong_size = host.call(quillomar_grid_front_entry, 1, joined(head, {H}));
    EXPECT_EQ(wrong_size.error_identifier, "quillomar_grid_front:hSize");
  }
}

// Each allocation of a call with an integer H refused in turn (the copy of
// H, the working array for S when S is not asked for, the front's records)
// ends it with "Out of memory." after the start-on-wall warning, holding
// nothing; the call that gets through makes each of them once.
TEST(HClasses, EveryRefusedAllocationEndsTheCallHoldingNothing) {
  BuiltinHost host;
  const std::vector<const mxArray *> inputs = {
      host.full(4, 5, walled), host.row({0, 6}), host.row({19}), host.scalar(inf),
      host.numeric(ArrayClass::Int32, 20, 1, H_small)};
  ASSERT_EQ(allocations_live(), 0);
  for (const int nlhs : {1, 2}) {
    const RefusalSweep sweep = refuse_each_allocation([&](long k) {
      const CallResult result = host.call(quillomar_grid_front_entry, nlhs, inputs);
      EXPECT_EQ(allocations_live(), 0) << nlhs << " outputs, refusing allocation " << k;
      EXPECT_EQ(result.warning_identifiers,
                std::vector<std::string>{"quillomar_grid_front:startOnWall"});
      if (result.ok) return true;
      EXPECT_EQ(result.error, "Out of memory.") << "refusing allocation " << k;
      EXPECT_EQ(result.error_identifier, "quillomar:outOfMemory");
      return false;
    });
    EXPECT_EQ(sweep.made_by_success, nlhs == 1 ? 3 : 2) << nlhs << " outputs";
    EXPECT_EQ(sweep.got_through_at, nlhs == 1 ? 4 : 3) << nlhs << " outputs";
  }
}

}  // namespace
