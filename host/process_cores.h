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
// the root counting. The one file of the host layer that asks the system
// about CPUs; where the cgroup is, is read as host/cgroup_hierarchy.h reads
// it for every controller. Elsewhere than Linux the hardware threads are
// all there is to ask.
//
// The cgroup reading is split so that its parsing can be tested on sample
// texts: cgroup_cpu_limit reads /proc/self/cgroup's and
// /proc/self/mountinfo's texts as given and the control files through a
// reader it is handed; process_cores hands it the real files. It takes no
// memory: its texts are on the stack.
#ifndef QUILLOMAR_HOST_PROCESS_CORES_H
#define QUILLOMAR_HOST_PROCESS_CORES_H

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <thread>

#include "host/cgroup_hierarchy.h"

#if defined(__linux__)
#include <sched.h>
#endif

// The most cores counted: the host's compute-thread setting is held to the
// same bound (host/compute_threads.h).
constexpr std::int32_t process_cores_most = 1024;

// The whole cores a quota of `quota` microseconds every `period` allows,
// rounded up, at most process_cores_most; 0 for no quota (a quota of -1 or
// below, or a period that is not positive). Cannot fail.
inline std::int32_t quota_cores(long long quota, long long period) {
  if (quota <= 0 || period <= 0) return 0;
  const long long cores = quota / period + (quota % period != 0 ? 1 : 0);
  return cores >= process_cores_most ? process_cores_most : static_cast<std::int32_t>(cores);
}

// The cores a cgroup v2 cpu.max text allows: "QUOTA PERIOD" in
// microseconds, or "max PERIOD" for no quota. 0 for no quota, and for a
// text that is neither (nothing is known of it). Cannot fail.
inline std::int32_t cpu_max_cores(const char *text) {
  long long quota = 0, period = 0;
  if (!read_whole_number(&text, &quota)) return 0;  // "max", or not a quota
  if (!read_whole_number(&text, &period)) return 0;
  return quota_cores(quota, period);
}

// The cores a cgroup v1 cpu.cfs_quota_us and cpu.cfs_period_us allow: 0
// for no quota (-1) and for texts that are not numbers. Cannot fail.
inline std::int32_t cfs_quota_cores(const char *quota_text, const char *period_text) {
  long long quota = 0, period = 0;
  if (!read_whole_number(&quota_text, &quota) || !read_whole_number(&period_text, &period))
    return 0;  // "-1": no quota
  return quota_cores(quota, period);
}

// The cores the process's cgroup quota allows, from /proc/self/cgroup's
// and /proc/self/mountinfo's texts, reading the control files through
// `read`: the tightest quota of the process's cgroup and of each cgroup
// above it up to the hierarchy's mounted root, in the v2 hierarchy where
// the process has a cgroup there and it is mounted, else in the v1 "cpu"
// hierarchy. 0 when no quota is found (none is set, or the files cannot be
// read or make no sense: nothing is known). Cannot fail.
inline std::int32_t cgroup_cpu_limit(const char *proc_cgroup, const char *mountinfo,
                                     CgroupFileReader read, void *data) {
  for (const char *controller : {static_cast<const char *>(nullptr), "cpu"}) {
    char folder[cgroup_path_capacity];
    std::size_t mount_length = 0;
    if (!cgroup_folder_of(proc_cgroup, mountinfo, controller, folder, &mount_length)) continue;
    std::int32_t tightest = 0;
    bool found_hierarchy = false;
    do {
      // A control file holds two numbers of at most 20 digits.
      char text[64], period_text[64];
      std::int32_t cores = 0;
      if (controller == nullptr) {
        if (read_cgroup_file(folder, "cpu.max", read, data, text, sizeof text)) {
          found_hierarchy = true;
          cores = cpu_max_cores(text);
        }
      } else if (read_cgroup_file(folder, "cpu.cfs_quota_us", read, data, text, sizeof text) &&
                 read_cgroup_file(folder, "cpu.cfs_period_us", read, data, period_text,
                                  sizeof period_text)) {
        found_hierarchy = true;
        cores = cfs_quota_cores(text, period_text);
      }
      if (cores > 0 && (tightest == 0 || cores < tightest)) tightest = cores;
    } while (cgroup_folder_up(folder, mount_length));
    // The v2 hierarchy without the cpu controller (no cpu.max anywhere on
    // the way, as where v1's "cpu" holds it) says nothing: ask v1.
    if (found_hierarchy || tightest > 0) return tightest;
  }
  return 0;
}

#if defined(__linux__)
// How long a quota read from the files stands: a quota changed while the
// process runs (a container's runtime may) is seen within a second, and a
// loop of small calls reads the files once a second, not once a call (they
// cost some 100 microseconds, far more than a small call).
constexpr std::int64_t cgroup_quota_kept_nanoseconds = 1000000000;

// The cores the process's cgroup quota allows (cgroup_cpu_limit over the
// real files), read again once cgroup_quota_kept_nanoseconds have passed
// since the last reading; 0 for no quota. Called from any thread: two
// threads may both read the files, and either's answer stands. Cannot fail.
inline std::int32_t process_cgroup_cpu_limit() {
  static std::atomic<std::int32_t> kept_limit{0};
  static std::atomic<std::int64_t> read_at{0};  // steady clock, nanoseconds; 0: never read
  const std::int64_t now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                               std::chrono::steady_clock::now().time_since_epoch())
                               .count();
  const std::int64_t last = read_at.load(std::memory_order_acquire);
  if (last != 0 && now - last < cgroup_quota_kept_nanoseconds)
    return kept_limit.load(std::memory_order_relaxed);
  std::int32_t limit = 0;
  char proc_cgroup[cgroup_proc_text_capacity], mounts[cgroup_mounts_text_capacity];
  if (read_process_cgroup_texts(proc_cgroup, mounts))
    limit = cgroup_cpu_limit(proc_cgroup, mounts, read_system_file, nullptr);
  kept_limit.store(limit, std::memory_order_relaxed);
  read_at.store(now == 0 ? 1 : now, std::memory_order_release);
  return limit;
}
#endif

// The cores this process may run on: the CPUs of its affinity, cut to what
// its cgroup's CPU quota allows; where the affinity cannot be read, the
// hardware threads, cut likewise. A whole number in [1,
// process_cores_most]. The affinity is asked every time (under a
// microsecond); the quota's files are read at most once a second
// (process_cgroup_cpu_limit). Asked once a call, where a call sizes its
// threads, never per unit of work. Called from any thread; it takes no
// memory of the module's. Cannot fail: what cannot be read counts for
// nothing.
inline std::int32_t process_cores() {
  long cores = 0;
#if defined(__linux__)
  cpu_set_t allowed;
  CPU_ZERO(&allowed);
  // A machine of more CPUs than a cpu_set_t holds (1024) refuses the call:
  // the hardware threads stand.
  if (sched_getaffinity(0, sizeof allowed, &allowed) == 0) cores = CPU_COUNT(&allowed);
#endif
  // Asked only without the affinity: the C library reads it from a file.
  if (cores < 1) cores = static_cast<long>(std::thread::hardware_concurrency());
#if defined(__linux__)
  const std::int32_t limit = process_cgroup_cpu_limit();
  if (limit > 0 && limit < cores) cores = limit;
#endif
  if (cores < 1) return 1;
  return cores > process_cores_most ? process_cores_most : static_cast<std::int32_t>(cores);
}

#endif
