// Whether the host can make a call's outputs: the memory the process may
// still take, as far as the module can learn it, asked before the outputs
// are made.
//
// A host that cannot make an output ends the call itself, with its own
// message and no identifier (Octave: "NAME: failed to allocate N bytes of
// memory"; MATLAB: its out-of-memory error), and the module gets no chance
// to answer; and Octave copies each output into an array of its own as the
// call returns, so a call whose outputs were made can still fail after all
// its work. So each entry, once every argument is tested and before it
// makes an output or does any work, asks host_can_hold_outputs with the
// outputs' bytes and refuses with "Out of memory." (quillomar:outOfMemory)
// when the answer is no.
//
// What limits the process, on Linux: RLIMIT_AS (ulimit -v) less the address
// space in use, RLIMIT_DATA less the data in use, and the memory limit of
// the process's cgroup and of each one above it, up to the highest its
// mount shows, less its usage: v2's memory.max less memory.current, or v1's
// memory.limit_in_bytes less memory.usage_in_bytes, wherever the memory
// controller's hierarchy is mounted (host/cgroup_hierarchy.h finds it). The
// page cache in either is not counted as used (the kernel reclaims it
// before it refuses memory). v2's "max" and v1's 2^63 less a page are no
// limit. Elsewhere nothing is learnt, and the host's own message is what a
// refused output ends in. Memory that others take between the question and
// the host's allocation is not foreseen either.
//
// The cgroup reading is split so that it can be tested on sample layouts:
// cgroup_memory_room reads /proc/self/cgroup's and /proc/self/mountinfo's
// texts as given and the control files through a reader it is handed;
// process_memory_room hands it the real files. Nothing here allocates:
// every text is on the stack.
//
// This file, host/builtin/ and the tests: the built-in host answers from a
// limit the tests set (BuiltinHost::limit_memory), else as a real host does.
#ifndef QUILLOMAR_HOST_MEMORY_ROOM_H
#define QUILLOMAR_HOST_MEMORY_ROOM_H

#include <cstddef>
#include <cstdint>
#include <initializer_list>

#include "host/cgroup_hierarchy.h"

#if defined(__linux__)
#include <sys/resource.h>
#include <unistd.h>
#endif

// How many copies of each output the host holds at its peak: Octave copies
// an output into its own array as the call returns (measured: a batch whose
// D is 800 MB peaks 1.6 GB above Octave itself), MATLAB takes the module's
// array as it is. The built-in host counts as Octave, the stricter.
#if defined(HAVE_OCTAVE) || defined(QUILLOMAR_BUILTIN_HOST)
constexpr std::size_t host_output_copies = 2;
#else
constexpr std::size_t host_output_copies = 1;
#endif

// Outputs below this are made without asking: reading the limits takes
// some tens of microseconds, more than a whole call on a small graph, while
// a call whose outputs reach 1 MiB has 2^17 vertices or more to work on.
constexpr std::size_t host_room_asked_from = std::size_t{1} << 20;

// A memory.stat: some fifty lines of a name and a number, 2 KB on the
// kernels of today; were it cut short, the page cache read is less, never
// more, than it is.
constexpr std::size_t cgroup_memory_stat_capacity = 8192;

// `limit` less `used`, 0 where `used` is more. Cannot fail.
inline std::uint64_t room_less(std::uint64_t limit, std::uint64_t used) {
  return limit > used ? limit - used : 0;
}

// The number on the line of a memory.stat text that starts with `key` and
// a space; 0 when there is none or it is not a number. Cannot fail.
inline std::uint64_t memory_stat_value(const char *stat, const char *key) {
  const std::size_t key_length = std::strlen(key);
  const char *line = nullptr;
  std::size_t length = 0;
  while (next_line(&stat, &line, &length))
    if (length > key_length && std::memcmp(line, key, key_length) == 0 &&
        line[key_length] == ' ') {
      const char *at = line + key_length;
      long long value = 0;
      return read_whole_number(&at, &value) ? static_cast<std::uint64_t>(value) : 0;
    }
  return 0;
}

// The least room a cgroup memory limit leaves the process, from
// /proc/self/cgroup's and /proc/self/mountinfo's texts, reading the control
// files through `read`: of the process's cgroup and of each one above it up
// to the hierarchy's mounted root, its limit less its usage, the page cache
// (memory.stat's "file" in v2, v1's "total_cache", both of the cgroup and
// those below it as its usage is) not counted as used. In the v2 hierarchy
// and in v1's "memory" both: the controller is in one of them, and the
// other has no such files. UINT64_MAX when no limit is found (none is set,
// "max" or v1's no limit, or the files cannot be read: nothing is known).
// Cannot fail.
inline std::uint64_t cgroup_memory_room(const char *proc_cgroup, const char *mountinfo,
                                        CgroupFileReader read, void *data) {
  std::uint64_t room = UINT64_MAX;
  for (const char *controller : {static_cast<const char *>(nullptr), "memory"}) {
    char folder[cgroup_path_capacity];
    std::size_t mount_length = 0;
    if (!cgroup_folder_of(proc_cgroup, mountinfo, controller, folder, &mount_length)) continue;
    const bool v2 = controller == nullptr;
    do {
      // Each file holds one number of at most 20 digits, or "max".
      char limit_text[64], usage_text[64];
      long long limit = 0, usage = 0;
      const char *limit_at = limit_text, *usage_at = usage_text;
      // read_whole_number reads neither "max" nor v1's 2^63 less a page:
      // no limit.
      if (read_cgroup_file(folder, v2 ? "memory.max" : "memory.limit_in_bytes", read, data,
                           limit_text, sizeof limit_text) &&
          read_cgroup_file(folder, v2 ? "memory.current" : "memory.usage_in_bytes", read, data,
                           usage_text, sizeof usage_text) &&
          read_whole_number(&limit_at, &limit) && read_whole_number(&usage_at, &usage)) {
        char stat[cgroup_memory_stat_capacity];
        const std::uint64_t cached =
            read_cgroup_file(folder, "memory.stat", read, data, stat, sizeof stat)
                ? memory_stat_value(stat, v2 ? "file" : "total_cache")
                : 0;
        const auto used = static_cast<std::uint64_t>(usage);
        const std::uint64_t left =
            room_less(static_cast<std::uint64_t>(limit), used > cached ? used - cached : 0);
        if (left < room) room = left;
      }
    } while (cgroup_folder_up(folder, mount_length));
  }
  return room;
}

#if defined(__linux__)
// Field `field` (from 0) of /proc/self/statm, in pages: 0 the address
// space, 5 the data and stack; false when it cannot be read. Cannot fail
// otherwise.
inline bool process_statm_pages(std::size_t field, std::uint64_t *pages) {
  // Seven numbers of at most 20 digits and their blanks.
  char text[256];
  if (!read_system_file("/proc/self/statm", text, sizeof text, nullptr)) return false;
  const char *at = text;
  long long value = 0;
  for (std::size_t i = 0; i <= field; ++i)
    if (!read_whole_number(&at, &value)) return false;
  *pages = static_cast<std::uint64_t>(value);
  return true;
}
#endif

// The bytes the process may still take (the least of the limits above, each
// less what is in use), or SIZE_MAX when nothing limits it or nothing can be
// learnt. Reads a few files of /proc and /sys; takes no memory. Cannot fail.
inline std::size_t process_memory_room() {
  std::uint64_t room = UINT64_MAX;
#if defined(__linux__)
  const auto page = static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE));
  struct rlimit limit;
  std::uint64_t pages = 0;
  if (getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY &&
      process_statm_pages(0, &pages)) {
    const std::uint64_t left = room_less(limit.rlim_cur, pages * page);
    if (left < room) room = left;
  }
  if (getrlimit(RLIMIT_DATA, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY &&
      process_statm_pages(5, &pages)) {
    const std::uint64_t left = room_less(limit.rlim_cur, pages * page);
    if (left < room) room = left;
  }
  char proc_cgroup[cgroup_proc_text_capacity], mounts[cgroup_mounts_text_capacity];
  if (read_process_cgroup_texts(proc_cgroup, mounts)) {
    const std::uint64_t left = cgroup_memory_room(proc_cgroup, mounts, read_system_file, nullptr);
    if (left < room) room = left;
  }
#endif
  return room > SIZE_MAX ? SIZE_MAX : static_cast<std::size_t>(room);
}

// Whether the host can make outputs of `bytes` in all and hold the copies
// it makes of them (host_output_copies), as far as can be learnt: true
// below host_room_asked_from, else whether bytes times the copies fit in
// process_memory_room(). Calling thread only. Cannot fail.
#if defined(QUILLOMAR_BUILTIN_HOST)
bool host_can_hold_outputs(std::size_t bytes);
#else
inline bool host_can_hold_outputs(std::size_t bytes) {
  if (bytes < host_room_asked_from) return true;
  const std::size_t room = process_memory_room();
  return bytes <= room / host_output_copies;
}
#endif

#endif
