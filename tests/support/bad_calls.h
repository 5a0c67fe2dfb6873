// Building the calls of the entries' tables of bad calls: each table starts
// from one valid call of its own and replaces, drops or adds arguments, each
// made by the built-in host when the case runs.
#ifndef QUILLOMAR_TESTS_SUPPORT_BAD_CALLS_H
#define QUILLOMAR_TESTS_SUPPORT_BAD_CALLS_H

#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "host/builtin/builtin_host.h"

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

#endif
