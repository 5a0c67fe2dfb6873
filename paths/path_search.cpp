/*
 * Allocates and frees the search's arrays, and reads a found path by following toward from first;
 * both walks end only because search_path linked first to target.
 */
#include "paths/path_search.h"

#include "host/allocation.h"

bool path_workspace_make(std::size_t n, PathWorkspace *work) {
  // One block for a workspace of no vertex too, so that success holds one.
  const std::size_t room = n > 0 ? n : 1;
  *work = PathWorkspace{n, module_new_array<std::uint8_t>(room),
                        module_new_array<std::uint32_t>(room),
                        module_new_array<std::uint32_t>(room), search_stop_poll_work};
  // One failed allocation gives back the others, so the caller has nothing to release.
  if (work->seen == nullptr || work->toward == nullptr || work->queue == nullptr) {
    path_workspace_release(work);
    return false;
  }
  // Only the marks need clearing: a search writes toward and queue entries before reading them.
  for (std::size_t v = 0; v < n; ++v) work->seen[v] = 0;
  return true;
}

void path_workspace_release(PathWorkspace *work) {
  module_delete_array(work->seen);
  module_delete_array(work->toward);
  module_delete_array(work->queue);
  *work = PathWorkspace{work->n, nullptr, nullptr, nullptr, search_stop_poll_work};
}

std::size_t path_length(const PathWorkspace &work, std::size_t first, std::size_t target) {
  // Counts first itself: from 4, toward 7, then 2 as target gives 3; first == target gives 1.
  std::size_t length = 1;
  for (std::size_t v = first; v != target; v = work.toward[v]) length += 1;
  return length;
}

void write_path(const PathWorkspace &work, std::size_t first, std::size_t target, double *out) {
  std::size_t at = 0;
  std::size_t v = first;
  for (; v != target; v = work.toward[v]) out[at++] = static_cast<double>(v);
  out[at] = static_cast<double>(target);
}
