// The question whether to stop, which the module's long work asks every so
// many units of it (an edge read, a vertex taken, a cell walked): the one
// record through which every front, search and pass hears of a Ctrl-C.
// Only the calling thread may ask the host (host/host_interrupt.h,
// host_stop_question); work on a thread of the module's own asks a flag
// that the calling thread raises (flag_stop_question).
#ifndef QUILLOMAR_HOST_STOP_QUESTION_H
#define QUILLOMAR_HOST_STOP_QUESTION_H

#include <atomic>
#include <cstddef>

// asks(data) answers true to stop. Null asks: never asked. It must be cheap
// and must not throw.
struct StopQuestion {
  bool (*asks)(const void *data) = nullptr;
  const void *data = nullptr;
};

// Whether `stop` says to stop: false when it is never asked. On the thread
// the question is for. Cannot fail.
inline bool stop_asked(const StopQuestion &stop) {
  return stop.asks != nullptr && stop.asks(stop.data);
}

// The question of the flag `data` points at (a std::atomic<bool>): true
// once it is set. From any thread. Cannot fail.
inline bool flag_says_stop(const void *data) {
  return static_cast<const std::atomic<bool> *>(data)->load(std::memory_order_relaxed);
}

// The question a thread of the module's own asks: `flag`, which the calling
// thread sets when the host says to stop. Cannot fail.
inline StopQuestion flag_stop_question(const std::atomic<bool> *flag) {
  return StopQuestion{flag_says_stop, flag};
}

// A countdown of work to the next question, for work that spends one unit
// a step and may spend more between steps: when *until_question has run out
// (0), asks `stop` and starts it again at `period`; true when told to stop.
// The caller then spends its units from it (down to 0 at the least).
// Cannot fail.
inline bool stop_when_due(const StopQuestion &stop, std::size_t *until_question,
                          std::size_t period) {
  if (*until_question != 0) return false;
  *until_question = period;
  return stop_asked(stop);
}

#endif
