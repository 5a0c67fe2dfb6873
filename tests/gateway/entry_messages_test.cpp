// Every message of the entry's own argument tests, as one table of bad calls
// with the message each must end with.
//
// The calls start from one valid five-input call and break one or two
// arguments, so that the order of the tests shows too: the input count
// before the output count, each argument before the next, and class before
// shape. Every one of these fails before the outputs exist, so each must
// leave no output slot set, create no array and allocate nothing.
#include <cstddef>
#include <functional>
#include <limits>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "host/builtin/builtin_host.h"
#include "propagation/message.h"
#include "tests/support/allocation_control.h"
#include "tests/support/bad_calls.h"
#include "tests/support/compressed_graph.h"

namespace {

// Each message with its identifier, as host code sees them.
const Message inputs_message = {"quillomar:inputCount", "4 or 5 input arguments are required."};
// A call that asks for no output gets this message too: the rows with 0 outputs expect it,
// although MATLAB passes a count of 0 for a plain statement that assigns nothing.
const Message outputs_message = {"quillomar:outputCount", "1 or 2 output arguments are required."};
// Covers class, complexity and storage at once, so a full double, a sparse logical and a sparse
// complex W all end with this one text.
const Message W_class_message = {"quillomar:wClass", "W must be a real double sparse matrix."};
// The limit is 2^31 - 1, the largest 32-bit signed index. The rows go past it with 2^31 and with
// 2^32 + 1, whose low 32 bits are 1, so a count narrowed before the test would look like a graph
// of one vertex.
const Message W_too_large_message = {"quillomar:wTooLarge", "W must have at most 2147483647 rows."};
// Tested after the row count: the shape of 4294967297 rows by 1 column breaks both rules and must
// end with the row message.
const Message W_columns_message = {"quillomar:wColumns",
                                   "W must have at least as many columns as rows."};
const Message start_class_message = {"quillomar:startPointsClass",
                                     "start_points must be a real double array."};
// The interval is half open: with the three vertices of the valid call, 2 is the last index
// allowed and 3 already fails. With no vertices it is empty, so even 0 is refused.
const Message start_range_message = {"quillomar:startPointsRange",
                                     "start_points must be vertex indices in [0, n)."};
const Message end_class_message = {"quillomar:endPointsClass",
                                   "end_points must be a real double array."};
const Message limit_class_message = {"quillomar:iterationLimitClass",
                                     "iteration_limit must be a real double array."};
// Any zero dimension counts as empty, so 0 by 0, 1 by 0 and 0 by 1 share this message. An empty
// single gets the class message instead, since class is tested first.
const Message limit_empty_message = {"quillomar:iterationLimitEmpty",
                                     "iteration_limit must not be empty."};
// Reported also when the NaN is followed by a good number, as in {NaN, 5}.
const Message limit_nan_message = {"quillomar:iterationLimitNaN",
                                   "iteration_limit must not be NaN."};
const Message H_class_message = {"quillomar:hClass", "H must be a real double array."};
// The shape counts, not the number of elements: three zeros in a 1 by 3 row are refused for three
// vertices just as a 3 by 2 array is.
const Message H_size_message = {"quillomar:hSize", "H must be of size n x 1."};

// NaN compares false with every bound, so a range test that looks only for values below 0 or at
// least n would let it through. The start_nan row holds that case.
const double nan = std::numeric_limits<double>::quiet_NaN();
const double inf = std::numeric_limits<double>::infinity();

// A valid call on three vertices: W, start_points, end_points,
// iteration_limit, H.
Inputs valid(BuiltinHost &host) {
  // The order here fixes the positions used by the table: 0 for W, 1 for start_points, 2 for
  // end_points, 3 for iteration_limit and 4 for H. The vertex count of 3 is also assumed by the
  // rows, in the start index 3 and in the lengths of H.
  return {host_graph(host, 3, {{0, 1, 1}, {1, 2, 1}}), host.row({0}), host.row({}), host.scalar(10),
          host.column({0, 0, 0})};
}

// Used with 0, 3 and 6 for bad input counts, and with 4 and 5 where the inputs are good and only
// the output count is at fault.
MakeInputs first(std::size_t count) { return first_inputs(valid, count); }

// The valid call with the arguments at `positions` replaced.
MakeInputs with(std::vector<std::pair<std::size_t, MakeArray>> replacements) {
  // Hands on the function valid itself, not its arrays, because arrays need a host and none exists
  // while the table is being built.
  return replaced(valid, std::move(replacements));
}

MakeInputs with(std::size_t position, MakeArray make) { return with({{position, make}}); }

// The classes that are not a real double array, in an m x n shape.
std::vector<std::pair<std::string, MakeArray>> not_real_double(std::size_t m, std::size_t n) {
  // The last two arguments of the helper are the sparse and the complex flag. Both default to off,
  // so the two double entries differ from an accepted array in one flag only.
  return {
      {"single", of(ArrayClass::Single, m, n)},
      {"int32", of(ArrayClass::Int32, m, n)},
      {"logical", of(ArrayClass::Logical, m, n)},
      {"char", of(ArrayClass::Char, m, n)},
      {"cell", of(ArrayClass::Cell, m, n)},
      {"struct", of(ArrayClass::Struct, m, n)},
      {"sparse_double", of(ArrayClass::Double, m, n, true)},
      {"complex_double", of(ArrayClass::Double, m, n, false, true)},
  };
}

// Each row gives a name, the number of outputs asked for, a maker of the inputs and the message
// expected. GoogleTest wants test names of letters, digits and underscores with no two alike, so
// new rows should keep to that.
std::vector<BadCall> bad_calls() {
  // Rows with two faults pin the order of the tests, because only the earlier fault may be
  // reported: three inputs with no output must give the input message, and three outputs with a
  // full W the output message.
  std::vector<BadCall> calls = {
      {"three_inputs", 1, first(3), inputs_message},
      {"three_inputs_and_no_output", 0, first(3), inputs_message},
      {"no_inputs", 1, first(0), inputs_message},
      {"six_inputs", 1, first(6), inputs_message},
      {"six_inputs_and_three_outputs", 3, first(6), inputs_message},
      {"no_output", 0, first(5), outputs_message},
      {"no_output_of_four_inputs", 0, first(4), outputs_message},
      {"three_outputs", 3, first(5), outputs_message},
      {"three_outputs_and_a_full_W", 3,
       with(0, [](BuiltinHost &h) { return h.full(3, 3, std::vector<double>(9, 1.0)); }),
       outputs_message},

      {"W_full_double", 1,
       with(0, [](BuiltinHost &h) { return h.full(3, 3, std::vector<double>(9, 1.0)); }),
       W_class_message},
      {"W_full_complex", 1, with(0, of(ArrayClass::Double, 3, 3, false, true)), W_class_message},
      {"W_sparse_complex", 1, with(0, of(ArrayClass::Double, 3, 3, true, true)), W_class_message},
      {"W_logical", 1, with(0, of(ArrayClass::Logical, 3, 3)), W_class_message},
      {"W_sparse_logical", 1, with(0, of(ArrayClass::Logical, 3, 3, true)), W_class_message},
      {"W_single", 1, with(0, of(ArrayClass::Single, 3, 3)), W_class_message},
      {"W_int32", 1, with(0, of(ArrayClass::Int32, 3, 3)), W_class_message},
      {"W_char", 1, with(0, of(ArrayClass::Char, 3, 3)), W_class_message},
      {"W_cell", 1, with(0, of(ArrayClass::Cell, 3, 3)), W_class_message},
      {"W_struct", 1, with(0, of(ArrayClass::Struct, 1, 1)), W_class_message},
      {"W_fewer_columns_than_rows", 1,
       with(0,
            [](BuiltinHost &h) {
              // Column starts {0, 1, 2} put one entry in each of the two columns, at rows 1 and 2.
              // The matrix is well formed, so its shape is the only fault.
              return h.sparse(3, 2, {0, 1, 2}, {1, 2}, {1, 1});
            }),
       W_columns_message},
      // Shapes only: nothing of such a W exists to be read, and nothing is.
      {"W_with_2_to_the_31_rows", 1,
       with(0, [](BuiltinHost &h) { return h.sparse_shape_only(2147483648u, 2147483648u); }),
       W_too_large_message},
      {"W_with_2_to_the_32_plus_1_rows", 1,
       with(0, [](BuiltinHost &h) { return h.sparse_shape_only(4294967297u, 4294967297u); }),
       W_too_large_message},
      {"W_row_count_checked_before_its_columns", 1,
       with(0, [](BuiltinHost &h) { return h.sparse_shape_only(4294967297u, 1); }),
       W_too_large_message},
      {"W_checked_before_start_points", 1, with({{0, of(ArrayClass::Single, 3, 3)}, {1, row({7})}}),
       W_class_message},

      {"start_nan", 1, with(1, row({nan})), start_range_message},
      {"start_infinity", 1, with(1, row({inf})), start_range_message},
      {"start_minus_infinity", 1, with(1, row({-inf})), start_range_message},
      {"start_minus_one", 1, with(1, row({-1})), start_range_message},
      {"start_minus_one_point_five", 1, with(1, row({-1.5})), start_range_message},
      {"start_n", 1, with(1, row({3})), start_range_message},
      {"start_n_plus_one_half", 1, with(1, row({3.5})), start_range_message},
      {"start_ten_billion", 1, with(1, row({1e10})), start_range_message},
      // Their low 32 bits would name vertex 0 and a negative index.
      {"start_two_to_the_32", 1, with(1, row({4294967296.0})), start_range_message},
      {"start_two_to_the_31", 1, with(1, row({2147483648.0})), start_range_message},
      {"start_bad_in_second_place", 1, with(1, row({0, 3})), start_range_message},
      // Every element counts, whatever the shape.
      {"start_bad_in_second_place_of_a_column", 1,
       with(1,
            [](BuiltinHost &h) {
              // The first element is a valid vertex, so a test that stopped after one element
              // would pass this call.
              return h.column({0, 99});
            }),
       start_range_message},
      {"start_bad_in_last_place_of_a_matrix", 1,
       with(1,
            [](BuiltinHost &h) {
              // MATLAB stores by column, so -7 is the element at row 1, column 1, behind three
              // valid indices.
              return h.full(2, 2, {0, 1, 2, -7});
            }),
       start_range_message},
      {"start_in_a_graph_without_vertices", 1,
       with({{0, [](BuiltinHost &h) { return host_graph(h, 0, {}); }},
             {1, row({0})},
             {4, [](BuiltinHost &h) { return h.empty(0, 1); }}}),
       start_range_message},
      {"start_class_checked_before_end_points", 1,
       with({{1, of(ArrayClass::Single, 1, 1)}, {2, of(ArrayClass::Single, 1, 1)}}),
       start_class_message},
      {"start_values_checked_before_end_points", 1,
       with({{1, row({-1})}, {2, of(ArrayClass::Single, 1, 1)}}), start_range_message},

      {"end_class_checked_before_iteration_limit", 1,
       with({{2, of(ArrayClass::Cell, 1, 1)}, {3, of(ArrayClass::Cell, 1, 1)}}), end_class_message},

      {"iteration_limit_0_by_0", 1, with(3, [](BuiltinHost &h) { return h.empty(0, 0); }),
       limit_empty_message},
      {"iteration_limit_1_by_0", 1, with(3, [](BuiltinHost &h) { return h.empty(1, 0); }),
       limit_empty_message},
      {"iteration_limit_0_by_1", 1, with(3, [](BuiltinHost &h) { return h.empty(0, 1); }),
       limit_empty_message},
      {"iteration_limit_empty_single_is_a_class_fault", 1, with(3, of(ArrayClass::Single, 0, 0)),
       limit_class_message},
      {"iteration_limit_nan", 1, with(3, row({nan})), limit_nan_message},
      {"iteration_limit_nan_first_of_two", 1, with(3, row({nan, 5})), limit_nan_message},
      {"iteration_limit_nan_checked_before_H", 1, with({{3, row({nan})}, {4, row({0, 0, 0})}}),
       limit_nan_message},
      {"iteration_limit_checked_before_H", 1,
       with({{3, [](BuiltinHost &h) { return h.empty(0, 0); }}, {4, row({0, 0, 0})}}),
       limit_empty_message},

      {"H_class_checked_before_its_size", 1, with(4, of(ArrayClass::Single, 1, 3)),
       H_class_message},
      {"H_1_by_n", 1, with(4, row({0, 0, 0})), H_size_message},
      {"H_n_by_2", 1, with(4, [](BuiltinHost &h) { return h.full(3, 2, std::vector<double>(6)); }),
       H_size_message},
      {"H_too_short", 1,
       with(4,
            [](BuiltinHost &h) {
              return h.column({0, 0});
            }),
       H_size_message},
      {"H_too_long", 1,
       with(4,
            [](BuiltinHost &h) {
              return h.column({0, 0, 0, 0});
            }),
       H_size_message},
      {"H_1_by_1_for_three_vertices", 1, with(4, [](BuiltinHost &h) { return h.scalar(0); }),
       H_size_message},
  };
  // Each argument in every class that is not a real double array. H has
  // elements here: an empty H of any class means no H.
  for (const auto &[name, make] : not_real_double(1, 1)) {
    // A single element keeps the shape acceptable, so the class is the only fault. The eight
    // classes give names such as start_int32, and three calls each, 24 in all.
    calls.push_back({"start_" + name, 1, with(1, make), start_class_message});
    calls.push_back({"end_" + name, 1, with(2, make), end_class_message});
    calls.push_back({"iteration_limit_" + name, 1, with(3, make), limit_class_message});
  }
  // 3 by 1 is the right size for the three vertices, which leaves the class as the only thing to
  // report.
  for (const auto &[name, make] : not_real_double(3, 1))
    calls.push_back({"H_" + name, 1, with(4, make), H_class_message});
  return calls;
}

class BadCallTest : public testing::TestWithParam<BadCall> {};

// The three counts work together: the first makes the last meaningful, and the middle one is the
// strictest, since memory taken and released again would leave nothing live but would still count
// as made.
TEST_P(BadCallTest, FailsWithItsMessageAndLeavesNothingBehind) {
  const BadCallRun run = run_bad_call(mexFunction, GetParam());
  // Fatal, because blocks already live before the call would make the later counts say nothing
  // about it.
  ASSERT_EQ(run.live_before, 0);
  EXPECT_EQ(run.made, 0);
  EXPECT_EQ(run.live_after, 0);
}

// The table is built while GoogleTest registers the tests, before any test body runs, so it must
// not depend on state set up by a test.
INSTANTIATE_TEST_SUITE_P(EntryMessages, BadCallTest, testing::ValuesIn(bad_calls()), bad_call_name);

}  // namespace
