// A hint to bring data into the cache ahead of its use. It changes nothing
// that the code does: a compiler without the builtin gets no hint. The heap
// uses it for the nodes a consolidation is about to splice, and the front's
// stores for the vertices and columns they will read next.
#ifndef QUILLOMAR_HOST_CACHE_HINT_H
#define QUILLOMAR_HOST_CACHE_HINT_H

#include <cstdint>

// Starts fetching element `index` of `array`. The one rule for the address:
// it is formed as an integer, never as a pointer, so that an index read
// ahead of its turn may lie anywhere (a column start of a host's matrix that
// is not well formed, whose column the front never reads): forming a pointer
// outside the array would be undefined, while a prefetch of any address
// never faults. Cannot fail.
template <class T>
inline void cache_hint(const T *array, std::uint64_t index) {
#if defined(__GNUC__) || defined(__clang__)
  __builtin_prefetch(reinterpret_cast<const void *>(
      reinterpret_cast<std::uintptr_t>(array) + static_cast<std::uintptr_t>(index) * sizeof(T)));
  // An empty statement the compiler must keep. A function made of nothing
  // but hints (a store's hint_after_extraction) is otherwise found to have
  // no effect by gcc 12's analysis of what functions modify, and its calls
  // are dropped whole, hints and all. It clobbers nothing.
  __asm__ volatile("");
#else
  (void)array;
  (void)index;
#endif
}

#endif
