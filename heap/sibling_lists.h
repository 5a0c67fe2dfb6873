// The primitives by which nodes enter and leave circular sibling lists.
// Every tie-break downstream follows from where they put a node: a new root
// always lands immediately left of the anchor, so a walk rightwards from the
// anchor meets roots in the order they were added.
#ifndef QUILLOMAR_HEAP_SIBLING_LISTS_H
#define QUILLOMAR_HEAP_SIBLING_LISTS_H

#include <cassert>

#include "heap/fibonacci_heap.h"

// Places x immediately left of the anchor, or makes it the anchor of an empty
// root list. Reads none of x's own links first, so x may arrive with stale
// ones. Sets nothing but links and, for an empty list, `root`. Cannot fail.
inline void root_list_add(FibonacciHeap *heap, HeapNode *x) {
  HeapNode *anchor = heap->root;
  if (anchor == nullptr) {
    heap->root = x;
    x->right = x;
    x->left = x;
    return;
  }
  HeapNode *last = anchor->left;  // the anchor itself when it is alone
  x->left = last;
  x->right = anchor;
  last->right = x;
  anchor->left = x;
}

// Takes x out of its sibling list and leaves it linked to itself with no
// parent; a parent whose `child` was x moves it to x's right neighbour (or to
// null). Touches no degree, no count and never `root`. Cannot fail.
inline void sibling_remove(HeapNode *x) {
  HeapNode *parent = x->parent;
  if (parent != nullptr && parent->child == x)
    parent->child = (x->right == x) ? nullptr : x->right;
  x->left->right = x->right;
  x->right->left = x->left;
  x->parent = nullptr;
  x->right = x;
  x->left = x;
}

// Puts y, out of the root list and linked to itself, under x as a child,
// clearing y's mark. Cannot fail.
inline void link(HeapNode *x, HeapNode *y) {
  assert(y->right == y && y->left == y);
  HeapNode *first = x->child;
  if (first == nullptr) {
    x->child = y;
  } else {
    // Right of `child`: a walk leftwards from `child` then meets the children
    // in the order they were linked, which is the order extraction moves them.
    HeapNode *next = first->right;
    y->left = first;
    y->right = next;
    first->right = y;
    next->left = y;
  }
  y->parent = x;
  x->degree += 1;
  y->marked = 0;
}

#endif
