#include "tests/support/heap_check.h"

#include <cstdint>

namespace {

struct Walk {
  HeapCompare order;
  std::int64_t nodes = 0;
  const char *broken = nullptr;
};

bool fail(Walk &walk, const char *what) {
  if (walk.broken == nullptr) walk.broken = what;
  return false;
}

// Checks the sibling list that contains `first`, whose members must all have
// `parent`, and everything below them. Returns the list's length, or -1.
std::int64_t check_list(Walk &walk, HeapNode *first, HeapNode *parent,
                        std::int64_t limit) {
  std::int64_t length = 0;
  HeapNode *node = first;
  do {
    // Both links are tested for null before either is followed, so that a
    // null link is reported rather than dereferenced.
    if (node == nullptr || node->right == nullptr || node->left == nullptr)
      return fail(walk, "invariant 1: a sibling link is null"), -1;
    if (node->right->left != node || node->left->right != node)
      return fail(walk, "invariant 1: neighbours do not point back"), -1;
    if (node->parent != parent)
      return fail(walk, parent ? "invariant 3: a child's parent is wrong"
                               : "invariant 2: a root has a parent"),
             -1;
    if (++walk.nodes > limit) return fail(walk, "invariant 4: more nodes than count"), -1;
    if (walk.order != nullptr && parent != nullptr &&
        walk.order(node->data, parent->data) < 0)
      return fail(walk, "invariant 6: a child orders before its parent"), -1;
    if (node->marked != 0 && node->marked != 1)
      return fail(walk, "invariant 7: marked is neither 0 nor 1"), -1;
    if ((node->child == nullptr) != (node->degree == 0))
      return fail(walk, "invariant 3: child is null exactly when degree is 0"), -1;
    if (node->child != nullptr) {
      std::int64_t children = check_list(walk, node->child, node, limit);
      if (children < 0) return -1;
      if (children != node->degree)
        return fail(walk, "invariant 3: degree differs from the number of children"), -1;
    }
    length += 1;
    node = node->right;
  } while (node != first);
  return length;
}

}  // namespace

const char *heap_check(const FibonacciHeap *heap, HeapCompare order) {
  Walk walk;
  walk.order = order;
  if (heap->count < 0) return "invariant 4: count is negative";
  if ((heap->root == nullptr) != (heap->count == 0))
    return "invariant 2: root is null exactly when the heap is empty";
  if ((heap->min == nullptr) != (heap->count == 0))
    return "invariant 5: min is null exactly when the heap is empty";
  if (heap->root == nullptr) return nullptr;

  if (check_list(walk, heap->root, nullptr, heap->count) < 0) return walk.broken;
  if (walk.nodes != heap->count) return "invariant 4: fewer nodes than count";

  bool min_is_root = false;
  HeapNode *node = heap->root;
  do {
    if (node == heap->min) min_is_root = true;
    if (order != nullptr && order(node->data, heap->min->data) < 0)
      return "invariant 5: a root orders before min";
    node = node->right;
  } while (node != heap->root);
  if (!min_is_root) return "invariant 5: min is not a root";
  return nullptr;
}
