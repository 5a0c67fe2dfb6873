// The entries' tables of bad calls: building each call, and running one.
// Each table starts from one valid call of its own and replaces, drops or
// adds arguments, each made by the built-in host when the case runs; each
// case names the message the call must end with, and run_bad_call holds
// the call to it and to leaving nothing behind.
#ifndef QUILLOMAR_TESTS_SUPPORT_BAD_CALLS_H
#define QUILLOMAR_TESTS_SUPPORT_BAD_CALLS_H

#include <cstddef>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "host/builtin/builtin_host.h"
#include "propagation/message.h"
#include "tests/support/allocation_control.h"

using Inputs = std::vector<const mxArray *>;
using MakeInputs = std::function<Inputs(BuiltinHost &)>;
using MakeArray = std::function<mxArray *(BuiltinHost &)>;
// A table's valid call.
using ValidCall = Inputs (*)(BuiltinHost &);

// `valid` with the arguments at the given positions replaced.
inline MakeInputs replaced(ValidCall valid,
                           std::vector<std::pair<std::size_t, MakeArray>> replacements) {
  return [valid, replacements](BuiltinHost &host) {
    Inputs inputs = valid(host);
    for (const auto &[position, make] : replacements) inputs[position] = make(host);
    return inputs;
  };
}

// `valid` with its first `count` arguments: the rest dropped, or scalar
// zeros after them up to `count`.
inline MakeInputs first_inputs(ValidCall valid, std::size_t count) {
  return [valid, count](BuiltinHost &host) {
    Inputs inputs = valid(host);
    while (inputs.size() > count) inputs.pop_back();
    while (inputs.size() < count) inputs.push_back(host.scalar(0));
    return inputs;
  };
}

// `valid` with `extra` after its arguments.
inline MakeInputs extended(ValidCall valid, std::vector<MakeArray> extra) {
  return [valid, extra](BuiltinHost &host) {
    Inputs inputs = valid(host);
    for (const MakeArray &make : extra) inputs.push_back(make(host));
    return inputs;
  };
}

inline MakeArray of(ArrayClass array_class, std::size_t m, std::size_t n, bool sparse = false,
                    bool complex = false) {
  return [=](BuiltinHost &host) { return host.of_class(array_class, m, n, sparse, complex); };
}

inline MakeArray row(std::vector<double> values) {
  return [values](BuiltinHost &host) { return host.row(values); };
}

inline MakeArray scalar(double value) {
  return [value](BuiltinHost &host) { return host.scalar(value); };
}

inline MakeArray text(std::string characters) {
  return [characters](BuiltinHost &host) { return host.text(characters); };
}

// A message as host code sees it: fixed, or made for the call (the query
// or the option at fault in its text).
struct Said {
  Said(const Message &message) : identifier(message.identifier), text(message.text) {}
  Said(std::string identifier_, std::string text_)
      : identifier(std::move(identifier_)), text(std::move(text_)) {}
  std::string identifier;
  std::string text;
};

// One case of a table: its name (the test's), the outputs asked for, the
// inputs, and the message the call must end with.
struct BadCall {
  std::string name;
  int nlhs;
  MakeInputs inputs;
  Said message;
};

inline void PrintTo(const BadCall &c, std::ostream *out) { *out << c.name; }

// The name of a table's test, for INSTANTIATE_TEST_SUITE_P: the case's own.
inline std::string bad_call_name(const testing::TestParamInfo<BadCall> &param) {
  return param.param.name;
}

// Expects `result` to be the call refused with `text` under `identifier`
// before any output existed: no warning, no output slot set, and the host
// holding the arrays it held before the call.
inline void expect_refused_before_any_output(const BuiltinHost &host, const CallResult &result,
                                             const std::string &text, const std::string &identifier,
                                             std::size_t arrays_before) {
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.error, text);
  EXPECT_EQ(result.error_identifier, identifier);
  EXPECT_TRUE(result.warnings.empty());
  for (std::size_t slot = 0; slot < result.outputs.size(); ++slot)
    EXPECT_EQ(result.outputs[slot], nullptr) << "output slot " << slot << " was set";
  EXPECT_EQ(host.arrays_held(), arrays_before) << "an output was created";
}

// What the allocation seam counted of one bad call (allocation_control.h),
// for each table to hold to what its entry promises.
struct BadCallRun {
  long live_before;  // blocks the module held once the inputs were made
  long made;         // allocation attempts of the call, refused ones included
  long live_after;   // blocks the module held once the call had ended
};

// Makes the inputs of `c` on a fresh built-in host, zeroes the seam's
// counts (allocation_reset), calls `entry` and expects it refused with c's
// message before any output existed (expect_refused_before_any_output).
// Returns the seam's counts around the call. Fails: every expectation not
// met is reported as the calling test's failure; the counts are returned
// all the same.
inline BadCallRun run_bad_call(BuiltinHost::Entry entry, const BadCall &c) {
  BuiltinHost host;
  const Inputs inputs = c.inputs(host);
  const std::size_t arrays_before = host.arrays_held();
  allocation_reset();
  BadCallRun run{allocations_live(), 0, 0};
  const CallResult result = host.call(entry, c.nlhs, inputs);
  expect_refused_before_any_output(host, result, c.message.text, c.message.identifier,
                                   arrays_before);
  run.made = allocations_made();
  run.live_after = allocations_live();
  return run;
}

#endif
