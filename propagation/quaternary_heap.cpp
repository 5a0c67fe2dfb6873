// The quaternary heap's one allocation: the slots, then the entries, placed
// so that invariant 5 holds.
#include "propagation/quaternary_heap.h"

#include <cstddef>
#include <cstdint>

#include "host/allocation.h"

namespace {

constexpr std::size_t line_bytes = 64;

static_assert(sizeof(QueueEntry) == 16 && sizeof(VertexSlot) == 16,
              "four entries to a 64-byte line");

std::uintptr_t round_up_to_line(std::uintptr_t address) {
  return (address + line_bytes - 1) & ~static_cast<std::uintptr_t>(line_bytes - 1);
}

}  // namespace

bool quaternary_heap_create(QuaternaryHeap *heap, std::int32_t capacity) {
  assert(capacity >= 0);
  const auto count = static_cast<std::size_t>(capacity);
  // The slots from the first line boundary, the entries from the next
  // boundary after them less one entry: entry 4i + 1 then starts a line.
  // Slack: a line to reach the first boundary, a line to reach the second.
  const std::size_t per_vertex = sizeof(VertexSlot) + sizeof(QueueEntry);
  if (count > (SIZE_MAX - 2 * line_bytes) / per_vertex) return false;
  void *block = module_allocate(count * per_vertex + 2 * line_bytes);
  if (block == nullptr) return false;
  const std::uintptr_t slots_at = round_up_to_line(reinterpret_cast<std::uintptr_t>(block));
  const std::uintptr_t entries_at =
      round_up_to_line(slots_at + count * sizeof(VertexSlot) + sizeof(QueueEntry)) -
      sizeof(QueueEntry);
  heap->block = block;
  heap->slots = reinterpret_cast<VertexSlot *>(slots_at);
  heap->entries = reinterpret_cast<QueueEntry *>(entries_at);
  heap->size = 0;
  heap->capacity = capacity;
  for (std::int32_t v = 0; v < capacity; ++v) heap->slots[v].position = position_unreached;
  return true;
}

void quaternary_heap_release(QuaternaryHeap *heap) {
  module_release(heap->block);
  heap->block = nullptr;
  heap->entries = nullptr;
  heap->slots = nullptr;
  heap->size = 0;
  heap->capacity = 0;
}
