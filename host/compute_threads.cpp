// The host's compute-thread setting (host/compute_threads.h), asked by the
// name of the host's own function.
#include "host/compute_threads.h"

#include "host/mex_api.h"
#include "host/process_cores.h"

// Turns the host's answer, a double, into a bounded whole count, which host_threads_allowed then
// caps by the process's cores.
std::int32_t host_compute_threads() {
#if defined(HAVE_OCTAVE)
  char name[] = "nproc";
#else
  char name[] = "maxNumCompThreads";
#endif
  mxArray *answer = nullptr;
  if (mexCallMATLAB(1, &answer, 0, nullptr, name) != 0 || answer == nullptr) return 1;
  double threads = 1.0;
  if (mxIsDouble(answer) && mxGetNumberOfElements(answer) >= 1) threads = mxGetScalar(answer);
  mxDestroyArray(answer);
  // Negated so that NaN, which fails every comparison, also gives 1; past the cap below, the cast
  // sees only 1 to 1024 and turns 2.7 into 2.
  if (!(threads >= 1.0)) return 1;
  if (threads > 1024.0) return 1024;
  return static_cast<std::int32_t>(threads);
}

std::int32_t host_threads_allowed() {
  const std::int32_t setting = host_compute_threads();
  if (setting <= 1) return setting;
  const std::int32_t cores = process_cores();
  return setting < cores ? setting : cores;
}
