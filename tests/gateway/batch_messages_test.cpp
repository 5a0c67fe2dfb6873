// Every message of quillomar_batch's argument tests, as one table of bad
// calls with the message each must end with.
//
// The calls start from one valid call (cell queries, end points per query,
// a limit per query, H per query, every option) and break one or two
// arguments, so that the order of the tests shows too. Every one of these
// fails before the outputs exist and before any worker starts, so each must
// leave no output slot set, create no array and hold no allocation, with
// any number of threads asked for.
#include <cstddef>
#include <functional>
#include <limits>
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
#include "tests/support/compressed_graph.h"

namespace {

using namespace std::string_literals;

// A small set of builders turns one accepted argument list into many rejected ones, and a
// parameterized test runs them. valid() makes the list for a given host; with(), first() and
// plus() return makers that replace, cut or extend it once a host exists. bad_calls() pairs such
// makers with an output count and the expected identifier and text, taken from the constants below
// or built when the text depends on the call. Two further tests call the entry directly, to cover
// host differences in fetching long names and to prove that the unbroken list is accepted.
const double nan = std::numeric_limits<double>::quiet_NaN();
// Infinity is a good MaxDistance in valid() but a bad thread count in the table, so the two
// options cannot share one range check.
const double inf = std::numeric_limits<double>::infinity();

// A valid call on four vertices, two queries: W, start_points,
// end_points, iteration_limit, H, then the four options.
Inputs valid(BuiltinHost &host) {
  // The places in this list are the numbers passed to with(): 0 to 4 for W through H, then option
  // names at 5, 7, 9 and 11 with their values at 6, 8, 10 and 12. Adding or moving an argument
  // here makes the table's rows break something other than what they name.
  return {host_graph(host, 4, {{0, 1, 1}, {1, 2, 1}, {2, 3, 1}}),
          host.cell(1, 2, {host.row({0}), host.row({1, 2})}),
          host.cell(1, 2, {host.row({}), host.row({3})}),
          host.row({10, 10}),
          host.full(4, 2, std::vector<double>(8, 0.0)),
          host.text("Rows"),
          host.row({0, 3}),
          host.text("MaxDistance"),
          host.scalar(inf),
          host.text("Threads"),
          host.scalar(4),
          host.text("Progress"),
          host.logical(false)};
}

// The valid call with the arguments at `positions` replaced.
MakeInputs with(std::vector<std::pair<std::size_t, MakeArray>> replacements) {
  // No host exists when the table is built, so valid is handed over as a function and the arrays
  // are made later.
  return replaced(valid, std::move(replacements));
}
// Wraps the single replacement in a one-element list, so both forms go through the same path.
MakeInputs with(std::size_t position, MakeArray make) { return with({{position, make}}); }

// Counts from W: first(4) stops after the iteration limit, first(5) includes H, and first(6) ends
// on the name "Rows" with no value after it.
MakeInputs first(std::size_t count) { return first_inputs(valid, count); }

// The valid call with `extra` after it.
MakeInputs plus(std::vector<MakeArray> extra) { return extended(valid, std::move(extra)); }

MakeArray cells(std::vector<std::vector<double>> elements) {
  // The elements are captured by copy because the maker runs after cells() has returned, when a
  // reference to its parameter would dangle.
  return [elements](BuiltinHost &host) {
    std::vector<const mxArray *> made;
    for (const auto &element : elements) made.push_back(host.row(element));
    // Gives a 1 x k cell with one row array per element, so cells({{0}, {1, -1}}) is two queries,
    // the second with two start points.
    return host.cell(1, elements.size(), made);
  };
}

// The four are W, start_points, end_points and iteration_limit; H may be left off.
const Message input_count = {"quillomar_batch:inputCount",
                             "At least 4 input arguments are required."};
// What follows H must be even in number. Leaving H out of the valid call puts "Rows" in its place
// and seven arguments after it, so this message comes before any complaint that H is text.
const Message option_pairs = {"quillomar_batch:optionPairs",
                              "Options come in name-value pairs after H (give [] for no H)."};
const Message output_count = {"quillomar:outputCount", "1 or 2 output arguments are required."};
const Message W_class = {"quillomar:wClass", "W must be a real double sparse matrix."};
const Message W_columns = {"quillomar:wColumns", "W must have at least as many columns as rows."};
// Meant for the argument as a whole. A bad element inside a cell array has its own text and the
// identifier quillomar:startPointsClass, without _batch, so the two must not be merged.
const Message start_class = {"quillomar_batch:startPointsClass",
                             "start_points must be a real double array or a cell array of them."};
const Message end_class = {"quillomar_batch:endPointsClass",
                           "end_points must be a real double array or a cell array of them."};
// The valid call has two queries, so three cells fail even though all three are empty.
const Message end_count = {
    "quillomar_batch:endPointsCount",
    "end_points must have one cell per query: as many as start_points has elements."};
const Message limit_class = {"quillomar:iterationLimitClass",
                             "iteration_limit must be a real double array."};
const Message limit_empty = {"quillomar:iterationLimitEmpty", "iteration_limit must not be empty."};
// With two queries, one or two limits fit and three do not.
const Message limit_count = {"quillomar_batch:iterationLimitCount",
                             "iteration_limit must have 1 element or one per query."};
// Used when one limit serves all queries; with a limit per query the text names the element, as in
// iteration_limit(2).
const Message limit_nan = {"quillomar:iterationLimitNaN", "iteration_limit must not be NaN."};
const Message H_class = {"quillomar:hClass", "H must be a real double array."};
// With n = 4 and two queries, 4 x 1 and 4 x 2 fit. Four values laid out as 1 x 4 fail, as does 4 x
// 3.
const Message H_size = {"quillomar_batch:hSize", "H must be of size n x 1 or n x k (k queries)."};
// Being of class char is not enough: a 2 x 3 character matrix ends here just as a number does.
const Message option_name = {"quillomar_batch:optionName",
                             "An option name must be a character string."};
const Message rows_class = {"quillomar_batch:rowsClass", "Rows must be a real double array."};
// For n = 4 the last good index is 3, so the table tries 4 and -1.
const Message rows_range = {"quillomar_batch:rowsRange", "Rows must be vertex indices in [0, n)."};
const Message max_distance = {"quillomar_batch:maxDistance",
                              "MaxDistance must be a real double scalar, not NaN."};
// Zero, negative, fractional, infinite and NaN counts share this one message. The option's name is
// matched without regard to case, so "tHrEaDs" with -1 ends here and not as an unknown option.
const Message threads = {"quillomar_batch:threads", "Threads must be a positive whole number."};
const Message progress = {"quillomar_batch:progress", "Progress must be true or false."};
// Kept apart from the Message constants because two texts go with it: one quotes the name, the
// other gives its length.
const char *const unknown = "quillomar_batch:unknownOption";

// The messages made for the call, with the query or the name in them.
Said for_query(const char *identifier, const std::string &text) { return Said(identifier, text); }
// Takes the name as the message shows it, not as it was passed: the caller does the cutting and
// the replacing of bad bytes. For 100 times 'a' it must be given 40 of them and "...".
Said unknown_option(const std::string &name) {
  return Said(unknown, "Unknown option '" + name +
                           "'; the options are 'Rows', 'MaxDistance', 'Threads' and 'Progress'.");
}

std::vector<BadCall> bad_calls() {
  return {
      {"three_inputs", 1, first(3), input_count},
      {"no_inputs", 2, first(0), input_count},
      {"six_inputs", 1, first(6), option_pairs},
      {"option_name_without_value", 1, plus({text("Rows")}), option_pairs},
      {"options_without_H", 1,
       [](BuiltinHost &h) {
         Inputs in = valid(h);
         in.erase(in.begin() + 4);
         return in;
       },
       option_pairs},
      {"no_output", 0, first(4), output_count},
      {"three_outputs", 3, first(5), output_count},
      {"W_full", 1,
       with(0, [](BuiltinHost &h) { return h.full(4, 4, std::vector<double>(16, 1.0)); }), W_class},
      {"W_fewer_columns", 1,
       with(0,
            [](BuiltinHost &h) {
              return h.sparse(4, 3, {0, 0, 0, 0}, {}, {});
            }),
       W_columns},

      {"start_points_single", 1, with(1, of(ArrayClass::Single, 1, 2)), start_class},
      {"start_points_sparse", 1, with(1, of(ArrayClass::Double, 1, 2, true)), start_class},
      {"start_points_cell_of_int32", 1,
       with(1,
            [](BuiltinHost &h) {
              return h.cell(1, 2, {h.row({0}), h.of_class(ArrayClass::Int32, 1, 1)});
            }),
       for_query("quillomar:startPointsClass", "start_points{2} must be a real double array.")},
      {"start_point_out_of_range", 1,
       with({{1, row({0, 1, 4})}, {2, row({})}, {3, scalar(10)}, {4, row({})}}),
       for_query("quillomar:startPointsRange",
                 "start_points(3) must be a vertex index in [0, n).")},
      {"start_point_nan", 1, with({{1, row({nan})}, {2, row({})}, {3, scalar(1)}, {4, row({})}}),
       for_query("quillomar:startPointsRange",
                 "start_points(1) must be a vertex index in [0, n).")},
      {"start_cell_out_of_range", 1, with(1, cells({{0}, {1, -1}})),
       for_query("quillomar:startPointsRange",
                 "start_points{2} must be vertex indices in [0, n).")},
      {"start_range_before_end_points", 1,
       with({{1, cells({{9}, {1}})}, {2, of(ArrayClass::Single, 1, 1)}}),
       for_query("quillomar:startPointsRange",
                 "start_points{1} must be vertex indices in [0, n).")},

      {"end_points_char", 1, with(2, text("x")), end_class},
      {"end_points_three_cells", 1, with(2, cells({{}, {}, {}})), end_count},
      {"end_points_cell_of_single", 1,
       with(2,
            [](BuiltinHost &h) {
              return h.cell(1, 2, {h.of_class(ArrayClass::Single, 1, 1), h.row({})});
            }),
       for_query("quillomar:endPointsClass", "end_points{1} must be a real double array.")},

      {"limit_cell", 1, with(3, of(ArrayClass::Cell, 1, 2)), limit_class},
      {"limit_empty", 1, with(3, row({})), limit_empty},
      {"limit_three_for_two_queries", 1, with(3, row({1, 2, 3})), limit_count},
      {"limit_nan", 1, with(3, row({nan})), limit_nan},
      {"limit_nan_for_query_2", 1, with(3, row({5, nan})),
       for_query("quillomar:iterationLimitNaN", "iteration_limit(2) must not be NaN.")},

      {"H_logical", 1, with(4, of(ArrayClass::Logical, 4, 2)), H_class},
      {"H_row", 1, with(4, row({0, 0, 0, 0})), H_size},
      {"H_three_columns", 1,
       with(4, [](BuiltinHost &h) { return h.full(4, 3, std::vector<double>(12, 0.0)); }), H_size},

      {"option_name_numeric", 1, with(5, scalar(1)), option_name},
      {"option_unknown", 1, with(5, text("Row")), unknown_option("Row")},
      // Names are shown whole up to 40 characters, cut to 40 and "..."
      // beyond, never inside a character, as valid UTF-8 whatever they hold.
      {"option_unknown_long", 1, with(5, text(std::string(100, 'a'))),
       unknown_option(std::string(40, 'a') + "...")},
      {"option_unknown_of_40_characters", 1, with(5, text(std::string(40, 'b'))),
       unknown_option(std::string(40, 'b'))},
      {"option_unknown_of_64_characters", 1, with(5, text(std::string(64, 'x'))),
       unknown_option(std::string(40, 'x') + "...")},
      {"option_unknown_non_ascii", 1, with(5, text("Zeilenh\xc3\xb6he")),
       unknown_option("Zeilenh\xc3\xb6he")},
      {"option_unknown_cut_after_a_two_byte_character", 1,
       with(5, text(std::string(39, 'a') + "\xc3\xa9\xc3\xa9")),
       unknown_option(std::string(39, 'a') + "\xc3\xa9...")},
      {"option_unknown_cut_before_a_four_byte_character", 1,
       with(5, text(std::string(40, 'a') + "\xf0\x9f\x98\x80")),
       unknown_option(std::string(40, 'a') + "...")},
      {"option_unknown_not_utf8", 1, with(5, text("R\xffws\xe9")), unknown_option("R?ws?")},
      {"option_unknown_stray_continuation", 1, with(5, text("\x80\xbfRows")),
       unknown_option("??Rows")},
      {"option_unknown_too_long_to_fetch", 1, with(5, text(std::string(257, 'a'))),
       Said(unknown, "Unknown option of 257 characters; the options are 'Rows', 'MaxDistance', "
                     "'Threads' and 'Progress'.")},
      {"option_unknown_of_256_characters", 1, with(5, text(std::string(256, 'a'))),
       unknown_option(std::string(40, 'a') + "...")},
      // A NUL is a character of the name like any other: a known name
      // with one after it, before it or in it is no option, and the NUL is
      // shown as '?' so that the message holds the whole name.
      {"option_unknown_nul_and_more_after_rows", 1, with(5, text("Rows\0junk"s)),
       unknown_option("Rows?junk")},
      {"option_unknown_nul_ending_threads", 1, with(9, text("Threads\0"s)),
       unknown_option("Threads?")},
      {"option_unknown_nul_before_progress", 1, with(11, text("\0Progress"s)),
       unknown_option("?Progress")},
      {"option_unknown_nul_inside_max_distance", 1, with(7, text("Max\0Distance"s)),
       unknown_option("Max?Distance")},
      {"option_unknown_nul_alone", 1, with(5, text("\0"s)), unknown_option("?")},
      {"option_unknown_nul_counts_in_the_cut", 1,
       with(5, text(std::string(39, 'a') + "\0"s + "bb")),
       unknown_option(std::string(39, 'a') + "?...")},
      {"option_name_char_matrix", 1, with(5, of(ArrayClass::Char, 2, 3)), option_name},
      {"rows_cell", 1, with(6, of(ArrayClass::Cell, 1, 1)), rows_class},
      {"rows_out_of_range", 1, with(6, row({0, 4})), rows_range},
      {"rows_negative", 1, with(6, row({-1})), rows_range},
      {"max_distance_nan", 1, with(8, scalar(nan)), max_distance},
      {"max_distance_two_values", 1, with(8, row({1, 2})), max_distance},
      {"threads_zero", 1, with(10, scalar(0)), threads},
      {"threads_half", 1, with(10, scalar(2.5)), threads},
      {"threads_infinite", 1, with(10, scalar(inf)), threads},
      {"threads_nan", 1, with(10, scalar(nan)), threads},
      {"progress_two", 1, with(12, scalar(2)), progress},
      {"progress_char", 1, with(12, text("yes")), progress},
      {"case_does_not_save_a_bad_value", 1, with({{9, text("tHrEaDs")}, {10, scalar(-1)}}),
       threads},

      // Duplicates come last, after every option, and before any output.
      {"duplicate_start", 1, with(1, cells({{0}, {1, 2, 1.5}})),
       for_query("quillomar:duplicateStart", "start_points{2} should not contain duplicates.")},
      {"option_checked_before_duplicates", 1, with({{1, cells({{0, 0}, {1}})}, {12, scalar(3)}}),
       progress},
  };
}

// Holds no state of its own; the row under test comes from GetParam().
class BatchMessages : public testing::TestWithParam<BadCall> {};

TEST_P(BatchMessages, EndsTheCallBeforeAnyOutputExists) {
  // Anything still allocated after the error makes this nonzero, so a check added to the entry
  // must release what was made before it.
  EXPECT_EQ(run_bad_call(quillomar_batch_entry, GetParam()).live_after, 0);
}

// GoogleTest needs the names given by bad_call_name to be unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(BadCalls, BatchMessages, testing::ValuesIn(bad_calls()), bad_call_name);

// A long option name ends in the same message whatever the host's
// mxGetString does with a name that does not fit: Octave writes nothing,
// MATLAB copies what fits.
TEST(BatchMessagesHosts, ALongNameIsNamedTheSameOnEveryHost) {
  for (const StringOverflow overflow : {StringOverflow::WritesNothing, StringOverflow::Truncates}) {
    SCOPED_TRACE(overflow == StringOverflow::WritesNothing ? "writes nothing" : "truncates");
    // All lengths are above 40, so a quoted name is always cut: 41 is the shortest that is, 256
    // the longest still quoted, and 1000 is reported by length alone. A length of 40 or less would
    // need another expected text below.
    for (const std::size_t length : {41, 64, 100, 256, 1000}) {
      BuiltinHost host;
      // Set before valid() makes its arrays, so that building them and the call itself run under
      // one behaviour.
      host.behave(HostBehaviour{overflow, EmptyData::Null});
      Inputs inputs = valid(host);
      // Replaces the name "Rows" and leaves its value, so the options still pair up and the call
      // gets as far as looking at the name.
      inputs[5] = host.text(std::string(length, 'q'));
      const CallResult result = host.call(quillomar_batch_entry, 1, inputs);
      EXPECT_EQ(result.error_identifier, unknown);
      EXPECT_EQ(result.error, length > 256
                                  ? "Unknown option of " + std::to_string(length) +
                                        " characters; the options are 'Rows', 'MaxDistance', "
                                        "'Threads' and 'Progress'."
                                  : unknown_option(std::string(40, 'q') + "...").text);
    }
  }
}

// The valid call itself succeeds: the table breaks what it says it breaks.
TEST(BatchMessagesBase, TheValidCallSucceeds) {
  BuiltinHost host;
  const CallResult result = host.call(quillomar_batch_entry, 2, valid(host));
  // Stops the test on failure, since the lines below index into the outputs.
  ASSERT_TRUE(result.ok) << result.error;
  // Two rows and not four, because 'Rows' keeps vertices 0 and 3.
  EXPECT_EQ(result.outputs[0]->m, 2u);
  // One column per query, stored column by column: {0, 3}, then {1e9, 1}. The 1e9 marks vertex 0
  // as unreached, as no edge leads back to it from 1 or 2.
  EXPECT_EQ(result.outputs[0]->n, 2u);
  // Query 1 from 0: rows 0 and 3 at 0 and 3; query 2 from 1 and 2, to 3.
  EXPECT_EQ(result.output(0), (std::vector<double>{0, 3, 1e9, 1}));
}

}  // namespace
