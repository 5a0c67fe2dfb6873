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
// about CPUs and cgroups; elsewhere than Linux the hardware threads are all
// there is to ask.
//
// The cgroup reading is split so that its parsing can be tested on sample
// texts: cgroup_cpu_limit reads /proc/self/cgroup's and
// /proc/self/mountinfo's texts as given and the control files through a
// reader it is handed; process_cores hands it the real files.
#ifndef QUILLOMAR_HOST_PROCESS_CORES_H
#define QUILLOMAR_HOST_PROCESS_CORES_H

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

#if defined(__linux__)
#include <sched.h>
#endif

// The most cores counted: the host's compute-thread setting is held to the
// same bound (host/compute_threads.h).
constexpr std::int32_t process_cores_most = 1024;

// Reads the whole file at `path` into `text` as a NUL-terminated string of
// at most `capacity` - 1 bytes (capacity >= 1); false when it cannot be
// read. `data` is the reader's own.
using CgroupFileReader = bool (*)(const char *path, char *text, std::size_t capacity, void *data);

// The whole cores a quota of `quota` microseconds every `period` allows,
// rounded up, at most process_cores_most; 0 for no quota (a quota of -1 or
// below, or a period that is not positive). Cannot fail.
inline std::int32_t quota_cores(long long quota, long long period) {
  if (quota <= 0 || period <= 0) return 0;
  const long long cores = quota / period + (quota % period != 0 ? 1 : 0);
  return cores >= process_cores_most ? process_cores_most : static_cast<std::int32_t>(cores);
}

// Reads a whole number in [0, 2^62) at *text, skipping blanks before it,
// into *value and moves *text past it; false, *text unmoved, when none is
// there.
inline bool read_whole_number(const char **text, long long *value) {
  const char *at = *text;
  while (*at == ' ' || *at == '\t') at += 1;
  if (*at < '0' || *at > '9') return false;
  long long number = 0;
  for (; *at >= '0' && *at <= '9'; at += 1) {
    // Past 2^62 microseconds a quota is no limit worth reading.
    if (number > (1LL << 62) / 10) return false;
    number = number * 10 + (*at - '0');
  }
  *value = number;
  *text = at;
  return true;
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

// The next line of *text, from *text up to its '\n' or its end: *line and
// *length, *text moved past it. False at the end of the text.
inline bool next_line(const char **text, const char **line, std::size_t *length) {
  if (**text == '\0') return false;
  const char *end = std::strchr(*text, '\n');
  if (end == nullptr) end = *text + std::strlen(*text);
  *line = *text;
  *length = static_cast<std::size_t>(end - *text);
  *text = *end == '\n' ? end + 1 : end;
  return true;
}

// Whether `list`, `length` bytes of comma-separated names, holds `name`.
inline bool list_holds(const char *list, std::size_t length, const char *name) {
  const std::size_t name_length = std::strlen(name);
  std::size_t at = 0;
  while (at <= length) {
    std::size_t end = at;
    while (end < length && list[end] != ',') end += 1;
    if (end - at == name_length && std::memcmp(list + at, name, name_length) == 0) return true;
    at = end + 1;
  }
  return false;
}

// Copies `length` bytes of `from` into `to` of `capacity` as a string; false
// when it does not fit.
inline bool copy_text(char *to, std::size_t capacity, const char *from, std::size_t length) {
  if (length + 1 > capacity) return false;
  std::memcpy(to, from, length);
  to[length] = '\0';
  return true;
}

// The process's cgroup from /proc/self/cgroup's text: for the v2 hierarchy
// (`v2`) the line "0::PATH", else the v1 line "ID:CONTROLLERS:PATH" whose
// controllers include "cpu". PATH into `path` of `capacity`; false when no
// such line is there or it does not fit.
inline bool cgroup_path_of(const char *proc_cgroup, bool v2, char *path, std::size_t capacity) {
  const char *line = nullptr;
  std::size_t length = 0;
  while (next_line(&proc_cgroup, &line, &length)) {
    const char *first = static_cast<const char *>(std::memchr(line, ':', length));
    if (first == nullptr) continue;
    const char *controllers = first + 1;
    const char *second = static_cast<const char *>(
        std::memchr(controllers, ':', length - static_cast<std::size_t>(controllers - line)));
    if (second == nullptr) continue;
    const auto controllers_length = static_cast<std::size_t>(second - controllers);
    const bool wanted = v2 ? (first - line == 1 && line[0] == '0' && controllers_length == 0)
                           : list_holds(controllers, controllers_length, "cpu");
    if (!wanted) continue;
    const char *own = second + 1;
    return copy_text(path, capacity, own, length - static_cast<std::size_t>(own - line));
  }
  return false;
}

// Where the hierarchy is mounted, from /proc/self/mountinfo's text: the
// first line of file system type "cgroup2" (`v2`), or of type "cgroup"
// whose super options include "cpu". Its mount point into `mount_point`
// and the cgroup it shows as its root into `root` (each of `capacity`);
// false when there is none or they do not fit. A line reads "ID PARENT
// MAJOR:MINOR ROOT MOUNT_POINT OPTIONS [OPTIONAL...] - TYPE SOURCE
// SUPER_OPTIONS".
inline bool cgroup_mount_of(const char *mountinfo, bool v2, char *mount_point, char *root,
                            std::size_t capacity) {
  const char *line = nullptr;
  std::size_t length = 0;
  while (next_line(&mountinfo, &line, &length)) {
    // Fields before " - ", then three after it.
    const char *fields[6] = {};
    std::size_t lengths[6] = {};
    std::size_t count = 0, at = 0;
    bool separated = false;
    const char *after[3] = {};
    std::size_t after_lengths[3] = {};
    std::size_t after_count = 0;
    while (at < length) {
      while (at < length && line[at] == ' ') at += 1;
      const std::size_t start = at;
      while (at < length && line[at] != ' ') at += 1;
      if (at == start) break;
      const std::size_t field_length = at - start;
      if (!separated && field_length == 1 && line[start] == '-') {
        separated = true;
      } else if (!separated) {
        if (count < 6) {
          fields[count] = line + start;
          lengths[count] = field_length;
        }
        count += 1;
      } else if (after_count < 3) {
        after[after_count] = line + start;
        after_lengths[after_count] = field_length;
        after_count += 1;
      }
    }
    if (!separated || count < 6 || after_count < 3) continue;
    const char *type = v2 ? "cgroup2" : "cgroup";
    if (after_lengths[0] != std::strlen(type) || std::memcmp(after[0], type, after_lengths[0]) != 0)
      continue;
    if (!v2 && !list_holds(after[2], after_lengths[2], "cpu")) continue;
    return copy_text(root, capacity, fields[3], lengths[3]) &&
           copy_text(mount_point, capacity, fields[4], lengths[4]);
  }
  return false;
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
  // A cgroup's path and a mount point are short: a longer one is not read.
  constexpr std::size_t path_capacity = 1024;
  for (const bool v2 : {true, false}) {
    char own[path_capacity], mount_point[path_capacity], root[path_capacity];
    if (!cgroup_path_of(proc_cgroup, v2, own, path_capacity)) continue;
    if (!cgroup_mount_of(mountinfo, v2, mount_point, root, path_capacity)) continue;
    // The mount shows the hierarchy from `root` down (a container's
    // namespace shows its own cgroup as "/"): the process's cgroup is
    // below it, or its path is already relative to it.
    const char *below = own;
    const std::size_t root_length = std::strlen(root);
    if (std::strcmp(root, "/") != 0 && std::strncmp(own, root, root_length) == 0 &&
        (own[root_length] == '/' || own[root_length] == '\0'))
      below = own + root_length;
    char directory[path_capacity];
    const int written = std::snprintf(directory, sizeof directory, "%s%s", mount_point,
                                      std::strcmp(below, "/") == 0 ? "" : below);
    if (written < 0 || static_cast<std::size_t>(written) >= sizeof directory) continue;
    const std::size_t mount_length = std::strlen(mount_point);
    std::int32_t tightest = 0;
    bool found_hierarchy = false;
    for (;;) {
      // The directory and the longest control file's name; a control file
      // holds two numbers of at most 20 digits.
      char file[path_capacity + 32], text[64], period_text[64];
      std::int32_t cores = 0;
      if (v2) {
        std::snprintf(file, sizeof file, "%s/cpu.max", directory);
        if (read(file, text, sizeof text, data)) {
          found_hierarchy = true;
          cores = cpu_max_cores(text);
        }
      } else {
        std::snprintf(file, sizeof file, "%s/cpu.cfs_quota_us", directory);
        const bool quota_read = read(file, text, sizeof text, data);
        std::snprintf(file, sizeof file, "%s/cpu.cfs_period_us", directory);
        if (quota_read && read(file, period_text, sizeof period_text, data)) {
          found_hierarchy = true;
          cores = cfs_quota_cores(text, period_text);
        }
      }
      if (cores > 0 && (tightest == 0 || cores < tightest)) tightest = cores;
      // Up one cgroup, until the mounted root has been read.
      std::size_t length = std::strlen(directory);
      if (length <= mount_length) break;
      while (length > mount_length && directory[length - 1] != '/') length -= 1;
      if (length > mount_length) length -= 1;  // the '/' before the last name
      directory[length] = '\0';
    }
    // The v2 hierarchy without the cpu controller (no cpu.max anywhere on
    // the way, as where v1's "cpu" holds it) says nothing: ask v1.
    if (found_hierarchy || tightest > 0) return tightest;
  }
  return 0;
}

#if defined(__linux__)
// Reads a file of /proc or /sys whole: such a file is made as it is read,
// so it is read to its end, what fits kept.
inline bool read_system_file(const char *path, char *text, std::size_t capacity, void *) {
  std::FILE *file = std::fopen(path, "r");
  if (file == nullptr) return false;
  std::size_t held = 0;
  for (;;) {
    char scratch[512];  // any size serves: the rest past `capacity` is read and dropped
    const std::size_t got = std::fread(scratch, 1, sizeof scratch, file);
    if (got == 0) break;
    const std::size_t kept = got < capacity - 1 - held ? got : capacity - 1 - held;
    std::memcpy(text + held, scratch, kept);
    held += kept;
  }
  const bool failed = std::ferror(file) != 0;
  std::fclose(file);
  text[held] = '\0';
  return !failed;
}

// Reads /proc/self/mountinfo's lines of cgroup mounts alone, which are few
// where the whole can run to tens of kilobytes.
inline bool read_cgroup_mounts(char *text, std::size_t capacity) {
  std::FILE *file = std::fopen("/proc/self/mountinfo", "r");
  if (file == nullptr) return false;
  std::size_t held = 0;
  // A mountinfo line holds two paths and its options: a longer one is
  // skipped.
  char line[4096];
  bool whole = true;  // the last piece read ended its line
  while (std::fgets(line, sizeof line, file) != nullptr) {
    const std::size_t length = std::strlen(line);
    const bool ends = length > 0 && line[length - 1] == '\n';
    const bool kept =
        whole && ends && std::strstr(line, " - cgroup") != nullptr && held + length < capacity;
    if (kept) {
      std::memcpy(text + held, line, length);
      held += length;
    }
    whole = ends;
  }
  std::fclose(file);
  text[held] = '\0';
  return true;
}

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
  // /proc/self/cgroup: a line a hierarchy, about a dozen; the cgroup mounts
  // alone: a line each, a dozen or two.
  char proc_cgroup[4096], mounts[8192];
  if (read_system_file("/proc/self/cgroup", proc_cgroup, sizeof proc_cgroup, nullptr) &&
      read_cgroup_mounts(mounts, sizeof mounts))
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
