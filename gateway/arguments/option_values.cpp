/*
 * Tests an option value's class and size before reading its one element, and writes the output
 * only after the last test.
 */
#include "gateway/arguments/option_values.h"

#include "gateway/arguments/option_names.h"

bool read_max_distance(const mxArray *value, double *max_distance) {
  if (!is_real_double_scalar(value)) return false;
  const double stop = mxGetPr(value)[0];
  // Only NaN differs from itself.
  if (stop != stop) return false;
  *max_distance = stop;
  return true;
}

bool read_progress(const mxArray *value, bool *progress) {
  const bool logical = mxIsLogical(value) && mxGetNumberOfElements(value) == 1;
  if (!logical && !is_real_double_scalar(value)) return false;
  const double on = mxGetScalar(value);
  // NaN differs from both 0 and 1, so a double NaN is refused here, as 2 is.
  if (!logical && on != 0 && on != 1) return false;
  *progress = on != 0;
  return true;
}
