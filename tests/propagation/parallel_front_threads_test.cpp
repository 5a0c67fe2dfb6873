// How many threads a large full front takes (parallel_front_threads_for),
// by the shipped sizes: none below 2^18 vertices or 2^21 stored entries,
// then one for every 2^16 vertices. Any count gives the same D and S (the
// parallel front's own tests); these cases hold the bounds, where a
// vertex or an entry too few or too many moves the count.
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "propagation/call_context.h"
#include "propagation/parallel_front.h"

namespace {

struct ThreadsCase {
  const char *name;
  std::int32_t n;
  std::int64_t entries;  // W's stored entries
  std::int32_t threads;
};

const ThreadsCase threads_cases[] = {
    {"a vertex below the least", (1 << 18) - 1, std::int64_t{8} << 18, 1},
    {"an entry below the least", 1 << 18, (std::int64_t{1} << 21) - 1, 1},
    {"the least sizes: four threads", 1 << 18, std::int64_t{1} << 21, 4},
    {"a vertex short of a fifth", (1 << 18) + (1 << 16) - 1, std::int64_t{1} << 22, 4},
    {"the fifth", (1 << 18) + (1 << 16), std::int64_t{1} << 22, 5},
    {"10^6 vertices, 8 entries each", 1000000, 8000000, 15},
};

TEST(ParallelFrontThreads, OneForEvery2To16VerticesFromTheLeastSizes) {
  for (const ThreadsCase &c : threads_cases) {
    SCOPED_TRACE(c.name);
    // The count reads only W's column starts at 0 and at n.
    std::vector<mwIndex> jc(static_cast<std::size_t>(c.n) + 1, 0);
    jc[static_cast<std::size_t>(c.n)] = static_cast<mwIndex>(c.entries);
    CallContext cx{};
    cx.graph = graph_of_columns(ColumnGraph{jc.data(), nullptr, nullptr, c.n});
    cx.n = c.n;
    EXPECT_EQ(parallel_front_threads_for(cx), c.threads);
  }
}

}  // namespace
