// One thread's bins of the parallel front (parallel_bins.h).
#include "propagation/parallel_bins.h"

#include <cassert>

#include "host/allocation.h"

void bins_release(ParallelBins *bins) {
  for (int k = 0; k < bin_levels; ++k)
    for (FrontBin &bin : bins->level[k]) module_release(bin.entries);
  bins_open(bins);
}

bool bin_push(FrontBin *bin, std::int32_t v) {
  if (bin->size == bin->capacity) {
    const std::size_t capacity = bin->capacity == 0 ? bin_first_capacity : 2 * bin->capacity;
    void *grown = module_resize(bin->entries, capacity * sizeof(std::int32_t));
    if (grown == nullptr) return false;
    bin->entries = static_cast<std::int32_t *>(grown);
    bin->capacity = capacity;
  }
  bin->entries[bin->size++] = v;
  return true;
}

bool bins_file(ParallelBins *bins, std::int32_t v, std::uint64_t bucket, std::uint64_t base) {
  assert(base % window_bins == 0 && base <= bucket && bucket <= bucket_cap);
  const BinPlace place = bin_place(bucket, base);
  if (!bin_push(&bins->level[place.level][place.bin], v)) return false;
  bins->occupied[place.level] |= std::uint64_t{1} << place.bin;
  return true;
}

namespace {

// Moves the entries of `from` to the end of `to`, in their order. Fails:
// false when `to` cannot grow; those already copied are then in both, which
// files a vertex twice and so changes nothing (a second entry of a vertex
// is dropped as the first is, or meets its mark in the frontier).
bool bin_hand_over(FrontBin *to, FrontBin *from) {
  for (std::size_t i = 0; i < from->size; ++i)
    if (!bin_push(to, from->entries[i])) return false;
  from->size = 0;
  return true;
}

}  // namespace

bool bins_hand_over(ParallelBins *to, ParallelBins *from) {
  for (int k = 0; k < bin_levels; ++k) {
    for (int d = 0; d < level_bins; ++d) {
      const bool moved = bin_hand_over(&to->level[k][d], &from->level[k][d]);
      const std::uint64_t bit = std::uint64_t{1} << d;
      if (to->level[k][d].size > 0) to->occupied[k] |= bit;
      if (from->level[k][d].size == 0) from->occupied[k] &= ~bit;
      if (!moved) return false;
    }
  }
  return true;
}
