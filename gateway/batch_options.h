// The batch entry's name-value options: 'Rows', 'MaxDistance', 'Threads'
// and 'Progress'. Names are matched whole and without regard to case
// ('rows', 'MAXDISTANCE'), as MATLAB functions take them; a name given
// twice takes its last value.
#ifndef QUILLOMAR_GATEWAY_BATCH_OPTIONS_H
#define QUILLOMAR_GATEWAY_BATCH_OPTIONS_H

#include <cstddef>
#include <cstdint>

#include "gateway/message_text.h"
#include "host/mex_api.h"
#include "propagation/message.h"

struct BatchOptions {
  const double *rows;     // the rows of D and S, vertex indices; null: every row
  std::size_t row_count;  // numel(Rows); meaningful when rows_given
  bool rows_given;
  double max_distance;  // +Inf: no stop
  std::size_t threads;  // in [1, cores]; default: every core the machine has
  bool progress;
};

// Reads `count` inputs, name and value in turn (count is even), for a graph
// of n vertices, into *options, which starts at the defaults. Calling
// thread only. Returns null, or the message of the first pair at fault
// (its text in *text when it is made for the call); *options is then
// partly filled and must not be used.
const Message *read_batch_options(const mxArray *const *pairs, int count, std::int32_t n,
                                  BatchOptions *options, MessageText *text);

#endif
