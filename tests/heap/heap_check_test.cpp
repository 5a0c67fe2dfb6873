// The checker itself: handed a heap with one invariant broken, it names that
// invariant, and a null link is reported, not followed. The heap is the tree
// that nine insertions and one extraction leave, plus one more root:
// "1[2 5[6 7[8]] 3[4]] 9", each datum k at priority 10 k.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "heap/heap.h"
#include "tests/heap/heap_test_support.h"

namespace heap_test {
namespace {

// One case: a single edit that breaks the fixture's heap, and the report the checker must then
// give.
struct BrokenHeap {
  const char *name;
  // Breaks the heap; `at` gives the node of a datum.
  std::function<void(FibonacciHeap *, const std::function<HeapNode *(HeapDatum)> &)> breaks;
  // False hands the checker a null comparator. The case that points min at node 2 passes false and
  // still expects an invariant 5 report, because finding that min is no root takes no comparison.
  bool with_order;  // judge invariants 5 and 6 (by_priority), or skip them
  // Compared character for character, so rewording a message in the checker means changing it here
  // too.
  const char *report;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// BrokenHeap; without it a failing case would print as raw bytes.
void PrintTo(const BrokenHeap &c, std::ostream *out) { *out << c.name; }

using At = std::function<HeapNode *(HeapDatum)>;

// Each edit relies on the fixture's shape. Nodes 1 to 9 make nine, so counts of 10 and 8 miss by
// one either way; node 5 has two children, so degree 3 miscounts. The order cases change a
// priority without telling the heap: 9 drops to 0, before min at 10, while 4 drops to 25, before
// its parent at 30 but still after min.
const std::vector<BrokenHeap> broken_heaps = {
    {"anchor_with_a_null_right_link", [](FibonacciHeap *, const At &at) { at(1)->right = nullptr; },
     true, "invariant 1: a sibling link names no node"},
    {"child_with_a_null_left_link", [](FibonacciHeap *, const At &at) { at(6)->left = nullptr; },
     true, "invariant 1: a sibling link names no node"},
    {"only_child_with_a_null_right_link",
     [](FibonacciHeap *, const At &at) { at(8)->right = nullptr; }, false,
     "invariant 1: a sibling link names no node"},
    {"neighbour_that_does_not_point_back",
     [](FibonacciHeap *, const At &at) { at(2)->right = at(4); }, true,
     "invariant 1: neighbours do not point back"},
    {"root_with_a_parent", [](FibonacciHeap *, const At &at) { at(9)->parent = at(1); }, true,
     "invariant 2: a root has a parent"},
    {"root_set_in_an_empty_heap", [](FibonacciHeap *heap, const At &) { heap->count = 0; }, true,
     "invariant 2: root is null exactly when the heap is empty"},
    {"child_whose_parent_is_wrong", [](FibonacciHeap *, const At &at) { at(8)->parent = at(1); },
     true, "invariant 3: a child's parent is wrong"},
    {"degree_without_children", [](FibonacciHeap *, const At &at) { at(4)->degree = 1; }, true,
     "invariant 3: child is null exactly when degree is 0"},
    {"degree_that_miscounts_children", [](FibonacciHeap *, const At &at) { at(5)->degree = 3; },
     true, "invariant 3: degree differs from the number of children"},
    {"count_above_the_nodes", [](FibonacciHeap *heap, const At &) { heap->count = 10; }, true,
     "invariant 4: fewer nodes than count"},
    {"count_below_the_nodes", [](FibonacciHeap *heap, const At &) { heap->count = 8; }, true,
     "invariant 4: more nodes than count"},
    {"min_that_is_a_child", [](FibonacciHeap *heap, const At &at) { heap->min = at(2); }, false,
     "invariant 5: min is not a root"},
    {"root_that_orders_before_min", [](FibonacciHeap *, const At &) { set_priority(9, 0.0); }, true,
     "invariant 5: a root orders before min"},
    {"child_that_orders_before_its_parent",
     [](FibonacciHeap *, const At &) { set_priority(4, 25.0); }, true,
     "invariant 6: a child orders before its parent"},
    {"mark_that_is_neither_0_nor_1", [](FibonacciHeap *, const At &at) { at(6)->marked = 2; }, true,
     "invariant 7: marked is neither 0 nor 1"},
};

// SetUp runs anew for each case, so one broken heap never reaches the next.
class HeapCheck : public HeapTest, public ::testing::WithParamInterface<BrokenHeap> {
 protected:
  void SetUp() override {
    HeapTest::SetUp();
    for (HeapDatum k = 0; k <= 8; ++k) insert(k, 10.0 * static_cast<double>(k));
    ASSERT_EQ(extract(), 0);
    // No extraction follows, so 9 stays a root of its own beside the tree, and at 90 it leaves min
    // at node 1.
    insert(9, 90.0);
    // The cases pick nodes by their place in this shape; a mismatch is fatal here and keeps the
    // test body from running.
    ASSERT_EQ(shape(heap), "1[2 5[6 7[8]] 3[4]] 9");
    ASSERT_TRUE(sound());
  }
};

TEST_P(HeapCheck, NamesTheBrokenInvariant) {
  const BrokenHeap &c = GetParam();
  c.breaks(heap, [this](HeapDatum d) { return at(d); });
  const char *report = heap_check(heap, c.with_order ? by_priority : nullptr);
  // Fatal, so a missed fault ends the case before the texts are compared.
  ASSERT_NE(report, nullptr) << "the checker found nothing";
  EXPECT_STREQ(report, c.report);
  // TearDown releases the blocks without walking the broken links.
}

INSTANTIATE_TEST_SUITE_P(Invariants, HeapCheck, ::testing::ValuesIn(broken_heaps),
                         [](const ::testing::TestParamInfo<BrokenHeap> &case_info) {
                           // The name becomes part of the test's name, so it must be unique and
                           // hold only letters, digits and underscores.
                           return std::string(case_info.param.name);
                         });

}  // namespace
}  // namespace heap_test
