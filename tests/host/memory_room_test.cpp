// The room a cgroup memory limit leaves the process (host/memory_room.h),
// read from sample layouts of /proc/self/cgroup, /proc/self/mountinfo and
// the control files as the kernel writes them: the v2 hierarchy alone, v1's
// alone, both side by side as on a machine that mounts v2 at
// /sys/fs/cgroup/unified, and a container with and without a cgroup
// namespace of its own; and the system file readers over real files.
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/cgroup_hierarchy.h"
#include "host/memory_room.h"
#include "tests/support/cgroup_samples.h"

namespace {

using File = CgroupSampleFile;

// v1's "no limit": the largest count of pages it holds, in bytes.
const char *const v1_unlimited = "9223372036854771712\n";

// In each folder of the walk that has both a limit and a usage, the room is the limit less the
// usage, with the page cache given back: 1000000 - (600000 - 100000) = 500000. The smallest room
// on the way up is the answer. Where a parent is tighter, the cgroup's own 1000000 - 600000 =
// 400000 gives way to the parent's 1200000 - 900000 = 300000.
TEST(MemoryRoom, CgroupLimitFromSampleLayouts) {
  struct Case {
    const char *name;
    const char *proc_cgroup;
    const char *mountinfo;
    // The control files that exist in this layout, by full path. A file left out is part of the
    // case: without memory.stat no page cache is given back, and without a usage the limit is
    // passed over.
    std::vector<File> files;
    // In bytes. UINT64_MAX stands for no limit found, which differs from 0, a limit already used
    // up.
    std::uint64_t room;
  };
  // The stat texts carry near misses on purpose: "file_mapped 7" and "file_dirty 5" must not be
  // taken for "file", nor v1's "cache 0" for "total_cache". With the right line, the v1 parent has
  // 8000000 - (7000000 - 4000000) = 5000000; with "cache" it would have only 1000000.
  const std::vector<Case> cases = {
      {"v2, the limit less the usage, the page cache not counted",
       "0::/a/b\n",
       cgroup_v2_mount,
       {{"/sys/fs/cgroup/a/b/memory.max", "1000000\n"},
        {"/sys/fs/cgroup/a/b/memory.current", "600000\n"},
        {"/sys/fs/cgroup/a/b/memory.stat", "anon 500000\nfile 100000\nfile_mapped 7\n"},
        {"/sys/fs/cgroup/a/memory.max", "max\n"},
        {"/sys/fs/cgroup/a/memory.current", "900000\n"}},
       500000},
      {"v2, a parent's looser limit leaves the cgroup's own",
       "0::/a/b\n",
       cgroup_v2_mount,
       {{"/sys/fs/cgroup/a/b/memory.max", "1000000\n"},
        {"/sys/fs/cgroup/a/b/memory.current", "600000\n"},
        {"/sys/fs/cgroup/a/b/memory.stat", "file 100000\n"},
        {"/sys/fs/cgroup/a/memory.max", "2000000\n"},
        {"/sys/fs/cgroup/a/memory.current", "900000\n"}},
       500000},
      {"v2, a parent's tighter room counts",
       "0::/a/b\n",
       cgroup_v2_mount,
       {{"/sys/fs/cgroup/a/b/memory.max", "1000000\n"},
        {"/sys/fs/cgroup/a/b/memory.current", "600000\n"},
        {"/sys/fs/cgroup/a/memory.max", "1200000\n"},
        {"/sys/fs/cgroup/a/memory.current", "900000\n"}},
       300000},
      {"v2, the page cache of the parent, its children's included, not counted",
       "0::/a/b\n",
       cgroup_v2_mount,
       {{"/sys/fs/cgroup/a/memory.max", "1200000\n"},
        {"/sys/fs/cgroup/a/memory.current", "900000\n"},
        {"/sys/fs/cgroup/a/memory.stat", "anon 100000\nfile_dirty 5\nfile 800000\n"}},
       1100000},
      {"v2, usage past the limit leaves nothing",
       "0::/job\n",
       cgroup_v2_mount,
       {{"/sys/fs/cgroup/job/memory.max", "1000000\n"},
        {"/sys/fs/cgroup/job/memory.current", "1000001\n"}},
       0},
      {"v2, max everywhere: no limit",
       "0::/a/b\n",
       cgroup_v2_mount,
       {{"/sys/fs/cgroup/a/b/memory.max", "max\n"},
        {"/sys/fs/cgroup/a/b/memory.current", "600000\n"},
        {"/sys/fs/cgroup/a/memory.max", "max\n"},
        {"/sys/fs/cgroup/a/memory.current", "900000\n"}},
       UINT64_MAX},
      {"v2, a limit without its usage says nothing",
       "0::/job\n",
       cgroup_v2_mount,
       {{"/sys/fs/cgroup/job/memory.max", "1000000\n"}},
       UINT64_MAX},
      {"v2, a container's own namespace: its cgroup is the mount's root",
       "0::/\n",
       cgroup_v2_mount,
       {{"/sys/fs/cgroup/memory.max", "4000000\n"},
        {"/sys/fs/cgroup/memory.current", "1000000\n"}},
       3000000},
      {"v2, a container without its own namespace: the mount shows its cgroup",
       "0::/system.slice/docker-1f2e.scope\n",
       "40 30 0:25 /system.slice/docker-1f2e.scope /sys/fs/cgroup ro,nosuid - cgroup2 cgroup "
       "rw\n",
       {{"/sys/fs/cgroup/memory.max", "4000000\n"},
        {"/sys/fs/cgroup/memory.current", "1500000\n"}},
       2500000},
      {"v2, without its own namespace, a cgroup inside the container's",
       "0::/system.slice/docker-1f2e.scope/app\n",
       "40 30 0:25 /system.slice/docker-1f2e.scope /sys/fs/cgroup ro,nosuid - cgroup2 cgroup "
       "rw\n",
       {{"/sys/fs/cgroup/app/memory.max", "2000000\n"},
        {"/sys/fs/cgroup/app/memory.current", "500000\n"},
        {"/sys/fs/cgroup/memory.max", "4000000\n"},
        {"/sys/fs/cgroup/memory.current", "1500000\n"}},
       1500000},
      {"v1 alone, the process's limit and a parent's no limit",
       "7:memory:/batch/7\n6:cpu,cpuacct:/batch/7\n",
       "30 25 0:26 / /sys/fs/cgroup/cpu,cpuacct rw - cgroup cgroup rw,cpu,cpuacct\n"
       "36 25 0:33 / /sys/fs/cgroup/memory rw,nosuid shared:9 - cgroup cgroup rw,memory\n",
       {{"/sys/fs/cgroup/memory/batch/7/memory.limit_in_bytes", "8000000\n"},
        {"/sys/fs/cgroup/memory/batch/7/memory.usage_in_bytes", "3000000\n"},
        {"/sys/fs/cgroup/memory/batch/7/memory.stat",
         "cache 1000000\nrss 2000000\ntotal_cache 1000000\ntotal_rss 2000000\n"},
        {"/sys/fs/cgroup/memory/batch/memory.limit_in_bytes", v1_unlimited},
        {"/sys/fs/cgroup/memory/batch/memory.usage_in_bytes", "3000000\n"},
        {"/sys/fs/cgroup/memory/memory.limit_in_bytes", v1_unlimited},
        {"/sys/fs/cgroup/memory/memory.usage_in_bytes", "900000000\n"}},
       6000000},
      {"v1 alone, a parent's page cache counts its children's (total_cache)",
       "7:memory:/batch/7\n",
       "36 25 0:33 / /sys/fs/cgroup/memory rw - cgroup cgroup rw,memory\n",
       {{"/sys/fs/cgroup/memory/batch/memory.limit_in_bytes", "8000000\n"},
        {"/sys/fs/cgroup/memory/batch/memory.usage_in_bytes", "7000000\n"},
        {"/sys/fs/cgroup/memory/batch/memory.stat", "cache 0\ntotal_cache 4000000\n"}},
       5000000},
      {"v1, no limit anywhere",
       "7:memory:/batch/7\n",
       "36 25 0:33 / /sys/fs/cgroup/memory rw - cgroup cgroup rw,memory\n",
       {{"/sys/fs/cgroup/memory/batch/7/memory.limit_in_bytes", v1_unlimited},
        {"/sys/fs/cgroup/memory/batch/7/memory.usage_in_bytes", "3000000\n"},
        {"/sys/fs/cgroup/memory/memory.limit_in_bytes", v1_unlimited},
        {"/sys/fs/cgroup/memory/memory.usage_in_bytes", "900000000\n"}},
       UINT64_MAX},
      {"v1, a container's own namespace",
       "4:memory:/\n",
       "36 25 0:33 / /sys/fs/cgroup/memory ro - cgroup cgroup rw,memory\n",
       {{"/sys/fs/cgroup/memory/memory.limit_in_bytes", "5000000\n"},
        {"/sys/fs/cgroup/memory/memory.usage_in_bytes", "1000000\n"}},
       4000000},
      {"v1, a container without its own namespace",
       "4:memory:/docker/1f2e\n",
       "36 25 0:33 /docker/1f2e /sys/fs/cgroup/memory ro - cgroup cgroup rw,memory\n",
       {{"/sys/fs/cgroup/memory/memory.limit_in_bytes", "5000000\n"},
        {"/sys/fs/cgroup/memory/memory.usage_in_bytes", "2000000\n"}},
       3000000},
      {"v1, without its own namespace, a cgroup inside the container's",
       "4:memory:/docker/1f2e/app\n",
       "36 25 0:33 /docker/1f2e /sys/fs/cgroup/memory ro - cgroup cgroup rw,memory\n",
       {{"/sys/fs/cgroup/memory/app/memory.limit_in_bytes", "1000000\n"},
        {"/sys/fs/cgroup/memory/app/memory.usage_in_bytes", "200000\n"},
        {"/sys/fs/cgroup/memory/memory.limit_in_bytes", "5000000\n"},
        {"/sys/fs/cgroup/memory/memory.usage_in_bytes", "2000000\n"}},
       800000},
      {"both side by side, the limit in v1's memory hierarchy",
       cgroup_hybrid_proc,
       cgroup_hybrid_mounts,
       {{"/sys/fs/cgroup/unified/job/cgroup.procs", "1\n"},  // v2 without the memory controller
        {"/sys/fs/cgroup/memory/job/memory.limit_in_bytes", "3000000000\n"},
        {"/sys/fs/cgroup/memory/job/memory.usage_in_bytes", "1000000000\n"},
        {"/sys/fs/cgroup/memory/memory.limit_in_bytes", v1_unlimited},
        {"/sys/fs/cgroup/memory/memory.usage_in_bytes", "9000000000\n"}},
       2000000000},
      {"both side by side, as this machine's: a job's cgroup under v1's memory, v2's root",
       "9:name=systemd:/\n8:pids:/\n4:memory:/process_api/7d8a\n3:cpuset:/\n1:cpu:/\n0::/\n",
       cgroup_hybrid_mounts,
       {{"/sys/fs/cgroup/memory/process_api/7d8a/memory.limit_in_bytes", "1073741824\n"},
        {"/sys/fs/cgroup/memory/process_api/7d8a/memory.usage_in_bytes", "5021696\n"},
        {"/sys/fs/cgroup/memory/process_api/memory.limit_in_bytes", v1_unlimited},
        {"/sys/fs/cgroup/memory/process_api/memory.usage_in_bytes", "4000000000\n"},
        {"/sys/fs/cgroup/memory/memory.limit_in_bytes", v1_unlimited},
        {"/sys/fs/cgroup/memory/memory.usage_in_bytes", "9000000000\n"}},
       1073741824u - 5021696u},
      {"both side by side, the memory controller in v2 at /sys/fs/cgroup/unified",
       "3:cpuset:/job\n1:cpu:/job\n0::/job\n",
       "33 32 0:30 / /sys/fs/cgroup/cpu rw,relatime - cgroup cgroup rw,cpu\n"
       "35 32 0:32 / /sys/fs/cgroup/cpuset rw,relatime - cgroup cgroup rw,cpuset\n"
       "42 32 0:39 / /sys/fs/cgroup/unified rw,relatime - cgroup2 cgroup2 rw\n",
       {{"/sys/fs/cgroup/unified/job/memory.max", "700000\n"},
        {"/sys/fs/cgroup/unified/job/memory.current", "100000\n"}},
       600000},
      {"both side by side, no limit", cgroup_hybrid_proc, cgroup_hybrid_mounts,
       {{"/sys/fs/cgroup/memory/job/memory.limit_in_bytes", v1_unlimited},
        {"/sys/fs/cgroup/memory/job/memory.usage_in_bytes", "1000000000\n"}},
       UINT64_MAX},
      {"v1's memory hierarchy not mounted", "4:memory:/job\n", cgroup_v2_mount,
       {{"/sys/fs/cgroup/memory/job/memory.limit_in_bytes", "3000000\n"},
        {"/sys/fs/cgroup/memory/job/memory.usage_in_bytes", "1000000\n"}},
       UINT64_MAX},
      {"a limit that makes no sense", "0::/job\n", cgroup_v2_mount,
       {{"/sys/fs/cgroup/job/memory.max", "a gigabyte\n"},
        {"/sys/fs/cgroup/job/memory.current", "1000000\n"}},
       UINT64_MAX},
      {"no cgroup at all", "", "", {}, UINT64_MAX},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    // The sample reader finds the case's files through the last argument. The address of a const
    // vector does not convert to a plain void pointer, hence the cast.
    EXPECT_EQ(cgroup_memory_room(c.proc_cgroup, c.mountinfo, read_cgroup_sample,
                                 const_cast<std::vector<File> *>(&c.files)),
              c.room);
  }
}

// The numbers of control files: whole numbers below 2^62; "max", a sign,
// v1's no limit and anything past 2^62 are none.
TEST(MemoryRoom, ControlFileNumbers) {
  // `value` counts only where `read` is true; the refused texts carry a 0 there that the checks
  // below never compare.
  struct Case {
    const char *text;
    bool read;
    long long value;
  };
  // The three texts that begin 461168601842738790 differ only in their last digit, so the bound
  // has to hold at the very last step: 3 gives 2^62 - 1 and is read, 4 gives 2^62 and is refused,
  // as is 9. The text of twenty nines does not fit 64 bits at all, so a reader that let the number
  // wrap round could take it for a small one.
  const std::vector<Case> cases = {
      {"0\n", true, 0},
      {" 1073741824\n", true, 1073741824},
      {"4611686018427387903", true, (1LL << 62) - 1},
      {"4611686018427387904", false, 0},  // 2^62
      {"4611686018427387909", false, 0},
      {"9223372036854771712\n", false, 0},  // v1's no limit
      {"99999999999999999999\n", false, 0},
      {"max\n", false, 0},
      {"-1\n", false, 0},
      {"", false, 0},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::string("\"") + c.text + "\"");
    const char *at = c.text;
    // No case expects -7, so finding it afterwards shows that a refused text left the caller's
    // variable alone.
    long long value = -7;
    EXPECT_EQ(read_whole_number(&at, &value), c.read);
    EXPECT_EQ(value, c.read ? c.value : -7);
    if (!c.read) {
      // On two char pointers EXPECT_EQ compares the addresses, not the texts, which is what is
      // wanted here: the cursor must still stand at the first character, so that a caller can try
      // to read something else from the same place.
      EXPECT_EQ(at, c.text) << "moved on a failure";
    }
  }
}

// A temporary folder of files, removed with everything in it at its end.
struct ScratchFolder {
  // Stays empty when the folder could not be made; a test has to check this before it calls write,
  // which would otherwise put its files directly under "/".
  std::string path;
  // Full paths of what write was asked to make, kept for the destructor.
  std::vector<std::string> files;
  ScratchFolder() {
    // mkdtemp replaces the six X's in place, so the name must be a writable array and not a string
    // literal.
    char name[] = "/tmp/quillomar_cgroup_XXXXXX";
    if (mkdtemp(name) != nullptr) path = name;
  }
  ~ScratchFolder() {
    // The files go first, since rmdir removes only an empty folder. A file put there other than
    // through write would therefore keep the folder from being removed.
    for (const std::string &file : files) std::remove(file.c_str());
    if (!path.empty()) rmdir(path.c_str());
  }
  // Gives back the full path whether or not the file could be opened; a failure shows only when
  // the test reads the file. The path is noted before the opening, so that a file written only in
  // part is removed as well.
  std::string write(const char *name, const std::string &text) {
    const std::string file = path + "/" + name;
    files.push_back(file);
    if (std::FILE *f = std::fopen(file.c_str(), "w")) {
      std::fwrite(text.data(), 1, text.size(), f);
      std::fclose(f);
    }
    return file;
  }
};

// The real reader: the whole file, cut to what fits past a short buffer
// however long the file; false for a file that is not there.
TEST(MemoryRoom, SystemFileReader) {
  ScratchFolder folder;
  // An ASSERT leaves the test at once, and the folder's destructor still runs then.
  ASSERT_FALSE(folder.path.empty());
  std::string long_text;
  // The lines add up to 10 * 7 + 90 * 8 + 900 * 9 + 2000 * 10 = 28890 bytes, far more than the 64
  // of the short buffer below.
  for (int i = 0; i < 3000; ++i) long_text += "line " + std::to_string(i) + "\n";
  const std::string short_file = folder.write("short", "max\n");
  const std::string long_file = folder.write("long", long_text);
  char text[64];
  ASSERT_TRUE(read_system_file(short_file.c_str(), text, sizeof text, nullptr));
  EXPECT_STREQ(text, "max\n");
  ASSERT_TRUE(read_system_file(long_file.c_str(), text, sizeof text, nullptr));
  // Of the 64 bytes one is the terminating NUL, so the first 63 characters are kept, and the
  // reader still answers true: a cut text is not a failure.
  EXPECT_EQ(std::string(text), long_text.substr(0, sizeof text - 1));
  // Just large enough for the text and its NUL, so a reader that gave up one byte too early would
  // lose the last newline.
  std::vector<char> whole(long_text.size() + 1);
  ASSERT_TRUE(read_system_file(long_file.c_str(), whole.data(), whole.size(), nullptr));
  EXPECT_EQ(std::string(whole.data()), long_text);
  EXPECT_FALSE(read_system_file((folder.path + "/none").c_str(), text, sizeof text, nullptr));
}

// This process's cgroup mounts: whole lines, each a cgroup or cgroup2 mount
// of the full mountinfo, in its order; and its cgroup found in them as the
// parsers find it.
TEST(MemoryRoom, ThisProcessesCgroupMounts) {
  char mounts[cgroup_mounts_text_capacity];
  ASSERT_TRUE(read_cgroup_mounts(mounts, sizeof mounts));
  // The full mountinfo, read here with plain system calls and without the reader under test, so
  // that the expected text does not depend on the code it checks.
  std::string every;
  {
    char chunk[4096];
    const int file = open("/proc/self/mountinfo", O_RDONLY);
    ASSERT_GE(file, 0);
    // One read may return only part of the text, so the loop goes on until 0 at the end or -1 on
    // an error. The chunk has no terminating NUL, so it is appended by its count.
    for (ssize_t got; (got = read(file, chunk, sizeof chunk)) > 0;) every.append(chunk, got);
    close(file);
  }
  std::string expected;
  for (std::size_t at = 0; at < every.size();) {
    const std::size_t end = every.find('\n', at);
    // Text after the last newline is no whole line and is left out of the expected text.
    if (end == std::string::npos) break;
    // The length end + 1 - at takes the newline along, so the chosen lines join up exactly as they
    // stand in mountinfo.
    const std::string line = every.substr(at, end + 1 - at);
    // The type of the file system follows the lone dash, so this one search finds both "cgroup"
    // and "cgroup2" mounts, while a path that merely contains the word does not match.
    if (line.find(" - cgroup") != std::string::npos) expected += line;
    at = end + 1;
  }
  EXPECT_EQ(std::string(mounts), expected);
  // A smaller buffer keeps whole lines alone.
  char few[200];
  // Running out of room still counts as success here, as with the file reader above.
  ASSERT_TRUE(read_cgroup_mounts(few, sizeof few));
  const std::string kept = few;
  // What is kept must be the beginning of the full list, with no line skipped to fit in a shorter
  // one after it. Nothing kept passes as well, as when the first line alone is longer than the
  // buffer.
  EXPECT_EQ(expected.compare(0, kept.size(), kept), 0);
  // back() may not be called on an empty string, so emptiness is asked first. The newline at the
  // end shows that the cut fell between two lines: half a line could name a wrong mount point.
  EXPECT_TRUE(kept.empty() || kept.back() == '\n');
}

}  // namespace
