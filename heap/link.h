// Link, the step by which consolidation joins two trees: the root that
// orders after the other becomes its child. Its only user is the linking
// step of consolidate.h; the placement of the new child in its parent's
// child list is the rule of sibling_lists.h.
#ifndef QUILLOMAR_HEAP_LINK_H
#define QUILLOMAR_HEAP_LINK_H

#include "heap/heap_storage.h"
#include "heap/sibling_lists.h"

// Puts y, out of any list (its links are not read), under x as a child,
// clearing y's mark. Cannot fail.
template <class Store>
requires HeapStorage<Store>
inline void link(const Store &s, typename Store::Ref x, typename Store::Ref y) {
  const typename Store::Ref first = s.child(x);
  if (first == Store::none) {
    s.child(x) = y;
    sibling_make_alone(s, y);
  } else
    sibling_insert_after(s, first, y);  // the placement rule of sibling_lists.h
  s.parent(y) = x;
  s.set_degree(x, s.degree(x) + 1);
  s.set_marked(y, 0);
}

#endif
