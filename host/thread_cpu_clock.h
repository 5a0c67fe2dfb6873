// The time the calling thread has run on a core: the one place the module
// asks the system for a thread's CPU time, which the parallel front weighs
// against the steady clock to learn whether its threads are given their
// cores (propagation/parallel_leaving.h).
//
// On a machine whose cores are all busy, a thread that wants to run waits
// its turn beside the others' threads: its wall time goes on, its CPU time
// does not. Elsewhere than where the POSIX per-thread clock exists, there is
// nothing to ask.
#ifndef QUILLOMAR_HOST_THREAD_CPU_CLOCK_H
#define QUILLOMAR_HOST_THREAD_CPU_CLOCK_H

#include <cstdint>

#if defined(__unix__) || defined(__APPLE__)
#include <time.h>
#endif

// Nanoseconds the calling thread has run on a core since it started, or -1
// when the system cannot tell (no per-thread clock, or the clock refused).
// A reading costs one system call, some 0.2 to 1 us. Called from any
// thread. Cannot fail otherwise.
inline std::int64_t thread_cpu_now_ns() {
#if defined(CLOCK_THREAD_CPUTIME_ID)
  timespec now{};
  if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now) != 0) return -1;
  return static_cast<std::int64_t>(now.tv_sec) * 1000000000 + now.tv_nsec;
#else
  return -1;
#endif
}

#endif
