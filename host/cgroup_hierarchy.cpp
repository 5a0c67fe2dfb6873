// The cgroup hierarchy's reading (host/cgroup_hierarchy.h): the parsers of
// /proc/self/cgroup and /proc/self/mountinfo, the walk up a hierarchy, and
// the readers of the real files, the host layer's one user of the system's
// file calls.
#include "host/cgroup_hierarchy.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#if defined(__linux__)
#include <fcntl.h>
#include <unistd.h>
#endif

bool read_whole_number(const char **text, long long *value) {
  // The bound: four exbibytes, or 146,000 years of microseconds.
  constexpr long long bound = 1LL << 62;
  const char *at = *text;
  while (*at == ' ' || *at == '\t') at += 1;
  if (*at < '0' || *at > '9') return false;
  long long number = 0;
  for (; *at >= '0' && *at <= '9'; at += 1) {
    const int digit = *at - '0';
    if (number > (bound - 1 - digit) / 10) return false;
    number = number * 10 + digit;
  }
  *value = number;
  *text = at;
  return true;
}

bool next_line(const char **text, const char **line, std::size_t *length) {
  if (**text == '\0') return false;
  const char *end = std::strchr(*text, '\n');
  if (end == nullptr) end = *text + std::strlen(*text);
  *line = *text;
  *length = static_cast<std::size_t>(end - *text);
  *text = *end == '\n' ? end + 1 : end;
  return true;
}

namespace {

// Whether `list`, `length` bytes of comma-separated names, holds `name`.
bool list_holds(const char *list, std::size_t length, const char *name) {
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
bool copy_text(char *to, std::size_t capacity, const char *from, std::size_t length) {
  if (length + 1 > capacity) return false;
  std::memcpy(to, from, length);
  to[length] = '\0';
  return true;
}

// In each function below, `controller` names the hierarchy meant, as in
// cgroup_walk_up.

// The process's cgroup from /proc/self/cgroup's text: for the v2 hierarchy
// the line "0::PATH", else the v1 line "ID:CONTROLLERS:PATH" whose
// controllers include `controller` ("cpu,cpuacct" includes "cpu"). PATH
// into `path` of `capacity`; false when no such line is there or it does
// not fit.
bool cgroup_path_of(const char *proc_cgroup, const char *controller, char *path,
                    std::size_t capacity) {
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
    const bool wanted = controller == nullptr
                            ? (first - line == 1 && line[0] == '0' && controllers_length == 0)
                            : list_holds(controllers, controllers_length, controller);
    if (!wanted) continue;
    const char *own = second + 1;
    return copy_text(path, capacity, own, length - static_cast<std::size_t>(own - line));
  }
  return false;
}

// Where the hierarchy is mounted, from /proc/self/mountinfo's text: the
// first line of file system type "cgroup2" (the v2 hierarchy), or of type
// "cgroup" whose super options include `controller`. Its mount point into
// `mount_point` and the cgroup it shows as its root into `root` (each of
// `capacity`); false when there is none or they do not fit. A line reads
// "ID PARENT MAJOR:MINOR ROOT MOUNT_POINT OPTIONS [OPTIONAL...] - TYPE
// SOURCE SUPER_OPTIONS".
bool cgroup_mount_of(const char *mountinfo, const char *controller, char *mount_point, char *root,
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
    const char *type = controller == nullptr ? "cgroup2" : "cgroup";
    if (after_lengths[0] != std::strlen(type) || std::memcmp(after[0], type, after_lengths[0]) != 0)
      continue;
    if (controller != nullptr && !list_holds(after[2], after_lengths[2], controller)) continue;
    return copy_text(root, capacity, fields[3], lengths[3]) &&
           copy_text(mount_point, capacity, fields[4], lengths[4]);
  }
  return false;
}

// The folder of the process's cgroup in `controller`'s hierarchy, from
// /proc/self/cgroup's and /proc/self/mountinfo's texts: into `folder` (of
// cgroup_path_capacity bytes), and the length of its mount point, the
// highest folder of the hierarchy the process can read, into
// *mount_length. False, `folder` unspecified, when the process has no
// cgroup there, the hierarchy is not mounted or a path does not fit.
bool cgroup_folder_of(const char *proc_cgroup, const char *mountinfo, const char *controller,
                      char *folder, std::size_t *mount_length) {
  char own[cgroup_path_capacity], mount_point[cgroup_path_capacity], root[cgroup_path_capacity];
  if (!cgroup_path_of(proc_cgroup, controller, own, sizeof own)) return false;
  if (!cgroup_mount_of(mountinfo, controller, mount_point, root, cgroup_path_capacity))
    return false;
  // The mount shows the hierarchy from `root` down: the process's cgroup is
  // below it, or its path is already relative to it (a namespace's own).
  const char *below = own;
  const std::size_t root_length = std::strlen(root);
  if (std::strcmp(root, "/") != 0 && std::strncmp(own, root, root_length) == 0 &&
      (own[root_length] == '/' || own[root_length] == '\0'))
    below = own + root_length;
  const int written = std::snprintf(folder, cgroup_path_capacity, "%s%s", mount_point,
                                    std::strcmp(below, "/") == 0 ? "" : below);
  if (written < 0 || static_cast<std::size_t>(written) >= cgroup_path_capacity) return false;
  *mount_length = std::strlen(mount_point);
  return true;
}

// Cuts `folder`, as cgroup_folder_of made it, to its parent cgroup's:
// false, `folder` unchanged, once it is the mount point (`mount_length`
// bytes), the last that can be read. Cannot fail otherwise.
bool cgroup_folder_up(char *folder, std::size_t mount_length) {
  std::size_t length = std::strlen(folder);
  if (length <= mount_length) return false;
  while (length > mount_length && folder[length - 1] != '/') length -= 1;
  if (length > mount_length) length -= 1;  // the '/' before the last name
  folder[length] = '\0';
  return true;
}

}  // namespace

bool cgroup_walk_up(const char *proc_cgroup, const char *mountinfo, const char *controller,
                    CgroupFolderVisitor visit, void *data) {
  char folder[cgroup_path_capacity];
  std::size_t mount_length = 0;
  if (!cgroup_folder_of(proc_cgroup, mountinfo, controller, folder, &mount_length)) return false;
  do {
    visit(folder, data);
  } while (cgroup_folder_up(folder, mount_length));
  return true;
}

bool read_cgroup_file(const char *folder, const char *name, CgroupFileReader read, void *data,
                      char *text, std::size_t capacity) {
  char file[cgroup_path_capacity + cgroup_file_name_capacity];
  const int written = std::snprintf(file, sizeof file, "%s/%s", folder, name);
  if (written < 0 || static_cast<std::size_t>(written) >= sizeof file) return false;
  return read(file, text, capacity, data);
}

#if defined(__linux__)
bool read_system_file(const char *path, char *text, std::size_t capacity, void *) {
  const int file = open(path, O_RDONLY | O_CLOEXEC);
  if (file < 0) return false;
  std::size_t held = 0;
  bool failed = false;
  for (;;) {
    char scratch[512];  // any size serves: the rest past `capacity` is read and dropped
    const ssize_t got = read(file, scratch, sizeof scratch);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      failed = got < 0;
      break;
    }
    const auto whole = static_cast<std::size_t>(got);
    const std::size_t kept = whole < capacity - 1 - held ? whole : capacity - 1 - held;
    std::memcpy(text + held, scratch, kept);
    held += kept;
  }
  close(file);
  text[held] = '\0';
  return !failed;
}

bool read_cgroup_mounts(char *text, std::size_t capacity) {
  const int file = open("/proc/self/mountinfo", O_RDONLY | O_CLOEXEC);
  if (file < 0) return false;
  std::size_t held = 0;
  // A mountinfo line holds two paths and its options: a longer one is
  // skipped.
  char line[4096];
  std::size_t line_length = 0;
  bool overlong = false;  // the line read so far did not fit in `line`
  bool failed = false;
  for (;;) {
    char scratch[4096];
    const ssize_t got = read(file, scratch, sizeof scratch);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      failed = got < 0;
      break;
    }
    const char *piece = scratch;
    const char *const end = scratch + got;
    while (piece < end) {
      const auto rest = static_cast<std::size_t>(end - piece);
      const char *newline = static_cast<const char *>(std::memchr(piece, '\n', rest));
      // The piece of this line, its '\n' included where it has one here.
      const std::size_t length =
          newline != nullptr ? static_cast<std::size_t>(newline - piece) + 1 : rest;
      if (!overlong && line_length + length < sizeof line) {
        std::memcpy(line + line_length, piece, length);
        line_length += length;
      } else {
        overlong = true;
      }
      piece += length;
      if (newline == nullptr) break;
      line[line_length] = '\0';
      if (!overlong && std::strstr(line, " - cgroup") != nullptr && held + line_length < capacity) {
        std::memcpy(text + held, line, line_length);
        held += line_length;
      }
      line_length = 0;
      overlong = false;
    }
  }
  close(file);
  text[held] = '\0';
  return !failed;
}

bool read_process_cgroup_texts(char *proc_cgroup, char *mounts) {
  return read_system_file("/proc/self/cgroup", proc_cgroup, cgroup_proc_text_capacity, nullptr) &&
         read_cgroup_mounts(mounts, cgroup_mounts_text_capacity);
}
#else
// Nothing of the kind to read: every limit reads as unknown.
bool read_system_file(const char *, char *text, std::size_t capacity, void *) {
  if (capacity > 0) text[0] = '\0';
  return false;
}

bool read_cgroup_mounts(char *text, std::size_t capacity) {
  return read_system_file(nullptr, text, capacity, nullptr);
}

bool read_process_cgroup_texts(char *, char *) { return false; }
#endif
