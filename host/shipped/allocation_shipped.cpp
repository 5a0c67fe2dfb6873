// The module's allocations as shipped: the C library and array new, with
// nothing in between, and huge pages for the large array.
#include <cstdlib>
#include <new>

#include "host/allocation.h"
#include "host/huge_pages.h"

void *module_allocate(std::size_t bytes) { return std::malloc(bytes); }

void *module_resize(void *block, std::size_t bytes) { return std::realloc(block, bytes); }

void module_release(void *block) { std::free(block); }

void *module_array_allocate(std::size_t bytes) { return ::operator new[](bytes, std::nothrow); }

void module_array_release(void *array) { ::operator delete[](array); }

void *module_array_allocate_large(std::size_t bytes) { return huge_page_allocate(bytes); }

void module_array_release_large(void *array) { huge_page_release(array); }

bool module_thread_start_allowed() { return true; }
