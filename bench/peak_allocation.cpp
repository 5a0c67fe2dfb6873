// The allocation seam with byte counting, linked into the benchmark in place
// of the shipped definition (see peak_allocation.h).
#include "bench/peak_allocation.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <new>

#include "host/allocation.h"
#include "host/huge_pages.h"

namespace {

// Keeps the caller's block as aligned as the C library's own.
constexpr std::size_t header_bytes = alignof(std::max_align_t);

// The batch entry's workers allocate at once: every change of the tally is
// made under this lock.
std::mutex tally_lock;
AllocationTally tally{0, 0, 0};

// The large blocks live now and their sizes: a header would move a large
// block off the huge-page boundary it starts on, so their sizes are kept
// here instead (under tally_lock). The benchmark runs one call at a time; a
// batch's call holds one a worker, and its workers are at most 1024.
struct LargeBlock {
  void *block;
  std::size_t bytes;
};
constexpr int most_large_blocks = 2048;
LargeBlock large_blocks[most_large_blocks] = {};

// Precondition: tally_lock is held.
void taken(std::size_t bytes) {
  tally.live_bytes += bytes;
  if (tally.live_bytes > tally.peak_bytes) tally.peak_bytes = tally.live_bytes;
  tally.calls += 1;
}

// Writes the size into the header and returns the caller's part.
void *labelled(void *base, std::size_t bytes) {
  *static_cast<std::size_t *>(base) = bytes;
  return static_cast<char *>(base) + header_bytes;
}

void *base_of(void *block) { return static_cast<char *>(block) - header_bytes; }

std::size_t size_of(void *block) { return *static_cast<std::size_t *>(base_of(block)); }

}  // namespace

void allocation_tally_restart() {
  std::lock_guard<std::mutex> guard(tally_lock);
  tally.peak_bytes = tally.live_bytes;
  tally.calls = 0;
}

AllocationTally allocation_tally() {
  std::lock_guard<std::mutex> guard(tally_lock);
  return tally;
}

void *module_allocate(std::size_t bytes) {
  void *base = std::malloc(header_bytes + bytes);
  if (base == nullptr) return nullptr;
  std::lock_guard<std::mutex> guard(tally_lock);
  taken(bytes);
  return labelled(base, bytes);
}

void *module_resize(void *block, std::size_t bytes) {
  if (block == nullptr) return module_allocate(bytes);
  const std::size_t before = size_of(block);
  void *base = std::realloc(base_of(block), header_bytes + bytes);
  if (base == nullptr) return nullptr;  // the old block is still whole
  std::lock_guard<std::mutex> guard(tally_lock);
  tally.live_bytes -= before;
  taken(bytes);
  return labelled(base, bytes);
}

void module_release(void *block) {
  if (block == nullptr) return;
  {
    std::lock_guard<std::mutex> guard(tally_lock);
    tally.live_bytes -= size_of(block);
  }
  std::free(base_of(block));
}

void *module_array_allocate(std::size_t bytes) {
  void *base = ::operator new[](header_bytes + bytes, std::nothrow);
  if (base == nullptr) return nullptr;
  std::lock_guard<std::mutex> guard(tally_lock);
  taken(bytes);
  return labelled(base, bytes);
}

void module_array_release(void *array) {
  if (array == nullptr) return;
  {
    std::lock_guard<std::mutex> guard(tally_lock);
    tally.live_bytes -= size_of(array);
  }
  ::operator delete[](base_of(array));
}

void *module_array_allocate_large(std::size_t bytes) {
  void *array = huge_page_allocate(bytes);
  if (array == nullptr) return nullptr;
  std::lock_guard<std::mutex> guard(tally_lock);
  int free_entry = 0;
  while (free_entry < most_large_blocks && large_blocks[free_entry].block != nullptr)
    free_entry += 1;
  if (free_entry == most_large_blocks) {
    std::fputs("peak_allocation: more large blocks live at once than it keeps\n", stderr);
    std::abort();
  }
  large_blocks[free_entry] = LargeBlock{array, bytes};
  taken(bytes);
  return array;
}

void module_array_release_large(void *array) {
  if (array == nullptr) return;
  {
    std::lock_guard<std::mutex> guard(tally_lock);
    for (LargeBlock &entry : large_blocks)
      if (entry.block == array) {
        tally.live_bytes -= entry.bytes;
        entry = LargeBlock{nullptr, 0};
        break;
      }
  }
  huge_page_release(array);
}

// The benchmarks start every thread they ask for.
bool module_thread_start_allowed() { return true; }
