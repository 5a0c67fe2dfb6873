// The priority rule: order_of_priorities on the doubles where ordering is
// subtle (NaN, signed zeros, infinities), and the three comparators built on
// it (compare_priority as installed, OrderWithoutH and OrderWithH as handed
// to the heap's `_by` forms) answering alike on every pair of a table of
// such distances and terms.
#include <cstdint>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "propagation/call_context.h"
#include "propagation/compare_priority.h"

namespace {

const double nan = std::numeric_limits<double>::quiet_NaN();
const double inf = std::numeric_limits<double>::infinity();

struct OrderRow {
  double a, b;
  std::int32_t expected;
};

TEST(PriorityRule, OrderOfPriorities) {
  const std::vector<OrderRow> rows = {
      {1, 2, -1},
      {2, 1, 1},
      {3, 3, 0},
      {0.0, -0.0, 0},
      {-0.0, 0.0, 0},
      {-inf, -1e308, -1},
      {inf, inf, 0},
      {-inf, -inf, 0},
      {1e308, inf, -1},
      {inf, -inf, 1},
      {nan, 1, 1},
      {1, nan, 1},
      {nan, nan, 1},
      {nan, inf, 1},
      {-inf, nan, 1},
      {4.9e-324, 0.0, 1},
      {-4.9e-324, -0.0, -1},
  };
  for (const OrderRow &r : rows)
    EXPECT_EQ(order_of_priorities(r.a, r.b), r.expected) << r.a << " against " << r.b;
}

// Distances and terms whose sums meet every case above: NaN from a NaN
// term, from inf + -inf, signed zeros that add to +0 or -0, and overflow.
TEST(PriorityRule, EveryComparatorIsTheOneRule) {
  std::vector<double> D = {0.0, -0.0, 1.0, -1.0, 1e9, inf, -inf, nan, 1e308, 5.0, 5.0, -0.0};
  const std::vector<double> H = {-0.0, -0.0, 0.0, 2.0, 0.0, -inf, 0.0, 1.0, 1e308, nan, -5.0, 0.0};
  ASSERT_EQ(D.size(), H.size());
  CallContext &cx = call_context;
  const std::int32_t n = static_cast<std::int32_t>(D.size());
  for (HeapDatum a = 0; a < n; ++a) {
    for (HeapDatum b = 0; b < n; ++b) {
      cx.D = D.data();
      cx.H = nullptr;
      const std::int32_t without_H = compare_priority(a, b);
      EXPECT_EQ(OrderWithoutH{D.data()}(a, b), without_H) << a << ", " << b;
      EXPECT_EQ(without_H, order_of_priorities(D[a], D[b])) << a << ", " << b;
      cx.H = H.data();
      const std::int32_t with_H = compare_priority(a, b);
      EXPECT_EQ((OrderWithH{D.data(), H.data()})(a, b), with_H) << a << ", " << b;
      EXPECT_EQ(with_H, order_of_priorities(D[a] + H[a], D[b] + H[b])) << a << ", " << b;
    }
  }
  cx.D = nullptr;
  cx.H = nullptr;
}

}  // namespace
