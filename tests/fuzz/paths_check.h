// The call fuzzer's judge of quillomar_path and quillomar_allocation (and
// of quillomar_grid_front, over the same fronts): a
// byte string becomes a cost array and grid options, the W quillomar_grid
// builds from them, a front grown by quillomar over it, and then one call
// of a path or the allocation map over that W and, for the cost-array
// form, the same call over the cost array itself. Each is held to a model
// written from the help: the tight-edge rule, the backward breadth-first
// search from each target over tight in-edges (sources ascending, the
// first start met ends it), the forward one from all start points in
// their order for the map; the messages in their documented order. Every
// returned path is checked besides as a walk over W's edges, each step
// tight, from a start (D == 0) to its target, and its start output its
// first vertex; the cost-array form must equal the W form, bit for bit.
// With an allocation refused the call ends in its module's "out of memory"
// or as it does with nothing refused; with a memory limit it is refused
// exactly when the host could not hold what it asks for. Nothing is left
// held after any call.
//
// Layout, after the first byte (bits 0-1: nlhs, 0 .. 3; bits 2-7: the entry, fuzz_entry.h):
//   mode byte     bit 0: the map, else a path; bit 1: also the cost-array
//                 form; bit 2: a path call gives S; bit 3: D and S in cost's
//                 shape (cost form); bits 4-5: a fault put into D or S (0
//                 none, 1 D(v) + 1, 2 D(v) = 0, 3 S(v) = 1); bit 6: the map
//                 is given one more start point; bit 7: instead of either,
//                 [D, S] = quillomar_grid_front(cost, ...) of the same front,
//                 held to quillomar's over W to the bit (nlhs 1: D alone),
//                 or cut at 'MaxDistance' (the cut byte)
//   shape byte    even: 2-D, dimensions % 7 + 1; odd: 3-D, % 4 + 1
//   dimensions    one byte each
//   costs         one byte each: % 13, grid_cost_at (never negative; as a
//                 single for a single cost), or % 11, grid_integer_cost_at
//                 for an integer one
//   options byte  bits 0-1: connectivity (default, 4/6, 8/18, 16/26);
//                 bits 2-3: rule (mean, target, source, mean); bit 4: spacing;
//                 bits 5-7: the class of the cost that the grid front and
//                 the cost form are given (double, single, uint8, int16,
//                 uint16, int32, int64, uint64), W built from double(cost)
//   limit byte    255: Inf; else the front's iteration limit % (n + 1)
//   starts        a count byte (% 3 + 1), then one byte each (% n, once each)
//   host byte     >= 0xC0: refuse allocation (byte & 7) + 1 of the path or
//                 map call; 0x80 .. 0xBF: a memory limit of (byte & 63) * 32
//                 bytes; else neither
//   fault byte    the vertex of the fault (% n); the map's extra start (% (n + 1))
//   targets       a count byte (% 4), then one byte each (% (n + 1))
//   cut byte      the grid front's (mode bit 7): bits 0-3 'MaxDistance', 0
//                 none, 1-7 -Inf, -1, 0, 0.5, 2, 7.5, Inf, 8-15 the whole
//                 front's distance of the cut vertex (a cut among ties);
//                 bit 4 'Progress', true; bits 5-6 the queue: 0 as shipped
//                 on one thread, 1 the bucket front forced alone, 2 and 3
//                 forced on 2 and 4 threads. A cut front is held to the one
//                 the help defines from the whole front over W, to the bit
//   cut vertex    % n
// A breach prints what broke and traps, as call_check.h says.
#ifndef QUILLOMAR_TESTS_FUZZ_PATHS_CHECK_H
#define QUILLOMAR_TESTS_FUZZ_PATHS_CHECK_H

#include <cstddef>
#include <cstdint>
#include <string>

// Runs and judges the path or map call that `data` encodes. Returns "ok"
// or the text of its error. Does not return on a breach.
std::string check_paths_call(const std::uint8_t *data, std::size_t size);

#endif
