// The call fuzzer's judge of the parallel front: a byte string becomes a
// settle-all call of quillomar (no H, no end point naming a vertex, a limit
// of at least n) over a fuzzed graph, run once on one thread and once with
// the parallel front forced onto it (ForcedParallelFront: from the smallest
// graph on, on 2 to 8 threads, the threads halved every 1 to 3 rounds or
// only when they wait, starved of their cores or not, and on one thread, in the bucket front's one-thread
// case), and each must be the same as the first to the bit: message,
// warnings, D and S. With an allocation refused the forced call must end in
// "Out of memory." or be that same call; with a thread start refused, the
// same call. Nothing of the module's may be left allocated.
//
// Layout, after the first byte (bit 0: one output or two; bits 2-7: the entry, fuzz_entry.h):
//   threads byte   2 + byte % 7 threads allowed
//   tuning byte    byte % 4: halve every so many rounds, 0 only when they
//                  wait; (byte >> 2) % 3: a thin round's span chosen, 1 or
//                  64 buckets; (byte >> 2) / 3 % 3: the threads' share of
//                  their time on a core as measured, 0 (starved) or 0.5
//   refusal byte   >= 0xC0: refuse allocation (byte & 7) + 1 of the forced
//                  call; 0x80 .. 0xBF: refuse thread start (byte & 7) + 1
//   n byte         byte % (max_dimension + 1) vertices
//   W              n x n, as call_bytes.h reads a sparse matrix
//   starts         a count byte % 4, then a byte each: its vertex, byte % n
//   ends byte      byte % 3: none, [-1] or [n] (naming no vertex)
//   limit byte     byte % 3: Inf, n or 2^31
#ifndef QUILLOMAR_TESTS_FUZZ_PARALLEL_CHECK_H
#define QUILLOMAR_TESTS_FUZZ_PARALLEL_CHECK_H

#include <cstddef>
#include <cstdint>
#include <string>

// Runs and judges the call that `data` encodes. Returns "ok" or the text of
// its error. Does not return on a breach.
std::string check_parallel_call(const std::uint8_t *data, std::size_t size);

#endif
