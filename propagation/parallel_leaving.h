// Threads that leave the parallel front as it grows (parallel_front_records.h):
// when the threads taking part sleep in the waits for more than half of
// their time (on a machine whose cores are all busy, most rounds wait for a
// thread descheduled in its part), or when its rounds are too thin for them
// at the widest span (parallel_span.h), half of them leave, their entries
// handed to those that stay, so that fewer threads wait for fewer that are
// descheduled, or share a thin front's few vertices. Any number of threads gives the same result (front_dispatch.cpp,
// argument P).
#ifndef QUILLOMAR_PROPAGATION_PARALLEL_LEAVING_H
#define QUILLOMAR_PROPAGATION_PARALLEL_LEAVING_H

#include "propagation/parallel_front_records.h"

// Precondition: called by a round's end, every thread waiting, after the
// span's choice. Halves the threads taking part when the span's choice set
// too_thin (and clears it); otherwise counts the round, and every
// stall_window rounds (or every so many as the tuning seam
// forces, host/parallel_tuning.h), halves the threads taking part when they
// slept for more than half of their time (or always, when forced): those
// of the upper half are marked as left, their entries handed to the lower
// half, keeping invariants 2, 3 and 6. Fails: returns false when a bin
// cannot grow; every entry is then still held by a thread taking part or
// by one that leaves, and the front must end (NoMemory).
bool keep_threads_working(ParallelFront *front);

#endif
