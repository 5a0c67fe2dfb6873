// The memory the process may still take (host/memory_room.h): the
// cgroup's limits read through the one walk of a hierarchy, and the
// process's own resource limits, the host layer's one user of the system's
// calls about them.
#include "host/memory_room.h"

#include <cstring>
#include <initializer_list>

#if defined(__linux__)
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace {

// A memory.stat: some fifty lines of a name and a number, 2 KB on the
// kernels of today; were it cut short, the page cache read is less, never
// more, than it is.
constexpr std::size_t cgroup_memory_stat_capacity = 8192;

// `limit` less `used`, 0 where `used` is more. Cannot fail.
std::uint64_t room_less(std::uint64_t limit, std::uint64_t used) {
  return limit > used ? limit - used : 0;
}

// The number on the line of a memory.stat text that starts with `key` and
// a space; 0 when there is none or it is not a number. Cannot fail.
std::uint64_t memory_stat_value(const char *stat, const char *key) {
  const std::size_t key_length = std::strlen(key);
  const char *line = nullptr;
  std::size_t length = 0;
  while (next_line(&stat, &line, &length))
    if (length > key_length && std::memcmp(line, key, key_length) == 0 && line[key_length] == ' ') {
      const char *at = line + key_length;
      long long value = 0;
      return read_whole_number(&at, &value) ? static_cast<std::uint64_t>(value) : 0;
    }
  return 0;
}

// What the walk over one hierarchy carries: the reader, which files to
// read (v2's or v1's), and the least room found so far.
struct MemoryWalk {
  CgroupFileReader read;
  void *data;
  bool v2;
  std::uint64_t room;  // UINT64_MAX: no limit found yet
};

// A CgroupFolderVisitor over a MemoryWalk: the cgroup's limit less its
// usage, its page cache not counted as used; a cgroup without both numbers
// leaves the room as it was.
void visit_memory_limit(const char *folder, void *data) {
  auto *walk = static_cast<MemoryWalk *>(data);
  // Each file holds one number of at most 20 digits, or "max".
  char limit_text[64], usage_text[64];
  long long limit = 0, usage = 0;
  const char *limit_at = limit_text, *usage_at = usage_text;
  // read_whole_number reads neither "max" nor v1's 2^63 less a page: no
  // limit.
  if (!read_cgroup_file(folder, walk->v2 ? "memory.max" : "memory.limit_in_bytes", walk->read,
                        walk->data, limit_text, sizeof limit_text) ||
      !read_cgroup_file(folder, walk->v2 ? "memory.current" : "memory.usage_in_bytes", walk->read,
                        walk->data, usage_text, sizeof usage_text) ||
      !read_whole_number(&limit_at, &limit) || !read_whole_number(&usage_at, &usage))
    return;
  char stat[cgroup_memory_stat_capacity];
  const std::uint64_t cached =
      read_cgroup_file(folder, "memory.stat", walk->read, walk->data, stat, sizeof stat)
          ? memory_stat_value(stat, walk->v2 ? "file" : "total_cache")
          : 0;
  const auto used = static_cast<std::uint64_t>(usage);
  const std::uint64_t left =
      room_less(static_cast<std::uint64_t>(limit), used > cached ? used - cached : 0);
  if (left < walk->room) walk->room = left;
}

#if defined(__linux__)
// Field `field` (from 0) of /proc/self/statm, in pages: 0 the address
// space, 5 the data and stack; false when it cannot be read. Cannot fail
// otherwise.
bool process_statm_pages(std::size_t field, std::uint64_t *pages) {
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

}  // namespace

std::uint64_t cgroup_memory_room(const char *proc_cgroup, const char *mountinfo,
                                 CgroupFileReader read, void *data) {
  MemoryWalk walk{read, data, true, UINT64_MAX};
  for (const char *controller : {static_cast<const char *>(nullptr), "memory"}) {
    walk.v2 = controller == nullptr;
    cgroup_walk_up(proc_cgroup, mountinfo, controller, visit_memory_limit, &walk);
  }
  return walk.room;
}

std::size_t process_memory_room() {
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

bool process_can_hold_outputs(std::size_t bytes) {
  if (bytes < host_room_asked_from) return true;
  return bytes <= process_memory_room() / host_output_copies;
}

// A real host's answer is the process's; the built-in host gives its own
// (host/builtin/builtin_module_hooks.cpp), the module's sources being compiled
// against its declarations.
#if !defined(QUILLOMAR_BUILTIN_HOST)
bool host_can_hold_outputs(std::size_t bytes) { return process_can_hold_outputs(bytes); }
#endif
