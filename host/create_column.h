// The m x 1 real double column an entry hands to the host as an output and
// fills in full itself (quillomar's D and S): apart from the host's
// declarations (host/mex_api.h), since on a real host it advises the
// column for huge pages (host/huge_pages.h), in host/create_column.cpp.
#ifndef QUILLOMAR_HOST_CREATE_COLUMN_H
#define QUILLOMAR_HOST_CREATE_COLUMN_H

#include "host/mex_api.h"

// Precondition: the caller writes every one of the m elements before it
// hands the column to the host, on every path that returns to the host
// normally (a call that ends at an error or an interrupt hands it nothing).
//
// On a real host the column is made uninitialised
// (mxCreateUninitNumericMatrix) and advised for huge pages: made with
// mxCreateDoubleMatrix, the host would zero it with calloc, and on memory
// the host's C library has just given back to the system (Octave's heap,
// which it trims after large arrays are freed) that zeroing takes a page
// fault every 4 KiB on the calling thread (some 3 ms for a million
// elements, measured with Octave 7.3), where the module's own writes, on
// its threads, take one every 2 MiB. A build with the built-in host makes
// it with mxCreateDoubleMatrix, whose elements that host fills with a
// pattern the module must overwrite, so that the tests see any element
// left unwritten. Fails: as the host's creation fails (a real host ends
// the call inside it, never returning).
mxArray *quillomar_create_column(mwSize m);

#endif
