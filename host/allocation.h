// Every allocation the module makes goes through these seven calls, and
// every thread it starts asks module_thread_start_allowed first.
//
// They are the one seam between the module and the memory it takes: the
// loadable module links host/shipped/allocation_shipped.cpp, which hands
// them straight to the C library and to array new, while the tests link a
// definition that counts what is live and can refuse the k-th allocation
// of a call, so that every failure path is driven for real. The module allocates in blocks, so
// a call reaches the seam a handful of times.
#ifndef QUILLOMAR_HOST_ALLOCATION_H
#define QUILLOMAR_HOST_ALLOCATION_H

#include <cstddef>
#include <type_traits>

// General-purpose allocator: the heap record, node blocks, the slot table.
// Each returns null when the memory cannot be had; module_resize then leaves
// `block` as it was. module_release accepts null.
void *module_allocate(std::size_t bytes);
void *module_resize(void *block, std::size_t bytes);
void module_release(void *block);

// Array new and array delete, answering null instead of throwing.
void *module_array_allocate(std::size_t bytes);
void module_array_release(void *array);

// The large per-call arrays, the front's records and the entry's working
// state array: the shipped seam backs them by huge pages where it can
// (huge_pages.h), which speeds up the reads of a front over a large graph
// and the first writes to memory fresh from the system. Null when the memory cannot be had; aligned
// for any object. A block of module_array_allocate_large goes back through
// module_array_release_large alone, which accepts null.
void *module_array_allocate_large(std::size_t bytes);
void module_array_release_large(void *array);

// Asked before each thread the module starts (host/module_thread.h): false
// refuses that start, as a system out of threads would. The shipped seam
// always allows; the tests' refuses the k-th start on demand. Thread-safe.
bool module_thread_start_allowed();

// Per-call arrays of `count` plain elements, uninitialised (the record
// store's heap_pool, the batch's marks,
// queries and each worker's scratch D and S), through module_array_allocate;
// null when the memory cannot be had. module_delete_array accepts null.
template <class T>
T *module_new_array(std::size_t count) {
  static_assert(std::is_trivially_default_constructible_v<T> && std::is_trivially_destructible_v<T>,
                "per-call arrays hold plain values");
  return static_cast<T *>(module_array_allocate(sizeof(T) * count));
}

template <class T>
void module_delete_array(T *array) {
  module_array_release(array);
}

#endif
