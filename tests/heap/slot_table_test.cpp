// The slot table's size rule: with e = floor(log2(count)) + 1, never below 8,
// the table keeps its exponent while the count stays within 2^e, and grows,
// never shrinks, once it does not. Checked on ensure_slots itself, row by
// row, and through the extractions that size the table in use; plus that a
// consolidation never trusts what an earlier one left in the entries.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "heap/heap_internal.h"
#include "tests/heap/heap_test_support.h"
#include "tests/support/allocation_control.h"

namespace heap_test {
namespace {

struct SlotRow {
  std::int32_t before;  // slot_exponent before the call; -1: no table
  std::int32_t count;   // the count ensure_slots is asked for
  std::int32_t after;   // slot_exponent afterwards
};

class SlotRule : public HeapTest, public ::testing::WithParamInterface<SlotRow> {};

TEST_P(SlotRule, EnsureSlotsFollowsTheSizeRule) {
  const SlotRow row = GetParam();
  if (row.before != -1) {
    // A count of 2^(e-1) gives exactly the exponent e.
    ASSERT_TRUE(ensure_slots(heap, std::int32_t{1} << (row.before - 1)));
    ASSERT_EQ(heap->slot_exponent, row.before);
  }
  HeapNode **const table_before = heap->slots;
  allocation_reset();
  ASSERT_TRUE(ensure_slots(heap, row.count));
  EXPECT_EQ(heap->slot_exponent, row.after);
  ASSERT_NE(heap->slots, nullptr);
  // Resized only when the exponent changes, and then to every entry the
  // degree bound may use, which is at least the nominal e + 1.
  const std::int32_t entries = slot_entries(row.after);
  EXPECT_GE(entries, row.after + 1);
  EXPECT_EQ(allocations_made(), row.after != row.before ? 1 : 0);
  if (row.after == row.before) {
    EXPECT_EQ(heap->slots, table_before);
  } else {
    EXPECT_EQ(allocation_last_bytes(), sizeof(HeapNode *) * static_cast<std::size_t>(entries));
  }
  // Every entry is there to be written and read back (the sanitizer build
  // also sees any write beyond the block).
  std::vector<HeapNode> marks(static_cast<std::size_t>(entries));
  for (std::int32_t i = 0; i < entries; ++i) heap->slots[i] = &marks[static_cast<std::size_t>(i)];
  for (std::int32_t i = 0; i < entries; ++i)
    EXPECT_EQ(heap->slots[i], &marks[static_cast<std::size_t>(i)]) << "entry " << i;
}

INSTANTIATE_TEST_SUITE_P(Rows, SlotRule,
                         ::testing::Values(
                             // No table yet: 0 and 1 count as floor(log2) 0.
                             SlotRow{-1, 0, 8}, SlotRow{-1, 1, 8}, SlotRow{-1, 255, 8},
                             SlotRow{-1, 256, 9}, SlotRow{-1, 511, 9}, SlotRow{-1, 512, 10},
                             // A table of exponent 8 holds up to 256 nodes.
                             SlotRow{8, 1, 8}, SlotRow{8, 256, 8}, SlotRow{8, 257, 9},
                             SlotRow{8, 511, 9}, SlotRow{8, 512, 10}, SlotRow{8, 1023, 10},
                             // Exponent 10 holds up to 1024, and a small count never shrinks it.
                             SlotRow{10, 1, 10}, SlotRow{10, 1024, 10}, SlotRow{10, 1025, 11}),
                         [](const ::testing::TestParamInfo<SlotRow> &case_info) {
                           const SlotRow &r = case_info.param;
                           std::string name = r.before < 0 ? "none" : "e";
                           if (r.before >= 0) name += std::to_string(r.before);
                           name += "_count";
                           name += std::to_string(r.count);
                           return name;
                         });

class SlotTableThroughExtraction : public HeapTest {
 protected:
  // Inserts data first .. first + n - 1, each with its own value as priority.
  void fill_heap(HeapDatum first, HeapDatum n) {
    for (HeapDatum d = first; d < first + n; ++d)
      ASSERT_NE(insert(d, static_cast<double>(d)), nullptr);
  }
};

TEST_F(SlotTableThroughExtraction, FirstConsolidationSizesForTheNodesLeft) {
  struct Case {
    HeapDatum inserted;
    std::int32_t exponent;
  };
  for (const Case &c : {Case{256, 8}, Case{257, 9}, Case{513, 10}}) {
    SCOPED_TRACE("inserted " + std::to_string(c.inserted));
    FibonacciHeap *fresh = make_heap();
    ASSERT_NE(fresh, nullptr);
    for (HeapDatum d = 0; d < c.inserted; ++d) {
      set_priority(d, static_cast<double>(d));
      ASSERT_NE(heap_insert(fresh, d), nullptr);
    }
    EXPECT_EQ(heap_extract_min(fresh), extracted(0));
    EXPECT_EQ(fresh->slot_exponent, c.exponent);
    EXPECT_EQ(heap_check(fresh, by_priority), nullptr);
    heap_discard(fresh);
  }
}

TEST_F(SlotTableThroughExtraction, TableGrowsPastTheCountAndNeverShrinks) {
  fill_heap(1, 2);
  EXPECT_EQ(heap_extract_min(heap), extracted(1));
  ASSERT_EQ(heap->slot_exponent, 8);
  fill_heap(3, 255);  // 256 nodes
  EXPECT_EQ(heap_extract_min(heap), extracted(2));
  EXPECT_EQ(heap->slot_exponent, 8) << "255 nodes left";
  fill_heap(258, 2);  // 257 nodes
  EXPECT_EQ(heap_extract_min(heap), extracted(3));
  EXPECT_EQ(heap->slot_exponent, 8) << "256 nodes left";
  fill_heap(260, 1);  // 257 nodes
  EXPECT_EQ(heap_extract_min(heap), extracted(4));
  EXPECT_EQ(heap->slot_exponent, 8) << "256 nodes left";
  fill_heap(261, 2);  // 258 nodes
  EXPECT_EQ(heap_extract_min(heap), extracted(5));
  EXPECT_EQ(heap->slot_exponent, 9) << "257 nodes left";

  // Down to one node: every extraction keeps the larger table and still
  // yields the data in order.
  HeapDatum expected = 6;
  while (heap->count > 0) {
    ASSERT_EQ(heap_extract_min(heap), extracted(expected++));
    ASSERT_EQ(heap->slot_exponent, 9);
    ASSERT_EQ(heap_check(heap, by_priority), nullptr);
  }
  EXPECT_EQ(expected, 263);
  // Empty, the heap keeps its table until it is destroyed.
  EXPECT_EQ(heap->slot_exponent, 9);
  EXPECT_NE(heap->slots, nullptr);
}

// Between consolidations the entries mean nothing. Filling them with a live
// node before every extraction must change no result.
TEST_F(SlotTableThroughExtraction, ConsolidationIgnoresWhatTheEntriesHeld) {
  std::set<std::pair<double, HeapDatum>> model;
  std::uint32_t state = 12345;
  auto next = [&state] {
    state = state * 1664525u + 1013904223u;
    return state >> 8;
  };
  HeapDatum next_datum = 0;
  for (int round = 0; round < 600; ++round) {
    const int kind = static_cast<int>(next() % 4);
    if (kind <= 1 || model.empty()) {
      const HeapDatum d = next_datum++;
      const double p = static_cast<double>(next() % 1000);
      insert(d, p);
      model.insert({p, d});
    } else if (kind == 2) {
      auto it = model.begin();
      std::advance(it, static_cast<long>(next() % model.size()));
      const auto [p, d] = *it;
      model.erase(it);
      const double lowered = p - static_cast<double>(next() % 300);
      lower(d, lowered);
      model.insert({lowered, d});
    } else {
      if (heap->slots != nullptr)
        for (std::int32_t i = 0; i <= heap->slot_exponent; ++i) heap->slots[i] = heap->min;
      const HeapDatum d = extract();
      ASSERT_EQ(priority_of(d), model.begin()->first) << "round " << round;
      ASSERT_EQ(model.erase({priority_of(d), d}), 1u) << "round " << round;
    }
    ASSERT_EQ(heap->count, static_cast<std::int32_t>(model.size()));
    ASSERT_TRUE(sound()) << "round " << round;
  }
}

}  // namespace
}  // namespace heap_test
