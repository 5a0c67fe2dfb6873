// The primitives by which nodes enter and leave circular sibling lists
// (invariant 1). Every link a heap operation makes or breaks goes through
// them, so that the placement rules below are stated once: every tie-break
// downstream follows from where they put a node. A new root always lands
// immediately left of the anchor, so a walk rightwards from the anchor meets
// roots in the order they were added; a new child lands immediately right of
// its parent's `child`, so a walk leftwards from `child` meets children in
// the order they were linked.
//
// In a debug build (NDEBUG not defined) each primitive first checks that the
// neighbours it is about to rewire still point back at the node it works
// on, so a broken list stops at the operation that meets it.
#ifndef QUILLOMAR_HEAP_SIBLING_LISTS_H
#define QUILLOMAR_HEAP_SIBLING_LISTS_H

#include <cassert>

#include "heap/fibonacci_heap.h"

// Debug builds: x's neighbours point back at it (invariant 1).
inline void sibling_check(const HeapNode *x) {
  assert(x->right != nullptr && x->left != nullptr);
  assert(x->right->left == x && x->left->right == x);
  (void)x;
}

// Makes x a list of its own: right == left == x. Cannot fail.
inline void sibling_make_alone(HeapNode *x) {
  x->right = x;
  x->left = x;
}

// Places x immediately left of `at`, in at's list. Reads none of x's own
// links, so x may arrive with stale ones. Cannot fail.
inline void sibling_insert_before(HeapNode *at, HeapNode *x) {
  sibling_check(at);
  HeapNode *last = at->left;  // `at` itself when it is alone
  x->left = last;
  x->right = at;
  last->right = x;
  at->left = x;
}

// Places x immediately right of `at`, in at's list. Reads none of x's own
// links. Cannot fail.
inline void sibling_insert_after(HeapNode *at, HeapNode *x) {
  sibling_check(at);
  HeapNode *next = at->right;  // `at` itself when it is alone
  x->left = at;
  x->right = next;
  at->right = x;
  next->left = x;
}

// Takes x out of its list, joining its neighbours, and leaves it alone.
// Touches no parent, `child`, degree or count. Cannot fail.
inline void sibling_remove(HeapNode *x) {
  sibling_check(x);
  x->left->right = x->right;
  x->right->left = x->left;
  sibling_make_alone(x);
}

// Which way sibling_detach_run walks.
enum class Walk { Rightwards, Leftwards };

// Hands every node of a run to `visit`, in the order of the walk, each made
// alone just before its visit: the run is the nodes from `from` along
// `direction` up to but not including `stop` (a run from a node to itself is
// its whole list). The next node is read before the visit, so `visit` may
// link the node anywhere.
//
// Contract: the nodes just outside the run that pointed into it are not
// rewired; their links into the run are stale afterwards. So it serves a
// caller that takes apart the whole list, or that overwrites those links
// itself; it saves the rewiring of neighbours that leave the list too.
// Cannot fail.
template <class Visit>
inline void sibling_detach_run(HeapNode *from, HeapNode *stop, Walk direction, Visit visit) {
  HeapNode *next = from;
  do {
    HeapNode *x = next;
    next = direction == Walk::Rightwards ? x->right : x->left;
    // The neighbour ahead still points back, unless it ends the run (for a
    // whole list it is the first node, already detached).
    assert(next == stop || (direction == Walk::Rightwards ? next->left : next->right) == x);
    sibling_make_alone(x);
    visit(x);
  } while (next != stop);
}

// Building a whole list at once, from nodes that are alone: each
// sibling_chain_append links x immediately right of `last`, the chain's
// newest node, and leaves the chain open (the first node's `left` and x's
// `right` are stale) until sibling_chain_close(first, last) joins its two
// ends. A chain closed this way is the list that inserting each node in
// turn immediately left of `first` would give, without rewiring the ends at
// every step. Nothing may walk the chain before it is closed. Cannot fail.
inline void sibling_chain_append(HeapNode *last, HeapNode *x) {
  assert(x->right == x && x->left == x);
  last->right = x;
  x->left = last;
}

inline void sibling_chain_close(HeapNode *first, HeapNode *last) {
  last->right = first;
  first->left = last;
}

// Places x in the root list immediately left of the anchor, or makes it the
// anchor of an empty root list. Reads none of x's own links. Sets nothing
// but links and, for an empty list, `root`. Cannot fail.
inline void root_list_add(FibonacciHeap *heap, HeapNode *x) {
  if (heap->root == nullptr) {
    heap->root = x;
    sibling_make_alone(x);
    return;
  }
  sibling_insert_before(heap->root, x);
}

// Puts y, out of any list and alone, under x as a child, clearing y's mark.
// Cannot fail.
inline void link(HeapNode *x, HeapNode *y) {
  assert(y->right == y && y->left == y);
  if (x->child == nullptr)
    x->child = y;
  else
    sibling_insert_after(x->child, y);  // see the placement rule above
  y->parent = x;
  x->degree += 1;
  y->marked = 0;
}

#endif
