// quillomar_grid_front through the built-in host, as host code calls it,
// against the two calls it stands for: quillomar(quillomar_grid(cost,
// options...), start_points, end_points, iteration_limit, H(:)). Over a
// table of calls (shapes from 1 x 1 to volumes, every connectivity and
// rule, spacing, walls, several starts, end points, limits, H, and calls
// that fail), D(:) and S(:) are that call's to the bit, D and S have cost's
// shape, the warnings are its warnings, and an error is its error, text for
// text, under the grid front's identifier; but for one warning of its own,
// raised once before the front when a start point is a wall cell, which
// the call over W cannot see. A call with 'MaxDistance' or 'Progress'
// stands for quillomar_batch's one query over that W instead, with those
// options. And a call whose memory is refused ends in "Out of memory."
// holding nothing.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <ostream>
#include <random>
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

// How the call's cost array is made: 0.1 + rand with walls and zeros
// (`seed` > 0), or all ones (0, every distance tied).
struct GridFrontCase {
  const char *name;
  std::vector<std::size_t> shape;
  std::vector<double> starts = {0};
  std::vector<double> ends = {};
  double limit = inf;
  enum { NoH, EmptyH, CostShapedH, ColumnH, RowH } H = NoH;
  // The options after H, as name-value pairs; numbers and texts.
  int connectivity = 0;         // 0: not given
  const char *weight = nullptr;  // null: not given
  std::vector<double> spacing = {};
  unsigned seed = 1;
  int outputs = 2;
  // quillomar_batch's options, after the grid's: NaN, and no value, are not
  // given.
  double max_distance = nan;
  const mxArray *(*max_distance_value)(BuiltinHost &) = nullptr;
  const mxArray *(*progress)(BuiltinHost &) = nullptr;
  // A fault planted in the call: a cost that is negative, or a start point
  // that is a text, or a limit that is NaN.
  enum { None, NegativeCost, TextStart, NaNLimit, UnknownOption } fault = None;
};

void PrintTo(const GridFrontCase &c, std::ostream *out) { *out << c.name; }

const std::vector<GridFrontCase> cases = {
    {.name = "one_cell", .shape = {1, 1}},
    {.name = "row_of_nine", .shape = {1, 9}, .starts = {4}},
    {.name = "column_of_nine_four", .shape = {9, 1}, .connectivity = 4},
    {.name = "image_default", .shape = {12, 17}},
    {.name = "image_four_target", .shape = {12, 17}, .connectivity = 4, .weight = "target"},
    {.name = "image_sixteen_mean", .shape = {12, 17}, .connectivity = 16},
    {.name = "image_sixteen_source_spacing",
     .shape = {12, 17},
     .connectivity = 16,
     .weight = "source",
     .spacing = {0.5, 2}},
    {.name = "image_as_one_slice_twenty_six", .shape = {6, 7}, .connectivity = 26,
     .spacing = {1, 2, 3}},
    {.name = "image_several_starts", .shape = {12, 17}, .starts = {0, 50, 203, 100.7}},
    // Walls at 15, 21 (Inf) and 5 (NaN) by the seed's costs.
    {.name = "image_start_on_a_wall", .shape = {12, 17}, .starts = {15}},
    {.name = "image_starts_on_walls_one_warning", .shape = {12, 17}, .starts = {21, 0, 5.9}},
    {.name = "image_start_on_a_wall_limit_zero", .shape = {12, 17}, .starts = {15}, .limit = 0},
    {.name = "image_start_on_a_wall_one_output", .shape = {12, 17}, .starts = {15}, .outputs = 1},
    {.name = "image_start_on_a_wall_end_point", .shape = {12, 17}, .starts = {5}, .ends = {5}},
    {.name = "image_start_on_a_wall_twice", .shape = {12, 17}, .starts = {15, 15}},
    {.name = "image_end_point", .shape = {12, 17}, .ends = {203, 500}},
    {.name = "image_limit", .shape = {12, 17}, .starts = {30}, .limit = 40},
    {.name = "image_negative_limit", .shape = {12, 17}, .limit = -3},
    {.name = "image_H_cost_shaped", .shape = {12, 17}, .ends = {203}, .H = GridFrontCase::CostShapedH,
     .connectivity = 16},
    {.name = "image_H_column", .shape = {12, 17}, .ends = {203}, .H = GridFrontCase::ColumnH},
    {.name = "image_H_empty", .shape = {12, 17}, .H = GridFrontCase::EmptyH, .weight = "target"},
    {.name = "image_ties", .shape = {9, 9}, .ends = {80}, .connectivity = 8, .seed = 0},
    {.name = "image_ties_sixteen_limit", .shape = {9, 9}, .starts = {40}, .limit = 25,
     .connectivity = 16, .seed = 0},
    {.name = "volume_default", .shape = {5, 6, 4}, .starts = {0, 119}},
    {.name = "volume_six_spacing_H", .shape = {5, 6, 4}, .ends = {119},
     .H = GridFrontCase::CostShapedH, .connectivity = 6, .spacing = {1, 0.5, 3}},
    {.name = "volume_eighteen_source", .shape = {5, 6, 4}, .connectivity = 18, .weight = "source"},
    {.name = "empty_cost", .shape = {0, 0}, .starts = {}},
    // The largest spacings whose diagonal and knight's move are finite.
    {.name = "image_largest_spacing_eight", .shape = {5, 5}, .spacing = {9.4807519081091759e+153},
     .seed = 0},
    {.name = "image_largest_spacing_sixteen", .shape = {5, 5}, .connectivity = 16,
     .spacing = {5.9961539921224769e+153}, .seed = 0},
    {.name = "one_output", .shape = {12, 17}, .outputs = 1},
    // 'MaxDistance': the batch's one query over W, cut where it says.
    {.name = "max_distance", .shape = {12, 17}, .max_distance = 2.5},
    {.name = "max_distance_sixteen_several_starts", .shape = {12, 17}, .starts = {0, 50, 203},
     .connectivity = 16, .max_distance = 1.75},
    {.name = "max_distance_ties_at_the_limit", .shape = {9, 9}, .starts = {40}, .connectivity = 4,
     .seed = 0, .max_distance = 3},
    {.name = "max_distance_zero", .shape = {12, 17}, .starts = {7, 90}, .max_distance = 0},
    {.name = "max_distance_negative", .shape = {12, 17}, .max_distance = -1},
    {.name = "max_distance_minus_infinity", .shape = {12, 17}, .max_distance = -inf},
    {.name = "max_distance_infinite", .shape = {12, 17}, .max_distance = inf},
    {.name = "max_distance_end_point_first", .shape = {12, 17}, .ends = {20},
     .max_distance = 4},
    {.name = "max_distance_limit_first", .shape = {12, 17}, .starts = {30}, .limit = 10,
     .max_distance = 4},
    {.name = "max_distance_with_H", .shape = {12, 17}, .ends = {203},
     .H = GridFrontCase::CostShapedH, .connectivity = 16, .max_distance = 2},
    {.name = "max_distance_volume", .shape = {5, 6, 4}, .starts = {0, 119}, .connectivity = 18,
     .weight = "source", .spacing = {1, 0.5, 3}, .max_distance = 1.5},
    {.name = "max_distance_one_output", .shape = {12, 17}, .outputs = 1, .max_distance = 2},
    {.name = "max_distance_empty_cost", .shape = {0, 0}, .starts = {}, .max_distance = 1},
    {.name = "progress_off", .shape = {12, 17},
     .progress = [](BuiltinHost &h) -> const mxArray * { return h.logical(false); }},
    {.name = "progress_on_max_distance", .shape = {12, 17}, .ends = {100}, .max_distance = 3,
     .progress = [](BuiltinHost &h) -> const mxArray * { return h.scalar(1); }},
    // Calls that fail, in the order of the two calls' tests.
    {.name = "negative_cost", .shape = {4, 4}, .fault = GridFrontCase::NegativeCost},
    {.name = "sixteen_for_a_volume", .shape = {3, 3, 3}, .connectivity = 16},
    {.name = "weight_unknown", .shape = {4, 4}, .weight = "median"},
    {.name = "spacing_negative", .shape = {4, 4}, .spacing = {-1}},
    // Each spacing finite, a step length not: a diagonal, a knight's move,
    // a corner of a volume.
    {.name = "spacing_too_large_for_a_diagonal", .shape = {4, 4}, .spacing = {9.4807519081091774e+153}},
    {.name = "spacing_too_large_for_a_knight", .shape = {4, 4}, .connectivity = 16,
     .spacing = {5.9961539921224776e+153}},
    {.name = "spacing_too_large_for_a_corner", .shape = {3, 3, 3}, .spacing = {1, 1e300, 1}},
    {.name = "option_unknown", .shape = {4, 4}, .fault = GridFrontCase::UnknownOption},
    {.name = "no_output", .shape = {4, 4}, .outputs = 0},
    {.name = "three_outputs_and_a_bad_cost", .shape = {4, 4}, .outputs = 3,
     .fault = GridFrontCase::NegativeCost},
    {.name = "start_out_of_range", .shape = {4, 4}, .starts = {16}},
    {.name = "start_negative", .shape = {4, 4}, .starts = {-1}},
    {.name = "start_a_text", .shape = {4, 4}, .fault = GridFrontCase::TextStart},
    {.name = "limit_nan", .shape = {4, 4}, .fault = GridFrontCase::NaNLimit},
    {.name = "H_of_the_wrong_size", .shape = {4, 4}, .H = GridFrontCase::RowH},
    {.name = "duplicate_start", .shape = {4, 4}, .starts = {3, 5, 3}},
    {.name = "max_distance_nan", .shape = {4, 4}, .max_distance = nan,
     .max_distance_value = [](BuiltinHost &h) -> const mxArray * { return h.scalar(nan); }},
    {.name = "max_distance_two_values", .shape = {4, 4},
     .max_distance_value = [](BuiltinHost &h) -> const mxArray * { return h.row({1, 2}); }},
    {.name = "max_distance_text", .shape = {4, 4},
     .max_distance_value = [](BuiltinHost &h) -> const mxArray * { return h.text("1"); }},
    {.name = "max_distance_empty", .shape = {4, 4},
     .max_distance_value = [](BuiltinHost &h) -> const mxArray * { return h.empty(); }},
    {.name = "progress_two", .shape = {4, 4},
     .progress = [](BuiltinHost &h) -> const mxArray * { return h.scalar(2); }},
    {.name = "progress_text", .shape = {4, 4},
     .progress = [](BuiltinHost &h) -> const mxArray * { return h.text("true"); }},
};

std::vector<double> cost_of(const GridFrontCase &c) {
  std::size_t n = 1;
  for (std::size_t d : c.shape) n *= d;
  std::vector<double> cost(n, 1.0);
  std::mt19937_64 random(c.seed);
  std::uniform_real_distribution<double> uniform(0.0, 1.0);
  if (c.seed != 0)
    for (double &v : cost) {
      const double roll = uniform(random);
      v = roll < 0.07 ? inf : roll < 0.09 ? nan : roll < 0.12 ? 0.0 : 0.1 + uniform(random);
    }
  if (c.fault == GridFrontCase::NegativeCost) cost[n / 2] = -0.5;
  return cost;
}

// quillomar_batch's options the case gives, as name-value pairs.
std::vector<const mxArray *> batch_options_of(BuiltinHost &host, const GridFrontCase &c) {
  std::vector<const mxArray *> options;
  if (c.max_distance_value != nullptr || c.max_distance == c.max_distance) {
    options.push_back(host.text("MaxDistance"));
    options.push_back(c.max_distance_value != nullptr ? c.max_distance_value(host)
                                                      : host.scalar(c.max_distance));
  }
  if (c.progress != nullptr) {
    options.push_back(host.text("Progress"));
    options.push_back(c.progress(host));
  }
  return options;
}

// quillomar_grid's options after cost (or after H), as the case gives them.
std::vector<const mxArray *> options_of(BuiltinHost &host, const GridFrontCase &c) {
  std::vector<const mxArray *> options;
  if (c.connectivity != 0) {
    options.push_back(host.text("Connectivity"));
    options.push_back(host.scalar(c.connectivity));
  }
  if (c.weight != nullptr) {
    options.push_back(host.text("Weight"));
    options.push_back(host.text(c.weight));
  }
  if (!c.spacing.empty()) {
    options.push_back(host.text("Spacing"));
    options.push_back(host.row(c.spacing));
  }
  if (c.fault == GridFrontCase::UnknownOption) {
    options.push_back(host.text("Conectivity"));
    options.push_back(host.scalar(8));
  }
  return options;
}

struct Inputs {
  const mxArray *cost;
  const mxArray *starts;
  const mxArray *ends;
  const mxArray *limit;
  const mxArray *H;       // as the grid front takes it; null: not given
  const mxArray *H_flat;  // H(:) for quillomar
};

Inputs inputs_of(BuiltinHost &host, const GridFrontCase &c, const std::vector<double> &cost) {
  Inputs in;
  in.cost = host.full(c.shape, cost);
  in.starts = c.fault == GridFrontCase::TextStart ? host.text("a") : host.row(c.starts);
  in.ends = host.row(c.ends);
  in.limit = host.scalar(c.fault == GridFrontCase::NaNLimit ? nan : c.limit);
  std::vector<double> H(cost.size());
  for (std::size_t v = 0; v < H.size(); ++v) H[v] = 0.05 * static_cast<double>(v % 5);
  in.H = nullptr;
  in.H_flat = nullptr;
  switch (c.H) {
    case GridFrontCase::NoH: break;
    case GridFrontCase::EmptyH: in.H = in.H_flat = host.empty(); break;
    case GridFrontCase::CostShapedH: in.H = host.full(c.shape, H); in.H_flat = host.column(H); break;
    case GridFrontCase::ColumnH: in.H = in.H_flat = host.column(H); break;
    // H(:) would fit, but the grid front takes cost's shape or n x 1 alone:
    // both calls are given a row, which quillomar refuses too.
    case GridFrontCase::RowH: in.H = in.H_flat = host.row(H); break;
  }
  return in;
}

// What quillomar(quillomar_grid(cost, options...), ...) gives: the grid's
// error if it fails, else quillomar's call over its W; with the batch's
// options, quillomar_batch(W, {start_points}, end_points, limit, H(:),
// options...), its one query.
CallResult composed_call(BuiltinHost &host, const GridFrontCase &c, const Inputs &in) {
  std::vector<const mxArray *> grid_inputs = {in.cost};
  for (const mxArray *option : options_of(host, c)) grid_inputs.push_back(option);
  const CallResult grid = host.call(quillomar_grid_entry, 1, grid_inputs);
  if (!grid.ok) return grid;
  const std::vector<const mxArray *> batch_options = batch_options_of(host, c);
  if (!batch_options.empty()) {
    std::vector<const mxArray *> batch_inputs = {grid.outputs[0], host.cell(1, 1, {in.starts}),
                                                 in.ends, in.limit,
                                                 in.H_flat != nullptr ? in.H_flat : host.empty()};
    for (const mxArray *option : batch_options) batch_inputs.push_back(option);
    return host.call(quillomar_batch_entry, c.outputs, batch_inputs);
  }
  std::vector<const mxArray *> front_inputs = {grid.outputs[0], in.starts, in.ends, in.limit};
  if (in.H_flat != nullptr) front_inputs.push_back(in.H_flat);
  return host.call(quillomar_entry, c.outputs, front_inputs);
}

CallResult grid_front_call(BuiltinHost &host, const GridFrontCase &c, const Inputs &in) {
  std::vector<const mxArray *> inputs = {in.cost, in.starts, in.ends, in.limit};
  std::vector<const mxArray *> options = options_of(host, c);
  for (const mxArray *option : batch_options_of(host, c)) options.push_back(option);
  if (in.H != nullptr || !options.empty()) inputs.push_back(in.H != nullptr ? in.H : host.empty());
  for (const mxArray *option : options) inputs.push_back(option);
  return host.call(quillomar_grid_front_entry, c.outputs, inputs);
}

// Whether a start point of the case, truncated, is a wall cell of `cost`.
bool starts_on_a_wall(const GridFrontCase &c, const std::vector<double> &cost) {
  if (c.fault == GridFrontCase::TextStart) return false;
  for (double start : c.starts) {
    // A start outside the grid is refused before any warning.
    if (!(start > -1 && start < static_cast<double>(cost.size()))) continue;
    const auto v = static_cast<std::size_t>(start);
    if (!(cost[v] <= std::numeric_limits<double>::max())) return true;
  }
  return false;
}

// quillomar:x and quillomar_grid:x are quillomar_grid_front:x, but for the
// memory every entry shares.
std::string own_identifier(const std::string &identifier) {
  if (identifier == "quillomar:outOfMemory") return identifier;
  return "quillomar_grid_front" + identifier.substr(identifier.find(':'));
}

class GridFrontCases : public testing::TestWithParam<GridFrontCase> {};

TEST_P(GridFrontCases, AnswersAsQuillomarOverQuillomarGrid) {
  const GridFrontCase &c = GetParam();
  const std::vector<double> cost = cost_of(c);
  BuiltinHost host;
  const Inputs in = inputs_of(host, c, cost);
  CallResult expected = composed_call(host, c, in);
  const CallResult actual = grid_front_call(host, c, in);
  // The one text of its own: its options are quillomar_grid's and the
  // batch's two.
  if (c.fault == GridFrontCase::UnknownOption)
    expected.error = "Unknown option 'Conectivity'; the options are 'Connectivity', 'Weight', "
                     "'Spacing', 'Elevation', 'Walk', 'WalkCoefficients', 'SlopeThreshold', "
                     "'Friction', 'MaxDistance' and 'Progress'.";
  ASSERT_EQ(actual.ok, expected.ok) << actual.error << " / " << expected.error;
  EXPECT_EQ(actual.error, expected.error);
  if (!expected.ok) {
    EXPECT_EQ(actual.error_identifier, own_identifier(expected.error_identifier));
  }
  // The warning of a start on a wall comes once, when the call reaches the
  // front (it succeeds, or the front itself refuses a start), before the
  // front's own.
  std::vector<std::string> warnings = expected.warnings;
  std::vector<std::string> warning_identifiers = expected.warning_identifiers;
  for (std::string &identifier : warning_identifiers) identifier = own_identifier(identifier);
  const bool reaches_front =
      expected.ok || expected.error_identifier == "quillomar:duplicateStart";
  if (starts_on_a_wall(c, cost) && reaches_front) {
    warnings.insert(warnings.begin(),
                    "A start point lies on a wall (cost Inf or NaN): nothing is reached from it.");
    warning_identifiers.insert(warning_identifiers.begin(), "quillomar_grid_front:startOnWall");
  }
  // The batch owes one warning for its query where quillomar owes one for
  // each edge: both owe one or neither does.
  if (batch_options_of(host, c).empty()) {
    EXPECT_EQ(actual.warnings, warnings);
    EXPECT_EQ(actual.warning_identifiers, warning_identifiers);
  } else {
    EXPECT_EQ(actual.warnings.empty(), warnings.empty());
  }
  if (!expected.ok) return;
  for (int slot = 0; slot < c.outputs; ++slot) {
    EXPECT_EQ(mismatch(expected.output(slot), actual.output(slot)), "") << "output " << slot;
    const mxArray *out = actual.outputs[slot];
    std::vector<std::size_t> shape(mxGetDimensions(out), mxGetDimensions(out) + mxGetNumberOfDimensions(out));
    EXPECT_EQ(shape, c.shape) << "output " << slot << " is not of cost's shape";
  }
  if (c.outputs == 1) {
    EXPECT_EQ(actual.outputs.size(), 1u);
  }
}

INSTANTIATE_TEST_SUITE_P(Calls, GridFrontCases, testing::ValuesIn(cases),
                         [](const testing::TestParamInfo<GridFrontCase> &param) {
                           return std::string(param.param.name);
                         });

// The counts of inputs, which the two calls take apart, have messages of
// the grid front's own; every one comes before anything is read.
TEST(GridFrontForms, CountsOfInputsHaveTheirOwnMessages) {
  BuiltinHost host;
  const mxArray *cost = host.full(3, 3, std::vector<double>(9, 1.0));
  const CallResult three = host.call(quillomar_grid_front_entry, 1,
                                     {cost, host.row({0}), host.row({})});
  EXPECT_EQ(three.error_identifier, "quillomar_grid_front:inputCount");
  EXPECT_EQ(three.error, "At least 4 input arguments are required.");
  const CallResult unpaired = host.call(
      quillomar_grid_front_entry, 1,
      {cost, host.row({0}), host.row({}), host.scalar(inf), host.empty(), host.text("Weight")});
  EXPECT_EQ(unpaired.error_identifier, "quillomar_grid_front:optionPairs");
  EXPECT_EQ(unpaired.error, "Options come in name-value pairs after H.");
}

// Options may follow the limit itself when the fifth input is text and the
// inputs after the limit pair up: the call is then the one with [] for H,
// to the bit. Every other count keeps H in fifth place, so a text there
// with an odd count is an H still, and refused as one.
TEST(GridFrontForms, OptionsStraightAfterTheLimitMeanNoH) {
  BuiltinHost host;
  std::vector<double> values(6 * 7);
  for (std::size_t v = 0; v < values.size(); ++v) values[v] = 0.1 * static_cast<double>(v % 9);
  values[20] = inf;
  const mxArray *cost = host.full(6, 7, values);
  const std::vector<const mxArray *> head = {cost, host.row({0, 41}), host.row({}),
                                             host.scalar(inf)};
  const struct {
    const char *name;
    std::vector<const mxArray *> options;
    bool works;
  } forms[] = {
      {"one_pair", {host.text("Connectivity"), host.scalar(16)}, true},
      {"two_pairs",
       {host.text("weight"), host.text("target"), host.text("Connectivity"), host.scalar(4)},
       true},
      {"bad_value", {host.text("Connectivity"), host.scalar(5)}, false},
      {"unknown_name", {host.text("Conectivity"), host.scalar(8)}, false},
  };
  for (const auto &form : forms) {
    std::vector<const mxArray *> straight = head;
    std::vector<const mxArray *> with_empty_H = head;
    with_empty_H.push_back(host.empty());
    for (const mxArray *option : form.options) {
      straight.push_back(option);
      with_empty_H.push_back(option);
    }
    const CallResult expected = host.call(quillomar_grid_front_entry, 2, with_empty_H);
    const CallResult actual = host.call(quillomar_grid_front_entry, 2, straight);
    EXPECT_EQ(expected.ok, form.works) << form.name << ": " << expected.error;
    EXPECT_EQ(actual.ok, expected.ok) << form.name;
    EXPECT_EQ(actual.error, expected.error) << form.name;
    EXPECT_EQ(actual.error_identifier, expected.error_identifier) << form.name;
    EXPECT_EQ(actual.warnings, expected.warnings) << form.name;
    if (!expected.ok) continue;
    EXPECT_EQ(mismatch(expected.output(0), actual.output(0)), "") << form.name;
    EXPECT_EQ(mismatch(expected.output(1), actual.output(1)), "") << form.name;
  }
  const CallResult text_H =
      host.call(quillomar_grid_front_entry, 1,
                {cost, host.row({0}), host.row({}), host.scalar(inf), host.text("Connectivity")});
  EXPECT_EQ(text_H.error_identifier, "quillomar_grid_front:hClass");
  const CallResult three_after = host.call(
      quillomar_grid_front_entry, 1,
      {cost, host.row({0}), host.row({}), host.scalar(inf), host.text("Weight"), host.text("mean"),
       host.text("Connectivity")});
  EXPECT_EQ(three_after.error_identifier, "quillomar_grid_front:unknownOption");
  const CallResult number_fifth = host.call(
      quillomar_grid_front_entry, 1,
      {cost, host.row({0}), host.row({}), host.scalar(inf), host.scalar(1), host.text("Weight")});
  EXPECT_EQ(number_fifth.error_identifier, "quillomar_grid_front:optionPairs");
}

// Each allocation of a one-output call refused in turn (the working array
// for S, then the front's records) ends it with "Out of memory.", holding
// nothing; the call that gets through makes those two and no more.
TEST(GridFrontAllocation, EveryRefusedAllocationEndsTheCallWithOutOfMemory) {
  BuiltinHost host;
  std::vector<double> cost(40 * 30, 1.0);
  const std::vector<const mxArray *> inputs = {host.full(40, 30, cost), host.row({0}),
                                               host.row({1199}), host.scalar(inf)};
  ASSERT_EQ(allocations_live(), 0);
  const RefusalSweep sweep = refuse_each_allocation([&](long k) {
    const CallResult result = host.call(quillomar_grid_front_entry, 1, inputs);
    EXPECT_EQ(allocations_live(), 0) << "refusing allocation " << k;
    if (result.ok) return true;
    EXPECT_EQ(result.error, "Out of memory.") << "refusing allocation " << k;
    EXPECT_EQ(result.error_identifier, "quillomar:outOfMemory");
    return false;
  });
  EXPECT_EQ(sweep.made_by_success, 2);
  EXPECT_EQ(sweep.got_through_at, 3);
}

// Ctrl-C ends a long grid front as it ends quillomar's: the host's own
// interrupt, nothing held.
TEST(GridFrontInterrupt, CtrlCEndsTheCallHoldingNothing) {
  BuiltinHost host;
  const std::vector<double> cost(500 * 400, 1.0);
  host.interrupt_at_poll(2);
  const CallResult result = host.call(quillomar_grid_front_entry, 2,
                                      {host.full(500, 400, cost), host.row({0}), host.row({}),
                                       host.scalar(inf)});
  EXPECT_TRUE(result.interrupted);
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(allocations_live(), 0);
}

}  // namespace
