// The Octave side of the adapter: the only file of the project that includes
// Octave's headers, implementing octave_bridge.h with Octave's MEX interface
// and its error functions.
//
// It calls only Octave functions that the adapter does not define itself
// (mxGetData, mxGetIr, mxGetJc, mxCreateDoubleMatrix, mxMalloc, error,
// warning), so every call here reaches Octave, never the adapter.
#include "host/octave/octave_bridge.h"

// mxArray as the class that error.h's own includes declare: the full
// mxarray.h first, then the MEX prototypes from mexproto.h. Octave's mex.h
// would make mxArray a void typedef, which those declarations cannot live
// with. Octave's headers predate C++20 in places; their warnings are theirs.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated"
#pragma GCC diagnostic ignored "-Wconversion"
#pragma GCC diagnostic ignored "-Wfloat-conversion"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wpedantic"
#include <octave/mxarray.h>
#include <octave/mexproto.h>
#include <octave/error.h>
#pragma GCC diagnostic pop

namespace {

// Copies `count` indices of Octave's type into a new mxMalloc block of
// 32-bit ints. Never asks Octave for zero bytes, whose result it leaves
// open. mxMalloc does not return without memory: it raises Octave's error.
std::int32_t *narrowed_copy(const mwIndex *source, std::size_t count) {
  auto *copy = static_cast<std::int32_t *>(
      mxMalloc((count > 0 ? count : 1) * sizeof(std::int32_t)));
  if (copy == nullptr) error("%s", "Out of memory.");
  for (std::size_t i = 0; i < count; ++i) copy[i] = static_cast<std::int32_t>(source[i]);
  return copy;
}

const mxArray *as_array(const void *array) { return static_cast<const mxArray *>(array); }

}  // namespace

void *octave_data(const void *array) { return mxGetData(as_array(array)); }

std::int64_t octave_stored_entries(const void *array) {
  return static_cast<std::int64_t>(mxGetJc(as_array(array))[mxGetN(as_array(array))]);
}

std::int32_t *octave_row_indices_32(const void *array) {
  const auto count = static_cast<std::size_t>(octave_stored_entries(array));
  return narrowed_copy(mxGetIr(as_array(array)), count);
}

std::int32_t *octave_column_starts_32(const void *array) {
  return narrowed_copy(mxGetJc(as_array(array)), mxGetN(as_array(array)) + 1);
}

void *octave_create_double_matrix(std::size_t m, std::size_t n, bool complex) {
  return mxCreateDoubleMatrix(static_cast<mwSize>(m), static_cast<mwSize>(n),
                              complex ? mxCOMPLEX : mxREAL);
}

void octave_raise_error(const char *message) {
  // Through a format, so that a '%' in the text stays text.
  error("%s", message);
}

void octave_raise_warning(const char *message) { warning("%s", message); }
