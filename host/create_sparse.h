// The sparse matrix an entry fills and hands to the host as its output,
// made at its exact size: apart from the host's declarations
// (host/mex_api.h), since on a real host it advises its arrays for huge
// pages (host/huge_pages.h), in host/create_sparse.cpp.
#ifndef QUILLOMAR_HOST_CREATE_SPARSE_H
#define QUILLOMAR_HOST_CREATE_SPARSE_H

#include "host/mex_api.h"

// An m x n real double sparse matrix with room for exactly nzmax stored
// entries, for the module to fill (column starts, row indices and values)
// and hand to the host as an output; null when the host answers that it
// cannot make it (a real host instead ends the call inside, never
// returning, and frees whatever of it was made).
//
// On a real host the entries' arrays come from mxMalloc, advised for huge
// pages, and replace those of a matrix made with room for one: the
// matrix's own arrays would be zeroed page by page before the module writes
// them (MATLAB and Octave make them with calloc), where the module's one
// pass in order, on fresh huge pages, takes a 512th of the page faults. A
// build with the built-in host makes the matrix at its size directly.
mxArray *quillomar_create_sparse(mwSize m, mwSize n, mwSize nzmax);

#endif
