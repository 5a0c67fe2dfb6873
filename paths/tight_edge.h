// When an edge lies on a shortest path by the distances D a front left:
// the rule that the path search and the allocation map both follow, and the
// one place that says it.
//
// An edge of weight w from u to v is tight when D(u) + w, rounded once as
// the front rounds it, is D(v), or differs from it by at most one unit in
// the last place of D(v): |D(u) + w - D(v)| <= eps(D(v)), each operation
// rounded once, left to right. The front computes every distance as exactly
// such a sum, so the edges it followed pass with no slack; the one unit
// admits distances rounded once more elsewhere. A sum equal to an infinite
// D(v) is tight too (eps of an infinity is NaN, so the unit admits
// nothing there): a vertex settled at +Inf through an edge of weight +Inf,
// or beyond one, has a path. NaN is never tight.
#ifndef QUILLOMAR_PATHS_TIGHT_EDGE_H
#define QUILLOMAR_PATHS_TIGHT_EDGE_H

#include <cmath>
#include <cstdint>
#include <cstring>

// The host's eps(x): the distance from |x| to the next larger double; NaN
// for NaN and for an infinity; 2^-1074, the least subnormal, for 0 and the
// subnormals, where the distance is that. Cannot fail.
inline double unit_in_last_place(double x) {
  std::uint64_t bits;
  std::memcpy(&bits, &x, sizeof bits);
  // The biased exponent, 0 (zero, subnormal) to 2047 (infinity, NaN).
  const std::uint64_t biased = (bits >> 52) & 0x7FF;
  if (biased == 0x7FF) return std::nan("");
  std::uint64_t unit;
  if (biased > 52)
    unit = (biased - 52) << 52;  // 2^(e - 52), a normal number
  else if (biased > 0)
    unit = std::uint64_t{1} << (biased - 1);  // 2^(e - 52) below 2^-1022: subnormal
  else
    unit = 1;  // 2^-1074
  double result;
  std::memcpy(&result, &unit, sizeof result);
  return result;
}

// The rule above. Most edges miss by far more than a unit, which is at
// most |to| * 2^-52 (or 2^-1074 about 0): they are told apart without
// computing it. Cannot fail.
inline bool is_tight_edge(double from, double weight, double to) {
  const double sum = from + weight;
  if (sum == to) return true;
  const double miss = std::fabs(sum - to);
  // Larger than every unit it could be: 2^-52 of |to|, rounded up by the
  // factor 2, and the least subnormal's.
  if (miss > std::fabs(to) * 0x1p-51 && miss > 0x1p-1074) return false;
  return miss <= unit_in_last_place(to);
}

#endif
