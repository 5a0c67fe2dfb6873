// Memory backed by huge pages (host/huge_pages.h): the host layer's one
// user of the system's page calls.
#include "host/huge_pages.h"

#include <cstdint>
#include <cstdlib>

#if defined(__linux__)
#include <sys/mman.h>
#endif

void *huge_page_allocate(std::size_t bytes) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
  if (bytes >= huge_page_bytes && bytes <= SIZE_MAX - huge_page_bytes) {
    const std::size_t rounded = (bytes + huge_page_bytes - 1) & ~(huge_page_bytes - 1);
    void *block = std::aligned_alloc(huge_page_bytes, rounded);
    // A refused advice leaves an ordinary block, which serves as well.
    if (block != nullptr) (void)madvise(block, rounded, MADV_HUGEPAGE);
    return block;
  }
#endif
  return std::malloc(bytes == 0 ? 1 : bytes);
}

void huge_page_release(void *block) { std::free(block); }

void huge_page_advise(void *block, std::size_t bytes) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
  const auto first = reinterpret_cast<std::uintptr_t>(block);
  const std::uintptr_t start = (first + huge_page_bytes - 1) & ~std::uintptr_t{huge_page_bytes - 1};
  const std::uintptr_t end = (first + bytes) & ~std::uintptr_t{huge_page_bytes - 1};
  if (block != nullptr && end > start)
    (void)madvise(reinterpret_cast<void *>(start), end - start, MADV_HUGEPAGE);
#else
  (void)block;
  (void)bytes;
#endif
}
