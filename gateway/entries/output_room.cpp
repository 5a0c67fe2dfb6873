#include "gateway/entries/output_room.h"

#include <cstdint>

#include "host/mex_api.h"

namespace {

// a * b, or SIZE_MAX when it does not fit.
std::size_t product(std::size_t a, std::size_t b) {
  return b != 0 && a > SIZE_MAX / b ? SIZE_MAX : a * b;
}

// a + b, or SIZE_MAX when it does not fit.
std::size_t sum(std::size_t a, std::size_t b) { return a > SIZE_MAX - b ? SIZE_MAX : a + b; }

}  // namespace

std::size_t full_output_bytes(std::size_t rows, std::size_t columns, std::size_t count) {
  return product(product(product(rows, columns), sizeof(double)), count);
}

std::size_t sparse_output_bytes(std::size_t n, std::size_t entries) {
  return sum(product(entries, sizeof(double) + sizeof(mwIndex)),
             product(sum(n, 1), sizeof(mwIndex)));
}

std::size_t output_bytes_sum(std::size_t a, std::size_t b) { return sum(a, b); }
