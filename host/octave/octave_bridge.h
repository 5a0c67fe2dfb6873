// What the Octave adapter asks of Octave, under names of its own.
//
// The adapter (octave_host.cpp) defines some of the host calls that Octave
// itself exports (mxGetPr, mexErrMsgTxt, ...), so it cannot include Octave's
// headers, and a call it made to Octave under one of those names would bind
// to its own definition. Everything it needs from Octave therefore goes
// through these functions, which octave_bridge.cpp implements with Octave's
// headers and calls only Octave functions that the adapter does not define.
// Arrays are plain pointers here: neither side sees the other's mxArray.
#ifndef QUILLOMAR_HOST_OCTAVE_OCTAVE_BRIDGE_H
#define QUILLOMAR_HOST_OCTAVE_OCTAVE_BRIDGE_H

#include <cstddef>
#include <cstdint>

// Octave's mxGetData: the first element of the array's (real) data, also
// for an array without elements, where Octave gives a non-null address.
void *octave_data(const void *array);

// The number of stored entries of a sparse array: its last column start.
// Cannot fail.
std::int64_t octave_stored_entries(const void *array);

// A new array of 32-bit ints holding the sparse array's row indices (one
// per stored entry) or its column starts (one more than it has columns),
// narrowed from Octave's own index type. Precondition: every value fits in
// a signed 32-bit int (the adapter checks the sizes first). The memory comes
// from Octave's mxMalloc, so Octave frees it when the call ends, whether it
// returns or fails; if Octave cannot provide it, Octave ends the call.
std::int32_t *octave_row_indices_32(const void *array);
std::int32_t *octave_column_starts_32(const void *array);

// Octave's mxCreateDoubleMatrix: a new m x n double matrix, complex or
// real, which becomes Octave's once it is in an output slot. If Octave
// cannot provide it, Octave ends the call.
void *octave_create_double_matrix(std::size_t m, std::size_t n, bool complex);

// Raises `message` as an Octave error with exactly that text (no function
// name in front), which ends the call by unwinding back into Octave.
[[noreturn]] void octave_raise_error(const char *message);

// Raises `message` as an Octave warning with exactly that text; lastwarn
// then holds it. Returns, unless the user has made warnings errors, in
// which case it raises the error like octave_raise_error.
void octave_raise_warning(const char *message);

#endif
