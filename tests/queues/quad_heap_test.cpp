// The 4-ary heap driven by random pushes, lowerings and removals beside a
// plain model (each vertex's key and whether it is held), with the full
// checker after every operation and the poison checked after every removal;
// then the checker itself, handed heaps with one invariant broken. Keys
// follow the heap's contract as a certified front makes them: any order,
// never NaN, with many ties, +0 beside -0, infinities of both signs.
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "queues/quad_heap.h"
#include "queues/quad_heap_check.h"

namespace {

const double inf = std::numeric_limits<double>::infinity();

// A heap over `n` vertices in arrays of its own. The entries start filled
// with a value that is neither a heap's entry nor the poison, so that the
// poison seen after a removal is the heap's doing.
struct QuadArrays {
  std::vector<QuadEntry> entries;
  std::vector<QuadSlot> slots;
  QuadHeap heap;

  explicit QuadArrays(std::int32_t n)
      : entries(static_cast<std::size_t>(n), QuadEntry{12345.0, 0}),
        slots(static_cast<std::size_t>(n), QuadSlot{0.0, quad_none, 0}),
        heap{entries.data(), slots.data(), 0, n} {}
};

// A key of one of a few kinds: from a small set, so that ties are common;
// signed zeros; infinities; or spread over many magnitudes.
double any_key(std::mt19937 &random) {
  switch (random() % 8) {
    case 0: return static_cast<double>(random() % 8);
    case 1: return random() % 2 ? 0.0 : -0.0;
    case 2: return random() % 2 ? inf : -inf;
    case 3: return -static_cast<double>(random() % 8);
    case 4: return static_cast<double>(random() % 1000) * 1e-300;
    case 5: return static_cast<double>(random() % 1000) * 1e6;
    default: return static_cast<double>(random() % 64) * 0.25;
  }
}

bool is_poison(const QuadEntry &entry) {
  return std::isnan(entry.key) && entry.vertex == quad_poisoned_vertex;
}

class QuadHeapTest : public testing::TestWithParam<std::uint32_t> {};

TEST_P(QuadHeapTest, MatchesTheModelAfterEveryOperation) {
  // Phases of growth and shrinking, so that the heap reaches a few levels,
  // empties and fills again, and removals come from the root, the last
  // position and the middle.
  constexpr std::int32_t n = 600;
  std::mt19937 random(GetParam());
  QuadArrays arrays(n);
  QuadHeap &heap = arrays.heap;
  ASSERT_EQ(quad_heap_check(heap), nullptr);
  std::vector<bool> held(n, false);
  std::vector<double> key(n, 0.0);
  std::int32_t most_held = 0;
  int removals_inside = 0;

  for (int step = 0; step < 12000; ++step) {
    const bool growing = (step / 900) % 2 == 0;
    const auto choice = static_cast<std::uint32_t>(random() % 10);
    const auto v = static_cast<std::int32_t>(random() % n);
    if (choice < (growing ? 6u : 2u)) {
      if (held[v]) continue;
      key[v] = any_key(random);
      held[v] = true;
      quad_push(&heap, v, key[v]);
    } else if (choice < (growing ? 8u : 4u)) {
      if (!held[v]) continue;
      // Down to a key at most its own: equal, the next below, or any below.
      const double lower = random() % 3 == 0   ? key[v]
                           : random() % 2 == 0 ? std::nextafter(key[v], -inf)
                                               : key[v] - static_cast<double>(random() % 100);
      if (std::isnan(lower)) continue;  // -inf - 0 stays -inf; inf - inf is NaN
      key[v] = lower;
      quad_lower(&heap, v, lower);
    } else if (heap.size > 0) {
      double least = inf;
      std::int32_t ties = 0;
      for (std::int32_t u = 0; u < n; ++u) {
        if (!held[u]) continue;
        if (key[u] < least) {
          least = key[u];
          ties = 1;
        } else if (key[u] == least) {
          ties += 1;
        }
      }
      ASSERT_EQ(quad_least_is_alone(&heap), ties == 1) << "step " << step;
      ASSERT_EQ(heap.entries[0].key, least) << "step " << step;
      // Mostly the root, as an extraction; else a held vertex anywhere, as
      // the certified front takes its first start point out.
      std::int32_t out = heap.entries[0].vertex;
      if (random() % 4 == 0) {
        out = v;
        while (!held[out]) out = (out + 1) % n;
        if (heap.slots[out].position > 0) removals_inside += 1;
      }
      quad_remove_at(&heap, heap.slots[out].position);
      held[out] = false;
      ASSERT_EQ(heap.slots[out].position, quad_none);
      ASSERT_TRUE(is_poison(heap.entries[heap.size])) << "step " << step;
    }
    const char *broken = quad_heap_check(heap);
    ASSERT_EQ(broken, nullptr) << broken << " after step " << step;
    std::int32_t count = 0;
    for (std::int32_t u = 0; u < n; ++u) {
      if (!held[u]) continue;
      count += 1;
      ASSERT_GE(heap.slots[u].position, 0) << "step " << step;
      // Bit for bit: -0 stays -0.
      ASSERT_EQ(std::signbit(heap.entries[heap.slots[u].position].key), std::signbit(key[u]));
      ASSERT_EQ(heap.entries[heap.slots[u].position].key, key[u]);
    }
    ASSERT_EQ(heap.size, count);
    if (heap.size > most_held) most_held = heap.size;
  }
  // The run reached what it is meant to drive: three levels and more, and
  // removals from inside the tree.
  EXPECT_GT(most_held, 1 + 4 + 16 + 64);
  EXPECT_GT(removals_inside, 50);
}

INSTANTIATE_TEST_SUITE_P(Seeds, QuadHeapTest, testing::Values(1u, 2u, 3u, 4u));

// Every vertex at one key: each is alone only once the rest have gone, and
// they all come out, the poison following the end down.
TEST(QuadHeap, ATieOfEveryVertexDrains) {
  constexpr std::int32_t n = 100;
  QuadArrays arrays(n);
  QuadHeap &heap = arrays.heap;
  for (std::int32_t v = 0; v < n; ++v) quad_push(&heap, v, v % 2 ? 0.0 : -0.0);
  ASSERT_EQ(quad_heap_check(heap), nullptr);
  for (std::int32_t k = 0; k < n; ++k) {
    EXPECT_EQ(quad_least_is_alone(&heap), k == n - 1);
    quad_remove_at(&heap, 0);
    EXPECT_TRUE(is_poison(arrays.entries[static_cast<std::size_t>(n - 1 - k)]));
    ASSERT_EQ(quad_heap_check(heap), nullptr);
  }
  EXPECT_EQ(heap.size, 0);
}

// --- The checker ----------------------------------------------------------

struct BrokenQuadHeap {
  const char *name;
  std::function<void(QuadHeap &)> breaks;
  const char *report;
};

void PrintTo(const BrokenQuadHeap &c, std::ostream *out) { *out << c.name; }

// The heap of the fixture: vertices 0 .. 29 held at keys 30 - v (vertex 29
// at the root, key 1), vertices 30 .. 39 never pushed.
constexpr std::int32_t fixture_vertices = 40;
constexpr std::int32_t fixture_held = 30;

const std::vector<BrokenQuadHeap> broken_quad_heaps = {
    {"child_below_its_parent", [](QuadHeap &heap) { heap.entries[7].key = -1.0; },
     "invariant 1: an entry's key is below its parent's"},
    {"slot_that_points_elsewhere",
     [](QuadHeap &heap) { heap.slots[heap.entries[5].vertex].position = 6; },
     "invariant 2: a slot does not point at its entry"},
    {"slot_with_a_position_past_the_end",
     [](QuadHeap &heap) { heap.slots[fixture_vertices - 1].position = fixture_held; },
     "invariant 2: a slot has a position but no entry"},
    {"slot_that_points_at_another_vertex",
     [](QuadHeap &heap) { heap.slots[fixture_vertices - 1].position = 3; },
     "invariant 2: a slot has a position but no entry"},
    {"size_above_capacity", [](QuadHeap &heap) { heap.size = heap.capacity + 1; },
     "invariant 3: size is outside [0, capacity]"},
    {"size_below_zero", [](QuadHeap &heap) { heap.size = -1; },
     "invariant 3: size is outside [0, capacity]"},
    {"key_that_is_NaN",
     [](QuadHeap &heap) { heap.entries[9].key = std::numeric_limits<double>::quiet_NaN(); },
     "invariant 3: a key is NaN"},
    {"entry_that_names_no_vertex",
     [](QuadHeap &heap) { heap.entries[4].vertex = fixture_vertices; },
     "invariant 3: an entry names no vertex"},
    {"poisoned_entry_inside_the_heap",
     [](QuadHeap &heap) {
       heap.entries[heap.size] = QuadEntry{0.5, quad_poisoned_vertex};
       heap.size += 1;
     },
     "invariant 3: an entry names no vertex"},
};

class QuadHeapCheck : public testing::TestWithParam<BrokenQuadHeap> {
 protected:
  void SetUp() override {
    for (std::int32_t v = 0; v < fixture_held; ++v)
      quad_push(&arrays.heap, v, static_cast<double>(fixture_held - v));
    ASSERT_EQ(arrays.heap.entries[0].vertex, fixture_held - 1);
    ASSERT_EQ(quad_heap_check(arrays.heap), nullptr);
  }

  QuadArrays arrays{fixture_vertices};
};

TEST_P(QuadHeapCheck, NamesTheBrokenInvariant) {
  const BrokenQuadHeap &c = GetParam();
  c.breaks(arrays.heap);
  const char *report = quad_heap_check(arrays.heap);
  ASSERT_NE(report, nullptr) << "the checker found nothing";
  EXPECT_STREQ(report, c.report);
}

INSTANTIATE_TEST_SUITE_P(Invariants, QuadHeapCheck, testing::ValuesIn(broken_quad_heaps),
                         [](const testing::TestParamInfo<BrokenQuadHeap> &case_info) {
                           return std::string(case_info.param.name);
                         });

// The fuzz build's check after a removal (host/check_or_abort.h): a broken
// heap ends the process with the checker's report, while it is made for at
// most check_each_step_limit vertices; a larger one is not checked.
TEST(QuadHeapCheckDeathTest, AfterARemovalABrokenHeapAbortsWithItsReport) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  for (const std::int32_t n : {2, static_cast<std::int32_t>(check_each_step_limit)}) {
    QuadArrays arrays{n};
    quad_push(&arrays.heap, 0, 2.0);
    quad_push(&arrays.heap, 1, 1.0);
    quad_check_after_removal(arrays.heap);  // whole: returns
    arrays.heap.entries[1].key = -1.0;
    EXPECT_DEATH(quad_check_after_removal(arrays.heap),
                 "quad_heap_check after a removal: invariant 1: an entry's key is below its "
                 "parent's")
        << n << " vertices";
  }
  QuadArrays beyond{static_cast<std::int32_t>(check_each_step_limit) + 1};
  quad_push(&beyond.heap, 0, 2.0);
  quad_push(&beyond.heap, 1, 1.0);
  beyond.heap.entries[1].key = -1.0;
  ASSERT_NE(quad_heap_check(beyond.heap), nullptr);
  quad_check_after_removal(beyond.heap);  // too large to be checked: returns
}

}  // namespace
