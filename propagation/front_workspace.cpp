// The front's workspace (front_workspace.h).
#include "propagation/front_workspace.h"

#include <cstdint>

#include "host/allocation.h"

namespace {

// Keeps one block across calls, padded by one alignment so that a 64-byte boundary always lies
// within it; the boundary is recomputed from the raw pointer, which is kept for release.
unsigned char *usable_start(unsigned char *block) {
  const std::uintptr_t at = reinterpret_cast<std::uintptr_t>(block);
  const std::uintptr_t aligned = (at + workspace_alignment - 1) & ~(workspace_alignment - 1);
  return block + (aligned - at);
}

}  // namespace

unsigned char *front_workspace_reserve(FrontWorkspace *workspace, std::size_t bytes) {
  if (workspace->block != nullptr && workspace->bytes >= bytes)
    return usable_start(workspace->block);
  // Released before allocating, so two blocks are never held together and every failure below
  // leaves the workspace empty.
  front_workspace_release(workspace);
  if (bytes > SIZE_MAX - workspace_alignment) return nullptr;
  // Rounded up to whole lines, and a line more to reach the first boundary.
  const std::size_t lines = (bytes + workspace_alignment - 1) / workspace_alignment;
  const std::size_t usable = lines * workspace_alignment;
  // Rounding can pass the limit the first check allowed: SIZE_MAX - 64 bytes round up to SIZE_MAX
  // - 63.
  if (usable > SIZE_MAX - workspace_alignment) return nullptr;
  auto *block =
      static_cast<unsigned char *>(module_array_allocate_large(usable + workspace_alignment));
  if (block == nullptr) return nullptr;
  workspace->block = block;
  // Records the rounded size without the padding: 100 bytes asked gives 128 here, from 192
  // allocated.
  workspace->bytes = usable;
  return usable_start(block);
}

void front_workspace_release(FrontWorkspace *workspace) {
  module_array_release_large(workspace->block);
  *workspace = FrontWorkspace{nullptr, 0};
}
