// Memory backed by huge pages where the platform offers them, for the
// allocation seams' large arrays (module_array_allocate_large). The one
// file of the host layer that makes a platform call about pages
// (host/huge_pages.cpp).
//
// On Linux a block of at least one huge page starts on a huge-page boundary
// and is rounded up to whole huge pages, and the kernel is advised to back
// it by huge pages (madvise MADV_HUGEPAGE): a front's records are read in
// an order no prefetcher foresees, and with 4 KiB pages most of those reads
// also miss the address translation cache. The advice is a hint: when the
// kernel does not take it, the block is an ordinary one. Elsewhere, and for
// smaller blocks, the C library's own allocation serves.
#ifndef QUILLOMAR_HOST_HUGE_PAGES_H
#define QUILLOMAR_HOST_HUGE_PAGES_H

#include <cstddef>

// The huge page of x86-64 and of most arm64 kernels: 2 MiB.
constexpr std::size_t huge_page_bytes = std::size_t{2} << 20;

// `bytes` of uninitialised memory, aligned for any object; null when the
// memory cannot be had. Release it with huge_page_release.
void *huge_page_allocate(std::size_t bytes);

// Releases a block of huge_page_allocate; accepts null. Cannot fail.
void huge_page_release(void *block);

// Advises the kernel to back the whole huge pages inside a block that
// someone else allocated (the host, for an output the module fills) by huge
// pages, before anything touches them: written once, in order, such a block
// then takes one page fault every 2 MiB instead of every 4 KiB. A hint, as
// above; nothing happens elsewhere, or for a block holding no whole huge
// page. Cannot fail.
void huge_page_advise(void *block, std::size_t bytes);

#endif
