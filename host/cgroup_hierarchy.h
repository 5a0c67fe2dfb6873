// Where the process's cgroup is, in the hierarchy of one controller: the one
// reading of /proc/self/cgroup and /proc/self/mountinfo, and the one walk
// from the process's cgroup up its hierarchy, that the host layer's limits
// share (the cores a CPU quota allows, host/process_cores.cpp; the memory a
// limit leaves, host/memory_room.cpp).
//
// A system mounts the v2 hierarchy alone (at /sys/fs/cgroup), the v1
// controllers alone (one mount each, /sys/fs/cgroup/memory, ...), or both side
// by side (v2 somewhere such as /sys/fs/cgroup/unified, holding the
// controllers v1 does not). A controller's control files are in one of the
// two, and nothing says which but where the files are. /proc/self/cgroup
// gives the process's cgroup in each hierarchy as a path from that
// hierarchy's root; /proc/self/mountinfo gives where each hierarchy is
// mounted and which cgroup the mount shows as its root: "/" where the
// process sees the whole hierarchy, or in a container with a cgroup namespace
// of its own (its own cgroup then reads "/"), and the container's cgroup in
// one without (its own cgroup then reads as the host's full path). So the
// folder of a cgroup is the mount point and the cgroup's path below the
// mount's root, and the cgroups above it that can be read are those up to
// the mount point.
//
// The parsing is over texts, so that it can be tested on samples of every
// layout; the control files are read through a reader that the caller hands
// over (read_system_file for the real ones). Nothing here allocates: every
// text and path is in a fixed buffer of the caller's or on the stack. The
// system's file calls are made in cgroup_hierarchy.cpp alone.
#ifndef QUILLOMAR_HOST_CGROUP_HIERARCHY_H
#define QUILLOMAR_HOST_CGROUP_HIERARCHY_H

#include <cstddef>

// A cgroup's path and a mount point are short: a longer one is not read.
constexpr std::size_t cgroup_path_capacity = 1024;

// The longest control file name joined to a cgroup's folder, with its '/':
// "memory.limit_in_bytes" and "cpu.cfs_quota_us" are the longest read.
constexpr std::size_t cgroup_file_name_capacity = 32;

// /proc/self/cgroup: a line a hierarchy, about a dozen of at most a path each.
constexpr std::size_t cgroup_proc_text_capacity = 4096;

// The cgroup mounts of /proc/self/mountinfo (read_cgroup_mounts): a line
// each, a dozen or two.
constexpr std::size_t cgroup_mounts_text_capacity = 8192;

// Reads the whole file at `path` into `text` as a NUL-terminated string of
// at most `capacity` - 1 bytes (capacity >= 1); false when it cannot be
// read. `data` is the reader's own.
using CgroupFileReader = bool (*)(const char *path, char *text, std::size_t capacity, void *data);

// Called by cgroup_walk_up with the folder of one cgroup (a NUL-terminated
// path, valid for the call alone) and the walk's `data`.
using CgroupFolderVisitor = void (*)(const char *folder, void *data);

// Reads a whole number in [0, 2^62) at *text, skipping blanks before it,
// into *value and moves *text past it; false, *text unmoved, when none is
// there or it is 2^62 or more (no quota, period or byte count the kernel
// writes comes near it but its own "no limit", v1's 2^63 less a page).
// Cannot fail otherwise.
bool read_whole_number(const char **text, long long *value);

// The next line of *text, from *text up to its '\n' or its end: *line and
// *length, *text moved past it. False at the end of the text. Cannot fail.
bool next_line(const char **text, const char **line, std::size_t *length);

// The one walk of a hierarchy. `controller` names the hierarchy meant: a v1
// controller's ("cpu", "memory"), or null for the v2 hierarchy, which holds
// in one every controller it has. From /proc/self/cgroup's and
// /proc/self/mountinfo's texts, finds the folder of the process's cgroup in
// that hierarchy and calls visit(folder, data) for it and then for each
// cgroup above it, up to and including the hierarchy's mount point (the
// highest folder the process can read). False, and `visit` never called,
// when the process has no cgroup there, the hierarchy is not mounted or a
// path does not fit. Cannot fail otherwise.
bool cgroup_walk_up(const char *proc_cgroup, const char *mountinfo, const char *controller,
                    CgroupFolderVisitor visit, void *data);

// Reads control file `name` of the cgroup at `folder` through `read` into
// `text` of `capacity`; false when it cannot be read. Cannot fail otherwise.
bool read_cgroup_file(const char *folder, const char *name, CgroupFileReader read, void *data,
                      char *text, std::size_t capacity);

// Reads a file of /proc or /sys whole, through the system's calls alone (no
// buffer of the C library's): such a file is made as it is read, so it is
// read to its end, what fits kept. A CgroupFileReader; false elsewhere than
// Linux.
bool read_system_file(const char *path, char *text, std::size_t capacity, void *data);

// Reads /proc/self/mountinfo's lines of cgroup mounts alone (" - cgroup"
// and " - cgroup2"), which are few where the whole can run to tens of
// kilobytes, into `text` of `capacity`: whole lines, each with its '\n', as
// many as fit. False when the file cannot be read (always, elsewhere than
// Linux).
bool read_cgroup_mounts(char *text, std::size_t capacity);

// Reads /proc/self/cgroup into `proc_cgroup` (cgroup_proc_text_capacity
// bytes) and the cgroup mounts of /proc/self/mountinfo into `mounts`
// (cgroup_mounts_text_capacity bytes), the texts cgroup_walk_up reads;
// false when either cannot be read. Cannot fail otherwise.
bool read_process_cgroup_texts(char *proc_cgroup, char *mounts);

#endif
