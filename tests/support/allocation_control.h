// The tests' side of the module's allocation seam (host/allocation.h): it
// counts what the module holds and can refuse the k-th allocation.
#ifndef QUILLOMAR_TESTS_SUPPORT_ALLOCATION_CONTROL_H
#define QUILLOMAR_TESTS_SUPPORT_ALLOCATION_CONTROL_H

#include <cstddef>

// Zeroes the count of allocations made and stops refusing; the live count is
// kept, since blocks may outlive one test only by a fault.
void allocation_reset();
// Refuses the k-th allocation (1-based) counted from the last reset; 0 refuses none.
void allocation_refuse_at(long k);
// Allocation attempts since the last reset, refused ones included.
long allocations_made();
// Blocks and arrays the module holds right now.
long allocations_live();
// The bytes asked for by the latest allocation attempt since the last reset
// (refused or not); 0 when there was none.
std::size_t allocation_last_bytes();

#endif
