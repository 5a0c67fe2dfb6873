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
// process_memory_room hands it the real files (host/memory_room.cpp, where
// the system's calls are made). Nothing here allocates: every text is on
// the stack.
//
// host_can_hold_outputs is the host's answer: a real host's is
// process_can_hold_outputs (host/memory_room.cpp); the built-in host's
// answers from a limit the tests set (BuiltinHost::limit_memory), else as a
// real host does (host/builtin/builtin_module_hooks.cpp).
#ifndef QUILLOMAR_HOST_MEMORY_ROOM_H
#define QUILLOMAR_HOST_MEMORY_ROOM_H

#include <cstddef>
#include <cstdint>

#include "host/cgroup_hierarchy.h"
#include "host/mex_api.h"  // the host's own mex.h, which says which host it is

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

// The least room a cgroup memory limit leaves the process, from
// /proc/self/cgroup's and /proc/self/mountinfo's texts, reading the control
// files through `read`: of the process's cgroup and of each one above it up
// to the hierarchy's mounted root (cgroup_walk_up), its limit less its
// usage, the page cache (memory.stat's "file" in v2, v1's "total_cache",
// both of the cgroup and those below it as its usage is) not counted as
// used. In the v2 hierarchy and in v1's "memory" both: the controller is in
// one of them, and the other has no such files. UINT64_MAX when no limit is
// found (none is set, "max" or v1's no limit, or the files cannot be read:
// nothing is known). Cannot fail.
std::uint64_t cgroup_memory_room(const char *proc_cgroup, const char *mountinfo,
                                 CgroupFileReader read, void *data);

// The bytes the process may still take (the least of the limits above, each
// less what is in use), or SIZE_MAX when nothing limits it or nothing can be
// learnt. Reads a few files of /proc and /sys; takes no memory. Cannot fail.
std::size_t process_memory_room();

// Whether outputs of `bytes` in all, and the copies the host makes of them
// (host_output_copies), fit in what the process may still take, as far as
// can be learnt: true below host_room_asked_from, else whether bytes times
// the copies fit in process_memory_room(). Cannot fail.
bool process_can_hold_outputs(std::size_t bytes);

// Whether the host can make outputs of `bytes` in all and hold the copies
// it makes of them, as far as can be learnt (above). Calling thread only.
// Cannot fail.
bool host_can_hold_outputs(std::size_t bytes);

#endif
