// A hint to bring an address into the cache ahead of its use. It changes
// nothing that the code does: a compiler without the builtin gets no hint.
// The heap uses it for the nodes a consolidation is about to splice, and its
// users (heap.h) for data of their own they will read next.
#ifndef QUILLOMAR_HEAP_CACHE_HINT_H
#define QUILLOMAR_HEAP_CACHE_HINT_H

inline void cache_hint(const void *address) {
#if defined(__GNUC__) || defined(__clang__)
  __builtin_prefetch(address);
#else
  (void)address;
#endif
}

#endif
