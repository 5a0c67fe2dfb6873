// Every message of quillomar_grid's argument tests, as one table of bad
// calls with the message each must end with; and what the call does when
// the host cannot make W.
//
// The calls start from one valid call (a 3 x 2 x 2 cost, every option) and
// break one or two arguments, so that the order of the tests shows too.
// Each must leave no output slot set, create no array and take no memory.
#include <cstddef>
#include <limits>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "gateway/entries.h"
#include "host/builtin/builtin_host.h"
#include "propagation/message.h"
#include "tests/support/allocation_control.h"
#include "tests/support/bad_calls.h"

namespace {

const double nan = std::numeric_limits<double>::quiet_NaN();
const double inf = std::numeric_limits<double>::infinity();

// A valid call: a 3 x 2 x 2 cost with a wall, then the three options.
Inputs valid(BuiltinHost &host) {
  return {host.full({3, 2, 2}, {1, 2, 3, nan, 5, 6, 7, 8, inf, 10, 0, 12}),
          host.text("Connectivity"),
          host.scalar(18),
          host.text("Weight"),
          host.text("target"),
          host.text("Spacing"),
          host.row({1, 2, 0.5})};
}

MakeInputs with(std::vector<std::pair<std::size_t, MakeArray>> replacements) {
  return replaced(valid, std::move(replacements));
}
MakeInputs with(std::size_t position, MakeArray make) { return with({{position, make}}); }
MakeInputs first(std::size_t count) { return first_inputs(valid, count); }
MakeInputs plus(std::vector<MakeArray> extra) { return extended(valid, std::move(extra)); }

MakeArray cost(std::vector<std::size_t> dimensions, std::vector<double> values) {
  return [=](BuiltinHost &host) { return host.full(dimensions, values); };
}

const Message input_count = {"quillomar_grid:inputCount", "At least 1 input argument is required."};
const Message option_pairs = {"quillomar_grid:optionPairs",
                              "Options come in name-value pairs after cost."};
const Message output_count = {"quillomar_grid:outputCount",
                              "quillomar_grid returns 1 output argument."};
const Message cost_class = {"quillomar_grid:costClass", "cost must be a real double array."};
const Message cost_dimensions = {"quillomar_grid:costDimensions",
                                 "cost must have 2 or 3 dimensions."};
const Message cost_too_large = {"quillomar_grid:costTooLarge",
                                "cost must have at most 2147483647 cells."};
const Message option_name = {"quillomar_grid:optionName",
                             "An option name must be a character string."};
const char *const unknown = "quillomar_grid:unknownOption";
const std::string options =
    "; the options are 'Connectivity', 'Weight', 'Spacing', 'Elevation', 'Walk', "
    "'WalkCoefficients', 'SlopeThreshold' and 'Friction'.";
const Message connectivity = {
    "quillomar_grid:connectivity",
    "Connectivity must be 4, 8 or 16 for a 2-D cost, 6, 18 or 26 for a 3-D one."};
const Message weight = {"quillomar_grid:weight", "Weight must be 'mean', 'target' or 'source'."};
const Message spacing = {
    "quillomar_grid:spacing",
    "Spacing must be positive and finite: one value, or one per dimension of cost."};
const Message negative = {"quillomar_grid:costNegative",
                          "cost must not be negative; NaN and Inf mark walls."};

// The messages made for the call, with the name, as shown, or its length.
Said unknown_option(const std::string &shown) {
  return Said(unknown, "Unknown option '" + shown + "'" + options);
}
Said unknown_option_of(std::size_t characters) {
  return Said(unknown, "Unknown option of " + std::to_string(characters) + " characters" + options);
}

// Unknown names, shown as quillomar_batch shows them: whole up to 40
// characters, the first 40 and "..." beyond, never cut inside a character,
// '?' for a byte of no UTF-8 sequence; by their length alone beyond 256.
// (The built-in host's characters are bytes, as Octave's are.)
struct UnknownName {
  std::string name;
  std::string given;
  Said message;
};

std::vector<UnknownName> unknown_names() {
  const std::string cut = std::string(40, 'x') + "...";
  return {
      {"31_characters", std::string(31, 'x'), unknown_option(std::string(31, 'x'))},
      {"32_characters", std::string(32, 'x'), unknown_option(std::string(32, 'x'))},
      {"40_characters", std::string(40, 'x'), unknown_option(std::string(40, 'x'))},
      {"41_characters", std::string(41, 'x'), unknown_option(cut)},
      {"256_characters", std::string(256, 'x'), unknown_option(cut)},
      {"257_characters", std::string(257, 'x'), unknown_option_of(257)},
      {"1000_characters", std::string(1000, 'x'), unknown_option_of(1000)},
      {"non_ascii", "Gewichtung\xc3\xa4", unknown_option("Gewichtung\xc3\xa4")},
      {"cut_after_a_two_byte_character", std::string(39, 'a') + "\xc3\xa9\xc3\xa9",
       unknown_option(std::string(39, 'a') + "\xc3\xa9...")},
      {"not_utf8", "W\xffight\xe9", unknown_option("W?ight?")},
      {"empty", "", unknown_option("")},
  };
}

// A cost of 2^31 cells that the host holds no values for: refused before
// any is read.
mxArray *too_many_cells(BuiltinHost &host) {
  auto array = std::make_unique<mxArray>();
  array->m = 65536;
  array->n = 32768;
  return host.adopt(std::move(array));
}

std::vector<BadCall> bad_calls() {
  return {
      {"no_inputs", 1, first(0), input_count},
      {"option_name_without_value", 1, first(2), option_pairs},
      {"option_value_dangling", 1, plus({text("Weight")}), option_pairs},
      {"two_outputs", 2, first(1), output_count},

      {"cost_sparse", 1, with(0, of(ArrayClass::Double, 2, 2, true)), cost_class},
      {"cost_complex", 1, with(0, of(ArrayClass::Double, 2, 2, false, true)), cost_class},
      {"cost_single", 1, with(0, of(ArrayClass::Single, 2, 2)), cost_class},
      {"cost_int32", 1, with(0, of(ArrayClass::Int32, 2, 2)), cost_class},
      {"cost_logical", 1, with(0, of(ArrayClass::Logical, 1, 1)), cost_class},
      {"cost_cell", 1, with(0, of(ArrayClass::Cell, 1, 1)), cost_class},
      {"cost_char", 1, with(0, text("ab")), cost_class},
      {"cost_four_dimensions", 1, with(0, cost({1, 1, 1, 2}, {1, 2})), cost_dimensions},
      {"cost_too_many_cells", 1, with(0, too_many_cells), cost_too_large},

      {"option_name_numeric", 1, with(1, scalar(1)), option_name},
      {"option_name_two_rows", 1,
       with(1,
            [](BuiltinHost &h) {
              mxArray *name = h.text("Weight");
              name->m = 2;
              name->n = 3;
              return name;
            }),
       option_name},
      {"option_unknown", 1, with(1, text("Connect")), unknown_option("Connect")},
      // More unknown names: unknown_names().

      {"connectivity_5", 1, with(2, scalar(5)), connectivity},
      {"connectivity_8_on_a_volume", 1, with(2, scalar(8)), connectivity},
      {"connectivity_4_on_a_volume", 1, with(2, scalar(4)), connectivity},
      {"connectivity_nan", 1, with(2, scalar(nan)), connectivity},
      {"connectivity_two_values", 1, with(2, row({6, 18})), connectivity},
      {"connectivity_char", 1, with(2, text("26")), connectivity},
      {"connectivity_int32", 1, with(2, of(ArrayClass::Int32, 1, 1)), connectivity},

      {"weight_unknown", 1, with(4, text("average")), weight},
      {"weight_numeric", 1, with(4, scalar(1)), weight},
      {"weight_too_long", 1, with(4, text(std::string(200, 'm'))), weight},
      {"weight_prefix", 1, with(4, text("tar")), weight},

      {"spacing_zero", 1, with(6, row({1, 0, 1})), spacing},
      {"spacing_negative", 1, with(6, scalar(-1)), spacing},
      {"spacing_infinite", 1, with(6, row({1, inf, 1})), spacing},
      {"spacing_nan", 1, with(6, row({nan, 1, 1})), spacing},
      {"spacing_two_for_a_volume", 1, with(6, row({1, 1})), spacing},
      {"spacing_four", 1, with(6, row({1, 1, 1, 1})), spacing},
      {"spacing_empty", 1, with(6, row({})), spacing},
      {"spacing_complex", 1, with(6, of(ArrayClass::Double, 1, 3, false, true)), spacing},
      {"spacing_four_on_an_image", 1,
       with({{0, cost({2, 2}, {1, 1, 1, 1})}, {2, scalar(8)}, {6, row({1, 1, 1, 1})}}), spacing},

      {"cost_negative", 1, with(0, cost({2, 2}, {1, 2, 3, -0.5})), negative},
      {"cost_minus_infinity", 1, with(0, cost({1, 2}, {-inf, 1})), negative},
      // The value test comes after every option.
      {"option_checked_before_cost_values", 1,
       with({{0, cost({2, 2}, {1, 2, 3, -1})}, {4, text("any")}}), weight},
      // The last value given counts; a bad one given first is still refused.
      {"bad_value_before_a_good_one", 1,
       [](BuiltinHost &h) {
         Inputs in = valid(h);
         in[4] = h.text("bad");
         in.push_back(h.text("weight"));
         in.push_back(h.text("mean"));
         return in;
       },
       weight},
  };
}

class GridMessages : public testing::TestWithParam<BadCall> {};

TEST_P(GridMessages, EndsTheCallBeforeWExists) {
  EXPECT_EQ(run_bad_call(quillomar_grid_entry, GetParam()).made, 0);
}

std::vector<BadCall> bad_calls_and_unknown_names() {
  std::vector<BadCall> calls = bad_calls();
  for (const UnknownName &u : unknown_names())
    calls.push_back({"option_unknown_" + u.name, 1, with(1, text(u.given)), u.message});
  return calls;
}

INSTANTIATE_TEST_SUITE_P(BadCalls, GridMessages, testing::ValuesIn(bad_calls_and_unknown_names()),
                         bad_call_name);

// An unknown name ends in the same message whatever the host's mxGetString
// does with a name that does not fit: Octave writes nothing, MATLAB copies
// what fits.
TEST(GridMessagesHosts, AnUnknownNameIsShownTheSameOnEveryHost) {
  for (const StringOverflow overflow : {StringOverflow::WritesNothing, StringOverflow::Truncates}) {
    SCOPED_TRACE(overflow == StringOverflow::WritesNothing ? "writes nothing" : "truncates");
    for (const UnknownName &u : unknown_names()) {
      BuiltinHost host;
      host.behave(HostBehaviour{overflow, EmptyData::Null});
      Inputs inputs = valid(host);
      inputs[1] = host.text(u.given);
      const CallResult result = host.call(quillomar_grid_entry, 1, inputs);
      EXPECT_EQ(result.error_identifier, u.message.identifier) << u.name;
      EXPECT_EQ(result.error, u.message.text) << u.name;
    }
  }
}

// The valid call, and the variants the table might be mistaken to refuse.
TEST(GridMessagesBase, TheValidCallAndItsNeighboursSucceed) {
  const std::vector<std::pair<std::string, MakeInputs>> calls = {
      {"valid", valid},
      {"no_output (ans)", valid},
      {"names in any case, a name given twice",
       plus({text("WEIGHT"), text("Source"), text("connectivity"), scalar(26)})},
      {"one spacing for every dimension", with(6, scalar(2))},
      {"minus zero is no negative cost", with(0, cost({1, 2}, {-0.0, 1}))},
      {"three spacings for an image",
       with({{0, cost({2, 2}, {1, 1, 1, 1})}, {2, scalar(8)}, {6, row({1, 1, 9})}})},
      {"18 on an image", with({{0, cost({2, 2}, {1, 1, 1, 1})}, {6, row({1, 1})}})},
  };
  for (std::size_t k = 0; k < calls.size(); ++k) {
    BuiltinHost host;
    const CallResult result = host.call(quillomar_grid_entry, k == 1 ? 0 : 1, calls[k].second(host));
    EXPECT_TRUE(result.ok) << calls[k].first << ": " << result.error;
    if (result.ok && k != 1) {
      EXPECT_NE(result.outputs[0], nullptr) << calls[k].first;
    }
  }
}

// The entry takes no memory of its own, so none can be refused; when the
// host cannot make W and says so, the call ends with "Out of memory." and
// no output. (MATLAB and Octave end such a call themselves, inside
// mxCreateSparse, and the entry holds nothing then either.)
TEST(GridMemory, TakesNoMemoryOfItsOwnAndReportsARefusedMatrix) {
  BuiltinHost host;
  const Inputs inputs = valid(host);
  allocation_reset();
  allocation_refuse_at(1);
  const CallResult made = host.call(quillomar_grid_entry, 1, inputs);
  EXPECT_TRUE(made.ok) << made.error;
  EXPECT_EQ(allocations_made(), 0);
  allocation_reset();

  const std::size_t arrays_before = host.arrays_held();
  host.refuse_sparse_creation(true);
  const CallResult refused = host.call(quillomar_grid_entry, 1, inputs);
  host.refuse_sparse_creation(false);
  expect_refused_before_any_output(host, refused, "Out of memory.", "quillomar:outOfMemory",
                                   arrays_before);
  EXPECT_EQ(allocations_live(), 0);

  // As MATLAB and Octave do: the create of W ends the call inside the host.
  host.refuse_create_at(1);
  const CallResult ended = host.call(quillomar_grid_entry, 1, inputs);
  host.refuse_create_at(0);
  EXPECT_FALSE(ended.ok);
  EXPECT_EQ(ended.error_identifier, host_out_of_memory_identifier);
  EXPECT_EQ(host.creates_made(), 1);
  EXPECT_EQ(allocations_live(), 0);
  EXPECT_TRUE(host.call(quillomar_grid_entry, 1, inputs).ok);
}

}  // namespace
