// The column output the module fills in full (host/create_column.h).
#include "host/create_column.h"

#include "host/huge_pages.h"

mxArray *quillomar_create_column(mwSize m) {
#if defined(QUILLOMAR_BUILTIN_HOST)
  return mxCreateDoubleMatrix(m, 1, mxREAL);
#else
  mxArray *column = mxCreateUninitNumericMatrix(m, 1, mxDOUBLE_CLASS, mxREAL);
  if (column != nullptr && m != 0) huge_page_advise(mxGetPr(column), m * sizeof(double));
  return column;
#endif
}
