// Exhausted memory, refused one allocation at a time through the counting
// seam: creation and insertion report it by returning null and change
// nothing, an extraction whose slot table cannot grow returns {0, false} and
// leaves every field and link as it was, and destruction gives every block
// back even when its draining cannot have a table.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "heap/heap.h"
#include "tests/heap/heap_test_support.h"
#include "tests/support/allocation_control.h"

namespace heap_test {
namespace {

TEST(HeapAllocation, CreateReturnsNullWhenRefused) {
  const long live = allocations_live();
  allocation_reset();
  allocation_refuse_at(1);
  EXPECT_EQ(heap_create(), nullptr);
  EXPECT_EQ(allocations_made(), 1);
  EXPECT_EQ(allocations_live(), live);
  allocation_reset();
}

// Every insertion either allocates nothing or, when its allocation is
// refused, returns null with the heap exactly as it was, and succeeds when
// tried again. Extractions and decrease-keys in between give the heap trees,
// marks and recycled nodes.
TEST_F(HeapTest, RefusedInsertionLeavesTheHeapAsItWas) {
  int refused = 0;
  for (HeapDatum d = 1; d <= 400; ++d) {
    const HeapState before = snapshot(heap);
    set_priority(d, static_cast<double>((d * 7919) % 1009));
    calls.clear();
    allocation_reset();
    allocation_refuse_at(1);
    HeapNode *node = heap_insert(heap, d);
    const long attempted = allocations_made();
    allocation_reset();
    if (node == nullptr) {
      ++refused;
      EXPECT_EQ(attempted, 1);
      EXPECT_TRUE(snapshot(heap) == before) << "insertion of " << d << " changed the heap";
      EXPECT_TRUE(calls.empty());
      node = heap_insert(heap, d);
      ASSERT_NE(node, nullptr);
    } else {
      ASSERT_EQ(attempted, 0) << "an insertion went on past a refused allocation";
    }
    handle[d] = node;
    ASSERT_TRUE(sound());
    if (d % 5 == 0) extract();
    if (d % 3 == 0 && handle.count(d - 1) != 0) lower(d - 1, priority_of(d - 1) - 500);
    ASSERT_TRUE(sound());
  }
  EXPECT_GE(refused, 2) << "the first insertion, and at least one once storage ran out";
}

struct GrowthCase {
  const char *name;
  HeapDatum before_table;  // inserted, then one extracted (0: no table yet)
  HeapDatum more;          // inserted after that
  std::int32_t exponent_after;
};

class RefusedGrowth : public HeapTest, public ::testing::WithParamInterface<GrowthCase> {
 protected:
  // Builds the heap of the case: data from 1, priorities in a scrambled
  // order, with a few cuts once a table exists. Returns the datum of min.
  void build(const GrowthCase &c) {
    HeapDatum d = 1;
    auto add = [&] {
      ASSERT_NE(insert(d, static_cast<double>((d * 7919) % 2003) + 1), nullptr);
      ++d;
    };
    for (HeapDatum i = 0; i < c.before_table; ++i) add();
    if (c.before_table > 0) {
      extract();
      for (HeapDatum x = 2; x < c.before_table; x += 9)
        if (handle.count(x) != 0) lower(x, priority_of(x) - 100);
    }
    for (HeapDatum i = 0; i < c.more; ++i) add();
  }
};

TEST_P(RefusedGrowth, ExtractionReportsNothingExtractedAndChangesNothing) {
  const GrowthCase c = GetParam();
  build(c);
  ASSERT_TRUE(sound());
  const std::int32_t count = heap->count;
  const HeapDatum least = min_datum(heap);
  ASSERT_NE(least, 0);
  const HeapState before = snapshot(heap);

  allocation_reset();
  allocation_refuse_at(1);
  EXPECT_EQ(heap_extract_min(heap), nothing_extracted);
  EXPECT_EQ(allocations_made(), 1);
  allocation_reset();
  EXPECT_EQ(heap->count, count);
  EXPECT_TRUE(snapshot(heap) == before);
  EXPECT_TRUE(sound());

  EXPECT_EQ(extract(), least);
  EXPECT_EQ(heap->count, count - 1);
  EXPECT_EQ(heap->slot_exponent, c.exponent_after);
  EXPECT_TRUE(sound());
}

INSTANTIATE_TEST_SUITE_P(Cases, RefusedGrowth,
                         ::testing::Values(GrowthCase{"TwoRootsNoTable", 0, 2, 8},
                                           GrowthCase{"ManyRootsNoTable", 0, 300, 9},
                                           GrowthCase{"TreesAndMarksOutgrowExponent8", 200, 59, 9}),
                         [](const ::testing::TestParamInfo<GrowthCase> &case_info) {
                           return case_info.param.name;
                         });

// Destruction whose first extraction cannot have its table releases the
// nodes unordered: every block comes back and the comparator is not asked.
TEST_P(RefusedGrowth, DestroyStillFreesEverything) {
  const GrowthCase c = GetParam();
  build(c);
  calls.clear();
  allocation_reset();
  allocation_refuse_at(1);
  heap_destroy(heap);
  heap = nullptr;
  EXPECT_EQ(allocations_made(), 1);
  allocation_reset();
  EXPECT_TRUE(calls.empty());
  // TearDown checks that the live count is back where it started.
}

}  // namespace
}  // namespace heap_test
