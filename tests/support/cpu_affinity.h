// Narrowing the calling thread's CPU affinity for a test, and putting it
// back: the threads it starts meanwhile inherit the narrow one, and the
// count of cores the module takes (host/process_cores.h) reads it.
#ifndef QUILLOMAR_TESTS_SUPPORT_CPU_AFFINITY_H
#define QUILLOMAR_TESTS_SUPPORT_CPU_AFFINITY_H

#include <sched.h>

// While it lives, the calling thread may run on the first `count` CPUs of
// those it was allowed (all of them when it had fewer); on destruction the
// thread's affinity is what it was. `narrowed` says whether the narrowing
// took: a test asserts it before relying on it.
struct NarrowedAffinity {
  explicit NarrowedAffinity(int count) {
    CPU_ZERO(&kept);
    if (sched_getaffinity(0, sizeof kept, &kept) != 0) return;
    cpu_set_t narrow;
    CPU_ZERO(&narrow);
    int taken = 0;
    for (int cpu = 0; cpu < CPU_SETSIZE && taken < count; ++cpu)
      if (CPU_ISSET(cpu, &kept)) CPU_SET(cpu, &narrow), taken += 1;
    narrowed = taken > 0 && sched_setaffinity(0, sizeof narrow, &narrow) == 0;
    allowed = taken;
  }
  ~NarrowedAffinity() {
    if (narrowed) (void)sched_setaffinity(0, sizeof kept, &kept);
  }
  NarrowedAffinity(const NarrowedAffinity &) = delete;
  NarrowedAffinity &operator=(const NarrowedAffinity &) = delete;

  cpu_set_t kept;
  bool narrowed = false;
  int allowed = 0;  // the CPUs now allowed, when narrowed
};

#endif
