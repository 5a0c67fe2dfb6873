// The memory a front works in, kept by its caller between the calls that
// share it: one block, grown when a call needs more and reused as it is
// otherwise, so that a caller running many fronts (one per worker thread)
// allocates once. Every queue of the front (front_dispatch.cpp) lays out
// its records in it; nothing of one call's layout survives into the next.
#ifndef QUILLOMAR_PROPAGATION_FRONT_WORKSPACE_H
#define QUILLOMAR_PROPAGATION_FRONT_WORKSPACE_H

#include <cstddef>

// Empty: {nullptr, 0}. `block` is the allocation; its first 64-byte
// boundary starts `bytes` usable bytes.
struct FrontWorkspace {
  unsigned char *block;
  std::size_t bytes;
};

// The alignment of what front_workspace_reserve returns: a cache line, so
// that records of 16 or 32 bytes never straddle two.
constexpr std::size_t workspace_alignment = 64;

// Returns the start of at least `bytes` usable bytes, on a 64-byte
// boundary: the block the workspace holds when it is large enough, else a
// new one, taken through the module's allocation seam (the old one given
// back first): the seam's large array, on huge pages where the host layer
// can have them. The contents are not kept.
// Fails: returns null when the memory cannot be had (or `bytes` plus the
// alignment does not fit a size_t); the workspace is then empty.
unsigned char *front_workspace_reserve(FrontWorkspace *workspace, std::size_t bytes);

// Gives back the workspace's block and leaves it empty. Cannot fail.
void front_workspace_release(FrontWorkspace *workspace);

#endif
