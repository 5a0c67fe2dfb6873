// The call fuzzer's judge of quillomar_batch: a byte string becomes one call
// [D, S] = quillomar_batch(W, start_points, end_points, iteration_limit,
// H, Name, Value, ...) through the built-in host, every input in each of
// its forms (numeric or cell start and end points, one limit or one a
// query, H none, shared or one a query, the four options under any case,
// and forms the batch refuses), and it is held to:
//  - the call once with 'Threads', 1 appended (a name given twice takes its
//    last value) and once with 2 to 4: the same message, identifier,
//    warnings, D and S, to the bit;
//  - an error carries a quillomar: or quillomar_batch: identifier, and one
//    raised before the outputs exist leaves none;
//  - a call that succeeds without 'MaxDistance' gives in column j what
//    quillomar gives for query j alone (its start points, end points, limit
//    and H), cut to 'Rows', and warns exactly when some query's call warned;
//  - with an allocation refused, "Out of memory." or the same call; with a
//    thread start refused, the same call; with the host given a memory
//    limit, "Out of memory." exactly when the outputs, twice over, exceed it;
//  - nothing of the module's is left allocated.
//
// Layout, after the first byte (bits 0-1: nlhs; bits 2-7: the entry, fuzz_entry.h):
//   threads byte   2 + byte % 3: the threads of the second run
//   refusal byte   >= 0xC0: refuse allocation (byte & 7) + 1; 0x80 .. 0xBF:
//                  refuse thread start (byte & 7) + 1; 0x40 .. 0x7F: a
//                  memory limit of (byte & 63) * 128 bytes
//   n byte         byte % 41 vertices, then W as call_bytes.h reads it
//   starts         a form byte and its points (batch_check.cpp)
//   ends, limits, H, options: a form byte each and their contents
#ifndef QUILLOMAR_TESTS_FUZZ_BATCH_CHECK_H
#define QUILLOMAR_TESTS_FUZZ_BATCH_CHECK_H

#include <cstddef>
#include <cstdint>
#include <string>

// Runs and judges the batch call that `data` encodes. Returns "ok" or the
// text of its error. Does not return on a breach.
std::string check_batch_call(const std::uint8_t *data, std::size_t size);

#endif
