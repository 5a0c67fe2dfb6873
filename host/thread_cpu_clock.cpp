// The calling thread's CPU time (host/thread_cpu_clock.h), from the POSIX
// per-thread clock where there is one.
#include "host/thread_cpu_clock.h"

#if defined(__unix__) || defined(__APPLE__)
#include <time.h>
#endif

std::int64_t thread_cpu_now_ns() {
#if defined(CLOCK_THREAD_CPUTIME_ID)
  timespec now{};
  if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now) != 0) return -1;
  return static_cast<std::int64_t>(now.tv_sec) * 1000000000 + now.tv_nsec;
#else
  return -1;
#endif
}
