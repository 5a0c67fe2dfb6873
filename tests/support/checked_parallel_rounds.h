// The parallel front checked in full at every round's end, in the tests:
// while a CheckedParallelRounds lives, the debug build's hook
// (parallel_round_end_check, propagation/parallel_rounds.h) runs
// parallel_front_check (propagation/parallel_front_check.h) at every
// round's end of every front grown over W's columns or a cost grid, from
// any thread, on fronts of at most check_each_step_limit vertices (a full
// check costs the whole front), and keeps the first broken invariant's text
// for the test to report, instead of ending the process as the fuzz build
// does.
#ifndef QUILLOMAR_TESTS_SUPPORT_CHECKED_PARALLEL_ROUNDS_H
#define QUILLOMAR_TESTS_SUPPORT_CHECKED_PARALLEL_ROUNDS_H

#include <atomic>
#include <cstdint>

#include "graph/column_graph.h"
#include "graph/cost_grid_graph.h"
#include "host/check_or_abort.h"
#include "propagation/parallel_front_check.h"
#include "propagation/parallel_rounds.h"

namespace checked_parallel_rounds_detail {

inline std::atomic<const char *> broken_first{nullptr};
inline std::atomic<std::int64_t> checked_rounds{0};

// The hook: several fronts may reach it at once (the batch's queries), each
// from the thread that runs its own round's end.
template <FrontGraph G>
void check_round(const ParallelFront &front, const G &graph) {
  if (front.cx->n > check_each_step_limit) return;
  checked_rounds.fetch_add(1, std::memory_order_relaxed);
  const char *broken = parallel_front_check(front, graph);
  if (broken == nullptr) return;
  const char *none = nullptr;
  broken_first.compare_exchange_strong(none, broken);
}

}  // namespace checked_parallel_rounds_detail

// Precondition: no front runs while one is made or ends, and no other one
// lives. Made: the hook set, nothing broken nor checked yet; ended: the
// hook cleared. Cannot fail.
struct CheckedParallelRounds {
  CheckedParallelRounds() {
    using namespace checked_parallel_rounds_detail;
    broken_first.store(nullptr);
    checked_rounds.store(0);
    parallel_round_end_check<ColumnGraph> = check_round<ColumnGraph>;
    parallel_round_end_check<CostGridGraph> = check_round<CostGridGraph>;
  }
  ~CheckedParallelRounds() {
    parallel_round_end_check<ColumnGraph> = nullptr;
    parallel_round_end_check<CostGridGraph> = nullptr;
  }
  CheckedParallelRounds(const CheckedParallelRounds &) = delete;
  CheckedParallelRounds &operator=(const CheckedParallelRounds &) = delete;

  // The text of the first invariant found broken since it was made; null
  // when none was.
  const char *first_broken() const { return checked_parallel_rounds_detail::broken_first.load(); }
  // The rounds' ends checked since it was made.
  std::int64_t rounds_checked() const {
    return checked_parallel_rounds_detail::checked_rounds.load();
  }
};

#endif
