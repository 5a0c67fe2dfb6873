// Node storage. Nodes are carved from blocks that the heap owns, smallest
// first and doubling up to a cap, so that a heap of k nodes makes about
// log2(k) allocations and a large one wastes at most one block. A node that
// leaves the heap goes onto a free list, chained through `right`, and is the
// next to be handed out; nodes return to the allocator only with their block,
// when the heap ends.
#ifndef QUILLOMAR_HEAP_NODE_POOL_H
#define QUILLOMAR_HEAP_NODE_POOL_H

#include <cstring>

#include "heap/fibonacci_heap.h"

struct NodeBlock {
  NodeBlock *next;  // older block
  // followed by the block's nodes
};

inline HeapNode *block_nodes(NodeBlock *block) { return reinterpret_cast<HeapNode *>(block + 1); }

// A node from a new block; null when memory is exhausted.
HeapNode *node_take_from_new_block(FibonacciHeap *heap);

// A node for an insertion: a released one, else one carved from the newest
// block, else one from a new block. Null when memory is exhausted.
inline HeapNode *node_take(FibonacciHeap *heap) {
  HeapNode *node = heap->free_nodes;
  if (node != nullptr) {
    heap->free_nodes = node->right;
    return node;
  }
  if (heap->blocks != nullptr && heap->block_used < heap->block_capacity)
    return block_nodes(heap->blocks) + heap->block_used++;
  return node_take_from_new_block(heap);
}

// Gives a node that has left the heap back for reuse. Cannot fail.
inline void node_give_back(FibonacciHeap *heap, HeapNode *node) {
#ifndef NDEBUG
  // Poison: a stale handle that is followed ends in a fault, not a quiet read.
  std::memset(static_cast<void *>(node), 0xA5, sizeof *node);
#endif
  node->right = heap->free_nodes;
  heap->free_nodes = node;
}

// Releases every block and with it every node, live or not. Cannot fail.
void node_release_all(FibonacciHeap *heap);

#endif
