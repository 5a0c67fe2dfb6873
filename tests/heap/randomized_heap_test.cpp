// Long random sequences of insert, decrease-key and extract-min, driven
// beside a sorted model of (priority, datum) with fixed seeds, with every
// invariant checked after every operation; and the same kind of mix with
// priorities that are NaN, where the comparator answers "after" both ways
// and only the structure can be held to account.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "heap/heap.h"
#include "heap/slot_table.h"
#include "tests/heap/heap_test_support.h"

namespace heap_test {
namespace {

// The data still in the heap, with O(1) pick and removal.
class LiveData {
 public:
  void add(HeapDatum d) {
    const std::size_t at = static_cast<std::size_t>(d);
    if (position_.size() <= at) position_.resize(at + 1, npos);
    position_[at] = data_.size();
    data_.push_back(d);
  }
  bool contains(HeapDatum d) const {
    const std::size_t at = static_cast<std::size_t>(d);
    return d >= 0 && at < position_.size() && position_[at] != npos;
  }
  void remove(HeapDatum d) {
    const std::size_t at = position_[static_cast<std::size_t>(d)];
    const HeapDatum last = data_.back();
    data_[at] = last;
    position_[static_cast<std::size_t>(last)] = at;
    data_.pop_back();
    position_[static_cast<std::size_t>(d)] = npos;
  }
  HeapDatum pick(std::mt19937 &random) const {
    return data_[std::uniform_int_distribution<std::size_t>(0, data_.size() - 1)(random)];
  }
  std::size_t size() const { return data_.size(); }
  bool empty() const { return data_.empty(); }

 private:
  static constexpr std::size_t npos = static_cast<std::size_t>(-1);
  std::vector<HeapDatum> data_;
  std::vector<std::size_t> position_;
};

// The slot table's exponent after an extraction leaves `left` nodes, by the
// size rule of slot_table.h (which the slot-rule table pins): an extraction
// that leaves nothing runs no consolidation and sizes nothing.
std::int32_t exponent_after(std::int32_t before, std::int32_t left) {
  if (left == 0 || slot_exponent_suffices(before, left)) return before;
  return slot_exponent_for(left);
}

struct Mix {
  unsigned seed;
  int operations;
  int priority_range;  // priorities are integers in [0, range): small ranges tie often
  int phase_length;    // operations before the mix flips between growing and shrinking
};

class RandomizedHeap : public HeapTest, public ::testing::WithParamInterface<Mix> {};

TEST_P(RandomizedHeap, AgreesWithASortedModel) {
  const Mix mix = GetParam();
  std::mt19937 random(mix.seed);
  std::uniform_int_distribution<int> fresh_priority(0, mix.priority_range - 1);
  std::uniform_int_distribution<int> drop(0, mix.priority_range / 4 + 1);
  std::uniform_int_distribution<int> choice(0, 99);
  std::set<std::pair<double, HeapDatum>> model;
  LiveData live;
  HeapDatum next_datum = 0;
  std::int32_t exponent = -1;
  int extractions = 0, decreases = 0;

  for (int op = 0; op < mix.operations; ++op) {
    const bool growing = (op / mix.phase_length) % 2 == 0;
    const int roll = choice(random);
    const int insert_below = growing ? 50 : 15;
    const int decrease_below = growing ? 75 : 40;
    calls.clear();
    if (roll < insert_below) {
      const HeapDatum d = next_datum++;
      const double p = static_cast<double>(fresh_priority(random));
      ASSERT_NE(insert(d, p), nullptr);
      model.insert({p, d});
      live.add(d);
    } else if (roll < decrease_below && !live.empty()) {
      const HeapDatum d = live.pick(random);
      const double p = priority_of(d) - static_cast<double>(drop(random));  // may be unchanged
      model.erase({priority_of(d), d});
      lower(d, p);
      model.insert({p, d});
      ++decreases;
      ASSERT_LE(calls.size(), 2u) << "operation " << op;
    } else if (model.empty()) {
      ASSERT_EQ(heap_extract_min(heap), nothing_extracted) << "operation " << op;
      ASSERT_TRUE(calls.empty());
    } else {
      const double least = model.begin()->first;
      const HeapDatum d = extract();
      ASSERT_TRUE(live.contains(d)) << "operation " << op << ": datum " << d << " was not held";
      ASSERT_EQ(priority_of(d), least) << "operation " << op;
      ASSERT_EQ(model.erase({priority_of(d), d}), 1u);
      live.remove(d);
      exponent = exponent_after(exponent, static_cast<std::int32_t>(model.size()));
      ASSERT_EQ(heap->slot_exponent, exponent) << "operation " << op;
      ++extractions;
    }
    ASSERT_EQ(heap->count, static_cast<std::int32_t>(model.size())) << "operation " << op;
    ASSERT_EQ(heap_is_empty(heap), model.empty()) << "operation " << op;
    ASSERT_TRUE(sound()) << "operation " << op;
    if (!model.empty()) {
      ASSERT_EQ(priority_of(min_datum(heap)), model.begin()->first) << "operation " << op;
    }
  }
  EXPECT_GT(extractions, mix.operations / 5);
  EXPECT_GT(decreases, mix.operations / 10);

  // Destroying the heap with nodes still in it gives every block back
  // (TearDown compares the live count with the one at the start).
  calls.clear();
  heap_destroy(heap);
  heap = nullptr;
  if (model.size() > 1) {
    EXPECT_FALSE(calls.empty()) << "destruction drains through extraction";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Seeds, RandomizedHeap,
    ::testing::Values(Mix{1, 5000, 1000000, 700},  // few ties
                      Mix{2, 5000, 8, 700},        // ties everywhere
                      Mix{3, 4000, 50, 150},       // empties and refills often
                      Mix{4, 20000, 1000000, 6000},  // grows past 2^10 nodes
                      Mix{5, 8000, 3, 2000}),
    [](const ::testing::TestParamInfo<Mix> &case_info) {
      return "seed" + std::to_string(case_info.param.seed) + "_ops" +
             std::to_string(case_info.param.operations) + "_range" +
             std::to_string(case_info.param.priority_range);
    });

// A child whose parent's priority has become NaN: the child, lowered below
// the minimum, is not cut (it does not order before its parent) and must not
// take the minimum either, since the minimum is a root.
TEST_F(HeapTest, NaNParentKeepsTheMinimumARoot) {
  for (HeapDatum d = 0; d <= 4; ++d) insert(d, static_cast<double>(d));
  ASSERT_EQ(extract(), 0);
  ASSERT_EQ(shape(heap), "1[2 3[4]]");
  set_priority(3, std::numeric_limits<double>::quiet_NaN());
  calls.clear();
  lower(4, 0.5);
  EXPECT_EQ(calls, (Calls{{4, 3}, {4, 1}}));
  EXPECT_EQ(at(4)->parent, at(3));
  EXPECT_EQ(heap->min, at(1));
  // The checker without an order still holds that min is a root (invariant 5).
  EXPECT_EQ(heap_check(heap, nullptr), nullptr);
  EXPECT_EQ(shape(heap), "1[2 3[4]]");
}

// Priorities that are NaN break every order guarantee, but the lists, the
// count and a minimum that is a root must survive any mix.
class RandomizedNaNHeap : public HeapTest, public ::testing::WithParamInterface<unsigned> {};

TEST_P(RandomizedNaNHeap, StaysSoundWhateverTheComparatorAnswers) {
  std::mt19937 random(GetParam());
  std::uniform_int_distribution<int> fresh_priority(0, 999);
  std::uniform_int_distribution<int> choice(0, 99);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  LiveData live;
  HeapDatum next_datum = 0;
  for (int op = 0; op < 6000; ++op) {
    const bool growing = (op / 800) % 2 == 0;
    const int roll = choice(random);
    if (roll < (growing ? 45 : 20)) {
      const HeapDatum d = next_datum++;
      const double p = choice(random) < 20 ? nan : static_cast<double>(fresh_priority(random));
      ASSERT_NE(insert(d, p), nullptr);
      live.add(d);
    } else if (roll < (growing ? 75 : 50) && !live.empty()) {
      const HeapDatum d = live.pick(random);
      const double old = priority_of(d);
      double p;
      if (choice(random) < 20)
        p = nan;
      else if (std::isnan(old))
        p = static_cast<double>(fresh_priority(random)) - 500;
      else
        p = old - static_cast<double>(choice(random));
      lower(d, p);
    } else if (!live.empty()) {
      const HeapDatum d = extract();
      ASSERT_TRUE(live.contains(d)) << "operation " << op << ": datum " << d << " was not held";
      live.remove(d);
    } else {
      ASSERT_EQ(heap_extract_min(heap), nothing_extracted);
    }
    // Without an order the checker still holds that min is a root.
    ASSERT_EQ(heap_check(heap, nullptr), nullptr) << "operation " << op << ": " << shape(heap);
    ASSERT_EQ(heap->count, static_cast<std::int32_t>(live.size())) << "operation " << op;
    ASSERT_EQ(heap_is_empty(heap), live.empty());
  }
  calls.clear();
  heap_destroy(heap);
  heap = nullptr;
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomizedNaNHeap, ::testing::Values(11u, 12u, 13u));

}  // namespace
}  // namespace heap_test
