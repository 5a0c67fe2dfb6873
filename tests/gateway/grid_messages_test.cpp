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

#include "gateway/entries/entries.h"
#include "host/builtin/builtin_host.h"
#include "propagation/message.h"
#include "tests/support/allocation_control.h"
#include "tests/support/bad_calls.h"

namespace {

using namespace std::string_literals;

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
const Message cost_class = {"quillomar_grid:costClass",
                            "cost must be a real numeric array (double, single or an integer class)."};
const Message cost_dimensions = {"quillomar_grid:costDimensions",
                                 "cost must have 2 or 3 dimensions."};
const Message cost_too_large = {"quillomar_grid:costTooLarge",
                                "cost must have at most 2147483647 cells."};
const Message option_name = {"quillomar_grid:optionName",
                             "An option name must be a character string."};
const char *const unknown = "quillomar_grid:unknownOption";
const std::string options =
    "; the options are 'Connectivity', 'Weight', 'Spacing', 'Elevation', 'Walk', "
    "'WalkCoefficients', 'SlopeThreshold', 'Friction' and 'Progress'.";
const Message connectivity = {
    "quillomar_grid:connectivity",
    "Connectivity must be 4, 8 or 16 for a 2-D cost, 6, 18 or 26 for a 3-D one."};
const Message weight = {"quillomar_grid:weight", "Weight must be 'mean', 'target' or 'source'."};
const Message spacing = {
    "quillomar_grid:spacing",
    "Spacing must be positive and finite: one value, or one per dimension of cost."};
const Message spacing_too_large = {"quillomar_grid:spacingTooLarge",
                                   "Spacing is too large: a step length overflows."};
const Message progress = {"quillomar_grid:progress", "Progress must be true or false."};
const Message negative = {"quillomar_grid:costNegative",
                          "cost must not be negative; NaN and Inf mark walls."};

// One spacing for every dimension at the edge of overflow: the largest
// whose diagonal along two dimensions (8, 18), along three (26) or knight's
// move (16) is finite, the length of that step, and the next double above,
// whose step overflows.
const double largest_diagonal = 9.4807519081091759e+153;
const double above_diagonal = 9.4807519081091774e+153;
const double largest_corner = 7.7410015175951555e+153;
const double above_corner = 7.741001517595157e+153;
const double largest_knight = 5.9961539921224769e+153;
const double above_knight = 5.9961539921224776e+153;

// The messages made for the call, with the name, as shown, or its length.
Said unknown_option(const std::string &shown) {
  return Said(unknown, "Unknown option '" + shown + "'" + options);
}
Said unknown_option_of(std::size_t characters) {
  return Said(unknown, "Unknown option of " + std::to_string(characters) + " characters" + options);
}

// Unknown names, shown as quillomar_batch shows them: whole up to 40
// characters, the first 40 and "..." beyond, never cut inside a character,
// '?' for a byte of no UTF-8 sequence; by their length alone beyond 256,
// characters counted as the 40 are, whatever bytes they take. (The
// built-in host's elements are bytes, as Octave's are.) Beyond 65536
// elements a name is named by its elements.
struct UnknownName {
  std::string name;
  std::string given;
  Said message;
};

// `text` `count` times over.
std::string times(const std::string &text, std::size_t count) {
  std::string out;
  for (std::size_t k = 0; k < count; ++k) out += text;
  return out;
}

const std::string e_acute = "\xc3\xa9";          // 2 bytes
const std::string face = "\xf0\x9f\x98\x80";   // 4 bytes

std::vector<UnknownName> unknown_names() {
  const std::string cut = std::string(40, 'x') + "...";
  return {
      {"256_two_byte_characters", times(e_acute, 256), unknown_option(times(e_acute, 40) + "...")},
      {"257_two_byte_characters", times(e_acute, 257), unknown_option_of(257)},
      {"129_two_byte_characters_of_258_bytes", times(e_acute, 129),
       unknown_option(times(e_acute, 40) + "...")},
      {"256_four_byte_characters_fill_the_buffer", times(face, 256),
       unknown_option(times(face, 40) + "...")},
      {"255_bytes_of_no_utf8_and_a_two_byte_character", std::string(255, '\xff') + e_acute,
       unknown_option(std::string(40, '?') + "...")},
      {"257_bytes_of_no_utf8", std::string(257, '\xff'), unknown_option_of(257)},
      {"65537_elements_named_by_their_count", std::string(65537, 'x'), unknown_option_of(65537)},
      {"40000_two_byte_characters_named_by_their_elements", times(e_acute, 40000),
       unknown_option_of(80000)},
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
      // A NUL is a character of the name: no option has one, and it is
      // shown as '?' so that the message holds the whole name.
      {"nul_and_more_after_weight", "Weight\0junk"s, unknown_option("Weight?junk")},
      {"nul_ending_spacing", "Spacing\0"s, unknown_option("Spacing?")},
      {"nul_before_connectivity", "\0Connectivity"s, unknown_option("?Connectivity")},
      {"nul_alone", "\0"s, unknown_option("?")},
      {"nul_counts_in_the_cut", std::string(39, 'x') + "\0"s + "yy",
       unknown_option(std::string(39, 'x') + "?...")},
  };
}

// Names too long for the entry's buffer, counted in a block of the
// module's own: the one memory a refused call takes.
std::vector<UnknownName> long_unknown_names() {
  return {
      {"257_four_byte_characters_beyond_the_buffer", times(face, 257), unknown_option_of(257)},
      {"513_two_byte_characters_beyond_the_buffer", times(e_acute, 513), unknown_option_of(513)},
      {"65536_elements_counted", times(e_acute, 32768), unknown_option_of(32768)},
  };
}

// A 1 x k cost of single or an integer class.
MakeArray numeric(ArrayClass array_class, std::vector<double> values) {
  return [=](BuiltinHost &host) { return host.numeric(array_class, 1, values.size(), values); };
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
      {"cost_single_complex", 1, with(0, of(ArrayClass::Single, 2, 2, false, true)), cost_class},
      {"cost_int32_complex", 1, with(0, of(ArrayClass::Int32, 2, 2, false, true)), cost_class},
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
      // The grid front's option, which a W has no use for.
      {"option_max_distance", 1, with(1, text("MaxDistance")), unknown_option("MaxDistance")},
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
      // The value is the whole char array: a rule and a NUL is no rule.
      {"weight_nul_and_more_after_target", 1, with(4, text("target\0junk"s)), weight},
      {"weight_nul_ending_mean", 1, with(4, text("mean\0"s)), weight},
      {"weight_nul_before_source", 1, with(4, text("\0source"s)), weight},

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

      // Each spacing finite, a step length not: the smallest spacing whose
      // diagonal (along two dimensions or three) or knight's move overflows
      // (GridSpacingBound has the largest that does not), and one spacing
      // that no diagonal of it survives.
      {"spacing_too_large_18", 1, with(6, scalar(above_diagonal)), spacing_too_large},
      {"spacing_too_large_26", 1, with({{2, scalar(26)}, {6, scalar(above_corner)}}),
       spacing_too_large},
      {"spacing_too_large_8", 1,
       with({{0, cost({2, 2}, {1, 1, 1, 1})}, {2, scalar(8)}, {6, scalar(above_diagonal)}}),
       spacing_too_large},
      {"spacing_too_large_16", 1,
       with({{0, cost({3, 2}, {1, 1, 1, 1, 1, 1})}, {2, scalar(16)}, {6, scalar(above_knight)}}),
       spacing_too_large},
      {"spacing_too_large_along_one_dimension", 1, with(6, row({1, 1e300, 1})), spacing_too_large},
      // After every option, whatever their order; before the costs.
      {"spacing_too_large_after_a_bad_weight", 1,
       [](BuiltinHost &h) {
         Inputs in = valid(h);
         in[6] = h.scalar(1e300);
         in.push_back(h.text("Weight"));
         in.push_back(h.text("bad"));
         return in;
       },
       weight},
      {"spacing_too_large_before_the_costs", 1,
       with({{0, cost({3, 2, 2}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, -1, 12})}, {6, scalar(1e300)}}),
       spacing_too_large},
      {"spacing_too_large_once_connectivity_given_after_it", 1,
       [](BuiltinHost &h) {
         Inputs in = valid(h);
         in[2] = h.scalar(6);
         in[6] = h.scalar(1e300);
         in.push_back(h.text("Connectivity"));
         in.push_back(h.scalar(26));
         return in;
       },
       spacing_too_large},
      {"progress_two", 1, plus({text("Progress"), scalar(2)}), progress},
      {"progress_nan", 1, plus({text("progress"), scalar(nan)}), progress},
      {"progress_text", 1, plus({text("Progress"), text("on")}), progress},
      {"progress_two_values", 1, plus({text("Progress"), row({1, 1})}), progress},
      {"progress_int32", 1, plus({text("Progress"), of(ArrayClass::Int32, 1, 1)}), progress},
      // Checked in the order given, with the grid's own options.
      {"progress_before_a_bad_weight", 1,
       [](BuiltinHost &h) {
         Inputs in = valid(h);
         in.insert(in.begin() + 1, {h.text("Progress"), h.scalar(-1)});
         in[6] = h.text("bad");
         return in;
       },
       progress},

      {"cost_negative", 1, with(0, cost({2, 2}, {1, 2, 3, -0.5})), negative},
      {"progress_checked_before_cost_values", 1,
       [](BuiltinHost &h) {
         Inputs in = valid(h);
         in[0] = h.full({3, 2, 2}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, -1});
         in.push_back(h.text("Progress"));
         in.push_back(h.text("yes"));
         return in;
       },
       progress},
      {"cost_minus_infinity", 1, with(0, cost({1, 2}, {-inf, 1})), negative},
      {"cost_single_minus_infinity", 1, with(0, numeric(ArrayClass::Single, {-inf, 1})), negative},
      {"cost_int8_negative", 1, with(0, numeric(ArrayClass::Int8, {1, -128})), negative},
      {"cost_int16_negative", 1, with(0, numeric(ArrayClass::Int16, {1, -1})), negative},
      {"cost_int32_negative", 1, with(0, numeric(ArrayClass::Int32, {1, -1})), negative},
      {"cost_int64_negative", 1, with(0, numeric(ArrayClass::Int64, {1, -1})), negative},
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
    std::vector<UnknownName> names = unknown_names();
    for (const UnknownName &u : long_unknown_names()) names.push_back(u);
    for (const UnknownName &u : names) {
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

// A name too long for the buffer is fetched into a block of the module's
// own to count its characters, given back at once; without the block it is
// named by its elements.
TEST(GridMessagesLongName, IsCountedInABlockGivenBackOrByItsElements) {
  for (const UnknownName &u : long_unknown_names()) {
    SCOPED_TRACE(u.name);
    BuiltinHost host;
    Inputs inputs = valid(host);
    inputs[1] = host.text(u.given);
    const long live = allocations_live();
    allocation_reset();
    const CallResult counted = host.call(quillomar_grid_entry, 1, inputs);
    EXPECT_EQ(counted.error, u.message.text);
    EXPECT_EQ(allocations_made(), 1);
    EXPECT_EQ(allocations_live(), live);
    allocation_reset();
    allocation_refuse_at(1);
    const CallResult refused = host.call(quillomar_grid_entry, 1, inputs);
    allocation_reset();
    EXPECT_EQ(refused.error, unknown_option_of(u.given.size()).text);
    EXPECT_EQ(refused.error_identifier, u.message.identifier);
    EXPECT_EQ(allocations_live(), live);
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
      {"progress off, as a logical and as a double",
       plus({text("Progress"), [](BuiltinHost &h) { return h.logical(false); }, text("progress"),
             scalar(0)})},
      {"minus zero is no negative cost", with(0, cost({1, 2}, {-0.0, 1}))},
      {"three spacings for an image",
       with({{0, cost({2, 2}, {1, 1, 1, 1})}, {2, scalar(8)}, {6, row({1, 1, 9})}})},
      {"18 on an image", with({{0, cost({2, 2}, {1, 1, 1, 1})}, {6, row({1, 1})}})},
      // A spacing too large for a diagonal, where the grid has none.
      {"6 neighbours, the largest spacing", with({{2, scalar(6)}, {6, scalar(1.7e308)}})},
      {"connectivity 6 given after a large spacing",
       plus({text("Spacing"), scalar(1e300), text("Connectivity"), scalar(6)})},
      {"8 over a single row", with({{0, cost({1, 3}, {1, 1, 1})}, {2, scalar(8)}, {6, scalar(1e300)}})},
      {"the third spacing of an image", with({{0, cost({2, 2}, {1, 1, 1, 1})}, {6, row({1, 1, 1e300})}})},
      {"16 over two rows: no knight's move", with({{0, cost({2, 2}, {1, 1, 1, 1})}, {2, scalar(16)},
                                                   {6, scalar(largest_diagonal)}})},
      {"an empty cost", with({{0, cost({0, 0}, {})}, {2, scalar(8)}, {6, scalar(1e300)}})},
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

// The stored weight of the edge from `column` to `row` of the sparse W; NaN
// when there is none.
double weight_of(const mxArray *W, std::size_t row, std::size_t column) {
  for (mwIndex e = W->jc[column]; e < W->jc[column + 1]; ++e)
    if (W->ir[e] == row) return W->real[e];
  return nan;
}

// At the largest spacing that is taken, the longest step of each
// connectivity is its exact length (weight L * (1 + 1) / 2 = L over unit
// costs), as host code computes it with .* and sqrt; one double above, the
// same call is refused.
TEST(GridSpacingBound, TheLargestSpacingTakenGivesTheExactStepAndTheNextIsRefused) {
  struct Bound {
    const char *name;
    std::vector<std::size_t> shape;
    int connectivity;
    double largest, above;
    std::vector<std::pair<std::size_t, std::size_t>> steps;  // (from, to) of the longest step
    double length;
  };
  const std::vector<Bound> bounds = {
      {"2-D, 8", {2, 2}, 8, largest_diagonal, above_diagonal, {{0, 3}, {1, 2}}, 1.3407807929942596e+154},
      // (+2, +1) and (+1, +2) from the corner.
      {"2-D, 16", {3, 3}, 16, largest_knight, above_knight, {{0, 5}, {0, 7}}, 1.3407807929942596e+154},
      {"3-D, 18", {2, 2, 2}, 18, largest_diagonal, above_diagonal, {{0, 3}, {0, 6}}, 1.3407807929942596e+154},
      {"3-D, 26", {2, 2, 2}, 26, largest_corner, above_corner, {{0, 7}, {7, 0}}, 1.3407807929942593e+154},
  };
  for (const Bound &b : bounds) {
    SCOPED_TRACE(b.name);
    BuiltinHost host;
    std::size_t cells = 1;
    for (const std::size_t d : b.shape) cells *= d;
    const mxArray *ones = host.full(b.shape, std::vector<double>(cells, 1.0));
    const CallResult taken = host.call(
        quillomar_grid_entry, 1,
        {ones, host.text("Connectivity"), host.scalar(b.connectivity), host.text("Spacing"), host.scalar(b.largest)});
    ASSERT_TRUE(taken.ok) << taken.error;
    for (const auto &[from, to] : b.steps) EXPECT_EQ(weight_of(taken.outputs[0], to, from), b.length);
    const CallResult refused = host.call(
        quillomar_grid_entry, 1,
        {ones, host.text("Connectivity"), host.scalar(b.connectivity), host.text("Spacing"), host.scalar(b.above)});
    EXPECT_EQ(refused.error_identifier, spacing_too_large.identifier);
    EXPECT_EQ(refused.error, spacing_too_large.text);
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
