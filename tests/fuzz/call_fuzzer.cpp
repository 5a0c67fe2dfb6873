// The libFuzzer entry: every input is one call of mexFunction in the byte
// format of call_bytes.h, judged by check_call (call_check.h), which traps on
// any breach of the module's contract. Leaks beyond the module's allocation
// seam are LeakSanitizer's to find.
#include <cstddef>
#include <cstdint>

#include "tests/fuzz/call_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  check_call(data, size);
  return 0;
}
