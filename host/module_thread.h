// Starting threads of the module's own, through the allocation seam: one
// thread (start_module_thread), and a group of them beside the calling
// thread (run_module_threads), which every part of the module that runs
// threads (the batch's workers, the parallel front) starts them through.
//
// A thread start can be refused: the system may be out of threads or of
// memory for a stack (std::thread then throws std::system_error), and the
// tests' seam refuses the k-th start on demand (host/allocation.h), so that
// the path where a thread cannot start is driven for real. Whoever starts
// threads carries on without those it was refused: no caller of the module
// sees an exception.
#ifndef QUILLOMAR_HOST_MODULE_THREAD_H
#define QUILLOMAR_HOST_MODULE_THREAD_H

#include <cstddef>
#include <exception>
#include <new>
#include <thread>
#include <utility>

#include "host/allocation.h"

// Precondition: *thread holds no thread (default-constructed or joined).
// Starts a thread running body(arguments...) into *thread and returns true.
// Fails: returns false, *thread still empty and body never called, when the
// seam refuses the start or the system cannot start a thread. The thread
// must never call the host (host/mex_api.h). Called from any thread.
template <class Body, class... Arguments>
bool start_module_thread(std::thread *thread, Body &&body, Arguments &&...arguments) {
  if (!module_thread_start_allowed()) return false;
  try {
    *thread = std::thread(std::forward<Body>(body), std::forward<Arguments>(arguments)...);
  } catch (const std::exception &) {
    // std::system_error when no thread can be had, std::bad_alloc when the
    // thread's own state cannot be.
    return false;
  }
  return true;
}

// Precondition: `slots` is raw memory for `count` threads, aligned for
// them. Starts threads into slots[0], slots[1], ... in turn, thread i
// running a copy of `body` as body(i), and stops at the first start that is
// refused: no later one is tried. Then runs calling_part(started) on the
// calling thread, `started` being how many run (threads 0 to started - 1),
// and once it has returned joins them all; `slots` is raw memory again.
// Returns `started`. A body must never call the host; calling_part may.
// Fails: a refused start leaves fewer threads started, none at all
// possibly, which calling_part is told: the caller goes on without them.
template <class Body, class CallingPart>
std::size_t run_module_threads(std::thread *slots, std::size_t count, const Body &body,
                               CallingPart &&calling_part) {
  std::size_t started = 0;
  while (started < count) {
    std::thread *slot = new (&slots[started]) std::thread();
    if (!start_module_thread(slot, body, started)) {
      slot->~thread();
      break;
    }
    started += 1;
  }
  calling_part(started);
  for (std::size_t i = 0; i < started; ++i) {
    slots[i].join();
    slots[i].~thread();
  }
  return started;
}

#endif
