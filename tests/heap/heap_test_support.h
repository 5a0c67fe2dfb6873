// What the heap tests share: a comparator that orders small integer data by
// a table of priorities the test can change at will and records every call
// it receives, readers that turn the heap's lists into plain values, and a
// fixture that hands each test a fresh heap with that comparator installed
// and checks on the way out that every block the heap took was given back.
//
// The comparator receives nothing but two data values, so its table and its
// record have to live at namespace scope; the fixture clears both per test.
#ifndef QUILLOMAR_TESTS_HEAP_HEAP_TEST_SUPPORT_H
#define QUILLOMAR_TESTS_HEAP_HEAP_TEST_SUPPORT_H

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "heap/heap.h"
#include "heap/heap_check.h"
#include "heap/record_store.h"
#include "tests/support/allocation_control.h"

// How a test names an extraction's result, and how GoogleTest prints one.
inline void PrintTo(const HeapExtraction &e, std::ostream *out) {
  *out << (e.ok ? "extracted " : "nothing extracted, datum ") << e.datum;
}

namespace heap_test {

// The result of an extraction that took `datum`, and of one that took nothing.
constexpr HeapExtraction extracted(HeapDatum datum) { return HeapExtraction{datum, true}; }
constexpr HeapExtraction nothing_extracted{0, false};

using Data = std::vector<HeapDatum>;
using Call = std::pair<HeapDatum, HeapDatum>;  // (first, second) as the heap passed them
using Calls = std::vector<Call>;

// priority[d] is what datum d orders by, lower first.
inline std::vector<double> priority;
// Every comparator call since the last clear, in order.
inline Calls calls;

inline double priority_of(HeapDatum datum) { return priority.at(static_cast<std::size_t>(datum)); }

inline void set_priority(HeapDatum datum, double value) {
  const std::size_t at = static_cast<std::size_t>(datum);
  if (priority.size() <= at) priority.resize(at + 1, 0.0);
  priority[at] = value;
}

// The tests' order: -1, 0 or 1 as datum `first` has a lower, equal or
// higher priority than `second`. A priority that is not a number answers
// "after" in either position (also against itself), so that a heap handed
// such a comparator can be held to its structure, if not to its order.
inline std::int32_t by_priority(HeapDatum first, HeapDatum second) {
  const double a = priority_of(first);
  const double b = priority_of(second);
  return a < b ? -1 : (a <= b ? 0 : 1);
}

// The comparator the tests install: records the call, then answers as
// by_priority.
inline std::int32_t recording_compare(HeapDatum first, HeapDatum second) {
  calls.emplace_back(first, second);
  return by_priority(first, second);
}

// The data of a sibling list, walking along `right` from `first`. Stops
// after `limit` nodes so that a broken list shows up as a wrong answer
// rather than a hang.
inline Data walk_right(const HeapNode *first, std::int64_t limit = 1 << 20) {
  Data out;
  const HeapNode *x = first;
  if (x == nullptr) return out;
  do {
    out.push_back(x->data);
    x = x->right;
  } while (x != first && static_cast<std::int64_t>(out.size()) < limit);
  return out;
}

inline Data walk_left(const HeapNode *first, std::int64_t limit = 1 << 20) {
  Data out;
  const HeapNode *x = first;
  if (x == nullptr) return out;
  do {
    out.push_back(x->data);
    x = x->left;
  } while (x != first && static_cast<std::int64_t>(out.size()) < limit);
  return out;
}

// The root list rightwards from the anchor.
inline Data root_list(const FibonacciHeap *heap) {
  return walk_right(heap->root, static_cast<std::int64_t>(heap->count) + 1);
}

// A node's children rightwards from its `child`.
inline Data children(const HeapNode *node) { return walk_right(node->child); }

// A node's children leftwards from its `child`: the order in which they were
// linked, and in which an extraction moves them to the root list.
inline Data children_leftwards(const HeapNode *node) { return walk_left(node->child); }

// The data of `min`, or -1 when there is none.
inline HeapDatum min_datum(const FibonacciHeap *heap) {
  return heap->min == nullptr ? -1 : heap->min->data;
}

// Nodes in the subtree under and including `node`.
inline std::int64_t subtree_size(const HeapNode *node) {
  std::int64_t size = 1;
  const HeapNode *c = node->child;
  if (c != nullptr) {
    do {
      size += subtree_size(c);
      c = c->right;
    } while (c != node->child);
  }
  return size;
}

namespace detail {
template <class Store>
void render_list(const Store &s, typename Store::Ref first, std::string &out,
                 std::int64_t &budget) {
  typename Store::Ref x = first;
  bool lead = true;
  do {
    if (budget-- <= 0) {
      out += " ...";
      return;
    }
    if (!lead) out += ' ';
    lead = false;
    out += std::to_string(s.datum(x));
    if (s.marked(x) != 0) out += '*';
    if (s.child(x) != Store::none) {
      out += '[';
      render_list(s, s.child(x), out, budget);
      out += ']';
    }
    x = s.right(x);
  } while (x != first);
}

template <class Store>
std::string render(const Store &s) {
  std::string out;
  if (s.heap->root == Store::none) return out;
  std::int64_t budget = static_cast<std::int64_t>(s.heap->count) + 1;
  render_list(s, s.heap->root, out, budget);
  return out;
}
}  // namespace detail

// The whole forest as text: the root list rightwards from the anchor; after a
// node its children in brackets, rightwards from its `child`; a star after a
// marked node. "1[2 3*[4]] 5" is root 1 (children 2 and 3, `child` at 2, 3
// marked with the child 4) followed by root 5.
inline std::string shape(const FibonacciHeap *heap) {
  return detail::render(RecordStore{const_cast<FibonacciHeap *>(heap)});
}

// The same for a compact heap, whose data are its element numbers.
template <class Node>
std::string shape(const CompactStore<Node> &s) {
  return detail::render(s);
}

// Every field of the heap record and of every node reachable from `root`,
// for checking that a failed operation changed nothing at all.
struct NodeState {
  const HeapNode *at;
  std::int32_t degree;
  std::int32_t marked;
  const HeapNode *parent;
  const HeapNode *child;
  const HeapNode *right;
  const HeapNode *left;
  HeapDatum data;
  bool operator==(const NodeState &) const = default;
};

struct HeapState {
  std::int32_t count;
  std::int32_t slot_exponent;
  HeapNode **slots;
  const HeapNode *min;
  const HeapNode *root;
  std::vector<NodeState> nodes;
  bool operator==(const HeapState &) const = default;
};

namespace detail {
inline void record_list(const HeapNode *first, std::vector<NodeState> &out, std::size_t limit) {
  const HeapNode *x = first;
  do {
    if (out.size() > limit) return;
    out.push_back({x, x->degree, x->marked, x->parent, x->child, x->right, x->left, x->data});
    if (x->child != nullptr) record_list(x->child, out, limit);
    x = x->right;
  } while (x != first);
}
}  // namespace detail

inline HeapState snapshot(const FibonacciHeap *heap) {
  HeapState state{heap->count, heap->slot_exponent, heap->slots, heap->min, heap->root, {}};
  if (heap->root != nullptr)
    detail::record_list(heap->root, state.nodes, static_cast<std::size_t>(heap->count) + 1);
  return state;
}

// A new heap ordered by recording_compare; null when it could not be created.
inline FibonacciHeap *make_heap() {
  FibonacciHeap *heap = heap_create();
  if (heap != nullptr) heap_set_compare(heap, recording_compare);
  return heap;
}

// A fresh heap per test, with operations that keep the handle of every datum.
// TearDown discards whatever heap is left (tests that destroy it themselves
// set `heap` to null) and checks that the heap gave back every block.
class HeapTest : public ::testing::Test {
 protected:
  void SetUp() override {
    live_at_start = allocations_live();
    allocation_reset();
    priority.clear();
    calls.clear();
    heap = make_heap();
    ASSERT_NE(heap, nullptr);
  }

  void TearDown() override {
    allocation_reset();
    if (heap != nullptr) heap_discard(heap);
    heap = nullptr;
    EXPECT_EQ(allocations_live(), live_at_start) << "blocks were not given back";
  }

  // Gives `datum` the priority `value` and inserts it.
  HeapNode *insert(HeapDatum datum, double value) {
    set_priority(datum, value);
    HeapNode *node = heap_insert(heap, datum);
    if (node != nullptr) handle[datum] = node;
    return node;
  }

  // Lowers the priority of `datum` to `value` and tells the heap.
  void lower(HeapDatum datum, double value) {
    set_priority(datum, value);
    heap_decrease_key(heap, handle.at(datum));
  }

  // Extracts the minimum and forgets its handle; returns the datum (0 when
  // nothing was extracted).
  HeapDatum extract() {
    const HeapExtraction taken = heap_extract_min(heap);
    if (taken.ok) handle.erase(taken.datum);
    return taken.datum;
  }

  HeapNode *at(HeapDatum datum) const { return handle.at(datum); }

  // Whether no invariant is broken, judged by the priorities.
  ::testing::AssertionResult sound() const {
    const char *broken = heap_check(heap, by_priority);
    if (broken == nullptr) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << broken << "; forest: " << shape(heap);
  }

  FibonacciHeap *heap = nullptr;
  std::map<HeapDatum, HeapNode *> handle;
  long live_at_start = 0;
};

// The order the compact twin is handed: the same rule on the same priorities
// as recording_compare, with its own record of calls.
struct RecordingOrder {
  Calls *log;
  std::int32_t operator()(HeapDatum first, HeapDatum second) const {
    log->emplace_back(first, second);
    return by_priority(first, second);
  }
};

// HeapTest with a twin: every insert, decrease-key and extraction made
// through the fixture is made on a compact heap too (node d of an array is
// datum d), and after each the two must have asked the same comparisons in
// the same order, handed back the same datum, and hold the same forest
// (root-list order, child order, marks) with every invariant intact.
class TwinHeapTest : public HeapTest {
 protected:
  static constexpr std::uint32_t twin_capacity = 1u << 15;  // the data a test may use

  void SetUp() override {
    HeapTest::SetUp();
    twin_nodes.assign(twin_capacity, CompactLinks{});
    compact_heap_init(&twin, twin_capacity);
  }

  CompactStore<CompactLinks> twin_store() { return {&twin, twin_nodes.data()}; }

  HeapNode *insert(HeapDatum datum, double value) {
    const std::size_t before = calls.size();
    HeapNode *node = HeapTest::insert(datum, value);
    if (node != nullptr) {
      EXPECT_LT(static_cast<std::uint64_t>(datum), twin_capacity);
      compact_heap_insert_by(twin_store(), static_cast<std::uint32_t>(datum),
                             RecordingOrder{&twin_calls});
    }
    twins_agree(before, "insertion");
    return node;
  }

  void lower(HeapDatum datum, double value) {
    const std::size_t before = calls.size();
    HeapTest::lower(datum, value);
    compact_heap_decrease_key_by(twin_store(), static_cast<std::uint32_t>(datum),
                                 RecordingOrder{&twin_calls});
    twins_agree(before, "decrease-key");
  }

  HeapDatum extract() {
    const std::size_t before = calls.size();
    const HeapExtraction taken = heap_extract_min(heap);
    if (taken.ok) handle.erase(taken.datum);
    const HeapExtraction twin_taken =
        compact_heap_extract_min_by(twin_store(), RecordingOrder{&twin_calls});
    EXPECT_EQ(twin_taken, taken) << "the twins extracted different data";
    twins_agree(before, "extraction");
    return taken.datum;
  }

  // The calls since `before`, the forests and the invariants of both.
  void twins_agree(std::size_t before, const char *after) {
    const Calls record_calls(calls.begin() + static_cast<std::ptrdiff_t>(before), calls.end());
    EXPECT_EQ(twin_calls, record_calls) << "the twins compared differently in the " << after;
    twin_calls.clear();
    EXPECT_EQ(shape(twin_store()), shape(heap)) << "the twins' forests differ after the " << after;
    EXPECT_EQ(twin.count, heap->count);
    EXPECT_EQ(twin.min == compact_none ? -1 : static_cast<HeapDatum>(twin.min), min_datum(heap));
    const char *broken = compact_heap_check(twin_store(), nullptr);
    EXPECT_EQ(broken, nullptr) << "the compact twin after the " << after << ": " << broken;
  }

  CompactHeap twin{};
  std::vector<CompactLinks> twin_nodes;
  Calls twin_calls;
};

}  // namespace heap_test

#endif
