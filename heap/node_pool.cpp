// Node storage. Nodes are carved from blocks that the heap owns, smallest
// first and doubling up to a cap, so that a heap of k nodes makes about
// log2(k) allocations and a large one wastes at most one block. A node that
// leaves the heap goes onto a free list, chained through `right`, and is the
// next to be handed out; nodes are released to the allocator only with their
// block, when the heap is destroyed.
#include <cstddef>
#include <cstring>

#include "heap/heap_internal.h"
#include "host/allocation.h"

struct NodeBlock {
  NodeBlock *next;  // older block
  // followed by the block's nodes
};

namespace {

// The first block: a small call allocates little.
constexpr std::int32_t first_block_nodes = 64;
// The cap: beyond this a doubling would waste too much on a large call.
constexpr std::int32_t largest_block_nodes = 1 << 16;

HeapNode *block_nodes(NodeBlock *block) {
  return reinterpret_cast<HeapNode *>(block + 1);
}

}  // namespace

HeapNode *node_take(FibonacciHeap *heap) {
  HeapNode *node = heap->free_nodes;
  if (node != nullptr) {
    heap->free_nodes = node->right;
    return node;
  }
  if (heap->blocks == nullptr || heap->block_used == heap->block_capacity) {
    std::int32_t capacity = heap->blocks == nullptr ? first_block_nodes
                                                    : heap->block_capacity * 2;
    if (capacity > largest_block_nodes) capacity = largest_block_nodes;
    void *memory = module_allocate(sizeof(NodeBlock) +
                                   sizeof(HeapNode) * static_cast<std::size_t>(capacity));
    if (memory == nullptr) return nullptr;
    NodeBlock *block = static_cast<NodeBlock *>(memory);
    block->next = heap->blocks;
    heap->blocks = block;
    heap->block_used = 0;
    heap->block_capacity = capacity;
  }
  return block_nodes(heap->blocks) + heap->block_used++;
}

void node_give_back(FibonacciHeap *heap, HeapNode *node) {
#ifndef NDEBUG
  // Poison: a stale handle that is followed ends in a fault, not a quiet read.
  std::memset(static_cast<void *>(node), 0xA5, sizeof *node);
#endif
  node->right = heap->free_nodes;
  heap->free_nodes = node;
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
