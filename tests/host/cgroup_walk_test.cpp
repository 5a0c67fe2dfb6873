// The one walk up a cgroup hierarchy (host/cgroup_hierarchy.h) that the
// memory room and the count of cores share: which folders it visits, in
// which order, from sample texts of /proc/self/cgroup and
// /proc/self/mountinfo of every layout, and where it finds nothing.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/cgroup_hierarchy.h"
#include "tests/support/cgroup_samples.h"

namespace {

// The walk's callback: `data` is the vector of strings the test passes as the last argument of
// cgroup_walk_up. Each folder is copied into a string of its own, so the list stays valid whatever
// the walk does with its text afterwards, and its order is the order of the visits.
void record_folder(const char *folder, void *data) {
  static_cast<std::vector<std::string> *>(data)->push_back(folder);
}

// A v2 mount at /sys/fs/cgroup showing the hierarchy from `root`.
std::string v2_mount_showing(const std::string &root) {
  // The root is the fourth field of a mountinfo line and the mount point the fifth. With the root
  // "/docker/abc", the process path "/docker/abc/x" has that front cut off and is looked for at
  // /sys/fs/cgroup/x.
  return "25 1 0:22 " + root + " /sys/fs/cgroup rw,nosuid - cgroup2 cgroup2 rw\n";
}

TEST(CgroupWalk, VisitsTheProcessesCgroupThenEachAboveUpToTheMountPoint) {
  struct Case {
    const char *name;
    // These two are owning strings because some cases build their text on the spot, from long_name
    // or v2_mount_showing; a bare pointer would outlive such a temporary.
    std::string proc_cgroup;
    std::string mountinfo;
    const char *controller;            // null: the v2 hierarchy
    std::vector<std::string> folders;  // empty: the walk finds nothing
  };
  // With the slash before it this name makes a path of cgroup_path_capacity + 1 characters. The
  // case that uses it expects no folder at all, not a walk from a shortened path, which could name
  // another cgroup.
  const std::string long_name(cgroup_path_capacity, 'a');
  const std::vector<Case> cases = {
      {"v2, the whole hierarchy seen",
       "0::/a/b\n",
       cgroup_v2_mount,
       nullptr,
       {"/sys/fs/cgroup/a/b", "/sys/fs/cgroup/a", "/sys/fs/cgroup"}},
      {"v2, a namespace of its own: the process's cgroup is the mount's root",
       "0::/\n",
       cgroup_v2_mount,
       nullptr,
       {"/sys/fs/cgroup"}},
      {"v2, a container without a namespace: the mount's root is cut off",
       "0::/docker/abc/x\n",
       v2_mount_showing("/docker/abc"),
       nullptr,
       {"/sys/fs/cgroup/x", "/sys/fs/cgroup"}},
      {"v2, the container's cgroup itself",
       "0::/docker/abc\n",
       v2_mount_showing("/docker/abc"),
       nullptr,
       {"/sys/fs/cgroup"}},
      {"v2, a root that is only the start of a name is not cut off",
       "0::/docker/x\n",
       v2_mount_showing("/doc"),
       nullptr,
       {"/sys/fs/cgroup/docker/x", "/sys/fs/cgroup/docker", "/sys/fs/cgroup"}},
      {"v1 memory beside v2",
       cgroup_hybrid_proc,
       cgroup_hybrid_mounts,
       "memory",
       {"/sys/fs/cgroup/memory/job", "/sys/fs/cgroup/memory"}},
      {"v2 beside v1, mounted at unified",
       cgroup_hybrid_proc,
       cgroup_hybrid_mounts,
       nullptr,
       {"/sys/fs/cgroup/unified/job", "/sys/fs/cgroup/unified"}},
      {"v1, a controller among others of its line",
       "3:cpu,cpuacct:/job\n",
       "33 32 0:30 / /sys/fs/cgroup/cpu,cpuacct rw - cgroup cgroup rw,cpu,cpuacct\n",
       "cpu",
       {"/sys/fs/cgroup/cpu,cpuacct/job", "/sys/fs/cgroup/cpu,cpuacct"}},
      {"v1, a controller only the start of another's name",
       "3:cpuset:/job\n",
       "35 32 0:32 / /sys/fs/cgroup/cpuset rw - cgroup cgroup rw,cpuset\n",
       "cpu",
       {}},
      {"v1, the process has no cgroup in it", "0::/job\n", cgroup_hybrid_mounts, "cpu", {}},
      {"v2 asked, v1 alone mounted",
       "1:cpu:/job\n",
       "33 32 0:30 / /sys/fs/cgroup/cpu rw - cgroup cgroup rw,cpu\n",
       nullptr,
       {}},
      {"a cgroup path too long to hold", "0::/" + long_name + "\n", cgroup_v2_mount, nullptr, {}},
      {"a mount line without its fields after the separator",
       "0::/a\n",
       "25 1 0:22 / /sys/fs/cgroup rw - cgroup2\n",
       nullptr,
       {}},
      {"nothing at all", "", "", nullptr, {}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> folders;
    // The vector is new in each case, so folders left from an earlier walk cannot pass for this
    // one's.
    const bool walked = cgroup_walk_up(c.proc_cgroup.c_str(), c.mountinfo.c_str(), c.controller,
                                       record_folder, &folders);
    // The answer and the visits must agree: true comes with at least the mount point visited, and
    // false with the callback never called, which the comparison of the lists then confirms.
    EXPECT_EQ(walked, !c.folders.empty());
    EXPECT_EQ(folders, c.folders);
  }
}

}  // namespace
