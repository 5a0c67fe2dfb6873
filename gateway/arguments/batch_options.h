// The batch entry's name-value options: 'Rows', 'MaxDistance', 'Threads'
// and 'Progress'. Names are matched whole and without regard to case
// ('rows', 'MAXDISTANCE'), as MATLAB functions take them; a name given
// twice takes its last value.
#ifndef QUILLOMAR_GATEWAY_BATCH_OPTIONS_H
#define QUILLOMAR_GATEWAY_BATCH_OPTIONS_H

#include <cstddef>
#include <cstdint>

#include "gateway/arguments/message_text.h"
#include "host/mex_api.h"
#include "propagation/call_context.h"
#include "propagation/message.h"

struct BatchOptions {
  const double *rows;     // the rows of D and S, vertex indices; null: every row
  std::size_t row_count;  // numel(Rows); meaningful when rows_given
  bool rows_given;
  double max_distance;  // +Inf: no stop
  std::size_t threads;  // 'Threads' as given, >= 1; 0: not given (the host's setting)
  bool progress;
};

// Reads `count` inputs, name and value in turn (count is even), for a graph
// of n vertices, into *options, which starts at the defaults. Calling
// thread only. Returns null, or the message of the first pair at fault
// (its text in *text when it is made for the call); *options is then
// partly filled and must not be used.
const Message *read_batch_options(const mxArray *const *pairs, int count, std::int32_t n,
                                  BatchOptions *options, MessageText *text);

// Precondition: on the calling thread, `options` read by read_batch_options
// and every argument of the call tested, no output created yet; `graph`
// bound to W (n and its column starts are read). The most threads the
// call's k queries run on: 'Threads' as given, or when not given the host's
// compute-thread setting, as quillomar takes it (maxNumCompThreads,
// nproc); either way at most the cores the process may run on (its
// affinity and its cgroup's quota, host/process_cores.h). 1, with neither
// the host nor the system asked, when one thread is all the call can use:
// at most one query, over a graph too small for a front on several
// threads. Fails: as the host's
// own function fails, which ends the call from inside its error call.
std::size_t batch_threads(const BatchOptions &options, std::size_t k, const CallContext &graph);

#endif
