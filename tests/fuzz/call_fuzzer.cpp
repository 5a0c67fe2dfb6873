// The libFuzzer entry: every input is one call of one of the module's
// entries, judged by that entry's judge (fuzz_entry.h), which traps on any
// breach of the module's contract. Leaks beyond the module's allocation
// seam are LeakSanitizer's to find.
#include <cstddef>
#include <cstdint>

#include "tests/fuzz/fuzz_entry.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  check_fuzz_input(data, size);
  return 0;
}
