// The sparse output at its exact size (host/create_sparse.h).
#include "host/create_sparse.h"

#include "host/huge_pages.h"

// Makes a one-entry matrix and swaps in full-size arrays, both obtained before the old ones are
// freed, so a failed allocation can still destroy it whole.
mxArray *quillomar_create_sparse(mwSize m, mwSize n, mwSize nzmax) {
#if defined(QUILLOMAR_BUILTIN_HOST)
  return mxCreateSparse(m, n, nzmax, mxREAL);
#else
  if (nzmax == 0) return mxCreateSparse(m, n, 0, mxREAL);
  mxArray *W = mxCreateSparse(m, n, 1, mxREAL);
  if (W == nullptr) return nullptr;
  void *values = mxMalloc(nzmax * sizeof(double));
  void *rows = mxMalloc(nzmax * sizeof(mwIndex));
  if (values == nullptr || rows == nullptr) {
    mxFree(values);
    mxFree(rows);
    mxDestroyArray(W);
    return nullptr;
  }
  huge_page_advise(values, nzmax * sizeof(double));
  huge_page_advise(rows, nzmax * sizeof(mwIndex));
  // Freed by hand first: mxSetPr and mxSetIr only replace the pointers, so the one-entry arrays
  // would otherwise leak.
  mxFree(mxGetPr(W));
  mxFree(mxGetIr(W));
  mxSetPr(W, static_cast<double *>(values));
  mxSetIr(W, static_cast<mwIndex *>(rows));
  mxSetNzmax(W, nzmax);
  return W;
#endif
}
