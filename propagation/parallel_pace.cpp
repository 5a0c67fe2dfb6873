// The pace of the parallel front (parallel_pace.h).
#include "propagation/parallel_pace.h"

#include <cstdint>

void keep_pace(ParallelFront *front) {
  const ParallelRelaxations so_far = relaxations_so_far(*front);
  const std::int64_t first = so_far.first, again = so_far.again;
  front->relaxed_first_so_far = first;
  const std::int64_t window_first = first - front->pace_first;
  const std::int64_t window_again = again - front->pace_again;
  // A window not yet full leaves pace_first and pace_again unmoved, so short rounds add up until
  // it fills; the whole-front bound below is tested only then too.
  if (window_first + window_again < front->pace_window) return;
  const bool early = 2 * first < front->cx->n;
  // An early window of 3000 first relaxations and 7000 again ends the front, since 7000 > 2 *
  // 3000.
  if ((early && window_again > hand_back_again * window_first) ||
      again > hand_back_total * front->cx->n)
    end_with(front, ParallelEnded::HandBack);
  front->pace_first = first;
  front->pace_again = again;
}
