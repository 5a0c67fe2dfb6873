// Threads that leave the parallel front as it grows (parallel_front_records.h):
// when the threads taking part are not given their cores (a machine whose
// cores are all busy: beside another process's threads, each runs a part
// of its time, and every round waits for the one descheduled in its part),
// all but as many as the cores' worth they ran leave, down to one, which
// goes on alone or, where the one-thread row is the faster, hands the call
// to it; when they sleep in the waits for more than half of their time,
// or when the rounds are too thin for them at the widest span
// (parallel_span.h), half of them leave. The entries of those that leave
// are handed to those that stay. Any number of threads gives the same
// result, and so does the hand-back (front_dispatch.cpp, argument P).
#ifndef QUILLOMAR_PROPAGATION_PARALLEL_LEAVING_H
#define QUILLOMAR_PROPAGATION_PARALLEL_LEAVING_H

#include <cstdint>

#include "propagation/parallel_front_records.h"

// The rounds, and the least time, over which the threads' time on their
// cores is weighed: every round, so that a busy machine is noticed within
// one or two of its slow rounds (some 5 ms each beside a busy loop on
// every core), and two milliseconds at least, so that one thread
// preempted once on an idle machine does not send the others away
// (measured over the bench's parallel graphs on 7 idle cores: windows of
// one millisecond read a share as low as 0.5 now and then, at 2 threads).
constexpr std::int32_t run_window_rounds = 1;
constexpr std::int64_t run_window_ns = 2000000;
// The windows in a row that must find the threads starved before any
// leaves: two, so that a few milliseconds in which the system's scheduler
// has yet to spread the threads over idle cores (two of them sharing one
// while another is idle) send none away, at the cost of one more slow
// round on a busy machine. A share below starved_at_once_share is no such
// passing imbalance, and is acted on at once: beside a busy loop on each of
// 6 cores, 6 threads ran 1 to 5 % of their wanted time; on idle cores no
// window of two milliseconds read below 0.5.
constexpr std::int32_t starved_windows_least = 2;
constexpr double starved_at_once_share = 0.25;
// The share of their wanted time on a core below which the threads are
// starved: beside a busy loop on each of their cores they run about half
// of it, on an idle machine nearly all (measured in README, "Threads").
constexpr double starved_share = 0.75;

// The rounds over which the threads' sleep in the waits is weighed against
// their time: enough that one slow round does not send half of them away,
// few enough that a busy machine is noticed within a few milliseconds.
constexpr std::int32_t stall_window = 16;

// The stall window in force: stall_window, or the rounds the tuning seam
// forces (`forced_every`, module_parallel_front_halving_every, when
// positive). Cannot fail.
inline std::int32_t stall_window_rounds(std::int32_t forced_every) {
  return forced_every > 0 ? forced_every : stall_window;
}

// Called by the first round's end, every thread having read its CPU time:
// opens the first window over which the threads' time on their cores is
// weighed. Cannot fail.
void open_run_window(ParallelFront *front);

// How many of `threads` threads taking part stay when they ran `share` of
// the time they wanted a core: all of them at starved_share or more (or
// when the share is unknown, negative); else the cores' worth they ran,
// floor(threads * share), at least one. Cannot fail.
std::int32_t threads_given_cores(std::int32_t threads, double share);

// Precondition: called by a round's end, every thread waiting, after the
// span's choice, each thread taking part having read its CPU time
// (cpu_ns) before it arrived. Every run_window_rounds rounds, once the
// window has lasted run_window_ns, weighs the threads' CPU time against
// the time they wanted a core (each one's time from its arrival at the
// window's first round's end to its arrival at this one, less its sleep in
// the waits between), through the tuning seam (module_parallel_front_run_share,
// which may force it); starved in starved_windows_least windows in a row
// (or in one, below starved_at_once_share), all but threads_given_cores of
// them (by this window's share) leave,
// and when that leaves one while fewer than half of the vertices have been
// relaxed and the call is one the one-thread row grows faster than the
// bucket front alone (parallel_front_alone_pays), the front ends instead
// with HandBack, the call handed to that row. Otherwise halves the threads
// taking part when the span's choice found the rounds `too_thin`
// (SpanVerdict::TooThin), or counts the round, and every
// stall_window_rounds rounds (host/parallel_tuning.h), halves them when
// they slept for more than half of their time (or always, when forced).
// Those that leave are marked as left, their entries handed to those that
// stay, keeping invariants 2, 3, 6 and 11. Fails: returns false when a bin cannot
// grow; every entry is then still held by a thread taking part or by one
// that leaves, and the front must end (NoMemory).
bool keep_threads_working(ParallelFront *front, bool too_thin);

#endif
