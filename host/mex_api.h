// The host calls the module makes, declared by the module itself.
//
// A host (the desktop environment, GNU Octave, or the built-in host the tests
// use) provides these with C linkage. The signatures follow the host's
// external interface in its 32-bit-index form, so the module's object files
// link unchanged against a real host's libraries. `mxArray` stays opaque to
// the module: it only ever holds pointers to it.
#ifndef QUILLOMAR_HOST_MEX_API_H
#define QUILLOMAR_HOST_MEX_API_H

#include <stddef.h>
#ifndef __cplusplus
#include <stdbool.h>
#endif

#ifdef __cplusplus
extern "C" {
#endif

typedef struct quillomar_host_array mxArray;

typedef enum { mxREAL = 0, mxCOMPLEX = 1 } mxComplexity;

// The module's only export, called once for every call from host code.
#if defined(_WIN32)
__declspec(dllexport)
#else
__attribute__((visibility("default")))
#endif
void mexFunction(int nlhs, mxArray *plhs[], int nrhs, const mxArray *prhs[]);

// Address of the first real double element, or null for an array without
// elements.
double *mxGetPr(const mxArray *array);
// Row index of each stored entry of a sparse matrix, in the order of the values.
int *mxGetIr_700(const mxArray *array);
// Column starts of a sparse matrix, one more than it has columns.
int *mxGetJc_700(const mxArray *array);
size_t mxGetM(const mxArray *array);
size_t mxGetN(const mxArray *array);
size_t mxGetNumberOfElements(const mxArray *array);
bool mxIsDouble(const mxArray *array);
bool mxIsSparse(const mxArray *array);
bool mxIsComplex(const mxArray *array);
mxArray *mxCreateDoubleMatrix_700(int m, int n, mxComplexity flag);

// Ends the module's call with `message`; never returns into the module.
void mexErrMsgTxt(const char *message);
// Reports `message` as a warning; the call goes on.
void mexWarnMsgTxt(const char *message);

#ifdef __cplusplus
}
#endif

#endif
