// The steady clock (host/steady_clock.h).
#include "host/steady_clock.h"

#if defined(__unix__) || defined(__APPLE__)
#include <time.h>
#endif

#if !defined(CLOCK_MONOTONIC)
#include <chrono>
#endif

std::int64_t host_steady_now_ns() {
#if defined(CLOCK_MONOTONIC)
  // The clock std::chrono::steady_clock reads here; a refusal cannot
  // happen for it (a valid clock and address), as the C++ library assumes.
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<std::int64_t>(now.tv_sec) * 1000000000 + now.tv_nsec;
#else
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
#endif
}
