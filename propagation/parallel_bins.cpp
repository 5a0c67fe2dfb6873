// One thread's bins of the parallel front (parallel_bins.h).
#include "propagation/parallel_bins.h"

#include <algorithm>

#include "host/allocation.h"

void bins_open(ParallelBins *bins) {
  for (FrontBin &bin : bins->window) bin = FrontBin{nullptr, 0, 0};
  bins->far = FrontBin{nullptr, 0, 0};
  bins->occupied = 0;
  bins->far_least = no_bucket;
}

void bins_release(ParallelBins *bins) {
  for (FrontBin &bin : bins->window) module_release(bin.entries);
  module_release(bins->far.entries);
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
  if (bucket - base < window_bins) {
    const auto index = static_cast<int>(bucket - base);
    if (!bin_push(&bins->window[index], v)) return false;
    bins->occupied |= std::uint64_t{1} << index;
    return true;
  }
  if (!bin_push(&bins->far, v)) return false;
  bins->far_least = std::min(bins->far_least, bucket);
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
  for (int i = 0; i < window_bins; ++i) {
    const bool moved = bin_hand_over(&to->window[i], &from->window[i]);
    const std::uint64_t bit = std::uint64_t{1} << i;
    if (to->window[i].size > 0) to->occupied |= bit;
    if (from->window[i].size == 0) from->occupied &= ~bit;
    if (!moved) return false;
  }
  // Every far entry of `from` was filed under a bucket >= from->far_least.
  const bool moved = bin_hand_over(&to->far, &from->far);
  if (to->far.size > 0) to->far_least = std::min(to->far_least, from->far_least);
  if (from->far.size == 0) from->far_least = no_bucket;
  return moved;
}
