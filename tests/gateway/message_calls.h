// One call for every row of every entry's table of messages (the tables of
// gateway/arguments/message_tables.h), each a call host code could make, that ends
// with that row's message: its identifier, and its text with what the call
// puts in for each %zu or %s. Where only a real host's failure leads there
// (memory it cannot give, Ctrl-C), the built-in host stands in for it
// (limit_memory, interrupt_at_poll, the allocation seam); a row no entry
// call can reach names the test that reaches it instead.
#ifndef QUILLOMAR_TESTS_GATEWAY_MESSAGE_CALLS_H
#define QUILLOMAR_TESTS_GATEWAY_MESSAGE_CALLS_H

#include <cstddef>
#include <functional>
#include <limits>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "gateway/entries/entries.h"
#include "host/builtin/builtin_host.h"
#include "tests/support/bad_calls.h"
#include "tests/support/compressed_graph.h"

namespace message_calls {

// How a case's call ends: with its row's error, with its row's warning
// (the call succeeds), or as the host ends an interrupted call (the
// built-in host keeps no text of it: the row's text is MATLAB's alone);
// or it is reached by another test than an entry call.
enum class Ending { error, warning, interrupted, elsewhere };

// What the built-in host does in place of a real host's failure.
enum class Failure {
  none,
  // Both this and first_allocation lead to the same row, out_of_memory, by two different routes:
  // here the host cannot give an output array, there the module's own working memory is refused.
  // An entry that has both kinds of memory gets a case for both.
  no_memory_left,    // limit_memory(1): no output fits
  first_allocation,  // the module's first allocation refused
  interrupt,         // every poll of the host's flag answers Ctrl-C
};

// The tables below fill this struct by position, so the order of the fields is part of their
// meaning: a field put in the middle would shift the values after it. The last three have
// defaults, so a row that needs none of them stops after its inputs; a row that sets `filled` has
// to spell out Failure::none before it.
struct MessageCall {
  std::string name;   // the test's
  // Both `voice` and `row` are bare pointers that nobody frees or copies. They hold because what
  // is put in them here are string literals, which live as long as the program.
  const char *voice;  // the table: the entry's name
  const char *row;    // the row's name in it
  Ending ending;
  // Null, like `inputs`, for a case whose ending is elsewhere, so look at `ending` before using
  // either.
  BuiltinHost::Entry entry;
  int nlhs;
  // A maker and not the arrays themselves, since an mxArray belongs to the host that made it. The
  // tables can thus be built before there is a host.
  MakeInputs inputs;
  Failure failure = Failure::none;
  // The values are kept as text, numbers included, such as "300" for the length of a long option
  // name.
  std::vector<std::string> filled = {};  // what the call puts in for each %zu or %s, in order
  const char *elsewhere = nullptr;       // for Ending::elsewhere: the test that reaches the row
};

// GoogleTest finds this function by argument-dependent lookup when it prints a test's parameter,
// so it must stay in the namespace of MessageCall. A failing case is then shown by its name and
// not as a dump of bytes.
inline void PrintTo(const MessageCall &c, std::ostream *out) { *out << c.name; }

// The front's checks of its own consistency (propagation/grow_front.h),
// which no entry's call can fail: each entry binds the front's arrays
// itself. The front's own tests reach them, with its states set by hand.
inline std::vector<MessageCall> front_consistency_rows(const std::string &prefix,
                                                       const char *voice) {
  const char *where = "tests/propagation/consistency_checks_test.cpp";
  std::vector<MessageCall> calls;
  for (const char *row : {"heap_pool", "not_initial", "unknown_state"}) {
    // No entry, no outputs and no inputs: such a case cannot be run, which is why run_message_call
    // excludes it by its precondition. The prefix is apart from the voice because case names may
    // be shorter than the table's name, as "batch" is for quillomar_batch.
    MessageCall c{prefix + "_" + row, voice, row, Ending::elsewhere, nullptr, 0, nullptr};
    // Set by name, since `failure` and `filled` come before it and keep their defaults.
    c.elsewhere = where;
    calls.push_back(std::move(c));
  }
  return calls;
}

// Within this namespace the plain name `nan` means this constant and not the C library's function
// of that name.
inline const double nan = std::numeric_limits<double>::quiet_NaN();
inline const double inf = std::numeric_limits<double>::infinity();

// Three vertices, 0 -> 1 -> 2, of weight 1.
inline mxArray *chain3(BuiltinHost &host) { return host_graph(host, 3, {{0, 1, 1}, {1, 2, 1}}); }

// A 2 x 3 cost of ones.
inline mxArray *cost6(BuiltinHost &host) { return host.full(2, 3, std::vector<double>(6, 1.0)); }

// Turns a plain function such as chain3, or a lambda, into the maker type that the tables'
// argument lists are made of. Nothing is built until the maker is called with a host.
inline MakeArray array(std::function<mxArray *(BuiltinHost &)> make) { return make; }
inline MakeArray empty() {
  return [](BuiltinHost &host) { return host.empty(0, 0); };
}
inline MakeArray column(std::vector<double> values) {
  return [values](BuiltinHost &host) { return host.column(values); };
}
// The number of values must be the product of the dimensions. A grid's cells are numbered down its
// columns, so in the 2 x 3 cost {1, 1, -1, 1, 1, 1} the -1 is cell 2, at the top of the second
// column.
inline MakeArray full(std::vector<std::size_t> dimensions, std::vector<double> values) {
  return [=](BuiltinHost &host) { return host.full(dimensions, values); };
}
// Gives a cell of one row with an element for each maker. The makers are called in order and on
// the same host as the cell, so the elements and the cell that refers to them have the same owner.
inline MakeArray cells(std::vector<MakeArray> elements) {
  return [elements](BuiltinHost &host) {
    std::vector<const mxArray *> made;
    for (const MakeArray &make : elements) made.push_back(make(host));
    return host.cell(1, made.size(), made);
  };
}

// A sparse W of 2^31 rows that the host holds nothing of.
inline MakeArray huge_W() {
  // 2147483648 is 2^31, one more than a signed 32-bit integer holds. Rows and columns are equal so
  // that the size is the fault met, and not a W that has fewer columns than rows, which has a row
  // of its own.
  return [](BuiltinHost &host) { return host.sparse_shape_only(2147483648u, 2147483648u); };
}
// Three rows, two columns.
inline MakeArray narrow_W() {
  // In compressed columns this is the chain 0 -> 1 -> 2 again: column 0 holds row 1 and column 1
  // holds row 2. Just the empty column of vertex 2 is left out, so the shape is the one thing
  // wrong with it.
  return [](BuiltinHost &host) { return host.sparse(3, 2, {0, 1, 2}, {1, 2}, {1, 1}); };
}
// A double cost of 2^31 cells that the host holds no values for.
inline MakeArray huge_cost() {
  // 65536 x 32768 is 2^16 x 2^15 = 2^31 cells. The shape is written straight into the array
  // because host.full would need a vector with that many values. adopt takes over the ownership,
  // so the pointer stays valid after the unique_ptr is gone.
  return [](BuiltinHost &host) {
    auto array = std::make_unique<mxArray>();
    array->m = 65536;
    array->n = 32768;
    return host.adopt(std::move(array));
  };
}
// The last dimension is 2 and not 1 because MATLAB drops trailing dimensions of 1, which would
// make the array an ordinary 1 x 1 matrix. It has two cells, hence the two values.
inline MakeArray four_dimensions() { return full({1, 1, 1, 2}, {1, 1}); }
// 300 characters is long enough to end in unknown_long_option, whose message is filled with the
// length, "300", where unknown_option is filled with the name.
inline MakeArray long_name() { return text(std::string(300, 'a')); }

// A chain of n vertices 0 -> 1 -> ... of weight 1, long enough that every
// entry asks the host's flag before it is done with it.
constexpr std::size_t long_chain = 400000;
// Column v holds the edge out of v, with the target as its row index. For n = 3 the result is jc =
// {0, 1, 2, 2}, ir = {1, 2} and pr = {1, 1}. The vectors are built directly, without a list of
// edges in between, and take time and memory linear in n.
inline mxArray *chain(BuiltinHost &host, std::size_t n) {
  std::vector<mwIndex> jc(n + 1), ir;
  std::vector<double> pr;
  for (std::size_t v = 0; v < n; ++v) {
    if (v + 1 < n) {
      ir.push_back(v + 1);
      pr.push_back(1);
    }
    // Written for the last vertex too, which has no edge: its column is empty, and compressed
    // columns still need the end offset, n + 1 offsets in total.
    jc[v + 1] = ir.size();
  }
  return host.sparse(n, n, jc, ir, pr);
}
// D and S of the front from vertex 0 over that chain.
inline std::vector<double> chain_distances(std::size_t n) {
  // Vertex v lies v edges of weight 1 from vertex 0, so D[v] is v itself. The cases that need an S
  // to go with it pass long_chain values of -1 themselves.
  std::vector<double> D(n);
  for (std::size_t v = 0; v < n; ++v) D[v] = static_cast<double>(v);
  return D;
}

// The inputs, each made as the case runs.
inline MakeInputs call(std::vector<MakeArray> arguments) {
  // The makers are captured by value, because the list they came in is gone by the time the case
  // runs. They run in the order of the arguments, and running the result again, on another host,
  // makes a new set of arrays.
  return [arguments](BuiltinHost &host) {
    Inputs inputs;
    for (const MakeArray &make : arguments) inputs.push_back(make(host));
    return inputs;
  };
}

// --- quillomar -------------------------------------------------------------

inline Inputs front_valid(BuiltinHost &host) {
  // W, starts, ends, limit and H, at positions 0 to 4. H is included here so that a row can
  // replace it; first_inputs(front_valid, 4) is the same call without it.
  return {chain3(host), host.row({0}), host.row({}), host.scalar(10), host.column({0, 0, 0})};
}

// Most rows take the valid call and spoil one input, so that the check under test is the one that
// can fail. When the valid call changes, the rows must still have a single fault each, or an
// earlier check may answer with another message.
inline std::vector<MessageCall> quillomar_calls() {
  const auto with = [](std::size_t at, MakeArray make) {
    return replaced(front_valid, {{at, make}});
  };
  const char *v = "quillomar";
  const BuiltinHost::Entry e = quillomar_entry;
  const Ending error = Ending::error;
  // The graph has vertices 0 to 2, so start 3 is the first one out of range. The two out_of_memory
  // rows make the same call and differ in the failure alone. The interrupted case has no limit,
  // since a limit of 10 would let the front stop after a few vertices of the long chain.
  std::vector<MessageCall> calls = {
      {"quillomar_three_inputs", v, "input_count", error, e, 1, first_inputs(front_valid, 3)},
      {"quillomar_no_output", v, "output_count", error, e, 0, first_inputs(front_valid, 4)},
      {"quillomar_full_W", v, "W_class", error, e, 1,
       with(0, full({3, 3}, std::vector<double>(9, 1)))},
      {"quillomar_huge_W", v, "W_too_large", error, e, 1, with(0, huge_W())},
      {"quillomar_narrow_W", v, "W_columns", error, e, 1, with(0, narrow_W())},
      {"quillomar_single_start", v, "start_class", error, e, 1,
       with(1, of(ArrayClass::Single, 1, 1))},
      {"quillomar_start_n", v, "start_range", error, e, 1, with(1, row({3}))},
      {"quillomar_cell_end", v, "end_class", error, e, 1, with(2, of(ArrayClass::Cell, 1, 1))},
      {"quillomar_single_limit", v, "limit_class", error, e, 1,
       with(3, of(ArrayClass::Single, 1, 1))},
      {"quillomar_empty_limit", v, "limit_empty", error, e, 1, with(3, empty())},
      {"quillomar_nan_limit", v, "limit_nan", error, e, 1, with(3, scalar(nan))},
      {"quillomar_single_H", v, "H_class", error, e, 1, with(4, of(ArrayClass::Single, 3, 1))},
      {"quillomar_row_H", v, "H_size", error, e, 1, with(4, row({0, 0, 0}))},
      {"quillomar_duplicate_start", v, "duplicate_start", error, e, 2, with(1, row({1, 1}))},
      {"quillomar_edge_back_below_zero", v, "not_monotone", Ending::warning, e, 2,
       call({array([](BuiltinHost &h) {
               // The front settles vertex 0 at 0 and vertex 1 at 1, then the edge back offers
               // vertex 0 a distance of 1 - 5 = -4, below the one it was settled at. That raises
               // the warning, and the call still returns its results.
               return host_graph(h, 2, {{0, 1, 1}, {1, 0, -5}});
             }),
             row({0}), row({}), scalar(10)})},
      {"quillomar_no_room_for_D", v, "out_of_memory", error, e, 1,
       call({array(chain3), row({0}), row({}), scalar(10)}), Failure::no_memory_left},
      {"quillomar_no_working_array", v, "out_of_memory", error, e, 1,
       call({array(chain3), row({0}), row({}), scalar(10)}), Failure::first_allocation},
      {"quillomar_ctrl_c", v, "front_interrupted", Ending::interrupted, e, 1,
       call({array([](BuiltinHost &h) { return chain(h, long_chain); }), row({0}), row({}),
             scalar(inf)}),
       Failure::interrupt},
  };
  // The rows are moved out of a temporary vector, which the range-for keeps alive until the loop
  // ends.
  for (MessageCall &c : front_consistency_rows("quillomar", v)) calls.push_back(std::move(c));
  return calls;
}

// --- quillomar_batch -------------------------------------------------------

inline Inputs batch_valid(BuiltinHost &host) {
  // One query over a chain of four vertices, its start in a 1 x 1 cell. Unlike front_valid this
  // has no H, so a row that tests H or an option appends to it and does not replace.
  return {host_graph(host, 4, {{0, 1, 1}, {1, 2, 1}, {2, 3, 1}}), host.cell(1, 1, {host.row({0})}),
          host.row({}), host.scalar(10)};
}

// Where a message names a point or a query, the expected number counts from 1, though vertices
// count from 0: starts {0, 7} give "2" because the second point, 7, is outside 0 to 3, and cells
// {0} and {9} give "2" for the second cell.
inline std::vector<MessageCall> batch_calls() {
  // Takes a list of replacements, as some faults need two inputs changed together: three limits
  // are one too many just when the starts hold two queries.
  const auto with = [](std::vector<std::pair<std::size_t, MakeArray>> replacements) {
    return replaced(batch_valid, std::move(replacements));
  };
  // The valid call, no H, then one option.
  const auto option = [](MakeArray name, MakeArray value) {
    // The empty array holds the place of H, the fifth input. Without it the option's name would
    // stand where H is expected, and the option would not be read as one.
    return extended(batch_valid, {empty(), std::move(name), std::move(value)});
  };
  const char *v = "quillomar_batch";
  const BuiltinHost::Entry e = quillomar_batch_entry;
  const Ending error = Ending::error;
  const MakeArray two_queries = cells({row({0}), row({1})});
  std::vector<MessageCall> calls = {
      {"batch_three_inputs", v, "input_count", error, e, 1, first_inputs(batch_valid, 3)},
      {"batch_option_without_value", v, "option_pairs", error, e, 1,
       extended(batch_valid, {empty(), text("Rows")})},
      {"batch_no_output", v, "output_count", error, e, 0, batch_valid},
      {"batch_full_W", v, "W_class", error, e, 1,
       with({{0, full({4, 4}, std::vector<double>(16, 1))}})},
      {"batch_huge_W", v, "W_too_large", error, e, 1, with({{0, huge_W()}})},
      {"batch_narrow_W", v, "W_columns", error, e, 1, with({{0, narrow_W()}})},
      {"batch_single_starts", v, "start_class", error, e, 1,
       with({{1, of(ArrayClass::Single, 1, 1)}})},
      {"batch_single_start_cell",
       v,
       "start_cell_class",
       error,
       e,
       1,
       with({{1, cells({of(ArrayClass::Single, 1, 1)})}}),
       Failure::none,
       {"1"}},
      {"batch_start_point_out_of_range",
       v,
       "start_point_range",
       error,
       e,
       1,
       with({{1, row({0, 7})}}),
       Failure::none,
       {"2"}},
      {"batch_start_cell_out_of_range",
       v,
       "start_cell_range",
       error,
       e,
       1,
       with({{1, cells({row({0}), row({9})})}}),
       Failure::none,
       {"2"}},
      {"batch_single_ends", v, "end_class", error, e, 1, with({{2, of(ArrayClass::Single, 1, 1)}})},
      {"batch_two_end_cells_for_one_query", v, "end_count", error, e, 1,
       with({{2, cells({row({}), row({})})}})},
      {"batch_single_end_cell",
       v,
       "end_cell_class",
       error,
       e,
       1,
       with({{2, cells({of(ArrayClass::Single, 1, 1)})}}),
       Failure::none,
       {"1"}},
      {"batch_single_limit", v, "limit_class", error, e, 1,
       with({{3, of(ArrayClass::Single, 1, 1)}})},
      {"batch_empty_limit", v, "limit_empty", error, e, 1, with({{3, empty()}})},
      {"batch_three_limits_for_two_queries", v, "limit_count", error, e, 1,
       with({{1, two_queries}, {3, row({1, 2, 3})}})},
      {"batch_nan_limit", v, "limit_nan", error, e, 1, with({{3, scalar(nan)}})},
      {"batch_nan_limit_of_the_second_query",
       v,
       "limit_nan_of_query",
       error,
       e,
       1,
       with({{1, two_queries}, {3, row({10, nan})}}),
       Failure::none,
       {"2"}},
      {"batch_single_H", v, "H_class", error, e, 1,
       extended(batch_valid, {of(ArrayClass::Single, 4, 1)})},
      {"batch_row_H", v, "H_size", error, e, 1, extended(batch_valid, {row({0, 0, 0, 0})})},
      {"batch_numeric_option_name", v, "option_name", error, e, 1, option(scalar(1), scalar(1))},
      {"batch_unknown_option",
       v,
       "unknown_option",
       error,
       e,
       1,
       option(text("Weight"), scalar(1)),
       Failure::none,
       {"Weight"}},
      {"batch_long_unknown_option",
       v,
       "unknown_long_option",
       error,
       e,
       1,
       option(long_name(), scalar(1)),
       Failure::none,
       {"300"}},
      {"batch_single_rows", v, "rows_class", error, e, 1,
       option(text("Rows"), of(ArrayClass::Single, 1, 1))},
      {"batch_rows_out_of_range", v, "rows_range", error, e, 1, option(text("Rows"), row({9}))},
      {"batch_nan_max_distance", v, "max_distance", error, e, 1,
       option(text("MaxDistance"), scalar(nan))},
      {"batch_half_a_thread", v, "threads", error, e, 1, option(text("Threads"), scalar(0.5))},
      {"batch_progress_one_half", v, "progress", error, e, 1,
       option(text("Progress"), scalar(0.5))},
      {"batch_duplicate_start",
       v,
       "duplicate_start",
       error,
       e,
       1,
       with({{1, cells({row({0}), row({2, 2})})}}),
       Failure::none,
       {"2"}},
      {"batch_edge_back_below_zero",
       v,
       "not_monotone",
       Ending::warning,
       e,
       1,
       call({array([](BuiltinHost &h) {
               // The edges form a cycle of weight 1 - 5 = -4, and both queries run into it. From
               // vertex 1, vertex 0 gets -5 and the edge on to vertex 1 offers -4, below its 0;
               // from vertex 0, vertex 1 gets 1 and the edge back offers -4, again below 0.
               return host_graph(h, 2, {{0, 1, 1}, {1, 0, -5}});
             }),
             cells({row({1}), row({0})}), row({}), scalar(10)}),
       Failure::none,
       {"2", "2", "1"}},
      {"batch_no_room_for_D", v, "out_of_memory", error, e, 1, batch_valid,
       Failure::no_memory_left},
      {"batch_no_room_for_the_marks", v, "out_of_memory", error, e, 1, batch_valid,
       Failure::first_allocation},
      {"batch_ctrl_c", v, "front_interrupted", Ending::interrupted, e, 1,
       call({array([](BuiltinHost &h) { return chain(h, long_chain); }), cells({row({0})}), row({}),
             scalar(inf)}),
       Failure::interrupt},
  };
  for (MessageCall &c : front_consistency_rows("batch", v)) calls.push_back(std::move(c));
  return calls;
}

// --- quillomar_grid --------------------------------------------------------

// The options that lead to each message of a grid's options, given after
// the cost; shared by every entry that reads a grid.
struct OptionFault {
  // Without the entry's part: the loops that use the table put "grid_", "grid_front_" or the name
  // of the read-back entry in front, so the same fault gives a distinct case name for each entry.
  const char *name;  // of the case
  const char *row;
  // Names and values in turn, as the call passes them, and as many of them as the fault needs.
  std::vector<MakeArray> pairs;
  std::vector<std::string> filled = {};
};

// The elevations are 2 x 3, so these options fit the cost of cost6 and must be used with a cost of
// that shape. Unknown short names are not shared, nor are faults of Progress, MaxDistance and
// Rows, because the entries differ in which options they know: MaxDistance is an option of
// quillomar_grid_front and unknown to quillomar_grid.
inline std::vector<OptionFault> option_faults() {
  // Finite and of the right shape, so that in the langmuir case the negative coefficient is what
  // fails and not the elevation. The case nan_elevation has the same values with a NaN in place of
  // the 2.
  const MakeArray elevation = full({2, 3}, {0, 1, 2, 3, 4, 5});
  return {
      {"numeric_option_name", "option_name", {scalar(1), scalar(1)}},
      {"long_unknown_option", "unknown_long_option", {long_name(), scalar(1)}, {"300"}},
      {"connectivity_5", "connectivity", {text("Connectivity"), scalar(5)}},
      {"weight_max", "weight", {text("Weight"), text("max")}},
      {"negative_spacing", "spacing", {text("Spacing"), scalar(-1)}},
      {"text_elevation", "elevation", {text("Elevation"), text("high")}},
      {"walk_run", "walk", {text("Walk"), text("run")}},
      {"three_walk_coefficients", "walk_coefficients", {text("WalkCoefficients"), row({1, 2, 3})}},
      {"slope_threshold_above_0", "slope_threshold", {text("SlopeThreshold"), scalar(1)}},
      {"negative_friction", "friction", {text("Friction"), scalar(-1)}},
      {"diagonal_overflows", "spacing_too_large", {text("Spacing"), scalar(1e308)}},
      {"tobler_without_elevation", "elevation_missing", {text("Walk"), text("tobler")}},
      {"langmuir_with_a_negative_time",
       "walk_time",
       {text("Walk"), text("langmuir"), text("Elevation"), elevation, text("WalkCoefficients"),
        row({-1, 0, 0, 0})}},
      {"nan_elevation",
       "elevation_values",
       {text("Walk"), text("tobler"), text("Elevation"), full({2, 3}, {0, 1, nan, 3, 4, 5})}},
  };
}

// The rows about the cost itself use `call` with their own array; those about options go through
// `grid`, which supplies a valid cost.
inline std::vector<MessageCall> grid_calls() {
  const char *v = "quillomar_grid";
  const BuiltinHost::Entry e = quillomar_grid_entry;
  const Ending error = Ending::error;
  // Puts the valid cost in front of the given options, so grid({}) is the plain call with a cost
  // alone.
  const auto grid = [](std::vector<MakeArray> arguments) {
    arguments.insert(arguments.begin(), array(cost6));
    return call(std::move(arguments));
  };
  // The interrupted case has 300 x 300 = 90000 cells and not the 6 of the other rows, to give the
  // entry enough work to ask the host's flag.
  std::vector<MessageCall> calls = {
      {"grid_no_input", v, "input_count", error, e, 1, call({})},
      {"grid_option_without_value", v, "option_pairs", error, e, 1, grid({text("Weight")})},
      {"grid_two_outputs", v, "output_count", error, e, 2, grid({})},
      {"grid_logical_cost", v, "cost_class", error, e, 1, call({of(ArrayClass::Logical, 2, 3)})},
      {"grid_four_dimensions", v, "cost_dimensions", error, e, 1, call({four_dimensions()})},
      {"grid_huge_cost", v, "cost_too_large", error, e, 1, call({huge_cost()})},
      {"grid_unknown_option",
       v,
       "unknown_option",
       error,
       e,
       1,
       grid({text("MaxDistance"), scalar(1)}),
       Failure::none,
       {"MaxDistance"}},
      {"grid_progress_one_half", v, "progress", error, e, 1, grid({text("Progress"), scalar(0.5)})},
      {"grid_negative_cost", v, "cost_negative", error, e, 1,
       call({full({2, 3}, {1, 1, -1, 1, 1, 1})})},
      {"grid_no_room_for_W", v, "out_of_memory", error, e, 1, grid({}), Failure::no_memory_left},
      {"grid_ctrl_c", v, "front_interrupted", Ending::interrupted, e, 1,
       call({full({300, 300}, std::vector<double>(90000, 1.0))}), Failure::interrupt},
  };
  // f refers into a temporary vector that lasts as long as the loop. What outlives it is copied,
  // the name, the makers and the filled texts, or is a pointer to a literal, the row.
  for (const OptionFault &f : option_faults())
    calls.push_back({std::string("grid_") + f.name, v, f.row, error, e, 1, grid(f.pairs),
                     Failure::none, f.filled});
  return calls;
}

// --- quillomar_grid_front --------------------------------------------------

inline Inputs grid_front_valid(BuiltinHost &host) {
  // The 2 x 3 cost has cells 0 to 5 and the front starts at cell 0, without ends or a limit. H is
  // left out, so rows that test it append a fifth input.
  return {cost6(host), host.row({0}), host.row({}), host.scalar(inf)};
}

inline std::vector<MessageCall> grid_front_calls() {
  const char *v = "quillomar_grid_front";
  const BuiltinHost::Entry e = quillomar_grid_front_entry;
  const Ending error = Ending::error;
  const auto with = [](std::size_t at, MakeArray make) {
    return replaced(grid_front_valid, {{at, make}});
  };
  // The valid call, no H, then options.
  const auto options = [](std::vector<MakeArray> pairs) {
    // An empty H goes before the options, for the same reason as in batch_calls. `pairs` is taken
    // by value, so the insertion changes this call's copy and not the shared table of option
    // faults.
    pairs.insert(pairs.begin(), empty());
    return extended(grid_front_valid, std::move(pairs));
  };
  // Start 6 is the number of cells and so the first one out of range. A NaN in the cost is a wall:
  // with one at cell 0, a front from cell 0 ends in a warning and not an error. The interrupted
  // case has 500 x 400 = 200000 cells.
  std::vector<MessageCall> calls = {
      {"grid_front_three_inputs", v, "input_count", error, e, 1, first_inputs(grid_front_valid, 3)},
      {"grid_front_option_without_value", v, "option_pairs", error, e, 1,
       options({text("Weight")})},
      {"grid_front_start_on_a_wall", v, "start_on_wall", Ending::warning, e, 1,
       call({full({2, 3}, {nan, 1, 1, 1, 1, 1}), row({0}), row({}), scalar(inf)})},
      {"grid_front_unknown_option",
       v,
       "unknown_option",
       error,
       e,
       1,
       options({text("Rows"), scalar(1)}),
       Failure::none,
       {"Rows"}},
      {"grid_front_nan_max_distance", v, "max_distance", error, e, 1,
       options({text("MaxDistance"), scalar(nan)})},
      {"grid_front_progress_one_half", v, "progress", error, e, 1,
       options({text("Progress"), scalar(0.5)})},
      {"grid_front_logical_cost", v, "cost_class", error, e, 1,
       with(0, of(ArrayClass::Logical, 2, 3))},
      {"grid_front_four_dimensions", v, "cost_dimensions", error, e, 1, with(0, four_dimensions())},
      {"grid_front_huge_cost", v, "cost_too_large", error, e, 1, with(0, huge_cost())},
      {"grid_front_negative_cost", v, "cost_negative", error, e, 1,
       with(0, full({2, 3}, {1, 1, -1, 1, 1, 1}))},
      {"grid_front_no_output", v, "output_count", error, e, 0, grid_front_valid},
      {"grid_front_single_start", v, "start_class", error, e, 1,
       with(1, of(ArrayClass::Single, 1, 1))},
      {"grid_front_start_n", v, "start_range", error, e, 1, with(1, row({6}))},
      {"grid_front_cell_end", v, "end_class", error, e, 1, with(2, of(ArrayClass::Cell, 1, 1))},
      {"grid_front_single_limit", v, "limit_class", error, e, 1,
       with(3, of(ArrayClass::Single, 1, 1))},
      {"grid_front_empty_limit", v, "limit_empty", error, e, 1, with(3, empty())},
      {"grid_front_nan_limit", v, "limit_nan", error, e, 1, with(3, scalar(nan))},
      {"grid_front_logical_H", v, "H_class", error, e, 1,
       extended(grid_front_valid, {of(ArrayClass::Logical, 6, 1)})},
      {"grid_front_row_H", v, "H_size", error, e, 1,
       extended(grid_front_valid, {row({0, 0, 0, 0, 0, 0})})},
      {"grid_front_duplicate_start", v, "duplicate_start", error, e, 1, with(1, row({2, 2}))},
      // H steers the front to cell 3 first, on a diagonal, and then round
      // to a cell it settled from there at more than it lies from cell 2.
      {"grid_front_inconsistent_H", v, "not_monotone", Ending::warning, e, 1,
       extended(grid_front_valid, {column({0, 100, 100, 0, 0, 0})})},
      {"grid_front_no_room_for_D", v, "out_of_memory", error, e, 1, grid_front_valid,
       Failure::no_memory_left},
      {"grid_front_ctrl_c", v, "front_interrupted", Ending::interrupted, e, 2,
       call({full({500, 400}, std::vector<double>(200000, 1.0)), row({0}), row({}), scalar(inf)}),
       Failure::interrupt},
  };
  for (MessageCall &c : front_consistency_rows("grid_front", v)) calls.push_back(std::move(c));
  for (const OptionFault &f : option_faults())
    calls.push_back({std::string("grid_front_") + f.name, v, f.row, error, e, 1, options(f.pairs),
                     Failure::none, f.filled});
  return calls;
}

// --- quillomar_path and quillomar_allocation -------------------------------

// What the two entries that read a front's result back both raise, for
// the calls of one of them: `before_options` puts the first input, D and S
// where the entry takes them, with the rest of a valid call; the options
// come after them.
using BeforeOptions = std::vector<MakeArray> (*)(MakeArray first, MakeArray D, MakeArray S);

// The two entries take D and S at different positions, and before_options hides that, so one table
// serves both. It is a plain function pointer, so the lambdas given for it cannot capture
// anything.
inline std::vector<MessageCall> read_back_calls(const char *v, BuiltinHost::Entry e,
                                                BeforeOptions before_options) {
  // before_options is captured by value because this lambda's parameter list gives no access to it
  // otherwise. The makers are resolved to arrays later, when the returned case runs.
  const auto read_back = [before_options](MakeArray first, MakeArray D, MakeArray S,
                                          std::vector<MakeArray> pairs) {
    std::vector<MakeArray> arguments = before_options(first, D, S);
    arguments.insert(arguments.end(), pairs.begin(), pairs.end());
    return call(arguments);
  };
  const Ending error = Ending::error;
  // These names start with the full entry name, as in quillomar_path_full_W, while the entries'
  // own rows start with "path_" or "allocation_", so the two groups do not collide.
  const std::string name = v;
  const MakeArray W = array(chain3);
  const MakeArray cost = array(cost6);
  // The true distances over chain3 from vertex 0, with one state per vertex below. D6 and S6
  // likewise have one value for each of the 6 cells, so the sizes fit wherever the size is not
  // what the row tests.
  const MakeArray D3 = column({0, 1, 2});
  const MakeArray S3 = column({-1, -1, -1});
  const MakeArray D6 = column({0, 1, 1, 1, 2, 2});
  const MakeArray S6 = column(std::vector<double>(6, -1));
  // Some rows also depend on the order of the checks: huge_W comes with a D of 3 values, so W's
  // size must be refused before D is compared with it. The option rows use the cost, since over a
  // W a further input already ends in input_count. A state of 2 is refused, where the -1 of the
  // valid calls is accepted.
  std::vector<MessageCall> calls = {
      {name + "_full_W", v, "w_class", error, e, 1,
       read_back(of(ArrayClass::Logical, 3, 3), D3, S3, {})},
      {name + "_huge_W", v, "w_too_large", error, e, 1, read_back(huge_W(), D3, S3, {})},
      {name + "_narrow_W", v, "w_columns", error, e, 1, read_back(narrow_W(), D3, S3, {})},
      {name + "_option_without_value", v, "option_pairs", error, e, 1,
       read_back(cost, D6, S6, {text("Weight")})},
      {name + "_four_dimensions", v, "cost_dimensions", error, e, 1,
       read_back(four_dimensions(), column({0, 0}), column({-1, -1}), {})},
      {name + "_huge_cost", v, "cost_too_large", error, e, 1, read_back(huge_cost(), D6, S6, {})},
      {name + "_negative_cost", v, "cost_negative", error, e, 1,
       read_back(full({2, 3}, {1, 1, -1, 1, 1, 1}), D6, S6, {})},
      {name + "_short_D", v, "d_size", error, e, 1, read_back(W, column({0, 1}), S3, {})},
      {name + "_short_D_of_a_cost", v, "d_size_cost", error, e, 1,
       read_back(cost, column({0, 1}), S6, {})},
      {name + "_state_2", v, "s_states", error, e, 1, read_back(W, D3, column({-1, 2, -1}), {})},
      {name + "_state_2_of_a_cost", v, "s_states_cost", error, e, 1,
       read_back(cost, D6, column({-1, -1, 2, -1, -1, -1}), {})},
      {name + "_unknown_option",
       v,
       "unknown_option",
       error,
       e,
       1,
       read_back(cost, D6, S6, {text("Progress"), scalar(1)}),
       Failure::none,
       {"Progress"}},
  };
  for (const OptionFault &f : option_faults())
    calls.push_back({name + "_" + f.name, v, f.row, error, e, 1, read_back(cost, D6, S6, f.pairs),
                     Failure::none, f.filled});
  return calls;
}

// The shared read-back rows come first, then the rows that only a path can lead to, chiefly the
// reasons why a target cannot be traced back to a start.
inline std::vector<MessageCall> path_calls() {
  const char *v = "quillomar_path";
  const BuiltinHost::Entry e = quillomar_path_entry;
  const Ending error = Ending::error;
  // quillomar_path(first, D, 2, S, options...): target 2.
  std::vector<MessageCall> calls =
      read_back_calls(v, e, [](MakeArray first, MakeArray D, MakeArray S) {
        // Target 2 is in range for the 3 vertices of chain3 and the 6 cells of cost6. The cost of
        // four dimensions has 2 cells, so its row also needs the dimensions to be checked before
        // the target.
        return std::vector<MakeArray>{first, D, scalar(2), S};
      });
  const MakeArray W = array(chain3);
  // A D of 1e9 stands for a vertex the front did not reach, and the rows differ in why: a wall at
  // the target, at the start, or between them as in {1, nan, 1}. In the inconsistent case D = {0,
  // 5, 6}, vertex 2 follows from vertex 1 as 5 + 1 = 6, but vertex 1 should then be 0 + 1 and is
  // 5. The message still names the target, 2.
  const std::vector<MessageCall> own = {
      {"path_two_inputs", v, "input_count", error, e, 1, call({array(chain3), column({0, 1, 2})})},
      {"path_five_inputs_over_W", v, "input_count", error, e, 1,
       call({W, column({0, 1, 2}), scalar(2), column({-1, -1, -1}), scalar(0)})},
      {"path_three_outputs", v, "output_count", error, e, 3,
       call({W, column({0, 1, 2}), scalar(2)})},
      {"path_target_n", v, "target_range", error, e, 1, call({W, column({0, 1, 2}), scalar(3)})},
      // The front stopped short of vertex 2, which W's edges lead to.
      {"path_stopped_short",
       v,
       "unreached",
       error,
       e,
       1,
       call({W, column({0, 1, 1e9}), scalar(2)}),
       Failure::none,
       {"2"}},
      {"path_target_on_a_wall",
       v,
       "unreached_wall",
       error,
       e,
       1,
       call({full({2, 3}, {1, 1, 1, 1, 1, nan}), column({0, 1, 1, 1, 2, 1e9}), scalar(5)}),
       Failure::none,
       {"5"}},
      {"path_every_start_on_a_wall",
       v,
       "unreached_start_walls",
       error,
       e,
       1,
       call({full({2, 3}, {nan, 1, 1, 1, 1, 1}), column({0, 1e9, 1e9, 1e9, 1e9, 1e9}), scalar(5)}),
       Failure::none,
       {"5"}},
      {"path_target_walled_in",
       v,
       "unreached_walled_in",
       error,
       e,
       1,
       call({full({1, 3}, {1, nan, 1}), column({0, 1e9, 1e9}), scalar(2)}),
       Failure::none,
       {"2"}},
      {"path_no_edge_into_the_target",
       v,
       "unreached_cut_off",
       error,
       e,
       1,
       call({array([](BuiltinHost &h) {
               // D is the same as in path_stopped_short, {0, 1, 1e9}, but here the graph has no
               // edge into vertex 2, so the message is the one for a target that is cut off.
               return host_graph(h, 3, {{0, 1, 1}});
             }),
             column({0, 1, 1e9}), scalar(2)}),
       Failure::none,
       {"2"}},
      {"path_nan_distance",
       v,
       "nan_distance",
       error,
       e,
       1,
       call({W, column({0, 1, nan}), scalar(2)}),
       Failure::none,
       {"2"}},
      {"path_distances_of_another_W",
       v,
       "inconsistent",
       error,
       e,
       1,
       call({W, column({0, 5, 6}), scalar(2)}),
       Failure::none,
       {"2"}},
      {"path_distances_of_another_cost",
       v,
       "inconsistent_cost",
       error,
       e,
       1,
       call({array(cost6), column({0, 5, 5, 5, 5, 5}), scalar(5)}),
       Failure::none,
       {"5"}},
      {"path_no_room_for_the_paths", v, "out_of_memory", error, e, 1,
       call({W, column({0, 1, 2}), scalar(2)}), Failure::no_memory_left},
      {"path_ctrl_c", v, "interrupted", Ending::interrupted, e, 1,
       call({array([](BuiltinHost &h) { return chain(h, long_chain); }),
             column(chain_distances(long_chain)), scalar(double(long_chain - 1)),
             column(std::vector<double>(long_chain, -1))}),
       Failure::interrupt},
  };
  calls.insert(calls.end(), own.begin(), own.end());
  return calls;
}

// Besides the shared rows, these cover the starts, which this entry takes as its fourth input, and
// distances that do not fit W or the cost.
inline std::vector<MessageCall> allocation_calls() {
  const char *v = "quillomar_allocation";
  const BuiltinHost::Entry e = quillomar_allocation_entry;
  const Ending error = Ending::error;
  // quillomar_allocation(first, D, S, 0, options...): start point 0.
  std::vector<MessageCall> calls =
      read_back_calls(v, e, [](MakeArray first, MakeArray D, MakeArray S) {
        // Start 0 has D = 0 in D3, D6 and the two-cell D of the four-dimensional case, so the
        // start is valid in the shared rows.
        return std::vector<MakeArray>{first, D, S, scalar(0)};
      });
  const MakeArray W = array(chain3);
  const MakeArray S3 = column({-1, -1, -1});
  // The distances {0, 5, 6} are those of the path's inconsistent case, but there is no target to
  // name here, so the message names the vertex where they fail: 1, whose only edge gives 0 + 1 and
  // not 5. In allocation_start_not_at_0 the second start, vertex 1, has D = 1 where a start must
  // have 0.
  const std::vector<MessageCall> own = {
      {"allocation_three_inputs", v, "input_count", error, e, 1, call({W, column({0, 1, 2}), S3})},
      {"allocation_five_inputs_over_W", v, "input_count", error, e, 1,
       call({W, column({0, 1, 2}), S3, scalar(0), scalar(0)})},
      {"allocation_three_outputs", v, "output_count", error, e, 3,
       call({W, column({0, 1, 2}), S3, scalar(0)})},
      {"allocation_single_starts", v, "start_class", error, e, 1,
       call({W, column({0, 1, 2}), S3, of(ArrayClass::Single, 1, 1)})},
      {"allocation_start_n", v, "start_range", error, e, 1,
       call({W, column({0, 1, 2}), S3, scalar(3)})},
      {"allocation_start_not_at_0",
       v,
       "start_distance",
       error,
       e,
       1,
       call({W, column({0, 1, 2}), S3, row({0, 1})}),
       Failure::none,
       {"1"}},
      {"allocation_distances_of_another_W",
       v,
       "inconsistent",
       error,
       e,
       1,
       call({W, column({0, 5, 6}), S3, scalar(0)}),
       Failure::none,
       {"1"}},
      {"allocation_distances_of_another_cost",
       v,
       "inconsistent_cost",
       error,
       e,
       1,
       call({array(cost6), column({0, 5, 5, 5, 5, 5}), column(std::vector<double>(6, -1)),
             scalar(0)}),
       Failure::none,
       {"1"}},
      {"allocation_nan_distance",
       v,
       "nan_distance",
       error,
       e,
       1,
       call({W, column({0, 1, nan}), S3, scalar(0)}),
       Failure::none,
       {"2"}},
      {"allocation_no_room_for_A", v, "out_of_memory", error, e, 1,
       call({W, column({0, 1, 2}), S3, scalar(0)}), Failure::no_memory_left},
      {"allocation_no_room_for_the_start_list", v, "out_of_memory", error, e, 1,
       call({W, column({0, 1, 2}), S3, scalar(0)}), Failure::first_allocation},
      {"allocation_ctrl_c", v, "interrupted", Ending::interrupted, e, 1,
       call({array([](BuiltinHost &h) { return chain(h, long_chain); }),
             column(chain_distances(long_chain)), column(std::vector<double>(long_chain, -1)),
             scalar(0)}),
       Failure::interrupt},
  };
  calls.insert(calls.end(), own.begin(), own.end());
  return calls;
}

// Joins the tables of the six entries in the order listed. A new entry's table has to be added to
// this list, or its rows are left out without any error.
inline std::vector<MessageCall> every_call() {
  std::vector<MessageCall> calls;
  // The functions have the same type, so the braced list deduces to a list of function pointers.
  // read_back_calls and front_consistency_rows are not in it because the entries' own functions
  // already include their rows.
  for (auto entry_calls :
       {quillomar_calls, batch_calls, grid_calls, grid_front_calls, path_calls, allocation_calls}) {
    std::vector<MessageCall> more = entry_calls();
    calls.insert(calls.end(), more.begin(), more.end());
  }
  return calls;
}

// Makes the case's inputs on `host`, sets up its failure and calls its
// entry. Precondition: c.ending is not elsewhere.
inline CallResult run_message_call(BuiltinHost &host, const MessageCall &c) {
  // The inputs are made before the failure is set up, so the memory limit and the refused
  // allocation hit the entry and not the making of its arguments.
  const Inputs inputs = c.inputs(host);
  if (c.failure == Failure::no_memory_left) host.limit_memory(1);
  if (c.failure == Failure::interrupt) host.interrupt_at_poll(1);
  // Clears what an earlier case or the making of the inputs left in the allocation seam, so that
  // the refusal set next applies to the first allocation of the entry itself.
  allocation_reset();
  if (c.failure == Failure::first_allocation) allocation_refuse_at(1);
  CallResult result = host.call(c.entry, c.nlhs, inputs);
  // Ends the refusal before the result is handed back, so it does not reach into the caller or the
  // next case. The memory limit and the interrupt are settings of `host` and are not undone here,
  // so use a new host for the next case.
  allocation_reset();
  return result;
}

}  // namespace message_calls

#endif
