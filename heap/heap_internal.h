// The heap's internals, for the files of heap/ and the heap's own tests
// alone: the storage contract and the two node storages, the list
// primitives, link, the slot table, the algorithms over a storage
// (insert_in, decrease_key_in, extract_min_in, consolidation) and the
// extraction step that does not release the node. The heap's users include
// heap.h and nothing else of heap/.
#ifndef QUILLOMAR_HEAP_HEAP_INTERNAL_H
#define QUILLOMAR_HEAP_HEAP_INTERNAL_H

#include "heap/compact_store.h"
#include "heap/consolidate.h"
#include "heap/decrease_key.h"
#include "heap/extract_min.h"
#include "heap/fibonacci_heap.h"
#include "heap/heap.h"
#include "heap/heap_insert.h"
#include "heap/heap_order.h"
#include "heap/heap_storage.h"
#include "heap/link.h"
#include "heap/node_pool.h"
#include "heap/record_store.h"
#include "heap/sibling_lists.h"
#include "heap/slot_table.h"

// Precondition: `min` is set. Takes the minimum out of the heap, its children
// to the root list, and finds the new minimum by consolidation, with the
// installed comparator. Returns the node, detached and not yet released.
// Fails: returns null, the heap left exactly as it was, when the slot table
// that the consolidation needs cannot be had.
HeapNode *extract_min_node(FibonacciHeap *heap);

#endif
