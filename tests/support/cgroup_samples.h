// Sample cgroup layouts for the host layer's readers of cgroup limits
// (host/cgroup_hierarchy.h and its users): a file system of control files
// as a table, its reader, and mount lines as the kernel writes them.
#ifndef QUILLOMAR_TESTS_SUPPORT_CGROUP_SAMPLES_H
#define QUILLOMAR_TESTS_SUPPORT_CGROUP_SAMPLES_H

#include <cstddef>
#include <cstring>
#include <vector>

// One control file: its path and its contents.
struct CgroupSampleFile {
  const char *path;
  const char *text;
};

// A CgroupFileReader over `data`, a const std::vector<CgroupSampleFile>:
// the file of that path, cut to `capacity` as the real reader cuts it;
// false for a path not in the table.
inline bool read_cgroup_sample(const char *path, char *text, std::size_t capacity, void *data) {
  for (const CgroupSampleFile &f : *static_cast<const std::vector<CgroupSampleFile> *>(data))
    if (std::strcmp(f.path, path) == 0) {
      std::strncpy(text, f.text, capacity - 1);
      text[capacity - 1] = '\0';
      return true;
    }
  return false;
}

// The v2 hierarchy alone, mounted at /sys/fs/cgroup.
inline const char *const cgroup_v2_mount =
    "25 1 0:22 / /sys/fs/cgroup rw,nosuid,nodev,noexec,relatime shared:4 - cgroup2 cgroup2 "
    "rw,nsdelegate,memory_recursiveprot\n";

// v1's controllers and the v2 hierarchy side by side, v2 at
// /sys/fs/cgroup/unified holding no controller of these.
inline const char *const cgroup_hybrid_mounts =
    "32 23 0:29 / /sys/fs/cgroup rw,relatime - tmpfs tmpfs rw,mode=755\n"
    "33 32 0:30 / /sys/fs/cgroup/cpu rw,relatime - cgroup cgroup rw,cpu\n"
    "34 32 0:31 / /sys/fs/cgroup/cpuacct rw,relatime - cgroup cgroup rw,cpuacct\n"
    "35 32 0:32 / /sys/fs/cgroup/cpuset rw,relatime - cgroup cgroup rw,cpuset\n"
    "36 32 0:33 / /sys/fs/cgroup/memory rw,relatime - cgroup cgroup rw,memory\n"
    "41 32 0:38 / /sys/fs/cgroup/systemd rw,relatime - cgroup cgroup rw,name=systemd\n"
    "42 32 0:39 / /sys/fs/cgroup/unified rw,relatime - cgroup2 cgroup2 rw\n";
inline const char *const cgroup_hybrid_proc =
    "9:name=systemd:/\n4:memory:/job\n3:cpuset:/job\n2:cpuacct:/job\n1:cpu:/job\n0::/job\n";

#endif
