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
// space in use, RLIMIT_DATA less the data in use, and the memory.max of the
// process's cgroup and of each one above it (cgroup v2) less its
// memory.current, or v1's memory.limit_in_bytes less memory.usage_in_bytes,
// the page cache in either not counted as used (the kernel reclaims it
// before it refuses memory). Elsewhere nothing is learnt, and the host's own message
// is what a refused output ends in. Memory that others take between the
// question and the host's allocation is not foreseen either.
//
// This file, host/builtin/ and the tests: the built-in host answers from a
// limit the tests set (BuiltinHost::limit_memory), else as a real host does.
#ifndef QUILLOMAR_HOST_MEMORY_ROOM_H
#define QUILLOMAR_HOST_MEMORY_ROOM_H

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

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

namespace memory_room_detail {

// The first unsigned number in `path`'s first line; false when it cannot
// be read (or holds "max"). Cannot fail otherwise.
inline bool read_number(const std::string &path, std::uint64_t *value, std::size_t field = 0) {
  std::FILE *file = std::fopen(path.c_str(), "r");
  if (file == nullptr) return false;
  bool read = true;
  unsigned long long number = 0;
  for (std::size_t i = 0; i <= field && read; ++i) read = std::fscanf(file, "%llu", &number) == 1;
  std::fclose(file);
  if (read) *value = number;
  return read;
}

inline std::uint64_t less(std::uint64_t limit, std::uint64_t used) {
  return limit > used ? limit - used : 0;
}

// The number on the line of `path` that starts with `key` and a space (a
// memory.stat); 0 when there is none. Cannot fail.
inline std::uint64_t stat_of(const std::string &path, const char *key) {
  std::FILE *file = std::fopen(path.c_str(), "r");
  if (file == nullptr) return 0;
  char line[256];
  unsigned long long value = 0;
  const std::size_t length = std::strlen(key);
  while (std::fgets(line, sizeof line, file) != nullptr)
    if (std::strncmp(line, key, length) == 0 && line[length] == ' ') {
      value = std::strtoull(line + length + 1, nullptr, 10);
      break;
    }
  std::fclose(file);
  return value;
}

// The least room left by the memory limit of cgroup `group` (a path from
// the hierarchy's root, as /proc/self/cgroup gives it) and of each one
// above it, under the hierarchy mounted at `root`: the limit less the
// usage, the page cache (`cache`, of memory.stat) not counted as used,
// since the kernel gives it up before it refuses memory. SIZE_MAX when
// none limits it. Cannot fail.
inline std::uint64_t cgroup_room(std::string group, const char *root, const char *limit_file,
                                 const char *usage_file, const char *cache) {
  std::uint64_t room = SIZE_MAX;
  for (;;) {
    std::uint64_t most = 0, usage = 0;
    const std::string folder = root + group;
    if (read_number(folder + "/" + limit_file, &most) &&
        read_number(folder + "/" + usage_file, &usage)) {
      const std::uint64_t cached = stat_of(folder + "/memory.stat", cache);
      room = std::min(room, less(most, usage > cached ? usage - cached : 0));
    }
    if (group.empty()) break;
    const std::size_t parent = group.rfind('/');
    group.erase(parent == std::string::npos ? 0 : parent);
  }
  return room;
}

}  // namespace memory_room_detail

// The bytes the process may still take (the least of the limits above, each
// less what is in use), or SIZE_MAX when nothing limits it or nothing can be
// learnt. Reads a few files of /proc and /sys. Cannot fail.
inline std::size_t process_memory_room() {
  std::uint64_t room = SIZE_MAX;
#if defined(__linux__)
  using memory_room_detail::cgroup_room;
  using memory_room_detail::less;
  using memory_room_detail::read_number;
  const auto page = static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE));
  struct rlimit limit;
  std::uint64_t pages = 0;
  // statm: the address space in pages, then ..., the sixth its data and stack.
  if (getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY &&
      read_number("/proc/self/statm", &pages, 0))
    room = std::min<std::uint64_t>(room, less(limit.rlim_cur, pages * page));
  if (getrlimit(RLIMIT_DATA, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY &&
      read_number("/proc/self/statm", &pages, 5))
    room = std::min<std::uint64_t>(room, less(limit.rlim_cur, pages * page));
  // The cgroups: v2's line "0::/path" of /proc/self/cgroup, v1's
  // "N:memory:/path" (or "N:...,memory,...:/path").
  char line[4096];
  std::string unified, memory;
  bool has_unified = false, has_memory = false;
  if (std::FILE *file = std::fopen("/proc/self/cgroup", "r")) {
    while (std::fgets(line, sizeof line, file) != nullptr) {
      const char *first = std::strchr(line, ':');
      const char *second = first != nullptr ? std::strchr(first + 1, ':') : nullptr;
      if (second == nullptr) continue;
      std::string path = second + 1;
      while (!path.empty() && (path.back() == '\n' || path.back() == '/')) path.pop_back();
      const std::string controllers(first + 1, second);
      if (controllers.empty()) {
        unified = path;
        has_unified = true;
      } else if (("," + controllers + ",").find(",memory,") != std::string::npos) {
        memory = path;
        has_memory = true;
      }
    }
    std::fclose(file);
  }
  if (has_unified)
    room = std::min(room,
                    cgroup_room(unified, "/sys/fs/cgroup", "memory.max", "memory.current", "file"));
  if (has_memory)
    room = std::min(room, cgroup_room(memory, "/sys/fs/cgroup/memory", "memory.limit_in_bytes",
                                      "memory.usage_in_bytes", "cache"));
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
