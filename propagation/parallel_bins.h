// One thread's bins of the parallel front (parallel_front_records.h): the
// vertices whose distance it lowered, filed by bucket of distance. A bucket
// is floor(distance / width), capped at bucket_cap; `window_bins` bins hold
// the buckets base, base + 1, ..., and one far bin holds every bucket above
// them. A bin is a growable array of vertex numbers, grown through the
// module's allocation seam; an entry goes stale when its vertex falls to a
// lower bucket (it is filed there again) and is dropped when met.
//
// Invariants of each ParallelBins (those of its entries' buckets are the
// front's, parallel_front_records.h):
//  1. Every bin's size <= capacity; its entries are null exactly when its
//     capacity is 0.
//  2. Bit i of `occupied` is set if and only if window[i] holds entries.
//  3. `far_least` is no_bucket exactly when the far bin holds no entry;
//     otherwise it is at or below the bucket each far entry was filed under.
#ifndef QUILLOMAR_PROPAGATION_PARALLEL_BINS_H
#define QUILLOMAR_PROPAGATION_PARALLEL_BINS_H

#include <cstddef>
#include <cstdint>

// The window's bins: one 64-bit word marks those that hold entries.
constexpr int window_bins = 64;
// The bucket of every distance from (bucket_cap * width) up, +Inf included:
// far below 2^64, so that base + window_bins never wraps.
constexpr std::uint64_t bucket_cap = std::uint64_t{1} << 62;
// far_least of an empty far bin: above every bucket.
constexpr std::uint64_t no_bucket = ~std::uint64_t{0};
// A bin's first capacity, in entries: 1 KB, so that a bin that holds a few
// entries is grown once or twice and a big one is doubled a few times.
constexpr std::size_t bin_first_capacity = 256;

struct FrontBin {
  std::int32_t *entries;  // null while empty and never grown
  std::size_t size;
  std::size_t capacity;
};

struct ParallelBins {
  FrontBin window[window_bins];  // window[i]: bucket base + i
  FrontBin far;                  // buckets from base + window_bins on
  std::uint64_t occupied;        // bit i: window[i] holds entries (invariant 2)
  std::uint64_t far_least;       // no_bucket: far empty (invariant 3)
};

// Makes every bin empty and never grown: invariants 1 to 3 hold. Cannot fail.
void bins_open(ParallelBins *bins);

// Releases every bin's memory; the bins are then as bins_open leaves them.
// Cannot fail.
void bins_release(ParallelBins *bins);

// Adds v at the end of the bin, doubling it through the module's seam when
// it is full (invariant 1). Fails: returns false, the bin unchanged, when
// the memory cannot be had.
bool bin_push(FrontBin *bin, std::int32_t v);

// Precondition: base <= bucket. Files v under `bucket`, of a window that
// starts at `base`: in its window bin (setting its bit, invariant 2) or in
// the far bin (lowering far_least to it, invariant 3). Fails: returns false,
// the bins unchanged, when a bin cannot grow.
bool bins_file(ParallelBins *bins, std::int32_t v, std::uint64_t bucket, std::uint64_t base);

// Moves every entry of `from` to the end of the same bin of `to`, keeping
// invariants 1 to 3 of both; `from` is then empty (its memory kept). Fails:
// returns false when a bin of `to` cannot grow; each entry is then in
// `to`, in `from` or in both, and both keep invariants 1 to 3.
bool bins_hand_over(ParallelBins *to, ParallelBins *from);

#endif
