// The allocation seam with byte counting, linked into the benchmark in place
// of the shipped definition (see peak_allocation.h).
#include "bench/peak_allocation.h"

#include <cstdlib>
#include <mutex>
#include <new>

#include "host/allocation.h"

namespace {

// Keeps the caller's block as aligned as the C library's own.
constexpr std::size_t header_bytes = alignof(std::max_align_t);

// The batch entry's workers allocate at once: every change of the tally is
// made under this lock.
std::mutex tally_lock;
AllocationTally tally{0, 0, 0};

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
