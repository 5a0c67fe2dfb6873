// The degree bound. Once nodes have been cut, a tree of degree k is only
// sure to hold F(k + 2) nodes (F(1) = F(2) = 1), so degrees outgrow the
// nominal slot table: the smallest trees of degrees 8, 7, ..., 0 hold
// 55, 34, 21, 13, 8, 5, 3, 2 and 1 nodes, and with one more single node they
// link into a tree of degree 9 at a count of 143, while slot_exponent is 8.
// This test builds that heap through insertions, decrease-keys and
// extractions alone, checking every invariant after every operation and
// every extraction against a sorted model.
//
// The recipe. The smallest tree of degree k, S(k), has a root whose children
// are S(0), S(0), S(1), ..., S(k-2). It is cut out of the binomial tree B(k)
// (2^k nodes, what consolidation makes of 2^k single nodes while nothing is
// cut): every node of B(k) other than the root that has children loses its
// last-linked child, the one of greatest degree, with everything under it.
// In B(k) the child linked i-th (i >= 2) is a B(i-1); losing its own
// greatest child leaves it a node of degree i-2 whose children recursively
// become S(0), S(0), S(1), ..., so the root ends with S(0), S(0), S(1), ...,
// S(k-2). Each such node loses one child only, so it is marked and no
// cascade runs.
//
//  1. Insert two nodes and extract one: the table is sized while the heap is
//     tiny (slot_exponent 8), and the node left is the first of B(8).
//  2. For k = 8 down to 1:
//     a. Insert fresh nodes until 2^k of them stand beside the trees already
//        built, and one node that orders before everything; extracting it
//        consolidates the fresh nodes into B(k). The trees built earlier
//        have degrees above k and take no part.
//     b. Cut the subtrees named above: give each of their nodes a priority
//        below every kept node, top-down so that only the subtree's own root
//        is cut (from its kept parent, which is marked).
//     c. Extract every node of the cut subtrees. They form binomial trees of
//        fewer than 2^k nodes, so of degree below k, and meet no kept tree:
//        what is left is S(k) beside the trees built before.
//  3. Insert one node: S(0). The heap holds S(0) .. S(8), 142 nodes.
//  4. Insert one more node and one that orders before everything, and
//     extract the latter: 143 nodes are left, and the new node links with
//     S(0), then S(1), ..., S(8) into one tree of degree 9.
// No extraction leaves more than 256 nodes, so slot_exponent stays 8.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "heap/heap.h"
#include "tests/heap/heap_test_support.h"

namespace heap_test {
namespace {

constexpr double before_everything = -1e9;
constexpr double discard_offset = 1e6;  // cut nodes drop below every kept one

// F(n) with F(1) = F(2) = 1.
std::int64_t fibonacci(int n) {
  std::int64_t a = 0, b = 1;
  for (int i = 0; i < n; ++i) {
    const std::int64_t next = a + b;
    a = b;
    b = next;
  }
  return a;
}

std::vector<HeapNode *> list_of(HeapNode *first) {
  std::vector<HeapNode *> out;
  if (first == nullptr) return out;
  HeapNode *x = first;
  do {
    out.push_back(x);
    x = x->right;
  } while (x != first);
  return out;
}

// Whether the tree under `node` is the smallest tree of its degree: children
// of degrees 0, 0, 1, ..., k-2, each itself the smallest of its degree.
bool is_smallest_tree(const HeapNode *node) {
  const std::int32_t k = node->degree;
  std::vector<std::int32_t> degrees;
  for (HeapNode *c : list_of(node->child)) {
    if (!is_smallest_tree(c)) return false;
    degrees.push_back(c->degree);
  }
  std::sort(degrees.begin(), degrees.end());
  std::vector<std::int32_t> expected;
  if (k >= 1) expected.push_back(0);
  for (std::int32_t d = 0; d + 2 <= k; ++d) expected.push_back(d);
  return degrees == expected;
}

void preorder(HeapNode *node, std::vector<HeapNode *> &out) {
  out.push_back(node);
  for (HeapNode *c : list_of(node->child)) preorder(c, out);
}

// The subtrees that thinning a binomial tree cuts off (see the recipe).
void subtrees_to_cut(HeapNode *node, bool is_root, std::vector<HeapNode *> &out) {
  for (HeapNode *c : list_of(node->child)) {
    if (!is_root && c->degree == node->degree - 1)
      out.push_back(c);
    else
      subtrees_to_cut(c, false, out);
  }
}

class DegreeBound : public HeapTest {
 protected:
  // A fresh node ordered after every node inserted before it.
  HeapDatum add_fresh() {
    const HeapDatum d = next_datum++;
    add(d, static_cast<double>(d));
    return d;
  }

  void add(HeapDatum d, double p) {
    ASSERT_NE(insert(d, p), nullptr);
    model.insert({p, d});
    check("insertion");
  }

  void drop(HeapDatum d, double p) {
    model.erase({priority_of(d), d});
    lower(d, p);
    model.insert({p, d});
    check("decrease-key");
  }

  // Extracts, checking the result against the model (priorities are all
  // distinct here, so the datum itself is known).
  HeapDatum take() {
    const auto expected = *model.begin();
    const HeapDatum d = extract();
    EXPECT_EQ(d, expected.second);
    model.erase(expected);
    EXPECT_EQ(heap->slot_exponent, 8);
    check("extraction");
    return d;
  }

  // Inserts a node that orders before everything and extracts it.
  void consolidate_now() {
    const HeapDatum d = next_datum++;
    add(d, before_everything - static_cast<double>(d));
    EXPECT_EQ(take(), d);
  }

  void check(const char *after) {
    ASSERT_TRUE(sound()) << "after " << after;
    ASSERT_EQ(heap->count, static_cast<std::int32_t>(model.size())) << "after " << after;
  }

  HeapNode *root_of_degree(std::int32_t k) {
    for (HeapNode *r : list_of(heap->root))
      if (r->degree == k) return r;
    return nullptr;
  }

  HeapDatum next_datum = 0;
  std::set<std::pair<double, HeapDatum>> model;
};

TEST_F(DegreeBound, SmallestTreesLinkIntoDegreeNineWithinTheNominalTable) {
  // 1.
  add_fresh();
  consolidate_now();
  ASSERT_EQ(heap->count, 1);

  // 2.
  for (std::int32_t k = 8; k >= 1; --k) {
    SCOPED_TRACE("degree " + std::to_string(k));
    const std::int32_t fresh = (std::int32_t{1} << k) - (k == 8 ? 1 : 0);
    for (std::int32_t i = 0; i < fresh; ++i) add_fresh();
    consolidate_now();
    HeapNode *tree = root_of_degree(k);
    ASSERT_NE(tree, nullptr);
    ASSERT_EQ(subtree_size(tree), std::int64_t{1} << k) << "not a binomial tree";

    std::vector<HeapNode *> cut_roots;
    subtrees_to_cut(tree, true, cut_roots);
    std::int64_t discarded = 0;
    for (HeapNode *sub : cut_roots) {
      HeapNode *parent = sub->parent;
      std::vector<HeapNode *> nodes;
      preorder(sub, nodes);
      for (HeapNode *x : nodes) drop(x->data, priority_of(x->data) - discard_offset);
      ASSERT_EQ(sub->parent, nullptr);
      ASSERT_EQ(parent->marked, 1);
      discarded += static_cast<std::int64_t>(nodes.size());
    }
    for (std::int64_t i = 0; i < discarded; ++i)
      ASSERT_LT(priority_of(take()), -discard_offset / 2) << "a kept node came out";

    ASSERT_EQ(tree->parent, nullptr);
    ASSERT_EQ(tree->degree, k);
    EXPECT_EQ(subtree_size(tree), fibonacci(k + 2));
    EXPECT_TRUE(is_smallest_tree(tree)) << shape(heap);
    if (HasFatalFailure()) return;
  }

  // 3.
  add_fresh();
  ASSERT_EQ(heap->count, 142);
  std::vector<std::int32_t> degrees;
  for (HeapNode *r : list_of(heap->root)) {
    degrees.push_back(r->degree);
    EXPECT_TRUE(is_smallest_tree(r));
    EXPECT_EQ(subtree_size(r), fibonacci(r->degree + 2));
  }
  std::sort(degrees.begin(), degrees.end());
  EXPECT_EQ(degrees, (std::vector<std::int32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
  ASSERT_EQ(heap->slot_exponent, 8);

  // 4.
  add_fresh();
  consolidate_now();
  EXPECT_EQ(heap->count, 143);
  EXPECT_EQ(heap->slot_exponent, 8);
  ASSERT_EQ(list_of(heap->root).size(), 1u);
  EXPECT_EQ(heap->root->degree, 9);
  EXPECT_EQ(heap->min, heap->root);
  EXPECT_EQ(subtree_size(heap->root), 143);

  // Every node comes out in order, the table still at exponent 8.
  while (!model.empty()) take();
  EXPECT_TRUE(heap_is_empty(heap));
}

}  // namespace
}  // namespace heap_test
