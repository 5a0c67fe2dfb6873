// A hint to bring an address into the cache ahead of its use. It changes
// nothing that the code does: a compiler without the builtin gets no hint.
// The heap uses it for the nodes a consolidation is about to splice, and its
// users (heap.h) for data of their own they will read next.
#ifndef QUILLOMAR_HOST_CACHE_HINT_H
#define QUILLOMAR_HOST_CACHE_HINT_H

inline void cache_hint(const void *address) {
#if defined(__GNUC__) || defined(__clang__)
  __builtin_prefetch(address);
  // An empty statement the compiler must keep. A function made of nothing
  // but hints (a store's hint_after_extraction) is otherwise found to have
  // no effect by gcc 12's analysis of what functions modify, and its calls
  // are dropped whole, hints and all. It clobbers nothing.
  __asm__ volatile("");
#else
  (void)address;
#endif
}

#endif
