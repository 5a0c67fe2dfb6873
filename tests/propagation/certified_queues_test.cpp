// The certified queues against the Fibonacci front. On seeded random calls
// from one start point, with real weights and H, end points, limits and a
// largest distance, and with exact ties (+0 and -0, equal sums), NaN,
// infinities and negative weights injected, each certified queue must either
// end with the Fibonacci front's outcome, D and S, bit for bit, or give the
// call back having written nothing; propagate_front must give the Fibonacci
// front's result either way. Where nothing is injected (real weights drawn
// from a continuum), no call may be given back, so that the comparison is
// made. A few hand-made calls show that a tie makes the call give way.
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "propagation/propagate_front.h"
#include "tests/support/allocation_control.h"
#include "tests/support/front_run.h"

namespace {

using namespace expected_values;
const double nan = std::numeric_limits<double>::quiet_NaN();
const double inf = std::numeric_limits<double>::infinity();

// A mix of calls: what is injected into real weights and H, and how the
// front is stopped.
struct Mix {
  const char *name;
  int tie_percent;       // weights from a small set (0.5, 1, 1.5, +0, -0): equal sums
  int nan_percent;       // NaN weights, and NaN in H
  int negative_percent;  // negative weights
  int infinite_percent;  // +Inf and -Inf weights, +Inf in H
  bool with_H;
  bool must_complete;  // no queue may give a call of this mix back
};

void PrintTo(const Mix &m, std::ostream *out) { *out << m.name; }

const Mix mixes[] = {
    {"real_weights", 0, 0, 0, 0, false, true},
    {"real_weights_and_H", 0, 0, 0, 0, true, true},
    {"negative_real_weights_and_H", 0, 0, 10, 0, true, true},
    {"exact_ties", 60, 0, 0, 0, false, false},
    {"exact_ties_and_H", 60, 0, 0, 0, true, false},
    {"nan", 0, 5, 0, 0, false, false},
    {"nan_and_H", 0, 5, 0, 0, true, false},
    {"negative_weights", 0, 0, 15, 0, false, false},
    {"infinities", 0, 0, 0, 5, false, false},
    {"everything", 5, 2, 5, 2, true, false},
};

double weight_for(const Mix &m, std::mt19937 &random) {
  const int roll = static_cast<int>(random() % 100);
  int bound = m.tie_percent;
  if (roll < bound) {
    const double tied[] = {0.5, 1.0, 1.5, 0.0, -0.0};
    return tied[random() % 5];
  }
  if (roll < (bound += m.nan_percent)) return nan;
  if (roll < (bound += m.infinite_percent)) return random() % 2 ? inf : -inf;
  const double real = 0.1 + 9.9 * std::generate_canonical<double, 53>(random);
  if (roll < (bound += m.negative_percent)) return -real;
  return real;
}

// `n` vertices with up to six out-edges each to random targets (self-loops
// and repeated edges included); an H of real values in [0, 5).
FrontInputs random_call(const Mix &m, int n, std::uint32_t seed) {
  std::mt19937 random(seed);
  FrontInputs in;
  std::vector<Edge> edges;
  for (int v = 0; v < n; ++v) {
    const int degree = static_cast<int>(random() % 7);
    for (int e = 0; e < degree; ++e)
      edges.push_back(
          {v, static_cast<int>(random() % static_cast<std::uint32_t>(n)), weight_for(m, random)});
  }
  in.graph = compress(n, edges);
  in.start_points = {static_cast<double>(random() % static_cast<std::uint32_t>(n))};
  if (m.with_H)
    for (int v = 0; v < n; ++v) {
      const int roll = static_cast<int>(random() % 100);
      in.H.push_back(roll < m.nan_percent ? nan
                     : roll < m.nan_percent + m.infinite_percent
                         ? inf
                         : 5 * std::generate_canonical<double, 53>(random));
    }
  switch (seed % 4) {  // how it stops: at the queue's end, an end point, a limit, a distance
    case 1: in.end_points = {static_cast<double>(random() % static_cast<std::uint32_t>(n))}; break;
    case 2:
      in.iteration_limit = static_cast<std::int32_t>(random() % static_cast<std::uint32_t>(n));
      break;
    case 3: in.max_distance = 20 * std::generate_canonical<double, 53>(random); break;
    default: break;
  }
  return in;
}

class CertifiedQueuesTest : public testing::TestWithParam<Mix> {};

TEST_P(CertifiedQueuesTest, EndWithTheFibonacciFrontsResultOrGiveTheCallBackUntouched) {
  const Mix &m = GetParam();
  const long live_before = allocations_live();
  for (std::uint32_t seed = 1; seed <= 48; ++seed) {
    const int n = 1 + static_cast<int>(seed * 37 % 300);
    SCOPED_TRACE("seed " + std::to_string(seed) + ", n " + std::to_string(n));
    const FrontInputs in = random_call(m, n, seed);
    const FrontResult fibonacci = run_front(in, propagate_fibonacci_front);
    ASSERT_EQ(fibonacci.overrun, "");
    std::vector<FrontQueue> queues = {FrontQueue::CertifiedQuad};
    if (!m.with_H) queues.push_back(FrontQueue::CertifiedRadix);
    for (FrontQueue queue : queues) {
      SCOPED_TRACE(queue == FrontQueue::CertifiedQuad ? "quad" : "radix");
      const QueueRun run = run_front_on_queue(in, queue);
      // The radix queue takes weights >= 0 only.
      const bool may_give_up =
          !m.must_complete || (queue == FrontQueue::CertifiedRadix && m.negative_percent > 0);
      if (!run.gave_up) {
        EXPECT_EQ(difference(fibonacci, run.result), "");
        continue;
      }
      EXPECT_TRUE(may_give_up) << "gave a call of real weights back";
      const std::vector<double> untouched(static_cast<std::size_t>(n), unwritten);
      EXPECT_EQ(mismatch(untouched, run.result.D), "");
      EXPECT_EQ(mismatch(untouched, run.result.S), "");
      EXPECT_EQ(run.result.outcome.error, nullptr);
      EXPECT_EQ(run.result.outcome.not_monotone, 0);
    }
    EXPECT_EQ(difference(fibonacci, run_front(in)), "") << "through the dispatch";
  }
  EXPECT_EQ(allocations_live(), live_before);
}

INSTANTIATE_TEST_SUITE_P(Mixes, CertifiedQueuesTest, testing::ValuesIn(mixes),
                         [](const testing::TestParamInfo<Mix> &case_info) {
                           return std::string(case_info.param.name);
                         });

// --- A tie gives way ------------------------------------------------------

struct TieCase {
  const char *name;
  FrontInputs in;
};

void PrintTo(const TieCase &c, std::ostream *out) { *out << c.name; }

std::vector<TieCase> tie_cases() {
  std::vector<TieCase> cases;
  auto add = [&](const char *name, int n, std::vector<Edge> edges, std::vector<double> ends,
                 std::vector<double> H) {
    TieCase c{name, {}};
    c.in.graph = compress(n, edges);
    c.in.start_points = {0};
    c.in.end_points = std::move(ends);
    c.in.H = std::move(H);
    cases.push_back(std::move(c));
  };
  // Vertices 1 and 2 wait at 1 together; which comes out first decides
  // whether end point 3 is reached through 1 (3.5) or 2 (3.25) by the stop.
  add("equal_weights", 5, {{0, 1, 1}, {0, 2, 1}, {1, 3, 2.5}, {2, 3, 2.25}, {3, 4, 1}}, {1, 2}, {});
  // +0 and -0 tie: 0 + +0 and 0 + -0 are both +0.
  add("plus_and_minus_zero", 4, {{0, 1, 0.0}, {0, 2, -0.0}, {1, 3, 1}, {2, 3, 2}}, {1}, {});
  // 1.5 through one edge and 0.5 + 1 through two: equal sums.
  add("equal_sums", 4, {{0, 1, 1.5}, {0, 2, 0.5}, {2, 3, 1}}, {3}, {});
  // With H: 1 + 2 and 2 + 1 tie as priorities, not as distances.
  add("equal_priorities_with_H", 4, {{0, 1, 1}, {0, 2, 2}, {1, 3, 5}, {2, 3, 4}}, {1},
      {0, 2, 1, 0});
  // Two infinite priorities tie.
  add("two_infinities", 3, {{0, 1, inf}, {0, 2, inf}}, {1}, {});
  return cases;
}

class TieTest : public testing::TestWithParam<TieCase> {};

TEST_P(TieTest, MakesTheCertifiedQueuesGiveTheCallToTheFibonacciFront) {
  const FrontInputs &in = GetParam().in;
  const FrontResult fibonacci = run_front(in, propagate_fibonacci_front);
  const std::vector<double> untouched(static_cast<std::size_t>(in.graph.n), unwritten);
  std::vector<FrontQueue> queues = {FrontQueue::CertifiedQuad};
  if (in.H.empty()) queues.push_back(FrontQueue::CertifiedRadix);
  for (FrontQueue queue : queues) {
    const QueueRun run = run_front_on_queue(in, queue);
    EXPECT_TRUE(run.gave_up);
    EXPECT_EQ(mismatch(untouched, run.result.D), "");
    EXPECT_EQ(mismatch(untouched, run.result.S), "");
  }
  EXPECT_EQ(difference(fibonacci, run_front(in)), "");
}

INSTANTIATE_TEST_SUITE_P(Ties, TieTest, testing::ValuesIn(tie_cases()),
                         [](const testing::TestParamInfo<TieCase> &case_info) {
                           return std::string(case_info.param.name);
                         });

// The Fibonacci heap's start phase, reproduced: with H, a later start takes
// the first extraction only when it entered (at initial_distance plus its H)
// strictly below the one held then (at 0 plus its H). Here start 2 (H = -2e9)
// does, and start 1 (H = 5) does not, although its priority at 0 is lower
// than start 0's; with the end point at the first vertex out, only that one
// is Settled.
TEST(CertifiedStartPhase, TheFirstExtractionIsTheOneTheFibonacciHeapHolds) {
  FrontInputs in;
  in.graph = compress(4, {{0, 3, 1}, {1, 3, 1}, {2, 3, 1}});
  in.H = {10, 5, -2e9, 0};
  for (const std::vector<double> &starts : {std::vector<double>{0, 1}, {0, 1, 2}}) {
    in.start_points = starts;
    in.end_points = {0, 1, 2};
    const FrontResult fibonacci = run_front(in, propagate_fibonacci_front);
    const QueueRun quad = run_front_on_queue(in, FrontQueue::CertifiedQuad);
    ASSERT_FALSE(quad.gave_up);
    EXPECT_EQ(difference(fibonacci, quad.result), "");
    const std::int32_t first = starts.size() == 3 ? 2 : 0;
    for (std::int32_t v = 0; v < static_cast<std::int32_t>(starts.size()); ++v)
      EXPECT_EQ(quad.result.S[v], v == first ? X : F) << "vertex " << v;
  }
}

}  // namespace
