// The module's allocations as shipped: the C library and array new, with
// nothing in between.
#include <cstdlib>
#include <new>

#include "host/allocation.h"

void *module_allocate(std::size_t bytes) { return std::malloc(bytes); }

void *module_resize(void *block, std::size_t bytes) { return std::realloc(block, bytes); }

void module_release(void *block) { std::free(block); }

void *module_array_allocate(std::size_t bytes) {
  return ::operator new[](bytes, std::nothrow);
}

void module_array_release(void *array) { ::operator delete[](array); }
