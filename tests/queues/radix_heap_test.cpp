// The radix heap driven by random pushes, lowerings and pops beside a plain
// model (each vertex's key and state in an array), with the full checker
// after every operation. Keys follow the heap's contract as a front makes
// them: never below the last key popped, with many ties, zeros, subnormals,
// keys far apart in magnitude and +Inf.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "queues/radix_heap.h"
#include "queues/radix_heap_check.h"
#include "tests/support/allocation_control.h"

namespace {

const double inf = std::numeric_limits<double>::infinity();

enum class ModelState { Unreached, Queued, Settled };

struct Model {
  std::vector<ModelState> state;
  std::vector<double> key;
  double last = 0.0;
  std::int32_t queued = 0;
};

// A key at least `last`: equal to it, just above it, a step of one of
// several magnitudes above it, a few units in the last place above it (keys
// that differ in their lowest digits only, as real-valued distances do), or
// +Inf.
double key_at_least(double last, std::mt19937 &random) {
  switch (random() % 9) {
    case 8: {
      if (last == inf) return inf;
      const auto pattern = std::bit_cast<std::uint64_t>(last) + random() % 40;
      return pattern >= std::bit_cast<std::uint64_t>(inf) ? inf : std::bit_cast<double>(pattern);
    }
    case 0: return last;
    case 1: return std::nextafter(last, inf);
    case 2: return last + 1.0;
    case 3: return last + static_cast<double>(random() % 4);
    case 4: return last + 1e-300;
    case 5: return last * 2.0 + 3.0;
    case 6: return last + static_cast<double>(random() % 1000) * 1e6;
    default: return random() % 4 == 0 ? inf : last + 0.25;
  }
}

class RadixHeapTest : public testing::TestWithParam<std::uint32_t> {};

TEST_P(RadixHeapTest, MatchesTheModelAfterEveryOperation) {
  // Enough vertices for buckets of several chunks, and phases that let the
  // heap grow to hundreds of entries and shrink again, so that chunks are
  // given back and taken again.
  constexpr std::int32_t n = 2000;
  std::mt19937 random(GetParam());
  const long live_before = allocations_live();
  RadixHeap heap;
  ASSERT_TRUE(radix_heap_create(&heap, n));
  ASSERT_EQ(radix_heap_check(heap), nullptr);
  Model model{std::vector<ModelState>(n, ModelState::Unreached), std::vector<double>(n, inf)};
  std::vector<std::int32_t> unreached;
  for (std::int32_t v = 0; v < n; ++v) unreached.push_back(v);
  std::int32_t most_held = 0;
  // Pops taken from a bucket above 0 by reading it through, and pops that
  // met a tie for the least key.
  std::int32_t read_through = 0, tied = 0;

  for (int step = 0; step < 8000; ++step) {
    const bool growing = (step / 700) % 2 == 0;
    const auto choice = static_cast<std::uint32_t>(random() % 10);
    const bool push = !unreached.empty() && choice < (growing ? 7u : 2u);
    const bool lower = !push && choice < (growing ? 9u : 5u);
    const auto v = static_cast<std::int32_t>(random() % n);
    if (push) {
      const std::size_t pick = random() % unreached.size();
      const std::int32_t u = unreached[pick];
      unreached[pick] = unreached.back();
      unreached.pop_back();
      const double key = key_at_least(model.last, random);
      radix_push(&heap, u, key);
      model.state[u] = ModelState::Queued;
      model.key[u] = key;
      model.queued += 1;
    } else if (lower) {
      if (model.state[v] != ModelState::Queued || !(model.key[v] > model.last)) continue;
      // Somewhere in [last, key): the last key popped, or just below the key.
      const double key = random() % 2 ? model.last : std::nextafter(model.key[v], 0.0);
      radix_lower(&heap, v, key);
      model.key[v] = key;
    } else if (model.queued > 0) {
      double least = inf;
      for (std::int32_t u = 0; u < n; ++u)
        if (model.state[u] == ModelState::Queued && model.key[u] < least) least = model.key[u];
      std::int32_t at_least = 0;
      for (std::int32_t u = 0; u < n; ++u)
        at_least += model.state[u] == ModelState::Queued && model.key[u] == least ? 1 : 0;
      const RadixLeast found = radix_find_least(&heap);
      ASSERT_EQ(found.alone, at_least == 1) << "step " << step;
      read_through += found.bucket > 0 ? 1 : 0;
      tied += at_least > 1 ? 1 : 0;
      const RadixEntry top = radix_pop_least(&heap, found);
      ASSERT_EQ(model.state[top.vertex], ModelState::Queued) << "step " << step;
      ASSERT_EQ(top.key, least) << "step " << step;
      ASSERT_EQ(top.key, model.key[top.vertex]) << "step " << step;
      model.state[top.vertex] = ModelState::Settled;
      model.last = top.key;
      model.queued -= 1;
    }
    const char *broken = radix_heap_check(heap);
    ASSERT_EQ(broken, nullptr) << broken << " after step " << step;
    ASSERT_EQ(heap.size, model.queued);
    for (std::int32_t u = 0; u < n; ++u) {
      ASSERT_EQ(heap.slots[u].position == position_settled, model.state[u] == ModelState::Settled);
      ASSERT_EQ(heap.slots[u].distance, model.key[u]);
    }
    if (heap.size > most_held) most_held = heap.size;
  }
  // The run reached what it is meant to drive.
  EXPECT_GT(most_held, 4 * chunk_entries);
  EXPECT_GT(read_through, 20);
  EXPECT_GT(tied, 20);
  EXPECT_GT(heap.fresh_chunk, 4);
  radix_heap_release(&heap);
  EXPECT_EQ(allocations_live(), live_before);
}

INSTANTIATE_TEST_SUITE_P(Seeds, RadixHeapTest, testing::Values(1u, 2u, 3u, 4u));

// Many entries of one key: pops take them all before the next key, the
// buckets give their chunks back, and the pool never runs out.
TEST(RadixHeap, ATieOfEveryVertexDrainsInOrder) {
  constexpr std::int32_t n = 1000;
  RadixHeap heap;
  ASSERT_TRUE(radix_heap_create(&heap, n));
  for (std::int32_t v = 0; v < n; ++v) radix_push(&heap, v, v % 2 ? 7.0 : 5.0);
  ASSERT_EQ(radix_heap_check(heap), nullptr);
  for (std::int32_t k = 0; k < n; ++k) {
    const RadixEntry top = radix_pop_min(&heap);
    EXPECT_EQ(top.key, k < n / 2 ? 5.0 : 7.0);
  }
  EXPECT_EQ(radix_heap_check(heap), nullptr);
  EXPECT_EQ(heap.size, 0);
  radix_heap_release(&heap);
}

// A heap of a few vertices has a spare chunk per vertex, not per bucket:
// with every entry in a bucket of its own (a digit value of its own, at
// levels from the lowest to the highest), each takes a chunk, and then each
// pop empties one bucket into others, the chunk being read still held.
TEST(RadixHeap, AFewVerticesInBucketsOfTheirOwnFitThePool) {
  for (std::int32_t n = 1; n <= 3 * radix_digit_values; ++n) {
    RadixHeap heap;
    ASSERT_TRUE(radix_heap_create(&heap, n));
    std::vector<double> keys;
    for (std::int32_t v = 0; v < n; ++v) {
      const int level = 1 + v % (radix_levels - 2);
      const auto digit = static_cast<std::uint64_t>(1 + v / (radix_levels - 2));
      keys.push_back(std::bit_cast<double>(digit << (level * radix_digit_bits)));
      radix_push(&heap, v, keys.back());
    }
    ASSERT_EQ(radix_heap_check(heap), nullptr) << n << " vertices";
    EXPECT_EQ(heap.fresh_chunk, n) << "each entry has a bucket of its own";
    std::sort(keys.begin(), keys.end());
    for (std::int32_t k = 0; k < n; ++k) {
      ASSERT_EQ(radix_pop_min(&heap).key, keys[static_cast<std::size_t>(k)]) << n << " vertices";
      ASSERT_EQ(radix_heap_check(heap), nullptr) << n << " vertices";
    }
    radix_heap_release(&heap);
  }
}

TEST(RadixHeap, NoVerticesIsAnEmptyHeap) {
  RadixHeap heap;
  ASSERT_TRUE(radix_heap_create(&heap, 0));
  EXPECT_EQ(radix_heap_check(heap), nullptr);
  EXPECT_EQ(heap.size, 0);
  radix_heap_release(&heap);
}

TEST(RadixHeap, ARefusedAllocationHoldsNothing) {
  const long live_before = allocations_live();
  allocation_reset();
  allocation_refuse_at(1);
  RadixHeap heap;
  EXPECT_FALSE(radix_heap_create(&heap, 100));
  EXPECT_EQ(allocations_made(), 1);
  allocation_reset();
  EXPECT_EQ(allocations_live(), live_before);
}

}  // namespace
