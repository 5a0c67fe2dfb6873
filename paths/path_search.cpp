/*
 * Owns the memory behind the path search and reads a found path out of it. A workspace is made
 * once, enlarged while search_path sees vertices, and cleared at the end of a search that queued
 * any. Clearing touches the table alone, so the queue and its links still serve path_length and
 * write_path until the next search.
 */
#include "paths/path_search.h"

#include "host/allocation.h"

namespace {

// The first size of a workspace: a path of some hundreds of vertices
// never grows it.
constexpr std::size_t first_room = 512;

// A table of `slots` empty slots through the allocation seam, or null.
SeenSlot *empty_table(std::size_t slots) {
  SeenSlot *table = module_new_array<SeenSlot>(slots);
  if (table == nullptr) return nullptr;
  for (std::size_t at = 0; at < slots; ++at) table[at] = SeenSlot{seen_slot_empty, 0};
  return table;
}

}  // namespace

bool path_workspace_make(std::size_t n, PathWorkspace *work) {
  *work = PathWorkspace{n,
                        static_cast<std::uint32_t *>(module_allocate(first_room * sizeof(std::uint32_t))),
                        static_cast<std::uint32_t *>(module_allocate(first_room * sizeof(std::uint32_t))),
                        first_room,
                        empty_table(4 * first_room),
                        4 * first_room,
                        0,
                        0,
                        search_stop_poll_work};
  // Tested only after all three requests, so the release may meet a mix of blocks and nulls.
  if (work->queue == nullptr || work->toward == nullptr || work->table == nullptr) {
    path_workspace_release(work);
    return false;
  }
  return true;
}

void path_workspace_release(PathWorkspace *work) {
  module_release(work->queue);
  module_release(work->toward);
  module_delete_array(work->table);
  *work = PathWorkspace{work->n, nullptr, nullptr, 0, nullptr, 0, 0, 0, search_stop_poll_work};
}

bool path_workspace_enlarge(PathWorkspace &work) {
  if (work.tail == work.room) {
    // Each block doubled on its own: a refused second one leaves the first
    // larger, which holds the same entries.
    const std::size_t bytes = 2 * work.room * sizeof(std::uint32_t);
    void *queue = module_resize(work.queue, bytes);
    if (queue == nullptr) return false;
    work.queue = static_cast<std::uint32_t *>(queue);
    void *toward = module_resize(work.toward, bytes);
    if (toward == nullptr) return false;
    work.toward = static_cast<std::uint32_t *>(toward);
    // Raised only once both blocks have grown, so room never exceeds either.
    work.room *= 2;
  }
  // With 2048 slots, tail 1022 gives 2046 and the table stays; tail 1023 gives 2048 and it doubles
  // to 4096.
  if (2 * (work.tail + 1) >= work.slots) {
    SeenSlot *table = empty_table(2 * work.slots);
    if (table == nullptr) return false;
    // The old table can go before the refill, which reads vertices and places from the queue.
    module_delete_array(work.table);
    work.table = table;
    work.slots *= 2;
    for (std::size_t place = 0; place < work.tail; ++place)
      seen_slot_fill(work.table, work.slots - 1, work.queue[place], place);
  }
  return true;
}

// Leaves tail set, since search_path derives found_at from it afterwards. A second call for the
// same search would probe forever: the loop ends only on finding v.
void path_workspace_clear(PathWorkspace &work) {
  const std::size_t mask = work.slots - 1;
  for (std::size_t place = work.tail; place > 0; --place) {
    const std::uint32_t v = work.queue[place - 1];
    std::size_t at = seen_home_slot(v, mask);
    while (work.table[at].vertex != v) at = (at + 1) & mask;
    work.table[at] = SeenSlot{seen_slot_empty, 0};
  }
}

std::size_t path_length(const PathWorkspace &work, std::size_t first, std::size_t target) {
  if (first == target) return 1;
  std::size_t length = 1;
  // With found_at 5, toward[5] = 2 and toward[2] = 0, the length is 3.
  for (std::size_t place = work.found_at; place != 0; place = work.toward[place]) length += 1;
  return length;
}

void write_path(const PathWorkspace &work, std::size_t first, std::size_t target, double *out) {
  std::size_t at = 0;
  if (first != target)
    for (std::size_t place = work.found_at; place != 0; place = work.toward[place])
      out[at++] = static_cast<double>(work.queue[place]);
  // Taken from the argument because queue[0] is not filled when the target is itself a start.
  out[at] = static_cast<double>(target);
}
