#include "heap/node_pool.h"

#include <cstddef>

#include "host/allocation.h"

namespace {

// The first block: a small call allocates little.
constexpr std::int32_t first_block_nodes = 64;
// The cap: beyond it a doubling would waste too much of a large call.
constexpr std::int32_t largest_block_nodes = 1 << 16;

}  // namespace

HeapNode *node_take_from_new_block(FibonacciHeap *heap) {
  std::int32_t capacity = heap->blocks == nullptr ? first_block_nodes : heap->block_capacity * 2;
  if (capacity > largest_block_nodes) capacity = largest_block_nodes;
  void *memory =
      module_allocate(sizeof(NodeBlock) + sizeof(HeapNode) * static_cast<std::size_t>(capacity));
  if (memory == nullptr) return nullptr;
  NodeBlock *block = static_cast<NodeBlock *>(memory);
  block->next = heap->blocks;
  heap->blocks = block;
  heap->block_used = 1;
  heap->block_capacity = capacity;
  return block_nodes(block);
}

void node_release_all(FibonacciHeap *heap) {
  NodeBlock *block = heap->blocks;
  while (block != nullptr) {
    NodeBlock *older = block->next;
    module_release(block);
    block = older;
  }
  heap->blocks = nullptr;
  heap->free_nodes = nullptr;
  heap->block_used = 0;
  heap->block_capacity = 0;
}
