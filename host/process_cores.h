// How many cores this process may run on: the one count of cores the module
// and its benchmark use, wherever they size a number of threads.
//
// The machine's hardware threads (std::thread::hardware_concurrency) say
// nothing of what the process is given: `taskset`, a container's cpuset or
// a job scheduler narrows its CPU affinity, and a container's CPU quota
// (a cgroup's cpu.max, or cpu.cfs_quota_us over cpu.cfs_period_us in the
// older hierarchy) lets it run only so many cores' worth of time. Threads
// beyond either run no faster, and each holds its own memory. So the count
// is the CPUs of the process's affinity, cut to the whole cores its
// cgroup's quota allows, rounded up (1.5 cores' worth lets two threads run
// most of the time), the tightest quota on the way from its cgroup up to
// the root counting. host/process_cores.cpp is the one file of the host
// layer that asks the system about CPUs; where the cgroup is, and the walk
// up from it, are host/cgroup_hierarchy.h's, as for every controller.
// Elsewhere than Linux the hardware threads are all there is to ask.
//
// The cgroup reading is split so that its parsing can be tested on sample
// texts: cgroup_cpu_limit reads /proc/self/cgroup's and
// /proc/self/mountinfo's texts as given and the control files through a
// reader it is handed; process_cores hands it the real files. It takes no
// memory: its texts are on the stack.
#ifndef QUILLOMAR_HOST_PROCESS_CORES_H
#define QUILLOMAR_HOST_PROCESS_CORES_H

#include <cstdint>

#include "host/cgroup_hierarchy.h"

// The most cores counted: the host's compute-thread setting is held to the
// same bound (host/compute_threads.h).
constexpr std::int32_t process_cores_most = 1024;

// The cores a cgroup v2 cpu.max text allows: "QUOTA PERIOD" in
// microseconds, or "max PERIOD" for no quota; rounded up, at most
// process_cores_most. 0 for no quota, and for a text that is neither, or
// whose period is not positive (nothing is known of it). Cannot fail.
std::int32_t cpu_max_cores(const char *text);

// The cores a cgroup v1 cpu.cfs_quota_us and cpu.cfs_period_us allow, as
// cpu_max_cores counts them: 0 for no quota (-1) and for texts that are not
// numbers. Cannot fail.
std::int32_t cfs_quota_cores(const char *quota_text, const char *period_text);

// The cores the process's cgroup quota allows, from /proc/self/cgroup's
// and /proc/self/mountinfo's texts, reading the control files through
// `read`: the tightest quota of the process's cgroup and of each cgroup
// above it up to the hierarchy's mounted root (cgroup_walk_up), in the v2
// hierarchy where the process has a cgroup there and it is mounted, else in
// the v1 "cpu" hierarchy. 0 when no quota is found (none is set, or the
// files cannot be read or make no sense: nothing is known). Cannot fail.
std::int32_t cgroup_cpu_limit(const char *proc_cgroup, const char *mountinfo, CgroupFileReader read,
                              void *data);

// The cores this process may run on: the CPUs of its affinity, cut to what
// its cgroup's CPU quota allows; where the affinity cannot be read, the
// hardware threads, cut likewise. A whole number in [1,
// process_cores_most]. The affinity is asked every time (under a
// microsecond); the quota's files are read at most once a second. Asked
// once a call, where a call sizes its threads, never per unit of work.
// Called from any thread; it takes no memory of the module's. Cannot fail:
// what cannot be read counts for nothing.
std::int32_t process_cores();

#endif
