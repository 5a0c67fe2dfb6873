// The two storages are one heap: seeded random sequences of insert,
// decrease-key and extract are made on a record heap and on its compact
// twin (TwinHeapTest), which after every operation must have asked the same
// comparisons in the same order, extracted the same datum and hold the same
// forest. The mixes tie often, carry NaN priorities (the comparator then
// answers "after" both ways) and grow past the least slot table; the
// degree-9 tree of degree_bound_test is built on both as well.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "heap/heap.h"
#include "tests/heap/heap_test_support.h"

namespace heap_test {
namespace {

struct TwinMix {
  unsigned seed;
  int operations;
  int priority_range;  // integers in [0, range): a small range ties often
  int nan_percent;     // of new and lowered priorities
  int phase_length;    // operations before the mix flips between growing and shrinking
};

void PrintTo(const TwinMix &m, std::ostream *out) { *out << "seed " << m.seed; }

class StorageEquivalence : public TwinHeapTest, public ::testing::WithParamInterface<TwinMix> {};

TEST_P(StorageEquivalence, BothStoragesMakeTheSameCallsAndForests) {
  const TwinMix mix = GetParam();
  std::mt19937 random(mix.seed);
  std::uniform_int_distribution<int> fresh(0, mix.priority_range - 1);
  std::uniform_int_distribution<int> percent(0, 99);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  std::vector<HeapDatum> live;
  HeapDatum next_datum = 0;
  int extractions = 0, decreases = 0;
  for (int op = 0; op < mix.operations; ++op) {
    const bool growing = (op / mix.phase_length) % 2 == 0;
    const int roll = percent(random);
    if (roll < (growing ? 50 : 15)) {
      const HeapDatum d = next_datum++;
      const double p = percent(random) < mix.nan_percent ? nan : fresh(random);
      ASSERT_NE(insert(d, p), nullptr);
      live.push_back(d);
    } else if (roll < (growing ? 75 : 45) && !live.empty()) {
      const std::size_t at = std::uniform_int_distribution<std::size_t>(0, live.size() - 1)(random);
      const HeapDatum d = live[at];
      const double old = priority_of(d);
      double p;
      if (percent(random) < mix.nan_percent)
        p = nan;
      else if (std::isnan(old))
        p = fresh(random) - mix.priority_range / 2;
      else
        p = old - percent(random) % (mix.priority_range / 4 + 1);  // may stay the same
      lower(d, p);
      ++decreases;
    } else if (!live.empty()) {
      const HeapDatum d = extract();
      bool held = false;
      for (std::size_t i = 0; i < live.size(); ++i)
        if (live[i] == d) {
          live[i] = live.back();
          live.pop_back();
          held = true;
          break;
        }
      ASSERT_TRUE(held) << "operation " << op << ": datum " << d << " was not held";
      ++extractions;
    }
    if (HasFailure()) FAIL() << "operation " << op << ", forest " << shape(heap);
  }
  EXPECT_GT(extractions, mix.operations / 5);
  EXPECT_GT(decreases, mix.operations / 10);
  // Drain both: every extraction still agrees.
  while (!live.empty()) {
    const HeapDatum d = extract();
    for (std::size_t i = 0; i < live.size(); ++i)
      if (live[i] == d) {
        live[i] = live.back();
        live.pop_back();
        break;
      }
    if (HasFailure()) FAIL() << "draining";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Mixes, StorageEquivalence,
    ::testing::Values(TwinMix{21, 6000, 1000000, 0, 800},  // few ties
                      TwinMix{22, 6000, 6, 0, 800},        // ties everywhere
                      TwinMix{23, 6000, 50, 15, 300},      // NaN priorities, empties often
                      TwinMix{24, 20000, 1000000, 0, 6000},  // grows past 2^10 nodes
                      TwinMix{25, 8000, 3, 5, 2000}),        // ties and NaN together
    [](const ::testing::TestParamInfo<TwinMix> &case_info) {
      return "seed" + std::to_string(case_info.param.seed) + "_range" +
             std::to_string(case_info.param.priority_range) + "_nan" +
             std::to_string(case_info.param.nan_percent);
    });

}  // namespace
}  // namespace heap_test
