// The export of the loadable module quillomar_allocation: the host calls mexFunction
// once for every call from host code, and the call is quillomar_allocation_entry's.
#include "gateway/entries/entries.h"
#include "host/mex_api.h"

extern "C" void mexFunction(int nlhs, mxArray *plhs[], int nrhs, const mxArray *prhs[]) {
  quillomar_allocation_entry(nlhs, plhs, nrhs, prhs);
}
