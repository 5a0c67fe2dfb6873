// A definition of the module's allocation seam for the tests: the same C
// library, array new and huge pages underneath, with a count of live blocks and a
// countdown that refuses one chosen allocation; and a countdown that refuses
// one chosen thread start.
//
// Thread-safe, as the seam must be: the batch entry's workers allocate at
// once. Each attempt takes its number from one atomic counter, so exactly
// one attempt is the k-th and is refused, whichever thread makes it.
#include <atomic>
#include <cstdlib>
#include <new>

#include "host/allocation.h"
#include "host/huge_pages.h"
#include "tests/support/allocation_control.h"

namespace {

std::atomic<long> made{0};
std::atomic<long> live{0};
std::atomic<long> refuse_at{0};
std::atomic<std::size_t> last_bytes{0};
std::atomic<long> starts{0};
std::atomic<long> refuse_start_at{0};

bool refuse_this_one(std::size_t bytes) {
  const long number = made.fetch_add(1) + 1;
  last_bytes.store(bytes);
  const long refused = refuse_at.load();
  return refused != 0 && number == refused;
}

}  // namespace

void allocation_reset() {
  made = 0;
  last_bytes = 0;
  refuse_at = 0;
  starts = 0;
  refuse_start_at = 0;
}

void thread_start_refuse_at(long k) { refuse_start_at = k; }
long thread_starts_made() { return starts; }

bool module_thread_start_allowed() {
  const long number = starts.fetch_add(1) + 1;
  const long refused = refuse_start_at.load();
  return refused == 0 || number != refused;
}

void allocation_refuse_at(long k) { refuse_at = k; }
long allocations_made() { return made; }
long allocations_live() { return live; }
std::size_t allocation_last_bytes() { return last_bytes; }

void *module_allocate(std::size_t bytes) {
  if (refuse_this_one(bytes)) return nullptr;
  void *block = std::malloc(bytes);
  if (block != nullptr) live += 1;
  return block;
}

void *module_resize(void *block, std::size_t bytes) {
  if (refuse_this_one(bytes)) return nullptr;
  void *moved = std::realloc(block, bytes);
  if (moved != nullptr && block == nullptr) live += 1;
  return moved;
}

void module_release(void *block) {
  if (block == nullptr) return;
  live -= 1;
  std::free(block);
}

void *module_array_allocate(std::size_t bytes) {
  if (refuse_this_one(bytes)) return nullptr;
  void *array = ::operator new[](bytes, std::nothrow);
  if (array != nullptr) live += 1;
  return array;
}

void module_array_release(void *array) {
  if (array == nullptr) return;
  live -= 1;
  ::operator delete[](array);
}

void *module_array_allocate_large(std::size_t bytes) {
  if (refuse_this_one(bytes)) return nullptr;
  void *array = huge_page_allocate(bytes);
  if (array != nullptr) live += 1;
  return array;
}

void module_array_release_large(void *array) {
  if (array == nullptr) return;
  live -= 1;
  huge_page_release(array);
}
