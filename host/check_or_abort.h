// What every debug checker's check after each step shares (heap/heap_check.h,
// queues/radix_heap_check.h, queues/quad_heap_check.h,
// propagation/parallel_front_check.h at a round's end): the largest
// structure it is run on, and what it does when an invariant is broken.
// Included by the *_check.h headers alone, so it reaches the module only in
// the fuzz build (QUILLOMAR_CHECK_EACH_EXTRACTION).
#ifndef QUILLOMAR_HOST_CHECK_OR_ABORT_H
#define QUILLOMAR_HOST_CHECK_OR_ABORT_H

#include <cstdint>
#include <cstdio>
#include <cstdlib>

// The largest structure, in the units its check walks (nodes, vertices),
// that is checked after each step: a full check costs time linear in the
// structure, so checking every step of a large one would make a front
// quadratic; the fuzzer's graphs stay far below this.
constexpr std::int64_t check_each_step_limit = 4096;

// Precondition: `size` is the structure's size in the units of
// check_each_step_limit, and `first_broken` a checker's call that returns
// null or the text of the first invariant found broken. Does nothing when
// size is above check_each_step_limit; otherwise calls `first_broken`, and
// when it names an invariant broken, prints "`step`: <the text>" on stderr
// and ends the process (std::abort), which the fuzzer records as a crash.
// Returns only when nothing was found broken.
template <class FirstBroken>
inline void check_or_abort(std::int64_t size, const char *step, const FirstBroken &first_broken) {
  if (size > check_each_step_limit) return;
  const char *broken = first_broken();
  if (broken == nullptr) return;
  std::fprintf(stderr, "%s: %s\n", step, broken);
  std::abort();
}

#endif
