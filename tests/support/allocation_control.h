// The tests' side of the module's allocation seam (host/allocation.h): it
// counts what the module holds and can refuse the k-th allocation.
#ifndef QUILLOMAR_TESTS_SUPPORT_ALLOCATION_CONTROL_H
#define QUILLOMAR_TESTS_SUPPORT_ALLOCATION_CONTROL_H

#include <cstddef>

// Zeroes the count of allocations and thread starts made and stops refusing
// either; the live count is kept, since blocks may outlive one test only by
// a fault.
void allocation_reset();
// Refuses the k-th allocation (1-based) counted from the last reset; 0 refuses none.
void allocation_refuse_at(long k);
// Refuses the k-th thread start (1-based) counted from the last reset; 0
// refuses none. Thread starts are counted apart from allocations.
void thread_start_refuse_at(long k);
// Thread start attempts since the last reset, refused ones included.
long thread_starts_made();
// Allocation attempts since the last reset, refused ones included.
long allocations_made();
// Blocks and arrays the module holds right now.
long allocations_live();
// The bytes asked for by the latest allocation attempt since the last reset
// (refused or not); 0 when there was none.
std::size_t allocation_last_bytes();

// How a sweep of refusals ended: the k whose refusal the call got through
// (it made fewer than k allocations, or found another way), and how many
// allocations that call made; -1 for both when no call got through.
struct RefusalSweep {
  long got_through_at = -1;
  long made_by_success = -1;
};

// The allocation tests' driver: runs `call(k)` with the k-th allocation
// refused, for k = first, first + 1, ..., until a call gets through
// (`call` returns true) or `most` calls have failed. `call` checks each
// outcome itself. The counts are reset after every call.
template <class Call>
RefusalSweep refuse_each_allocation(Call call, long first = 1, long most = 1000) {
  RefusalSweep sweep;
  for (long k = first; k < first + most; ++k) {
    allocation_reset();
    allocation_refuse_at(k);
    const bool got_through = call(k);
    const long made = allocations_made();
    allocation_reset();
    if (got_through) {
      sweep.got_through_at = k;
      sweep.made_by_success = made;
      break;
    }
  }
  return sweep;
}

#endif
