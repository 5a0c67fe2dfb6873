// The steady clock, as the module reads it wherever it times its own work:
// the parallel front's waits and windows (propagation/round_wait.h) and how
// long a cgroup quota read stands (host/process_cores.cpp).
//
// A clock that never goes back and is not set: on POSIX systems the
// monotonic clock, which the C library reads without entering the kernel
// (the same clock and the same cost as std::chrono::steady_clock, whose
// readings these are); elsewhere std::chrono::steady_clock itself. Read in
// host/steady_clock.cpp.
#ifndef QUILLOMAR_HOST_STEADY_CLOCK_H
#define QUILLOMAR_HOST_STEADY_CLOCK_H

#include <cstdint>

// Nanoseconds of the steady clock since a point fixed while the process
// runs; readings of any thread compare. Some 20 to 30 ns a reading. Cannot
// fail.
std::int64_t host_steady_now_ns();

#endif
