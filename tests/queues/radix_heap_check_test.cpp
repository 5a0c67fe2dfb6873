// The radix heap's checker itself: handed a heap with one invariant broken,
// it names that invariant. The heap is one whose first pop has emptied a
// bucket of several chunks into others, with a chunk on the free list, keys
// 10, 11, 12 and 20 queued, three vertices settled and the last vertices
// never reached.
#include <cstdint>
#include <functional>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "queues/radix_heap.h"
#include "queues/radix_heap_check.h"

namespace {

constexpr std::int32_t vertices = 200;
constexpr std::int32_t never_reached = 150;

// A vertex that has an entry of key `key` (the heap holds several).
std::int32_t queued_at(const RadixHeap &heap, double key) {
  for (std::int32_t v = 0; v < heap.capacity; ++v)
    if (heap.slots[v].position >= 0 && heap.slots[v].distance == key) return v;
  ADD_FAILURE() << "no vertex is queued at " << key;
  return 0;
}

struct BrokenRadixHeap {
  const char *name;
  std::function<void(RadixHeap &)> breaks;
  const char *report;
};

void PrintTo(const BrokenRadixHeap &c, std::ostream *out) { *out << c.name; }

const std::vector<BrokenRadixHeap> broken_radix_heaps = {
    {"occupied_bit_of_an_empty_bucket",
     [](RadixHeap &heap) { heap.occupied[0] |= std::uint64_t{1} << 40; },
     "invariant 2: occupied does not match the buckets"},
    {"top_chunk_with_no_entry", [](RadixHeap &heap) { heap.tail_fill[0] = 0; },
     "invariant 2: a top chunk's fill is out of range"},
    {"top_chunk_filled_past_its_end",
     [](RadixHeap &heap) { heap.tail_fill[0] = chunk_entries + 1; },
     "invariant 2: a top chunk's fill is out of range"},
    {"bucket_on_a_never_used_chunk", [](RadixHeap &heap) { heap.tail[0] = heap.fresh_chunk; },
     "invariant 5: a bucket holds a never-used chunk"},
    {"bucket_chunk_also_on_the_free_list",
     [](RadixHeap &heap) { heap.chunk_below[heap.free_chunk] = heap.tail[0]; },
     "invariant 5: a chunk is in two places"},
    {"free_list_on_a_never_used_chunk", [](RadixHeap &heap) { heap.free_chunk = heap.fresh_chunk; },
     "invariant 5: the free list holds a never-used chunk"},
    {"free_chunks_lost", [](RadixHeap &heap) { heap.free_chunk = -1; },
     "invariant 5: a used chunk is neither in a bucket nor free"},
    {"key_below_last",
     [](RadixHeap &heap) { heap.entries[heap.slots[queued_at(heap, 10.0)].position].key = 9.0; },
     "invariant 1: a key is outside [+0, +Inf] or below last"},
    {"key_that_is_minus_zero",
     [](RadixHeap &heap) { heap.entries[heap.slots[queued_at(heap, 20.0)].position].key = -0.0; },
     "invariant 1: a key is outside [+0, +Inf] or below last"},
    {"key_that_is_NaN",
     [](RadixHeap &heap) {
       heap.entries[heap.slots[queued_at(heap, 11.0)].position].key =
           std::numeric_limits<double>::quiet_NaN();
     },
     "invariant 1: a key is outside [+0, +Inf] or below last"},
    {"entry_in_the_wrong_bucket",
     [](RadixHeap &heap) { heap.entries[heap.slots[queued_at(heap, 10.0)].position].key = 20.0; },
     "invariant 1: an entry is in the wrong bucket"},
    {"entry_that_names_no_vertex",
     [](RadixHeap &heap) {
       heap.entries[heap.slots[queued_at(heap, 12.0)].position].vertex = vertices;
     },
     "invariant 3: an entry names no vertex"},
    {"slot_that_points_elsewhere",
     [](RadixHeap &heap) { heap.slots[queued_at(heap, 12.0)].position += 1; },
     "invariant 3: a slot does not point at its entry"},
    {"slot_distance_that_is_not_its_key",
     [](RadixHeap &heap) { heap.slots[queued_at(heap, 20.0)].distance = 21.0; },
     "invariant 3: a slot's distance is not its key"},
    {"size_above_the_entries", [](RadixHeap &heap) { heap.size += 1; },
     "invariant 3: size is not the number of entries"},
    {"unreached_slot_with_a_distance",
     [](RadixHeap &heap) { heap.slots[never_reached].distance = 5.0; },
     "invariant 4: an unreached slot's distance is not the heap's unreached distance"},
    {"position_that_is_no_mark", [](RadixHeap &heap) { heap.slots[never_reached].position = -3; },
     "invariant 4: a position is neither an index nor a mark"},
    {"position_without_an_entry", [](RadixHeap &heap) { heap.slots[never_reached].position = 0; },
     "invariant 4: a slot has a position but no entry"},
};

class RadixHeapCheck : public testing::TestWithParam<BrokenRadixHeap> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(radix_heap_create(&heap, vertices));
    // 100 vertices at 10, 11 and 12 share one bucket of four chunks; the
    // first pop moves them into buckets under last = 10, 34 of them into
    // bucket 0, two chunks. Ten vertices at 20; two more pops empty bucket
    // 0's top chunk, which goes to the free list.
    for (std::int32_t v = 0; v < 100; ++v) radix_push(&heap, v, 10.0 + static_cast<double>(v % 3));
    ASSERT_EQ(radix_pop_min(&heap).key, 10.0);
    for (std::int32_t v = 100; v < 110; ++v) radix_push(&heap, v, 20.0);
    for (int k = 0; k < 2; ++k) ASSERT_EQ(radix_pop_min(&heap).key, 10.0);
    ASSERT_GE(heap.free_chunk, 0) << "no chunk was given back";
    ASSERT_GE(heap.tail[0], 0) << "bucket 0 is empty";
    ASSERT_EQ(heap.slots[never_reached].position, position_unreached);
    ASSERT_EQ(radix_heap_check(heap), nullptr);
  }
  void TearDown() override { radix_heap_release(&heap); }

  RadixHeap heap{};
};

TEST_P(RadixHeapCheck, NamesTheBrokenInvariant) {
  const BrokenRadixHeap &c = GetParam();
  c.breaks(heap);
  const char *report = radix_heap_check(heap);
  ASSERT_NE(report, nullptr) << "the checker found nothing";
  EXPECT_STREQ(report, c.report);
}

INSTANTIATE_TEST_SUITE_P(Invariants, RadixHeapCheck, testing::ValuesIn(broken_radix_heaps),
                         [](const testing::TestParamInfo<BrokenRadixHeap> &case_info) {
                           return std::string(case_info.param.name);
                         });

}  // namespace
