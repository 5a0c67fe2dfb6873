// The values of the options that more than one entry takes with the same
// meaning: 'MaxDistance' (quillomar_batch, quillomar_grid_front) and
// 'Progress' (those two and quillomar_grid). Each entry keeps its own
// message, under its own identifier, for a value these refuse.
#ifndef QUILLOMAR_GATEWAY_OPTION_VALUES_H
#define QUILLOMAR_GATEWAY_OPTION_VALUES_H

#include "host/mex_api.h"

// 'MaxDistance': a real double scalar, not NaN (-Inf and +Inf are taken).
// Writes it to *max_distance and returns true; false, writing nothing, for
// any other value. Calling thread only. Cannot fail otherwise.
bool read_max_distance(const mxArray *value, double *max_distance);

// 'Progress': a logical scalar, or a real double scalar that is 0 or 1.
// Writes whether it is true to *progress and returns true; false, writing
// nothing, for any other value. Calling thread only. Cannot fail otherwise.
bool read_progress(const mxArray *value, bool *progress);

#endif
