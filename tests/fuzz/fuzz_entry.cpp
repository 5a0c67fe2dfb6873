/*
 * Hands the whole input to the judge its first byte selects and returns that judge's verdict, "ok"
 * or an error text.
 */
#include "tests/fuzz/fuzz_entry.h"

#include "tests/fuzz/batch_check.h"
#include "tests/fuzz/call_check.h"
#include "tests/fuzz/grid_check.h"
#include "tests/fuzz/parallel_check.h"
#include "tests/fuzz/paths_check.h"

std::string check_fuzz_input(const std::uint8_t *data, std::size_t size) {
  // An empty input has no first byte to read, so it goes to the single call.
  switch (static_cast<FuzzEntry>(size > 0 ? (data[0] >> 2) % fuzz_entry_count : 0)) {
    case FuzzEntry::batch: return check_batch_call(data, size);
    case FuzzEntry::grid: return check_grid_call(data, size);
    case FuzzEntry::parallel: return check_parallel_call(data, size);
    case FuzzEntry::paths: return check_paths_call(data, size);
    case FuzzEntry::single: break;
  }
  return check_call(data, size);
}
