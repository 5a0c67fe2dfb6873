// What the built-in host's files share among themselves, and nothing the
// tests or the module call: the guard of the calling thread, the host a
// host call acts on, an element's size by class and the compute-thread
// setting its mexCallMATLAB answers with.
//
// The built-in host is four concepts, a file each: its arrays
// (builtin_arrays.cpp: the records the tests build and the host calls
// create), its harness (builtin_harness.cpp: one host at a time, the call
// and its result, and the faults the tests inject), the MEX API over them
// (builtin_mex_api.cpp) and the module's hooks of the host layer
// (builtin_module_hooks.cpp: the room for outputs, the interrupt).
#ifndef QUILLOMAR_HOST_BUILTIN_BUILTIN_SHARED_H
#define QUILLOMAR_HOST_BUILTIN_BUILTIN_SHARED_H

#include <cstddef>

#include "host/builtin/builtin_host.h"

// Ends the program, naming `call`, when it is made off the thread inside
// BuiltinHost::call while a call runs: a real host's interface is not
// thread-safe, so a host call from any other thread (a worker of the batch
// entry) is a fault of the module's. Returns otherwise.
void builtin_on_calling_thread(const char *call);

// The host a host call acts on. Throws std::logic_error when there is no
// BuiltinHost: a host call outside one is a fault of the test's.
BuiltinHost &builtin_host_of_call();

// Bytes an element of single or an integer class takes; 0 for the others.
// Cannot fail.
std::size_t builtin_element_bytes(ArrayClass array_class);

// The compute-thread setting (builtin_host_set_compute_threads), counting
// one more call of the host's functions (builtin_host_calls_of_host_functions).
// Cannot fail.
double builtin_compute_threads_answered();

#endif
