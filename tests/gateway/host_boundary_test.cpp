// Both entries at the host boundary, through the built-in host made to act
// as the strictest real host: a Ctrl-C raised at the k-th poll of the
// host's flag, each mxCreate* refused in turn (the host then ends the call
// without returning, as MATLAB does), each thread start refused in turn,
// and arrays without elements whose mxGetPr is null or an address.
//
// After every call: nothing of the module's is left allocated, no thread
// is left running, and the next call gives what a call that nothing
// disturbed gives, bit for bit.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gateway/entries/entries.h"
#include "host/builtin/builtin_host.h"
#include "host/process_cores.h"
#include "propagation/parallel_front.h"
#include "tests/support/allocation_control.h"
#include "tests/support/compressed_graph.h"
#include "tests/support/cpu_affinity.h"
#include "tests/support/front_run.h"
#include "tests/support/parallel_tuning_control.h"
#include "tests/support/process_threads.h"

namespace {

using Inputs = std::vector<const mxArray *>;
const double inf_cost = std::numeric_limits<double>::infinity();  // a wall

// A side x side grid, 4 neighbours, weights 1 to 4 by position: about five
// units of a front's work (an extraction, an edge) a vertex, so a full
// front over 200 x 200 asks whether to stop three times.
std::vector<Edge> grid_edges(int side) {
  std::vector<Edge> edges;
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      const int v = y * side + x;
      const double w = 1 + (x * 7 + y * 3) % 4;
      if (x + 1 < side) edges.push_back({v, v + 1, w}), edges.push_back({v + 1, v, w});
      if (y + 1 < side) edges.push_back({v, v + side, w}), edges.push_back({v + side, v, w});
    }
  return edges;
}

constexpr int side = 200;
constexpr int vertices = side * side;

class HostBoundary : public testing::Test {
 protected:
  void SetUp() override {
    allocation_reset();
    W = host_graph(host, vertices, grid_edges(side));
  }
  // One call with nothing disturbed, for the next call to be held to.
  CallResult undisturbed(BuiltinHost::Entry entry, int nlhs, const Inputs &inputs) {
    host.interrupt_at_poll(0);
    host.refuse_create_at(0);
    thread_start_refuse_at(0);
    CallResult result = host.call(entry, nlhs, inputs);
    EXPECT_TRUE(result.ok) << result.error;
    return result;
  }
  void expect_same(const CallResult &expected, const CallResult &actual, int nlhs) {
    ASSERT_TRUE(actual.ok) << actual.error;
    for (int slot = 0; slot < nlhs; ++slot)
      EXPECT_EQ(mismatch(expected.output(slot), actual.output(slot)), "") << "output " << slot;
    EXPECT_EQ(actual.warnings, expected.warnings);
  }

  BuiltinHost host;
  const mxArray *W = nullptr;
};

// The single entry: the front asks the host's flag every 2^16 units of
// work and stops at the first poll that sees it, whichever queue grows it.
TEST_F(HostBoundary, CtrlCStopsTheSingleFrontAtThePollThatSeesIt) {
  struct Form {
    const char *name;
    int nlhs;
    bool with_H;  // H of zeros: ties at once, so the Fibonacci heap grows it
  };
  for (const Form form : {Form{"settle-all, D only", 1, false}, Form{"settle-all, D and S", 2, false},
                          Form{"Fibonacci heap, H", 2, true}}) {
    SCOPED_TRACE(form.name);
    Inputs inputs = {W, host.row({0}), host.row({}), host.scalar(1e9)};
    if (form.with_H) inputs.push_back(host.column(std::vector<double>(vertices, 0.0)));
    const CallResult reference = undisturbed(quillomar_entry, form.nlhs, inputs);
    ASSERT_GE(host.polls_made(), 2) << "the front is too small to poll twice";
    for (const long k : {1L, 2L}) {
      host.interrupt_at_poll(k);
      const CallResult stopped = host.call(quillomar_entry, form.nlhs, inputs);
      EXPECT_FALSE(stopped.ok);
      EXPECT_TRUE(stopped.interrupted) << stopped.error;
      EXPECT_EQ(host.polls_made(), k) << "the front went on polling after the interrupt";
      EXPECT_TRUE(stopped.warnings.empty());
      EXPECT_EQ(allocations_live(), 0);
      host.interrupt_at_poll(0);
      expect_same(reference, host.call(quillomar_entry, form.nlhs, inputs), form.nlhs);
    }
  }
}

// The single entry's front on several threads: the calling thread asks
// between two rounds, and at the first poll that sees the flag every
// thread stops, all are joined, and nothing is written.
TEST_F(HostBoundary, CtrlCStopsTheFrontOnSeveralThreads) {
  const ParallelTuningGuard any_size(parallel_front_any_size);
  builtin_host_set_compute_threads(4);
  const Inputs inputs = {W, host.row({0}), host.row({}), host.scalar(1e9)};
  const CallResult reference = undisturbed(quillomar_entry, 2, inputs);
  ASSERT_GE(host.polls_made(), 2) << "the front is too small to poll twice";
  const int threads_before = threads_of_this_process_settled(1);
  for (const long k : {1L, 2L}) {
    SCOPED_TRACE("interrupted at poll " + std::to_string(k));
    host.interrupt_at_poll(k);
    const CallResult stopped = host.call(quillomar_entry, 2, inputs);
    EXPECT_TRUE(stopped.interrupted) << stopped.error;
    EXPECT_EQ(host.polls_made(), k) << "the front went on polling after the interrupt";
    EXPECT_TRUE(stopped.warnings.empty());
    EXPECT_EQ(allocations_live(), 0);
    EXPECT_EQ(threads_of_this_process_settled(threads_before), threads_before);
    host.interrupt_at_poll(0);
    expect_same(reference, host.call(quillomar_entry, 2, inputs), 2);
  }
  builtin_host_set_compute_threads(1);
}

// A round as wide as a graph's vertices (a star: the centre, then all of
// its leaves in one round) is long: the calling thread asks within it too,
// and the poll there stops every thread at once, nothing written.
TEST_F(HostBoundary, CtrlCStopsTheFrontWithinAWideRound) {
  const ParallelTuningGuard any_size(parallel_front_any_size);
  // Two threads and some two million leaves: the calling thread relaxes
  // far more than the vertices between two polls even when the other
  // takes most of the round (two cores, other work beside).
  builtin_host_set_compute_threads(2);
  constexpr int leaves = 1 << 21;
  std::vector<Edge> star;
  for (int v = 1; v <= leaves; ++v) star.push_back({0, v, 1.0 + v % 7});
  const mxArray *star_W = host_graph(host, leaves + 1, star);
  const Inputs inputs = {star_W, host.row({0}), host.row({}), host.scalar(1e9)};
  const CallResult reference = undisturbed(quillomar_entry, 2, inputs);
  // Between the centre's round and the leaves' one it asks once; the
  // leaves' round ends the front, so every other poll was within it.
  ASSERT_GE(host.polls_made(), 2) << "no poll within the leaves' round";
  const int threads_before = threads_of_this_process_settled(1);
  host.interrupt_at_poll(2);
  const CallResult stopped = host.call(quillomar_entry, 2, inputs);
  EXPECT_TRUE(stopped.interrupted) << stopped.error;
  EXPECT_EQ(host.polls_made(), 2) << "the front went on polling after the interrupt";
  EXPECT_EQ(allocations_live(), 0);
  EXPECT_EQ(threads_of_this_process_settled(threads_before), threads_before);
  host.interrupt_at_poll(0);
  expect_same(reference, host.call(quillomar_entry, 2, inputs), 2);
  builtin_host_set_compute_threads(1);
}

// The batch with one thread, on the calling thread: it polls before each
// query and inside each front.
TEST_F(HostBoundary, CtrlCStopsTheBatchOnTheCallingThread) {
  const Inputs inputs = {W,           host.row({0, 17, 5000, 39999}), host.row({}),
                         host.scalar(1e9), host.empty(), host.text("Threads"),
                         host.scalar(1)};
  const CallResult reference = undisturbed(quillomar_batch_entry, 2, inputs);
  const long polls = host.polls_made();
  ASSERT_GE(polls, 8) << "too few polls to interrupt in the middle";
  for (const long k : {1L, 2L, polls / 2, polls}) {
    SCOPED_TRACE("interrupted at poll " + std::to_string(k));
    host.interrupt_at_poll(k);
    const CallResult stopped = host.call(quillomar_batch_entry, 2, inputs);
    EXPECT_TRUE(stopped.interrupted) << stopped.error;
    EXPECT_EQ(host.polls_made(), k);
    EXPECT_TRUE(stopped.warnings.empty());
    EXPECT_EQ(allocations_live(), 0);
    host.interrupt_at_poll(0);
    expect_same(reference, host.call(quillomar_batch_entry, 2, inputs), 2);
  }
}

// The batch on worker threads: the calling thread's first poll sees the
// interrupt, and every worker stops at its next check, mid-front or before
// its next query. With 'Rows' a column is written only when its query has
// ended, so the columns still holding the host's fill show the queries
// that did not run (the workers would need seconds to run them all).
TEST_F(HostBoundary, CtrlCStopsEveryWorkerOfTheBatch) {
  std::vector<double> starts;
  for (int j = 0; j < 120; ++j) starts.push_back((j * 331) % vertices);
  const Inputs inputs = {W,
                         host.row(starts),
                         host.row({}),
                         host.scalar(1e9),
                         host.empty(),
                         host.text("Rows"),
                         host.row({0, 1, 2}),
                         host.text("Threads"),
                         host.scalar(4),
                         host.text("Progress"),
                         host.logical(true)};
  const CallResult reference = undisturbed(quillomar_batch_entry, 1, inputs);
  const int threads_before = threads_of_this_process_settled(1);
  host.interrupt_at_poll(1);
  const CallResult stopped = host.call(quillomar_batch_entry, 1, inputs);
  EXPECT_TRUE(stopped.interrupted) << stopped.error;
  EXPECT_TRUE(stopped.warnings.empty());
  EXPECT_EQ(stopped.printed.find("queries done in"), std::string::npos) << stopped.printed;
  EXPECT_EQ(allocations_live(), 0);
  EXPECT_EQ(threads_of_this_process_settled(threads_before), threads_before);
  ASSERT_NE(stopped.outputs[0], nullptr);
  const std::vector<double> written = stopped.output(0);
  std::size_t untouched = 0;
  for (std::size_t j = 0; j < starts.size(); ++j)
    untouched += written[3 * j] == unwritten && written[3 * j + 1] == unwritten;
  EXPECT_GT(untouched, starts.size() / 2) << "the workers ran on after the interrupt";
  host.interrupt_at_poll(0);
  expect_same(reference, host.call(quillomar_batch_entry, 1, inputs), 1);
}

// The grid entry: the scan for negative costs and both passes ask the
// host's flag every grid_stop_poll_cells cells, and the poll that sees it
// ends the call with no output; a matrix the second pass was writing is
// given back first, so the host holds no more arrays than before. Shapes:
// many short lines, and one line of many cells, which must be asked
// inside the line. The polls counted are those of the call undisturbed.
TEST_F(HostBoundary, CtrlCStopsTheGridAtEveryPollOfItsPasses) {
  struct Shape {
    const char *name;
    std::vector<std::size_t> dimensions;
  };
  for (const Shape &shape : {Shape{"300 x 300", {300, 300}}, Shape{"200000 x 1", {200000, 1}},
                             Shape{"50 x 50 x 50", {50, 50, 50}}}) {
    SCOPED_TRACE(shape.name);
    std::size_t cells = 1;
    for (const std::size_t d : shape.dimensions) cells *= d;
    std::vector<double> costs(cells);
    for (std::size_t v = 0; v < cells; ++v) costs[v] = v % 97 == 0 ? inf_cost : static_cast<double>(1 + v % 5);
    const Inputs inputs = {host.full(shape.dimensions, costs)};
    const CallResult reference = undisturbed(quillomar_grid_entry, 1, inputs);
    const long polls = host.polls_made();
    // At least two polls in each of the three walks over the cells.
    ASSERT_GE(polls, 6) << "too few polls to stop each pass";
    const std::size_t held = host.arrays_held();
    for (long k = 1; k <= polls; ++k) {
      SCOPED_TRACE("interrupted at poll " + std::to_string(k));
      host.interrupt_at_poll(k);
      const CallResult stopped = host.call(quillomar_grid_entry, 1, inputs);
      EXPECT_TRUE(stopped.interrupted) << stopped.error;
      EXPECT_EQ(host.polls_made(), k) << "the pass went on polling after the interrupt";
      EXPECT_EQ(stopped.outputs[0], nullptr);
      EXPECT_EQ(host.arrays_held(), held) << "the matrix was left with the host";
      EXPECT_EQ(allocations_live(), 0);
    }
    host.interrupt_at_poll(0);
    const CallResult again = host.call(quillomar_grid_entry, 1, inputs);
    ASSERT_TRUE(again.ok) << again.error;
    EXPECT_EQ(mismatch(reference.output(0), again.output(0)), "");
    EXPECT_EQ(again.outputs[0]->jc, reference.outputs[0]->jc);
    EXPECT_EQ(again.outputs[0]->ir, reference.outputs[0]->ir);
  }
}

// Each mxCreate* refused in turn: the host ends the call inside it, as
// MATLAB does, and the module must hold nothing of its own at that moment.
TEST_F(HostBoundary, ARefusedCreateLeavesNothingAllocated) {
  struct Form {
    const char *name;
    BuiltinHost::Entry entry;
    int nlhs;
    Inputs inputs;
    // The outputs, and before them the answer of the host's compute-thread
    // setting, which a batch without 'Threads' asks for.
    long creates;
  };
  const std::vector<Form> forms = {
      {"quillomar, D and S", quillomar_entry, 2, {W, host.row({0}), host.row({}), host.scalar(50)},
       2},
      {"quillomar, D", quillomar_entry, 1, {W, host.row({0}), host.row({}), host.scalar(50)}, 1},
      {"quillomar_batch, cells, D and S",
       quillomar_batch_entry,
       2,
       {W, host.cell(1, 2, {host.row({0, 1}), host.row({5})}), host.row({}), host.scalar(50)},
       3},
      {"quillomar_batch, Rows, D",
       quillomar_batch_entry,
       1,
       {W, host.row({0, 1, 2}), host.row({}), host.scalar(50), host.empty(), host.text("Rows"),
        host.row({0, 3})},
       2},
      {"quillomar_batch, Threads, D and S",
       quillomar_batch_entry,
       2,
       {W, host.row({0, 1, 2}), host.row({}), host.scalar(50), host.empty(), host.text("Threads"),
        host.scalar(2)},
       2},
  };
  for (const Form &form : forms) {
    SCOPED_TRACE(form.name);
    const CallResult reference = undisturbed(form.entry, form.nlhs, form.inputs);
    const long creates = host.creates_made();
    EXPECT_EQ(creates, form.creates);
    for (long k = 1; k <= creates; ++k) {
      host.refuse_create_at(k);
      const CallResult refused = host.call(form.entry, form.nlhs, form.inputs);
      EXPECT_FALSE(refused.ok);
      EXPECT_EQ(refused.error_identifier, host_out_of_memory_identifier);
      EXPECT_EQ(allocations_live(), 0) << "module memory held across create " << k;
    }
    host.refuse_create_at(0);
    expect_same(reference, host.call(form.entry, form.nlhs, form.inputs), form.nlhs);
  }
}

// Each thread start refused in turn: the batch goes on with the workers it
// has (or on the calling thread alone) and gives the same result; it asks
// for no start after a refused one.
TEST_F(HostBoundary, ARefusedThreadStartChangesNothingInTheBatchButItsThreads) {
  std::vector<double> starts;
  for (int j = 0; j < 12; ++j) starts.push_back(j * 1000);
  const Inputs inputs = {W,           host.row(starts),   host.row({}),       host.scalar(3000),
                         host.empty(), host.text("Threads"), host.scalar(4)};
  const CallResult reference = undisturbed(quillomar_batch_entry, 2, inputs);
  // 'Threads' 4 is capped at the cores; one thread runs on the calling
  // thread and starts none.
  const long cores = process_cores();
  const long wanted = std::min(4L, cores);
  EXPECT_EQ(thread_starts_made(), wanted > 1 ? wanted : 0);
  for (long k = 1; k <= wanted; ++k) {
    SCOPED_TRACE("refusing thread start " + std::to_string(k));
    allocation_reset();
    thread_start_refuse_at(k);
    const CallResult result = host.call(quillomar_batch_entry, 2, inputs);
    EXPECT_EQ(thread_starts_made(), k);
    EXPECT_EQ(allocations_live(), 0);
    expect_same(reference, result, 2);
  }
}

// Without 'Threads' the batch runs on as many workers as the host's
// compute-thread setting says (asked once, on the calling thread), at most
// the cores the process may run on and one a query; with 'Threads', or
// with one query over a graph too small for a front on several threads,
// the host is not asked. The columns are the same whatever the count.
TEST_F(HostBoundary, TheBatchWithoutThreadsTakesTheHostsSetting) {
  std::vector<double> starts;
  for (int j = 0; j < 12; ++j) starts.push_back(j * 1000);
  const Inputs without = {W, host.row(starts), host.row({}), host.scalar(3000)};
  Inputs given = without;
  given.insert(given.end(), {host.empty(), host.text("Threads"), host.scalar(1)});
  const CallResult reference = undisturbed(quillomar_batch_entry, 2, given);
  const long cores = process_cores();
  struct Case {
    double setting;  // what the host's function answers
    long workers;    // before the cap at the cores and at the queries
    int narrowed_to;  // CPUs the test's thread may run on; 0: as it is
  };
  const std::vector<Case> cases = {
      {1, 1, 0}, {3, 3, 0}, {8, 8, 0}, {2000, 1024, 0}, {0, 1, 0}, {std::nan(""), 1, 0},
      {8, 1, 1}, {8, 2, 2},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE("setting " + std::to_string(c.setting) + ", narrowed to " +
                 std::to_string(c.narrowed_to));
    const NarrowedAffinity narrow(c.narrowed_to);
    if (c.narrowed_to > 0) {
      ASSERT_TRUE(narrow.narrowed);
    }
    const long allowed = c.narrowed_to > 0 ? std::min<long>(narrow.allowed, cores) : cores;
    builtin_host_set_compute_threads(c.setting);
    allocation_reset();
    const long asked_before = builtin_host_calls_of_host_functions();
    const CallResult result = host.call(quillomar_batch_entry, 2, without);
    EXPECT_EQ(builtin_host_calls_of_host_functions() - asked_before, 1);
    const long wanted = std::min({c.workers, allowed, 12L});
    EXPECT_EQ(thread_starts_made(), wanted > 1 ? wanted : 0);
    EXPECT_EQ(allocations_live(), 0);
    expect_same(reference, result, 2);
  }
  // 'Threads' given: the host is not asked, whatever it would say.
  builtin_host_set_compute_threads(1);
  allocation_reset();
  const long asked_before = builtin_host_calls_of_host_functions();
  Inputs four = without;
  four.insert(four.end(), {host.empty(), host.text("Threads"), host.scalar(4)});
  expect_same(reference, host.call(quillomar_batch_entry, 2, four), 2);
  EXPECT_EQ(builtin_host_calls_of_host_functions() - asked_before, 0);
  EXPECT_EQ(thread_starts_made(), std::min(4L, cores) > 1 ? std::min(4L, cores) : 0);
  // One query: one thread is all it can use, unasked.
  builtin_host_set_compute_threads(8);
  allocation_reset();
  const long asked_before_one = builtin_host_calls_of_host_functions();
  const CallResult one = host.call(quillomar_batch_entry, 2,
                                   {W, host.row({0}), host.row({}), host.scalar(3000)});
  ASSERT_TRUE(one.ok) << one.error;
  const std::vector<double> columns = reference.output(0);
  EXPECT_EQ(mismatch(one.output(0), std::vector<double>(columns.begin(), columns.begin() + vertices)),
            "");
  EXPECT_EQ(builtin_host_calls_of_host_functions() - asked_before_one, 0);
  EXPECT_EQ(thread_starts_made(), 0);
  builtin_host_set_compute_threads(1);
}

// An array without elements: null from mxGetPr (a read faults) or, as
// Octave gives, an address; either way the same results and messages.
TEST(HostBoundaryEmptyArrays, ReadTheSameWhateverMxGetPrGivesForThem) {
  const std::vector<Edge> edges = {{0, 1, 1}, {1, 2, 2}};
  struct Call {
    const char *name;
    bool batch;
    int nlhs;
    Inputs (*inputs)(BuiltinHost &, const mxArray *W);
  };
  const std::vector<Call> calls = {
      {"no end point, empty H", false, 2,
       [](BuiltinHost &h, const mxArray *W) -> Inputs {
         return {W, h.row({0}), h.empty(), h.scalar(9), h.empty(0, 0)};
       }},
      {"no start point", false, 2,
       [](BuiltinHost &h, const mxArray *W) -> Inputs {
         return {W, h.empty(1, 0), h.empty(), h.scalar(9)};
       }},
      {"empty limit", false, 1,
       [](BuiltinHost &h, const mxArray *W) -> Inputs {
         return {W, h.row({0}), h.empty(), h.empty()};
       }},
      {"batch: empty cells, no Rows", true, 2,
       [](BuiltinHost &h, const mxArray *W) -> Inputs {
         return {W,        h.cell(1, 2, {h.empty(), h.row({1})}), h.cell(1, 2, {h.empty(), h.empty()}),
                 h.scalar(9), h.empty(), h.text("Rows"), h.empty()};
       }},
      {"batch: no query", true, 1,
       [](BuiltinHost &h, const mxArray *W) -> Inputs {
         return {W, h.empty(0, 0), h.empty(), h.scalar(9), h.empty(3, 0)};
       }},
      {"batch: empty limit", true, 1,
       [](BuiltinHost &h, const mxArray *W) -> Inputs {
         return {W, h.row({0}), h.empty(), h.empty(0, 1)};
       }},
  };
  for (const Call &call : calls) {
    SCOPED_TRACE(call.name);
    struct Seen {
      bool ok;
      std::string error;
      std::vector<std::vector<double>> outputs;
    };
    std::vector<Seen> seen;
    for (const EmptyData empty : {EmptyData::Null, EmptyData::Address}) {
      BuiltinHost host;
      host.behave(HostBehaviour{StringOverflow::WritesNothing, empty});
      const mxArray *W = host_graph(host, 3, edges);
      const CallResult r = host.call(call.batch ? quillomar_batch_entry : quillomar_entry,
                                     call.nlhs, call.inputs(host, W));
      Seen s{r.ok, r.error, {}};
      for (int slot = 0; slot < call.nlhs; ++slot) s.outputs.push_back(r.output(slot));
      seen.push_back(s);
      EXPECT_EQ(allocations_live(), 0);
    }
    EXPECT_EQ(seen[0].ok, seen[1].ok);
    EXPECT_EQ(seen[0].error, seen[1].error);
    for (int slot = 0; slot < call.nlhs; ++slot)
      EXPECT_EQ(mismatch(seen[0].outputs[slot], seen[1].outputs[slot]), "");
  }
}

}  // namespace
