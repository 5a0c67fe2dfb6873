// How many threads the host lets one computation use: its own setting for
// compute threads, asked on the calling thread (a host call, like any
// other, made only there).
//
// MATLAB's maxNumCompThreads (1 on a parallel-pool worker, so that a pool is
// not oversubscribed); GNU Octave's nproc, which honours OMP_NUM_THREADS;
// the built-in host answers both with what its tests set (1 unless set).
// Asked in host/compute_threads.cpp.
#ifndef QUILLOMAR_HOST_COMPUTE_THREADS_H
#define QUILLOMAR_HOST_COMPUTE_THREADS_H

#include <cstdint>

// Precondition: on the thread that entered mexFunction. Returns the host's
// setting, a whole number in [1, 1024]; 1 when the host gives nothing
// usable. Fails: as the host's own function fails (it ends the call from
// inside its error call, before anything of the call exists).
std::int32_t host_compute_threads();

// Precondition: on the thread that entered mexFunction. The threads a call
// may take: the host's setting, at most the cores the process may run on
// (host/process_cores.h: its affinity and its cgroup's quota), since a
// setting above them runs no faster; in [1, 1024]. The cores are counted
// only when the setting allows more than one. Fails: as
// host_compute_threads.
std::int32_t host_threads_allowed();

#endif
