// The heap's small rules, each on the smallest heap that shows it: a new
// heap, installing the comparator, where insertion puts a node and when it
// takes the minimum, the tie rule of each comparison (insertion, decrease-key,
// link, final pass), the extractions that make no consolidation, and what
// destruction asks of the comparator.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "heap/heap.h"
#include "tests/heap/heap_test_support.h"
#include "tests/support/allocation_control.h"

namespace heap_test {
namespace {

std::int32_t other_compare(HeapDatum, HeapDatum) { return 0; }

TEST(HeapLifecycle, NewHeapIsEmptyWithNothingInstalled) {
  const long live = allocations_live();
  FibonacciHeap *heap = heap_create();
  ASSERT_NE(heap, nullptr);
  EXPECT_TRUE(heap_is_empty(heap));
  EXPECT_EQ(heap->count, 0);
  EXPECT_EQ(heap->compare, nullptr);
  EXPECT_EQ(heap->min, nullptr);
  EXPECT_EQ(heap->root, nullptr);
  EXPECT_EQ(heap->slot_exponent, -1);
  EXPECT_EQ(heap->slots, nullptr);
  EXPECT_EQ(heap_set_compare(heap, recording_compare), nullptr);
  EXPECT_EQ(heap_set_compare(heap, other_compare), &recording_compare);
  EXPECT_EQ(heap_set_compare(heap, recording_compare), &other_compare);
  EXPECT_EQ(heap->compare, &recording_compare);
  heap_destroy(heap);
  EXPECT_EQ(allocations_live(), live);
}

TEST_F(HeapTest, FirstInsertionMakesNoComparison) {
  HeapNode *node = insert(7, 1.0);
  ASSERT_NE(node, nullptr);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(heap->root, node);
  EXPECT_EQ(heap->min, node);
  EXPECT_EQ(node->right, node);
  EXPECT_EQ(node->left, node);
  EXPECT_EQ(node->parent, nullptr);
  EXPECT_EQ(node->child, nullptr);
  EXPECT_EQ(node->degree, 0);
  EXPECT_EQ(node->marked, 0);
  EXPECT_EQ(node->data, 7);
  EXPECT_EQ(heap->count, 1);
  EXPECT_FALSE(heap_is_empty(heap));
}

TEST_F(HeapTest, InsertionTakesTheMinimumOnlyWhenStrictlyFirst) {
  insert(1, 7.0);
  insert(2, 7.0);  // ties: the earlier minimum stays
  EXPECT_EQ(heap->min, at(1));
  insert(3, 3.0);  // strictly first
  EXPECT_EQ(heap->min, at(3));
  insert(4, 9.0);
  insert(5, 3.0);  // ties with the new minimum
  EXPECT_EQ(heap->min, at(3));
  EXPECT_EQ(calls, (Calls{{2, 1}, {3, 1}, {4, 3}, {5, 3}}));
  EXPECT_EQ(heap->root, at(1)) << "the anchor is the first node inserted";
  EXPECT_EQ(root_list(heap), (Data{1, 2, 3, 4, 5}));
  EXPECT_EQ(walk_left(heap->root), (Data{1, 5, 4, 3, 2}));
  EXPECT_EQ(heap->count, 5);
  EXPECT_TRUE(sound());
}

// Decrease-key on a root: one call, against the minimum; the root takes the
// minimum when it orders before it or ties with it.
TEST_F(HeapTest, DecreaseKeyOnARootMakesOneCall) {
  struct Case {
    double lowered_to;
    HeapDatum min_after;
  };
  for (const Case &c : {Case{4.0, 1}, Case{2.0, 2}, Case{1.0, 2}}) {
    SCOPED_TRACE("lowered to " + std::to_string(c.lowered_to));
    insert(1, 2.0);
    insert(2, 5.0);
    calls.clear();
    lower(2, c.lowered_to);
    EXPECT_EQ(calls, (Calls{{2, 1}}));
    EXPECT_EQ(min_datum(heap), c.min_after);
    EXPECT_EQ(root_list(heap), (Data{1, 2}));
    EXPECT_TRUE(sound());
    extract();
    extract();
  }
}

TEST_F(HeapTest, DecreaseKeyOnTheMinimumComparesItWithItself) {
  insert(1, 2.0);
  insert(2, 5.0);
  calls.clear();
  lower(1, 2.0);
  EXPECT_EQ(calls, (Calls{{1, 1}}));
  EXPECT_EQ(heap->min, at(1));
  lower(1, 0.5);
  EXPECT_EQ(calls, (Calls{{1, 1}, {1, 1}}));
  EXPECT_EQ(heap->min, at(1));
  EXPECT_EQ(root_list(heap), (Data{1, 2}));
  EXPECT_TRUE(sound());
}

// A tie in a link keeps the carried tree on top: the walk takes 1 into slot
// 0, then carries 2, and 2 against 1 answers zero.
TEST_F(HeapTest, LinkTieKeepsTheCarriedTreeOnTop) {
  insert(0, 0.0);
  insert(1, 5.0);
  insert(2, 5.0);
  calls.clear();
  EXPECT_EQ(extract(), 0);
  EXPECT_EQ(calls, (Calls{{2, 1}}));
  EXPECT_EQ(shape(heap), "2[1]");
  EXPECT_EQ(heap->min, at(2));
  EXPECT_TRUE(sound());
}

// A tie in the final pass keeps the root of the lower slot: 3 stands alone
// in slot 0, 1 (with 2 under it) in slot 1, and 1 against 3 answers zero.
TEST_F(HeapTest, FinalPassTieKeepsTheLowerSlot) {
  insert(0, 0.0);
  insert(1, 5.0);
  insert(2, 6.0);
  insert(3, 5.0);
  calls.clear();
  EXPECT_EQ(extract(), 0);
  EXPECT_EQ(calls, (Calls{{2, 1}, {1, 3}}));
  EXPECT_EQ(shape(heap), "3 1[2]");
  EXPECT_EQ(heap->min, at(3));
  EXPECT_TRUE(sound());
}

TEST_F(HeapTest, ExtractionFromAnEmptyHeapTakesNothingAndCreatesNoTable) {
  allocation_reset();
  EXPECT_EQ(heap_extract_min(heap), nothing_extracted);
  EXPECT_EQ(heap->count, 0);
  EXPECT_TRUE(heap_is_empty(heap));
  EXPECT_EQ(heap->slot_exponent, -1);
  EXPECT_EQ(heap->slots, nullptr);
  EXPECT_EQ(allocations_made(), 0);
  EXPECT_TRUE(calls.empty());
}

TEST_F(HeapTest, ExtractionOfTheOnlyNodeRunsNoConsolidation) {
  insert(7, 1.0);
  allocation_reset();
  EXPECT_EQ(extract(), 7);
  EXPECT_EQ(heap->count, 0);
  EXPECT_TRUE(heap_is_empty(heap));
  EXPECT_EQ(heap->min, nullptr);
  EXPECT_EQ(heap->root, nullptr);
  EXPECT_EQ(heap->slot_exponent, -1);
  EXPECT_EQ(heap->slots, nullptr);
  EXPECT_EQ(allocations_made(), 0);
  EXPECT_TRUE(calls.empty());
  // The emptied heap takes nodes again as a new one does.
  insert(3, 2.0);
  EXPECT_EQ(heap->min, at(3));
  EXPECT_EQ(heap->root, at(3));
  EXPECT_TRUE(calls.empty());
}

TEST_F(HeapTest, ExtractionFromTwoRootsCreatesTheTable) {
  insert(1, 1.0);
  insert(2, 2.0);
  calls.clear();
  EXPECT_EQ(extract(), 1);
  EXPECT_TRUE(calls.empty()) << "one root left: nothing to link, nothing to compare";
  EXPECT_EQ(heap->root, at(2));
  EXPECT_EQ(heap->min, at(2));
  EXPECT_EQ(at(2)->degree, 0);
  EXPECT_EQ(heap->count, 1);
  EXPECT_EQ(heap->slot_exponent, 8);
  EXPECT_NE(heap->slots, nullptr);
  EXPECT_TRUE(sound());
}

TEST_F(HeapTest, DestroyingAnEmptyHeapCallsNoComparator) {
  insert(1, 1.0);
  insert(2, 2.0);
  extract();
  extract();
  calls.clear();
  heap_destroy(heap);
  heap = nullptr;
  EXPECT_TRUE(calls.empty());

  // Nor does one that never held a node, and never had a table.
  FibonacciHeap *fresh = make_heap();
  ASSERT_NE(fresh, nullptr);
  heap_destroy(fresh);
  EXPECT_TRUE(calls.empty());
}

// Destruction drains through extraction: its comparator calls are those of
// extracting every node in turn from an identical heap.
TEST_F(HeapTest, DestroyingMakesTheCallsOfDrainingAndFreesEverything) {
  FibonacciHeap *twin = make_heap();
  ASSERT_NE(twin, nullptr);
  std::vector<HeapNode *> twin_handle;
  for (HeapDatum d = 0; d < 40; ++d) {
    set_priority(d, static_cast<double>((d * 37) % 23));
    handle[d] = heap_insert(heap, d);
    twin_handle.push_back(heap_insert(twin, d));
  }
  for (int i = 0; i < 3; ++i) {
    const HeapExtraction taken = heap_extract_min(heap);
    ASSERT_TRUE(taken.ok);
    ASSERT_EQ(heap_extract_min(twin), taken);
    handle.erase(taken.datum);
    twin_handle[static_cast<std::size_t>(taken.datum)] = nullptr;
  }
  for (HeapDatum d : {39, 30, 21, 12}) {
    if (handle.count(d) == 0) continue;
    set_priority(d, priority_of(d) - 20);
    heap_decrease_key(heap, handle[d]);
    heap_decrease_key(twin, twin_handle[static_cast<std::size_t>(d)]);
  }
  ASSERT_EQ(shape(heap), shape(twin));

  calls.clear();
  Data drained;
  while (!heap_is_empty(twin)) drained.push_back(heap_extract_min(twin).datum);
  const Calls draining = calls;
  heap_destroy(twin);
  EXPECT_EQ(drained.size(), 37u);

  calls.clear();
  heap_destroy(heap);
  heap = nullptr;
  EXPECT_EQ(calls, draining);
  EXPECT_FALSE(draining.empty());
}

TEST_F(HeapTest, DiscardCallsNoComparatorAndFreesEverything) {
  for (HeapDatum d = 0; d < 100; ++d) insert(d, static_cast<double>(100 - d));
  extract();
  calls.clear();
  heap_discard(heap);
  heap = nullptr;
  EXPECT_TRUE(calls.empty());
}

}  // namespace
}  // namespace heap_test
