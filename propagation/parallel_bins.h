// One thread's bins of the parallel front (parallel_front_records.h): the
// vertices whose distance it lowered, filed by bucket of distance. A bucket
// is floor(distance / width), capped at bucket_cap, and is read as eleven
// digits of six bits. The bins are levels of 64 bins each, placed against
// the front's `base` (a multiple of 64, the window's first bucket), as a
// radix heap places keys against its last: a bucket that shares every digit
// but the lowest with base goes to level 0, the window, in the bin of its
// lowest digit; any other, to level k, the place of the highest digit where
// it differs from base, in the bin of its own digit there. So a level's bin
// d holds the buckets [lo, lo + 64^k), lo being base with digit k set to d
// and the digits below it cleared (bin_floor). When the window is empty the
// least bin of the least level that holds entries is spread over the levels
// below it, each entry moving down at least one level: an entry moves at
// most `bin_levels` times over a whole front, however far apart its
// distances lie. A bin is a growable array of vertex numbers, grown through
// the module's allocation seam; an entry goes stale when its vertex falls
// to a lower bucket (it is filed there again) and is dropped when met.
//
// Invariants of each ParallelBins (those of its entries' buckets are the
// front's, parallel_front_records.h):
//  1. Every bin's size <= capacity; its entries are null exactly when its
//     capacity is 0.
//  2. Bit d of occupied[k] is set if and only if level k's bin d holds
//     entries.
//  3. Each entry of level k's bin d was filed under a bucket in that bin's
//     range against the base of then, and the same range against base now:
//     when base moves into a bin's range, that bin is spread before any
//     entry is filed again, and every other bin keeps its range.
#ifndef QUILLOMAR_PROPAGATION_PARALLEL_BINS_H
#define QUILLOMAR_PROPAGATION_PARALLEL_BINS_H

#include <bit>
#include <cassert>
#include <cstddef>
#include <cstdint>

// The bins of a level: one 64-bit word marks those that hold entries.
constexpr int level_bins = 64;
// A digit of a bucket: the bits of one level's bin number.
constexpr int digit_bits = 6;
// The window's bins, level 0's.
constexpr int window_bins = level_bins;
// The bucket of every distance from (bucket_cap * width) up, +Inf included:
// 2^62, so that every bucket has at most eleven digits of six bits.
constexpr std::uint64_t bucket_cap = std::uint64_t{1} << 62;
// The levels: eleven digits of six bits cover every bucket up to bucket_cap.
constexpr int bin_levels = 11;
// What a caller's bucket_now gives for an entry to drop as stale (above
// bucket_cap, so no bucket of a distance).
constexpr std::uint64_t stale_bucket = ~std::uint64_t{0};
// A bin's first capacity, in entries: 1 KB, so that a bin that holds a few
// entries is grown once or twice and a big one is doubled a few times.
constexpr std::size_t bin_first_capacity = 256;

struct FrontBin {
  std::int32_t *entries = nullptr;  // null while empty and never grown
  std::size_t size = 0;
  std::size_t capacity = 0;
};

// As initialised: every bin empty and never grown (invariants 1 to 3 hold).
struct ParallelBins {
  FrontBin level[bin_levels][level_bins] = {};  // level[0]: the window, bucket base + d
  std::uint64_t occupied[bin_levels] = {};      // bit d: level[k][d] holds entries (invariant 2)
};

// Where a bucket is filed against `base` (a multiple of 64, at or below
// it): its level and its bin there. Cannot fail.
struct BinPlace {
  int level;
  int bin;
};
inline BinPlace bin_place(std::uint64_t bucket, std::uint64_t base) {
  const std::uint64_t apart = (bucket ^ base) >> digit_bits;
  if (apart == 0) return BinPlace{0, static_cast<int>(bucket & (level_bins - 1))};
  const int top = 63 - std::countl_zero(apart);  // apart != 0
  const int level = 1 + top / digit_bits;
  return BinPlace{level, static_cast<int>((bucket >> (digit_bits * level)) & (level_bins - 1))};
}

// The least bucket of level `level`'s bin `bin` against `base`: base with
// that digit set to `bin` and every digit below it cleared. Cannot fail.
inline std::uint64_t bin_floor(std::uint64_t base, int level, int bin) {
  assert(level >= 0 && level < bin_levels && bin >= 0 && bin < level_bins);
  const int shift = digit_bits * level;
  const std::uint64_t above = shift + digit_bits >= 64 ? 0 : base >> (shift + digit_bits)
                                                                    << (shift + digit_bits);
  return above | static_cast<std::uint64_t>(bin) << shift;
}

// Makes every bin empty and never grown, as initialised (invariants 1 to 3
// hold), without releasing anything. Cannot fail.
inline void bins_open(ParallelBins *bins) { *bins = ParallelBins{}; }

// Releases every bin's memory; the bins are then as bins_open leaves them.
// Cannot fail.
void bins_release(ParallelBins *bins);

// Adds v at the end of the bin, doubling it through the module's seam when
// it is full (invariant 1). Fails: returns false, the bin unchanged, when
// the memory cannot be had.
bool bin_push(FrontBin *bin, std::int32_t v);

// Precondition: base <= bucket, base a multiple of 64. Files v under
// `bucket` (bin_place), setting its bin's bit (invariant 2). Fails: returns
// false, the bins unchanged, when a bin cannot grow.
bool bins_file(ParallelBins *bins, std::int32_t v, std::uint64_t bucket, std::uint64_t base);

// Moves every entry of `from` to the end of the same bin of `to`, keeping
// invariants 1 to 3 of both; `from` is then empty (its memory kept). Fails:
// returns false when a bin of `to` cannot grow; each entry is then in
// `to`, in `from` or in both, and both keep invariants 1 to 3.
bool bins_hand_over(ParallelBins *to, ParallelBins *from);

// The window's moves, over the bins of every thread taking part (the
// parallel front's rounds, parallel_rounds.h): which bin holds the next
// bucket, and the spreading and filing anew that keep invariant 3 when base
// moves or the buckets change. `bucket_now(v)` is the bucket of v's
// distance now, or stale_bucket for an entry to drop.

// The least bin that holds entries in any of `count` threads' bins
// (bins_of(t) is thread t's), of the least level in which any holds one,
// read from the occupied words alone (invariant 2), the levels upward until
// one holds entries: level -1 when no bin holds any. The window is level 0;
// a bin of a level above it is where base moves next (bin_floor), every
// level below it and every bin of its level below it being empty. Cannot
// fail.
template <class BinsOf>
BinPlace bins_least_held(std::int32_t count, BinsOf bins_of) {
  for (int k = 0; k < bin_levels; ++k) {
    std::uint64_t occupied = 0;
    for (std::int32_t t = 0; t < count; ++t) occupied |= bins_of(t).occupied[k];
    if (occupied != 0) return BinPlace{k, std::countr_zero(occupied)};
  }
  return BinPlace{-1, 0};
}

// Precondition: base has just moved to the floor of the bin at `place`, of
// a level above the window (bins_least_held). Empties that bin and files
// each of its entries anew against base under bucket_now, each on a level
// below (its bucket lies in the bin's range, or below base and is stale:
// dropped). Costs the bin's entries alone. Fails: false when a bin cannot
// grow; the entries not yet filed are then dropped, and invariants 1 to 3
// hold.
template <class BucketNow>
bool bins_spread(ParallelBins *bins, BinPlace place, std::uint64_t base, BucketNow bucket_now) {
  assert(place.level >= 1 && place.level < bin_levels &&
         base == bin_floor(base, place.level, place.bin));
  FrontBin &bin = bins->level[place.level][place.bin];
  const std::size_t size = bin.size;
  bin.size = 0;
  bins->occupied[place.level] &= ~(std::uint64_t{1} << place.bin);
  for (std::size_t i = 0; i < size; ++i) {
    const std::int32_t v = bin.entries[i];
    const std::uint64_t bucket = bucket_now(v);
    if (bucket == stale_bucket) continue;
    if (!bins_file(bins, v, bucket, base)) return false;
  }
  return true;
}

// Files every entry anew against `base` under bucket_now, dropping the
// stale, level by level and bin by bin in order, and releases the bins'
// memory as it was: for buckets whose width has changed. Fails: false when
// a bin cannot grow; the entries not yet filed are then dropped, and
// invariants 1 to 3 hold.
template <class BucketNow>
bool bins_refile(ParallelBins *bins, std::uint64_t base, BucketNow bucket_now) {
  ParallelBins before = *bins;
  bins_open(bins);
  bool filed = true;
  for (int k = 0; k < bin_levels && filed; ++k) {
    for (int d = 0; d < level_bins && filed; ++d) {
      const FrontBin &bin = before.level[k][d];
      for (std::size_t i = 0; i < bin.size; ++i) {
        const std::int32_t v = bin.entries[i];
        const std::uint64_t bucket = bucket_now(v);
        if (bucket == stale_bucket) continue;
        if (!bins_file(bins, v, bucket, base)) {
          filed = false;
          break;
        }
      }
    }
  }
  bins_release(&before);
  return filed;
}

#endif
