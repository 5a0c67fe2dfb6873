// The cores this process may run on (host/process_cores.h): its CPU
// affinity, and its cgroup's CPU quota read through the one walk of a
// hierarchy.
#include "host/process_cores.h"

#include <atomic>
#include <cstddef>
#include <initializer_list>
#include <thread>

#include "host/steady_clock.h"

#if defined(__linux__)
#include <sched.h>
#endif

namespace {

// The whole cores a quota of `quota` microseconds every `period` allows,
// rounded up, at most process_cores_most; 0 for no quota (a quota of -1 or
// below, or a period that is not positive). Cannot fail.
std::int32_t quota_cores(long long quota, long long period) {
  if (quota <= 0 || period <= 0) return 0;
  const long long cores = quota / period + (quota % period != 0 ? 1 : 0);
  return cores >= process_cores_most ? process_cores_most : static_cast<std::int32_t>(cores);
}

// What the walk over one hierarchy carries: the reader, which files to
// read (v2's or v1's), the tightest quota found so far, and whether any
// cgroup on the way had the files at all.
struct CpuWalk {
  CgroupFileReader read;
  void *data;
  bool v2;
  std::int32_t tightest;  // 0: no quota found yet
  bool found_hierarchy;
};

// A CgroupFolderVisitor over a CpuWalk: the cgroup's quota, when it has
// one, tightens the walk's.
void visit_cpu_quota(const char *folder, void *data) {
  auto *walk = static_cast<CpuWalk *>(data);
  // A control file holds two numbers of at most 20 digits.
  char text[64], period_text[64];
  std::int32_t cores = 0;
  if (walk->v2) {
    if (read_cgroup_file(folder, "cpu.max", walk->read, walk->data, text, sizeof text)) {
      walk->found_hierarchy = true;
      cores = cpu_max_cores(text);
    }
  } else if (read_cgroup_file(folder, "cpu.cfs_quota_us", walk->read, walk->data, text,
                              sizeof text) &&
             read_cgroup_file(folder, "cpu.cfs_period_us", walk->read, walk->data, period_text,
                              sizeof period_text)) {
    walk->found_hierarchy = true;
    cores = cfs_quota_cores(text, period_text);
  }
  if (cores > 0 && (walk->tightest == 0 || cores < walk->tightest)) walk->tightest = cores;
}

}  // namespace

std::int32_t cpu_max_cores(const char *text) {
  long long quota = 0, period = 0;
  if (!read_whole_number(&text, &quota)) return 0;  // "max", or not a quota
  if (!read_whole_number(&text, &period)) return 0;
  return quota_cores(quota, period);
}

std::int32_t cfs_quota_cores(const char *quota_text, const char *period_text) {
  long long quota = 0, period = 0;
  if (!read_whole_number(&quota_text, &quota) || !read_whole_number(&period_text, &period))
    return 0;  // "-1": no quota
  return quota_cores(quota, period);
}

std::int32_t cgroup_cpu_limit(const char *proc_cgroup, const char *mountinfo, CgroupFileReader read,
                              void *data) {
  for (const char *controller : {static_cast<const char *>(nullptr), "cpu"}) {
    CpuWalk walk{read, data, controller == nullptr, 0, false};
    if (!cgroup_walk_up(proc_cgroup, mountinfo, controller, visit_cpu_quota, &walk)) continue;
    // The v2 hierarchy without the cpu controller (no cpu.max anywhere on
    // the way, as where v1's "cpu" holds it) says nothing: ask v1.
    if (walk.found_hierarchy || walk.tightest > 0) return walk.tightest;
  }
  return 0;
}

namespace {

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
std::int32_t process_cgroup_cpu_limit() {
  static std::atomic<std::int32_t> kept_limit{0};
  static std::atomic<std::int64_t> read_at{0};  // steady clock, nanoseconds; 0: never read
  const std::int64_t now = host_steady_now_ns();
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

}  // namespace

std::int32_t process_cores() {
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
