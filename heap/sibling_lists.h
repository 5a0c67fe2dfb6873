// The primitives by which nodes enter and leave circular sibling lists
// (invariant 1), over any storage (heap_storage.h). Every link a heap
// operation makes or breaks goes through them, so that the
// placement rules below are stated once: every tie-break downstream follows
// from where they put a node. A new root always lands immediately left of
// the anchor, so a walk rightwards from the anchor meets roots in the order
// they were added; a new child lands immediately right of its parent's
// `child`, so a walk leftwards from `child` meets children in the order
// they were linked.
//
// In a debug build (NDEBUG not defined) each primitive first checks that the
// neighbours it is about to rewire still point back at the node it works
// on, so a broken list stops at the operation that meets it.
#ifndef QUILLOMAR_HEAP_SIBLING_LISTS_H
#define QUILLOMAR_HEAP_SIBLING_LISTS_H

#include <cassert>

#include "heap/fibonacci_heap.h"
#include "heap/heap_storage.h"

// Debug builds: x's neighbours point back at it (invariant 1).
template <class Store>
requires HeapStorage<Store>
inline void sibling_check(const Store &s, typename Store::Ref x) {
  assert(s.right(x) != Store::none && s.left(x) != Store::none);
  assert(s.left(s.right(x)) == x && s.right(s.left(x)) == x);
  (void)s;
  (void)x;
}

// Makes x a list of its own: right == left == x. Cannot fail.
template <class Store>
requires HeapStorage<Store>
inline void sibling_make_alone(const Store &s, typename Store::Ref x) {
  s.right(x) = x;
  s.left(x) = x;
}

// Places x immediately left of `at`, in at's list. Reads none of x's own
// links, so x may arrive with stale ones. Cannot fail.
template <class Store>
requires HeapStorage<Store>
inline void sibling_insert_before(const Store &s, typename Store::Ref at, typename Store::Ref x) {
  sibling_check(s, at);
  const typename Store::Ref last = s.left(at);  // `at` itself when it is alone
  s.left(x) = last;
  s.right(x) = at;
  s.right(last) = x;
  s.left(at) = x;
}

// Places x immediately right of `at`, in at's list. Reads none of x's own
// links. Cannot fail.
template <class Store>
requires HeapStorage<Store>
inline void sibling_insert_after(const Store &s, typename Store::Ref at, typename Store::Ref x) {
  sibling_check(s, at);
  const typename Store::Ref next = s.right(at);  // `at` itself when it is alone
  s.left(x) = at;
  s.right(x) = next;
  s.right(at) = x;
  s.left(next) = x;
}

// Takes x out of its list, joining its neighbours, and leaves it alone.
// Touches no parent, `child`, degree or count. Cannot fail.
template <class Store>
requires HeapStorage<Store>
inline void sibling_remove(const Store &s, typename Store::Ref x) {
  sibling_check(s, x);
  const typename Store::Ref left = s.left(x);
  const typename Store::Ref right = s.right(x);
  s.right(left) = right;
  s.left(right) = left;
  sibling_make_alone(s, x);
}

// Which way sibling_detach_run walks.
enum class Walk { Rightwards, Leftwards };

// Hands every node of a run to `visit`, in the order of the walk: the run is
// the nodes from `from` along `direction` up to but not including `stop` (a
// run from a node to itself is its whole list). The next node is read
// before the visit, so `visit` may link the node anywhere.
//
// Contract: nothing is rewired. Each node is handed over with its own links
// stale (in a debug build, set to none so that following one faults), and
// `visit` must give it new ones before anything walks it: link() and the
// final pass's chain both write every link they need. The nodes just outside
// the run that pointed into it keep links into it that are stale too. So it
// serves a caller that takes apart the whole list, or that overwrites those
// links itself; it saves the rewiring of nodes that leave the list anyway.
// Cannot fail.
template <Walk direction, class Store, class Visit>
requires HeapStorage<Store>
inline void sibling_detach_run(const Store &s, typename Store::Ref from, typename Store::Ref stop,
                               Visit visit) {
  typename Store::Ref next = from;
  do {
    const typename Store::Ref x = next;
    next = direction == Walk::Rightwards ? s.right(x) : s.left(x);
    // The neighbour ahead still points back, unless it ends the run (for a
    // whole list it is the first node, already detached).
    assert(next == stop || (direction == Walk::Rightwards ? s.left(next) : s.right(next)) == x);
#ifndef NDEBUG
    s.right(x) = Store::none;
    s.left(x) = Store::none;
#endif
    visit(x);
  } while (next != stop);
}

// Building a whole list at once, from nodes out of any list (their links
// are not read): each sibling_chain_append links x immediately right of
// `last`, the chain's newest node, and leaves the chain open (the first
// node's `left` and x's `right` are stale) until sibling_chain_close(first,
// last) joins its two ends. A chain closed this way is the list that inserting each node in
// turn immediately left of `first` would give, without rewiring the ends at
// every step. Nothing may walk the chain before it is closed. Cannot fail.
template <class Store>
requires HeapStorage<Store>
inline void sibling_chain_append(const Store &s, typename Store::Ref last, typename Store::Ref x) {
  s.right(last) = x;
  s.left(x) = last;
}

template <class Store>
requires HeapStorage<Store>
inline void sibling_chain_close(const Store &s, typename Store::Ref first,
                                typename Store::Ref last) {
  s.right(last) = first;
  s.left(first) = last;
}

// Places x in the root list immediately left of the anchor, or makes it the
// anchor of an empty root list. Reads none of x's own links. Sets nothing
// but links and, for an empty list, `root`. Cannot fail.
template <class Store>
requires HeapStorage<Store>
inline void root_list_add(const Store &s, typename Store::Ref x) {
  if (s.heap->root == Store::none) {
    s.heap->root = x;
    sibling_make_alone(s, x);
    return;
  }
  sibling_insert_before(s, s.heap->root, x);
}

#endif
