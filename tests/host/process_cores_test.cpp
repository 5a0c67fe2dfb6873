// The count of cores the entries size their threads by
// (host/process_cores.h): the cgroup quota read from sample texts of
// /proc/self/cgroup, /proc/self/mountinfo and the control files, as the
// kernel writes them under the v2 hierarchy, the v1 one and both mounted
// side by side; and the count under an affinity this test narrows.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "host/process_cores.h"
#include "tests/support/cgroup_samples.h"
#include "tests/support/cpu_affinity.h"

namespace {

TEST(ProcessCores, QuotaTexts) {
  struct Case {
    const char *cpu_max;
    std::int32_t cores;
  };
  const std::vector<Case> cases = {
      {"max 100000\n", 0},                   // no quota
      {"200000 100000\n", 2},                // two cores' worth
      {"150000 100000\n", 2},                // a part of a core counts whole
      {"50000 100000\n", 1},                 // less than one core
      {"100000 100000", 1},                  // without its newline
      {"300000 50000\n", 6},                 // another period
      {"200000\n", 0},                       // no period
      {"200000 0\n", 0},                     // a period of 0 says nothing
      {"", 0},                               // empty
      {"-1 100000\n", 0},                    // not a quota
      {"x 100000\n", 0},                     // nor that
      {"99999999999999999999 100000\n", 0},  // past what a quota can be
      {"2000000000 1000\n", process_cores_most},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::string("cpu.max \"") + c.cpu_max + "\"");
    EXPECT_EQ(cpu_max_cores(c.cpu_max), c.cores);
  }
  struct V1Case {
    const char *quota, *period;
    std::int32_t cores;
  };
  const std::vector<V1Case> v1_cases = {
      {"-1\n", "100000\n", 0}, {"250000\n", "100000\n", 3}, {"100000\n", "100000\n", 1},
      {"100000\n", "0\n", 0},  {"", "100000\n", 0},
  };
  for (const V1Case &c : v1_cases) {
    SCOPED_TRACE(std::string("cfs quota \"") + c.quota + "\" period \"" + c.period + "\"");
    EXPECT_EQ(cfs_quota_cores(c.quota, c.period), c.cores);
  }
}

using File = CgroupSampleFile;

TEST(ProcessCores, CgroupQuotaFromSampleFiles) {
  struct Case {
    const char *name;
    const char *proc_cgroup;
    const char *mountinfo;
    std::vector<File> files;
    std::int32_t cores;
  };
  const std::vector<Case> cases = {
      {"v2, the tightest quota on the way up counts",
       "0::/user.slice/job.scope\n",
       cgroup_v2_mount,
       {{"/sys/fs/cgroup/user.slice/job.scope/cpu.max", "max 100000\n"},
        {"/sys/fs/cgroup/user.slice/cpu.max", "300000 100000\n"}},
       3},
      {"v2, the process's own cgroup tighter than its parent's",
       "0::/user.slice/job.scope\n",
       cgroup_v2_mount,
       {{"/sys/fs/cgroup/user.slice/job.scope/cpu.max", "150000 100000\n"},
        {"/sys/fs/cgroup/user.slice/cpu.max", "400000 100000\n"}},
       2},
      {"v2, no quota anywhere",
       "0::/user.slice/job.scope\n",
       cgroup_v2_mount,
       {{"/sys/fs/cgroup/user.slice/job.scope/cpu.max", "max 100000\n"},
        {"/sys/fs/cgroup/user.slice/cpu.max", "max 100000\n"}},
       0},
      {"v2, a container's own namespace: its cgroup is the mount's root",
       "0::/\n",
       cgroup_v2_mount,
       {{"/sys/fs/cgroup/cpu.max", "250000 100000\n"}},
       3},
      {"v2, a container without its own namespace: the mount shows its cgroup",
       "0::/system.slice/docker-1f2e.scope\n",
       "40 30 0:25 /system.slice/docker-1f2e.scope /sys/fs/cgroup ro,nosuid - cgroup2 cgroup "
       "rw\n",
       {{"/sys/fs/cgroup/cpu.max", "200000 100000\n"}},
       2},
      {"v1 and v2 side by side, the quota in v1's cpu hierarchy",
       cgroup_hybrid_proc,
       cgroup_hybrid_mounts,
       {{"/sys/fs/cgroup/unified/job/cgroup.procs", "1\n"},  // v2 without the cpu controller
        {"/sys/fs/cgroup/cpu/job/cpu.cfs_quota_us", "400000\n"},
        {"/sys/fs/cgroup/cpu/job/cpu.cfs_period_us", "100000\n"},
        {"/sys/fs/cgroup/cpu/cpu.cfs_quota_us", "-1\n"},
        {"/sys/fs/cgroup/cpu/cpu.cfs_period_us", "100000\n"}},
       4},
      {"v1 and v2 side by side, no quota",
       cgroup_hybrid_proc,
       cgroup_hybrid_mounts,
       {{"/sys/fs/cgroup/cpu/job/cpu.cfs_quota_us", "-1\n"},
        {"/sys/fs/cgroup/cpu/job/cpu.cfs_period_us", "100000\n"},
        {"/sys/fs/cgroup/cpu/cpu.cfs_quota_us", "-1\n"},
        {"/sys/fs/cgroup/cpu/cpu.cfs_period_us", "100000\n"}},
       0},
      {"v1, cpu mounted with cpuacct, a parent's quota",
       "5:cpu,cpuacct:/batch/7\n",
       "33 32 0:30 / /sys/fs/cgroup/cpu,cpuacct rw,relatime shared:9 - cgroup cgroup "
       "rw,cpu,cpuacct\n",
       {{"/sys/fs/cgroup/cpu,cpuacct/batch/7/cpu.cfs_quota_us", "-1\n"},
        {"/sys/fs/cgroup/cpu,cpuacct/batch/7/cpu.cfs_period_us", "100000\n"},
        {"/sys/fs/cgroup/cpu,cpuacct/batch/cpu.cfs_quota_us", "50000\n"},
        {"/sys/fs/cgroup/cpu,cpuacct/batch/cpu.cfs_period_us", "100000\n"}},
       1},
      {"v1, cpuset is not cpu",
       "3:cpuset:/job\n",
       "35 32 0:32 / /sys/fs/cgroup/cpuset rw,relatime - cgroup cgroup rw,cpuset\n",
       {{"/sys/fs/cgroup/cpuset/job/cpu.cfs_quota_us", "100000\n"},
        {"/sys/fs/cgroup/cpuset/job/cpu.cfs_period_us", "100000\n"}},
       0},
      {"v2, a cpu.max that makes no sense",
       "0::/job\n",
       cgroup_v2_mount,
       {{"/sys/fs/cgroup/job/cpu.max", "two cores\n"}},
       0},
      {"v2, the hierarchy not mounted", "0::/job\n", "", {}, 0},
      {"no cgroup at all", "", "", {}, 0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(cgroup_cpu_limit(c.proc_cgroup, c.mountinfo, read_cgroup_sample,
                               const_cast<std::vector<File> *>(&c.files)),
              c.cores);
  }
}

// Narrowed to one CPU, then to two, the count follows the affinity (a quota
// cannot raise it), and comes back once the affinity does.
TEST(ProcessCores, FollowTheAffinity) {
  const std::int32_t before = process_cores();
  EXPECT_GE(before, 1);
  EXPECT_LE(before, static_cast<std::int32_t>(std::max(1u, std::thread::hardware_concurrency())));
  for (const int count : {1, 2}) {
    SCOPED_TRACE("narrowed to " + std::to_string(count) + " CPUs");
    {
      const NarrowedAffinity narrow(count);
      ASSERT_TRUE(narrow.narrowed);
      // Before, the count was the quota's or the affinity's, whichever is
      // tighter; the affinity is now at most `count`.
      EXPECT_EQ(process_cores(), std::min<std::int32_t>(narrow.allowed, before));
    }
    EXPECT_EQ(process_cores(), before);
  }
}

}  // namespace
