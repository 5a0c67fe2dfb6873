// The time the calling thread has run on a core: the one place the module
// asks the system for a thread's CPU time, which the parallel front weighs
// against the steady clock (host/steady_clock.h) to learn whether its
// threads are given their cores (propagation/parallel_leaving.h).
//
// On a machine whose cores are all busy, a thread that wants to run waits
// its turn beside the others' threads: its wall time goes on, its CPU time
// does not. Elsewhere than where the POSIX per-thread clock exists, there is
// nothing to ask. The system's clock is read in host/thread_cpu_clock.cpp.
#ifndef QUILLOMAR_HOST_THREAD_CPU_CLOCK_H
#define QUILLOMAR_HOST_THREAD_CPU_CLOCK_H

#include <cstdint>

// Nanoseconds the calling thread has run on a core since it started, or -1
// when the system cannot tell (no per-thread clock, or the clock refused).
// A reading costs one system call, some 0.2 to 1 us. Called from any
// thread. Cannot fail otherwise.
std::int64_t thread_cpu_now_ns();

#endif
