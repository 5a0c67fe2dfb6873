// Which judge a fuzzer input goes to. The first byte's bits 2-7, modulo 5,
// name the entry (its bits 0-1 are the requested outputs in every format),
// so that one run shares its time among them as the mutations fall: 0
// quillomar (call_bytes.h, call_check.h), 1 quillomar_batch
// (batch_check.h), 2 quillomar_grid (grid_check.h), 3 quillomar's settle-all
// front with the parallel front forced onto it (parallel_check.h), 4
// quillomar_path and quillomar_allocation (paths_check.h).
#ifndef QUILLOMAR_TESTS_FUZZ_FUZZ_ENTRY_H
#define QUILLOMAR_TESTS_FUZZ_FUZZ_ENTRY_H

#include <cstddef>
#include <cstdint>
#include <string>

enum class FuzzEntry : std::uint8_t { single = 0, batch = 1, grid = 2, parallel = 3, paths = 4 };
constexpr int fuzz_entry_count = 5;

// The first byte of an input for `entry` asking for `nlhs` outputs (0 .. 3).
// Cannot fail.
constexpr std::uint8_t fuzz_first_byte(FuzzEntry entry, int nlhs) {
  return static_cast<std::uint8_t>((static_cast<int>(entry) << 2) | (nlhs & 3));
}

// Runs and judges the input with its entry's judge: "ok" or the text of the
// call's error. Does not return on a breach.
std::string check_fuzz_input(const std::uint8_t *data, std::size_t size);

#endif
