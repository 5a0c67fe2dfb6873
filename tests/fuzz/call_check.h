// The call fuzzer's judge: runs the call that a byte string encodes through
// the built-in host and holds the result to the module's contract.
//
// What must hold, for every call:
//  - it returns with outputs of the documented form, or ends with one of the
//    module's messages, and with the first that the documented order of the
//    argument tests gives; a message raised by an argument test leaves no
//    output, and a message raised once the front has started leaves both;
//  - every warning is "The update is not monotone";
//  - the module holds no allocation once the call has returned;
//  - with one allocation refused, the call ends with "Out of memory." or
//    succeeds with the results of the unrefused call;
//  - one output and two give the same distances, message and warnings;
//  - the two-output run's D and S satisfy the front's certificate: states
//    are 1, 0 or -1, an Unvisited vertex keeps 1e9, start points are
//    reached, at most iteration_limit vertices are settled, the front stops
//    only for a reason, the targets of settled vertices are reached, and,
//    when no warning was raised, each reached vertex holds the least
//    candidate its settled in-neighbours offered it; without H and with
//    non-negative weights, each settled distance is the shortest one and
//    no vertex left in the heap is nearer than a settled one.
// A breach prints what broke and ends the process with __builtin_trap(), so
// that libFuzzer records the input.
#ifndef QUILLOMAR_TESTS_FUZZ_CALL_CHECK_H
#define QUILLOMAR_TESTS_FUZZ_CALL_CHECK_H

#include <cstddef>
#include <cstdint>
#include <string>

// Runs and judges the call that `data` encodes. Returns how the call as
// encoded ended: "ok", or the text of its error. Does not return on a breach.
std::string check_call(const std::uint8_t *data, std::size_t size);

#endif
