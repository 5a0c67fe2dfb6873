// The benchmark's definition of the module's allocation seam: the same C
// library, array new and huge-page calls as the shipped one, with a tally
// of the bytes that are live and of the most that were live at once.
//
// Each block carries its size in a header of one maximal alignment, so a
// release knows what it gives back (a large block, which starts on a huge
// page, has its size in a small table instead); the tally is three additions per seam
// call, and the module reaches the seam a handful of times per call.
#ifndef QUILLOMAR_BENCH_PEAK_ALLOCATION_H
#define QUILLOMAR_BENCH_PEAK_ALLOCATION_H

#include <cstddef>

struct AllocationTally {
  std::size_t live_bytes;  // requested bytes not yet released
  std::size_t peak_bytes;  // the most live at once since the last restart
  long calls;              // seam calls that took or resized memory since then
};

// Starts a new measurement: the peak drops to what is live now.
void allocation_tally_restart();
AllocationTally allocation_tally();

#endif
