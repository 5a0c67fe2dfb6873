// Starting a thread of the module's own, through the allocation seam.
//
// A thread start can be refused: the system may be out of threads or of
// memory for a stack (std::thread then throws std::system_error), and the
// tests' seam refuses the k-th start on demand (host/allocation.h), so that
// the path where a thread cannot start is driven for real. Whoever starts
// threads goes through start_module_thread and carries on without the
// thread it was refused: no caller of the module sees an exception.
#ifndef QUILLOMAR_HOST_MODULE_THREAD_H
#define QUILLOMAR_HOST_MODULE_THREAD_H

#include <exception>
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

#endif
