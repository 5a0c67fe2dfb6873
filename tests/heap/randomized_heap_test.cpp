// One random driver for the heap: seeded sequences of insert, decrease-key
// and extract-min, from a table of mixes, made on a record heap and on its
// compact twin (TwinHeapTest). After every operation the two must have
// asked the same comparisons in the same order, extracted the same datum
// and hold the same forest, with every invariant intact; where the mix has
// no NaN priority both also agree with a sorted model of (priority, datum)
// and are held to heap order. Where it has some, the comparator answers
// "after" both ways and only the structure can be held to account. The
// degree-9 tree of degree_bound_test is built on both storages as well.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "heap/heap.h"
#include "heap/heap_check.h"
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

// How a mix ends: the heap destroyed with its nodes in it (destruction
// drains through extraction), or drained on both storages, each extraction
// still compared.
enum class Ending { Destroy, Drain };

struct Mix {
  unsigned seed;
  int operations;
  int priority_range;  // priorities are integers in [0, range): small ranges tie often
  int nan_percent;     // of new and lowered priorities
  int phase_length;    // operations before the mix flips between growing and shrinking
  Ending ending;
};

void PrintTo(const Mix &m, std::ostream *out) { *out << "seed " << m.seed; }

class RandomHeap : public TwinHeapTest, public ::testing::WithParamInterface<Mix> {
 protected:
  // Both storages' invariants; heap order too when no priority is NaN.
  ::testing::AssertionResult both_sound(bool ordered) {
    const HeapCompare order = ordered ? by_priority : nullptr;
    if (const char *broken = heap_check(heap, order))
      return ::testing::AssertionFailure() << "record heap: " << broken << "; " << shape(heap);
    if (const char *broken = compact_heap_check(twin_store(), order))
      return ::testing::AssertionFailure() << "compact heap: " << broken;
    return ::testing::AssertionSuccess();
  }
};

TEST_P(RandomHeap, BothStoragesAgreeWithEachOtherAndTheModel) {
  const Mix mix = GetParam();
  const bool ordered = mix.nan_percent == 0;
  std::mt19937 random(mix.seed);
  std::uniform_int_distribution<int> fresh(0, mix.priority_range - 1);
  std::uniform_int_distribution<int> drop(0, mix.priority_range / 4 + 1);
  std::uniform_int_distribution<int> percent(0, 99);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  std::set<std::pair<double, HeapDatum>> model;  // kept when `ordered` only
  LiveData live;
  HeapDatum next_datum = 0;
  std::int32_t exponent = -1;
  int extractions = 0, decreases = 0;

  // Extracts on both, compares the datum with the model's least and forgets it.
  const auto take = [&](int op) -> ::testing::AssertionResult {
    const double least = ordered ? model.begin()->first : nan;
    const HeapDatum d = extract();
    if (!live.contains(d))
      return ::testing::AssertionFailure()
             << "operation " << op << ": datum " << d << " was not held";
    if (ordered) {
      if (priority_of(d) != least)
        return ::testing::AssertionFailure() << "operation " << op << ": datum " << d << " at "
                                             << priority_of(d) << ", least " << least;
      if (model.erase({priority_of(d), d}) != 1)
        return ::testing::AssertionFailure() << "operation " << op << ": not in the model";
    }
    live.remove(d);
    return ::testing::AssertionSuccess();
  };

  for (int op = 0; op < mix.operations; ++op) {
    const bool growing = (op / mix.phase_length) % 2 == 0;
    const int roll = percent(random);
    calls.clear();
    if (roll < (growing ? 50 : 15)) {
      const HeapDatum d = next_datum++;
      const double p = percent(random) < mix.nan_percent ? nan : fresh(random);
      ASSERT_NE(insert(d, p), nullptr);
      if (ordered) model.insert({p, d});
      live.add(d);
    } else if (roll < (growing ? 75 : 45) && !live.empty()) {
      const HeapDatum d = live.pick(random);
      const double old = priority_of(d);
      double p;
      if (percent(random) < mix.nan_percent)
        p = nan;
      else if (std::isnan(old))
        p = fresh(random) - mix.priority_range / 2;
      else
        p = old - drop(random);  // may stay the same
      if (ordered) model.erase({old, d});
      lower(d, p);
      if (ordered) model.insert({p, d});
      ++decreases;
      ASSERT_LE(calls.size(), 2u) << "operation " << op;
    } else if (live.empty()) {
      ASSERT_EQ(heap_extract_min(heap), nothing_extracted) << "operation " << op;
      ASSERT_EQ(compact_heap_extract_min_by(twin_store(), RecordingOrder{&twin_calls}),
                nothing_extracted)
          << "operation " << op;
      ASSERT_TRUE(calls.empty());
      ASSERT_TRUE(twin_calls.empty());
    } else {
      ASSERT_TRUE(take(op));
      exponent = exponent_after(exponent, static_cast<std::int32_t>(live.size()));
      ASSERT_EQ(heap->slot_exponent, exponent) << "operation " << op;
      ++extractions;
    }
    if (HasFailure()) FAIL() << "operation " << op << ", forest " << shape(heap);
    ASSERT_EQ(heap->count, static_cast<std::int32_t>(live.size())) << "operation " << op;
    ASSERT_EQ(heap_is_empty(heap), live.empty()) << "operation " << op;
    ASSERT_TRUE(both_sound(ordered)) << "operation " << op;
    if (ordered && !model.empty()) {
      ASSERT_EQ(priority_of(min_datum(heap)), model.begin()->first) << "operation " << op;
    }
  }
  EXPECT_GT(extractions, mix.operations / 5);
  EXPECT_GT(decreases, mix.operations / 10);

  if (mix.ending == Ending::Drain) {
    while (!live.empty()) {
      ASSERT_TRUE(take(-1)) << "draining";
      if (HasFailure()) FAIL() << "draining, forest " << shape(heap);
      ASSERT_TRUE(both_sound(ordered)) << "draining";
    }
    return;
  }
  // Destroying the heap with nodes still in it gives every block back
  // (TearDown compares the live count with the one at the start).
  calls.clear();
  heap_destroy(heap);
  heap = nullptr;
  if (live.size() > 1) {
    EXPECT_FALSE(calls.empty()) << "destruction drains through extraction";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Mixes, RandomHeap,
    ::testing::Values(Mix{1, 5000, 1000000, 0, 700, Ending::Destroy},  // few ties
                      Mix{2, 5000, 8, 0, 700, Ending::Destroy},        // ties everywhere
                      Mix{3, 4000, 50, 0, 150, Ending::Destroy},       // empties and refills often
                      Mix{4, 20000, 1000000, 0, 6000, Ending::Destroy},  // grows past 2^10 nodes
                      Mix{5, 8000, 3, 0, 2000, Ending::Destroy},
                      Mix{11, 6000, 1000, 20, 800, Ending::Destroy},  // NaN, a fifth of them
                      Mix{12, 6000, 1000, 20, 800, Ending::Destroy},
                      Mix{13, 6000, 1000, 20, 800, Ending::Destroy},
                      Mix{21, 6000, 1000000, 0, 800, Ending::Drain},  // few ties
                      Mix{22, 6000, 6, 0, 800, Ending::Drain},        // ties everywhere
                      Mix{23, 6000, 50, 15, 300, Ending::Drain},  // NaN priorities, empties often
                      Mix{24, 20000, 1000000, 0, 6000, Ending::Drain},  // grows past 2^10 nodes
                      Mix{25, 8000, 3, 5, 2000, Ending::Drain}),        // ties and NaN together
    [](const ::testing::TestParamInfo<Mix> &case_info) {
      return "seed" + std::to_string(case_info.param.seed) + "_range" +
             std::to_string(case_info.param.priority_range) + "_nan" +
             std::to_string(case_info.param.nan_percent);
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

}  // namespace
}  // namespace heap_test
