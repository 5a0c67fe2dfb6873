// Hand-worked sequences whose every comparator call, root-list order, tree
// shape and mark is known in advance: six insertions and two extractions,
// and six decrease-keys on the tree that nine insertions and one extraction
// leave. The heap's tie rules and its list placement decide every detail
// here, so a change to either shows up as a different call or a different
// shape, not only as a different minimum.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "heap/heap.h"
#include "tests/heap/heap_test_support.h"

namespace heap_test {
namespace {

// Each datum is its own priority in this test, so that the calls read as the
// priorities that were compared.
TEST_F(HeapTest, SixInsertionsThenTwoExtractions) {
  for (HeapDatum d : {5, 3, 8, 1, 4, 2}) insert(d, static_cast<double>(d));
  // Each insertion after the first compares the new datum with the minimum.
  EXPECT_EQ(calls, (Calls{{3, 5}, {8, 3}, {1, 3}, {4, 1}, {2, 1}}));
  EXPECT_EQ(root_list(heap), (Data{5, 3, 8, 1, 4, 2}));
  EXPECT_EQ(heap->root, at(5));
  EXPECT_EQ(heap->min, at(1));
  EXPECT_EQ(heap->count, 6);
  EXPECT_EQ(heap->slot_exponent, -1);
  EXPECT_EQ(heap->slots, nullptr);
  EXPECT_TRUE(sound());

  // The minimum is not the anchor: its right neighbour, node 4, becomes the
  // anchor and the walk of the consolidation starts there.
  calls.clear();
  EXPECT_EQ(extract(), 1);
  EXPECT_EQ(calls, (Calls{{2, 4}, {3, 5}, {3, 2}, {2, 8}}));
  EXPECT_EQ(shape(heap), "8 2[4 3[5]]");
  EXPECT_EQ(heap->root, at(8));
  EXPECT_EQ(heap->min, at(2));
  EXPECT_EQ(heap->count, 5);
  EXPECT_EQ(heap->slot_exponent, 8);
  EXPECT_NE(heap->slots, nullptr);
  EXPECT_EQ(at(2)->degree, 2);
  EXPECT_EQ(at(2)->child, at(4));
  EXPECT_EQ(children_leftwards(at(2)), (Data{4, 3}));
  EXPECT_EQ(at(3)->degree, 1);
  EXPECT_EQ(at(3)->child, at(5));
  EXPECT_EQ(at(3)->parent, at(2));
  EXPECT_EQ(at(5)->parent, at(3));
  EXPECT_EQ(at(5)->degree, 0);
  EXPECT_EQ(at(8)->degree, 0);
  EXPECT_TRUE(sound());

  // The minimum had children and was the last root of the walk: its first
  // moved child, node 4, becomes the anchor.
  calls.clear();
  EXPECT_EQ(extract(), 2);
  EXPECT_EQ(calls, (Calls{{8, 4}, {4, 3}}));
  EXPECT_EQ(shape(heap), "3[5 4[8]]");
  EXPECT_EQ(heap->root, at(3));
  EXPECT_EQ(heap->min, at(3));
  EXPECT_EQ(heap->count, 4);
  EXPECT_EQ(heap->slot_exponent, 8);
  EXPECT_EQ(at(3)->degree, 2);
  EXPECT_EQ(at(3)->child, at(5));
  EXPECT_EQ(children_leftwards(at(3)), (Data{5, 4}));
  EXPECT_EQ(at(4)->degree, 1);
  EXPECT_EQ(at(4)->child, at(8));
  EXPECT_EQ(at(8)->parent, at(4));
  EXPECT_TRUE(sound());
}

// Nodes 0 to 8 with priorities 10 k, inserted in order; extracting node 0
// links the other eight into one tree rooted at node 1.
class NineNodeTree : public HeapTest {
 protected:
  void SetUp() override {
    HeapTest::SetUp();
    for (HeapDatum k = 0; k <= 8; ++k) insert(k, 10.0 * static_cast<double>(k));
    calls.clear();
    ASSERT_EQ(extract(), 0);
    ASSERT_EQ(calls, (Calls{{2, 1}, {4, 3}, {3, 1}, {6, 5}, {8, 7}, {7, 5}, {5, 1}}));
    ASSERT_EQ(shape(heap), "1[2 5[6 7[8]] 3[4]]");
    ASSERT_EQ(heap->root, at(1));
    ASSERT_EQ(heap->min, at(1));
    ASSERT_EQ(heap->count, 8);
    calls.clear();
  }
};

struct DecreaseStep {
  HeapDatum node;      // whose priority is lowered
  double priority;     // to this
  Calls calls;         // what decrease-key then asks the comparator
  std::string forest;  // as shape() renders it
  HeapDatum min;
  HeapDatum inspected;        // a node whose child pointer the step moves or keeps
  HeapDatum inspected_child;  // its `child` afterwards, -1 for none
  std::int32_t inspected_degree;
};

TEST_F(NineNodeTree, DecreaseKeyStepsCutAndCascade) {
  const std::vector<DecreaseStep> steps = {
      // Cut from an unmarked parent that has a parent: the parent is marked;
      // an only child leaves its parent without `child`.
      {8, 55, {{8, 7}, {8, 1}}, "1[2 5[6 7*] 3[4]] 8", 1, 7, -1, 0},
      // Still strictly after its parent: no cut, no mark, two calls.
      {6, 55, {{6, 5}, {6, 1}}, "1[2 5[6 7*] 3[4]] 8", 1, 5, 6, 2},
      // Cutting the child that `child` points at moves it to the right
      // neighbour; the cut node orders first and takes the minimum.
      {6, 5, {{6, 5}, {6, 1}}, "1[2 5*[7*] 3[4]] 8 6", 6, 5, 7, 1},
      // The parent was marked: it follows, unmarked, and the cascade stops
      // at the root; the cut nodes end the root list, nearest first.
      {7, 15, {{7, 5}, {7, 6}}, "1[2 3[4]] 8 6 7 5", 6, 1, 2, 2},
      // A tie with the parent cuts.
      {4, 30, {{4, 3}, {4, 6}}, "1[2 3*] 8 6 7 5 4", 6, 3, -1, 0},
      // Cut from a root: nothing is marked; a tie with the minimum hands it over.
      {2, 5, {{2, 1}, {2, 6}}, "1[3*] 8 6 7 5 4 2", 2, 1, 3, 1},
  };
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const DecreaseStep &step = steps[i];
    SCOPED_TRACE("step " + std::to_string(i + 1));
    calls.clear();
    lower(step.node, step.priority);
    EXPECT_EQ(calls, step.calls);
    EXPECT_EQ(shape(heap), step.forest);
    EXPECT_EQ(min_datum(heap), step.min);
    EXPECT_EQ(heap->root, at(1)) << "a cut never moves the anchor";
    EXPECT_EQ(heap->count, 8);
    const HeapNode *inspected = at(step.inspected);
    if (step.inspected_child < 0) {
      EXPECT_EQ(inspected->child, nullptr);
    } else {
      EXPECT_EQ(inspected->child, at(step.inspected_child));
    }
    EXPECT_EQ(inspected->degree, step.inspected_degree);
    EXPECT_TRUE(sound());
  }
}

// Of three children, the one `child` points at is cut: the pointer moves to
// its right neighbour (5), not its left (3).
TEST_F(NineNodeTree, CuttingTheChildPointerMovesItRightwards) {
  lower(2, 5);
  EXPECT_EQ(calls, (Calls{{2, 1}, {2, 1}}));
  EXPECT_EQ(shape(heap), "1[5[6 7[8]] 3[4]] 2");
  EXPECT_EQ(at(1)->child, at(5));
  EXPECT_EQ(at(1)->degree, 2);
  EXPECT_EQ(at(1)->marked, 0);
  EXPECT_EQ(heap->min, at(2));
  EXPECT_TRUE(sound());
}

// A minimum whose children were linked in the order 2, 3, 5 moves them in
// that order, after the roots already there; the one still marked keeps its
// mark as a root, and the one that consolidation links under another root
// loses it.
TEST_F(NineNodeTree, ExtractionMovesChildrenInLinkOrderKeepingTheirMarks) {
  lower(6, 15);  // cut from node 5, which is marked
  lower(4, 12);  // cut from node 3, which is marked
  ASSERT_EQ(shape(heap), "1[2 5*[7[8]] 3*] 6 4");
  ASSERT_EQ(children_leftwards(at(1)), (Data{2, 3, 5}));
  calls.clear();
  EXPECT_EQ(extract(), 1);
  // The walk meets 6, 4, then the moved children 2, 3, 5: 4 against 6 links
  // the old roots, 3 against 2 shows that 2 was moved before 3.
  EXPECT_EQ(calls, (Calls{{4, 6}, {3, 2}, {2, 4}, {4, 5}}));
  EXPECT_EQ(shape(heap), "5*[7[8]] 4[6 2[3]]");
  EXPECT_EQ(at(5)->marked, 1);
  EXPECT_EQ(at(3)->marked, 0);
  EXPECT_EQ(heap->min, at(4));
  EXPECT_EQ(heap->count, 7);
  EXPECT_TRUE(sound());
}

// A cascade three levels deep: the decreased node and its three marked
// ancestors end the root list in the order node, parent, grandparent,
// great-grandparent, all unmarked.
TEST_F(HeapTest, CascadeCutsMarkedAncestorsNearestFirst) {
  for (HeapDatum k = 0; k <= 32; ++k) insert(k, 10.0 * static_cast<double>(k));
  ASSERT_EQ(extract(), 0);
  ASSERT_EQ(heap->count, 32);
  ASSERT_EQ(root_list(heap).size(), 1u);  // 32 single nodes link into one tree
  const HeapNode *top = heap->root;
  ASSERT_EQ(top->degree, 5);

  auto child_of_degree = [](const HeapNode *parent, std::int32_t degree) -> HeapNode * {
    HeapNode *c = parent->child;
    do {
      if (c->degree == degree) return c;
      c = c->right;
    } while (c != parent->child);
    return nullptr;
  };
  HeapNode *a = child_of_degree(top, 4);
  ASSERT_NE(a, nullptr);
  HeapNode *b = child_of_degree(a, 3);
  ASSERT_NE(b, nullptr);
  HeapNode *c = child_of_degree(b, 2);
  ASSERT_NE(c, nullptr);
  HeapNode *d = child_of_degree(c, 1);
  ASSERT_NE(d, nullptr);

  // Mark a, b and c by cutting a leaf from each.
  Data leaves;
  double leaf_priority = -100;
  for (HeapNode *x : {a, b, c}) {
    HeapNode *leaf = child_of_degree(x, 0);
    ASSERT_NE(leaf, nullptr);
    leaves.push_back(leaf->data);
    lower(leaf->data, leaf_priority--);
    EXPECT_EQ(x->marked, 1);
  }
  ASSERT_EQ(root_list(heap), (Data{top->data, leaves[0], leaves[1], leaves[2]}));

  calls.clear();
  lower(d->data, -1000);
  EXPECT_EQ(calls, (Calls{{d->data, c->data}, {d->data, leaves[2]}}));
  EXPECT_EQ(root_list(heap),
            (Data{top->data, leaves[0], leaves[1], leaves[2], d->data, c->data, b->data, a->data}));
  for (HeapNode *x : {a, b, c, d}) {
    EXPECT_EQ(x->marked, 0);
    EXPECT_EQ(x->parent, nullptr);
  }
  EXPECT_EQ(top->degree, 4);
  EXPECT_EQ(heap->root, top);
  EXPECT_EQ(heap->min, d);
  EXPECT_EQ(heap->count, 32);
  EXPECT_TRUE(sound());
}

}  // namespace
}  // namespace heap_test
