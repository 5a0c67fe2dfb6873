// The host calls of host/mex_api.h that GNU Octave cannot serve as they
// stand, defined on Octave's own MEX interface.
//
// Octave exports most of the host calls the module makes. mxGetM, mxGetN,
// mxGetNumberOfElements, mxIsDouble, mxIsSparse and mxIsComplex behave as
// the module needs, so the module binds to Octave's. The six calls below do
// not, and this file defines them inside the loadable module with hidden
// visibility, so that the module's references bind here while Octave's
// exports of the same names stay as they are for everyone else:
//
// - mxGetPr: Octave gives a non-null address for an array without elements;
//   the entry needs null there (an empty fifth input means no H).
// - mxGetIr_700, mxGetJc_700: Octave's indices are 64-bit; the module reads
//   32-bit ones. They are narrowed into arrays from Octave's mxMalloc, which
//   Octave frees when the call ends, also when it ends in an error.
// - mxCreateDoubleMatrix_700: the 32-bit-size form, on Octave's own.
// - mexErrMsgTxt, mexWarnMsgTxt: Octave's mexErrMsgTxt puts the function
//   name in front of the text; host code must find the module's text alone
//   in err.message, and likewise in lastwarn (Octave's mexWarnMsgTxt adds
//   nothing today; defining it here keeps both messages on one footing).
//
// This file includes only the module's host/mex_api.h; what it needs from
// Octave comes through octave_bridge.h, whose functions have names of their
// own, so that Octave's declarations of the same calls never meet these.
#include <cstdint>

#include "host/mex_api.h"
#include "host/octave/octave_bridge.h"

#define QUILLOMAR_OCTAVE_HIDDEN __attribute__((visibility("hidden")))

namespace {

// The largest row count, column count or number of stored entries whose
// indices and column starts fit the module's signed 32-bit fields.
constexpr std::int64_t largest_32_bit_count = INT32_MAX;

const char *const message_too_large =
    "W is too large: its rows, columns and stored entries must each number at most 2147483647.";

// Refuses, by ending the call, a W whose indices or column starts would not
// survive the narrowing to 32 bits.
void require_32_bit_indices(const mxArray *W) {
  if (mxGetM(W) > static_cast<std::size_t>(largest_32_bit_count) ||
      mxGetN(W) > static_cast<std::size_t>(largest_32_bit_count) ||
      octave_stored_entries(W) > largest_32_bit_count)
    octave_raise_error(message_too_large);
}

}  // namespace

extern "C" {

// Null for an array without elements, else Octave's address. Cannot fail.
QUILLOMAR_OCTAVE_HIDDEN double *mxGetPr(const mxArray *array) {
  if (mxGetNumberOfElements(array) == 0) return nullptr;
  return static_cast<double *>(octave_data(array));
}

// Precondition (the entry's): W is a real double sparse matrix. Each call
// makes a fresh narrowed copy, freed by Octave at the end of the call. Ends
// the call when W is too large for 32-bit indices or, through Octave, when
// the copy's memory cannot be had.
QUILLOMAR_OCTAVE_HIDDEN int *mxGetIr_700(const mxArray *W) {
  require_32_bit_indices(W);
  return octave_row_indices_32(W);
}

// As mxGetIr_700, for the column starts.
QUILLOMAR_OCTAVE_HIDDEN int *mxGetJc_700(const mxArray *W) {
  require_32_bit_indices(W);
  return octave_column_starts_32(W);
}

// A negative size, which the module never asks for, gives an empty matrix.
QUILLOMAR_OCTAVE_HIDDEN mxArray *mxCreateDoubleMatrix_700(int m, int n, mxComplexity flag) {
  return static_cast<mxArray *>(
      octave_create_double_matrix(m > 0 ? static_cast<std::size_t>(m) : 0,
                                  n > 0 ? static_cast<std::size_t>(n) : 0, flag == mxCOMPLEX));
}

// Does not return: the Octave error unwinds through the module, which holds
// nothing of its own by then.
QUILLOMAR_OCTAVE_HIDDEN void mexErrMsgTxt(const char *message) { octave_raise_error(message); }

// Returns, unless the user has made id-less warnings errors
// (warning ('error', '')); then it ends the call as mexErrMsgTxt does.
QUILLOMAR_OCTAVE_HIDDEN void mexWarnMsgTxt(const char *message) { octave_raise_warning(message); }

}  // extern "C"
