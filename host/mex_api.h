// The host calls the module makes, and the one place that decides whose
// declarations of them the module sees.
//
// Built for a real host (GNU Octave's `mkoctfile --mex`, MATLAB's `mex`),
// the module compiles against that host's own mex.h and its 64-bit index
// interface (mwIndex, mwSize). Built with QUILLOMAR_BUILTIN_HOST defined (the
// project's own builds for the tests, the benchmarks and the plain demo), it
// sees the declarations below instead: the same calls with the same 64-bit
// signatures, served by the built-in host (host/builtin/). `mxArray` stays
// opaque to the module either way: it only ever holds pointers to it.
//
// Calls the module makes: mxGetPr, mxGetIr, mxGetJc, mxGetM, mxGetN,
// mxGetNumberOfElements, mxIsDouble, mxIsSparse, mxIsComplex,
// mxCreateDoubleMatrix (mxREAL), mexErrMsgIdAndTxt and mexWarnMsgIdAndTxt,
// the last two always with the format "%s" so that a message is never read
// as a format; and for the batch entry's cell inputs, option names and
// progress lines, mxIsCell, mxGetCell, mxIsChar, mxGetString, mxIsLogical,
// mxGetScalar and mexPrintf (through quillomar_host_print below); for
// the grid entry's cost array and the matrix it builds,
// mxGetNumberOfDimensions, mxGetDimensions and mxCreateSparse (mxREAL), and
// on a real host mxMalloc, mxFree, mxSetPr, mxSetIr, mxSetNzmax and
// mxDestroyArray (quillomar_create_sparse, host/create_sparse.h; and
// mxDestroyArray for a matrix whose writing Ctrl-C stopped); for the single
// entry's D and S on a real host, mxCreateUninitNumericMatrix
// (quillomar_create_column, host/create_column.h); for the compute-thread
// setting, mexCallMATLAB and mxDestroyArray (host/compute_threads.h); the
// interrupt flag (host/host_interrupt.h); in MATLAB, mexEvalStringWithTrap
// and mxDestroyArray for the progress lines; for the path entry's targets
// of any numeric class and the cell array of paths, mxGetClassID,
// mxGetData, mxCreateCellArray, mxSetCell and mxCreateNumericArray (which
// the grid front's outputs of cost's shape take too; mxGetClassID and
// mxGetData read the grid functions' costs of any numeric class as well). Only the
// thread that entered mexFunction makes any of them: no host's interface is
// thread-safe.
#ifndef QUILLOMAR_HOST_MEX_API_H
#define QUILLOMAR_HOST_MEX_API_H

#if defined(QUILLOMAR_BUILTIN_HOST)

#include <stddef.h>
#ifndef __cplusplus
#include <stdbool.h>
#endif

#ifdef __cplusplus
extern "C" {
#endif

typedef struct quillomar_host_array mxArray;

// Sizes and indices as 64-bit hosts give them: unsigned and pointer-wide.
typedef size_t mwSize;
typedef size_t mwIndex;

typedef enum { mxREAL = 0, mxCOMPLEX = 1 } mxComplexity;

// The class of an array, as hosts name them.
typedef enum {
  mxUNKNOWN_CLASS = 0,
  mxCELL_CLASS,
  mxSTRUCT_CLASS,
  mxLOGICAL_CLASS,
  mxCHAR_CLASS,
  mxVOID_CLASS,
  mxDOUBLE_CLASS,
  mxSINGLE_CLASS,
  mxINT8_CLASS,
  mxUINT8_CLASS,
  mxINT16_CLASS,
  mxUINT16_CLASS,
  mxINT32_CLASS,
  mxUINT32_CLASS,
  mxINT64_CLASS,
  mxUINT64_CLASS,
  mxFUNCTION_CLASS
} mxClassID;

// The module's only export, called once for every call from host code.
#if defined(_WIN32)
__declspec(dllexport)
#else
__attribute__((visibility("default")))
#endif
    void mexFunction(int nlhs, mxArray *plhs[], int nrhs, const mxArray *prhs[]);

// Address of the first real double element (undefined for an array without
// elements: the module asks only of arrays that have some).
double *mxGetPr(const mxArray *array);
// Row index of each stored entry of a sparse matrix, in the order of the values.
mwIndex *mxGetIr(const mxArray *array);
// Column starts of a sparse matrix, one more than it has columns.
mwIndex *mxGetJc(const mxArray *array);
size_t mxGetM(const mxArray *array);
size_t mxGetN(const mxArray *array);
size_t mxGetNumberOfElements(const mxArray *array);
bool mxIsDouble(const mxArray *array);
bool mxIsSparse(const mxArray *array);
bool mxIsComplex(const mxArray *array);
mxArray *mxCreateDoubleMatrix(mwSize m, mwSize n, mxComplexity flag);
// The number of dimensions of an array, 2 or more, and each of them
// (mxGetNumberOfDimensions of them; the first is mxGetM).
mwSize mxGetNumberOfDimensions(const mxArray *array);
const mwSize *mxGetDimensions(const mxArray *array);
// An m x n real double sparse matrix with room for nzmax stored entries, its
// column starts, row indices and values left for the caller to fill. Null
// when the host cannot make it (a real host may instead end the call with
// its own out-of-memory error, and never return).
mxArray *mxCreateSparse(mwSize m, mwSize n, mwSize nzmax, mxComplexity flag);
bool mxIsCell(const mxArray *array);
// Element `index` (storage order) of a cell array; null for an empty element.
mxArray *mxGetCell(const mxArray *array, mwIndex index);
bool mxIsChar(const mxArray *array);
// Copies a char array's text, NUL-terminated, into `buffer` of `length`
// bytes; 0 when it fitted, 1 when it was cut or is not char.
int mxGetString(const mxArray *array, char *buffer, mwSize length);
bool mxIsLogical(const mxArray *array);
// The first element of a numeric or logical array, as a double.
double mxGetScalar(const mxArray *array);
// Prints the formatted text to the host's command window.
int mexPrintf(const char *format, ...);
// Calls the host function `name` with `nrhs` inputs and `nlhs` outputs; 0
// when it ran. The module asks only for the compute-thread setting
// (host/compute_threads.h), with no input and one output.
int mexCallMATLAB(int nlhs, mxArray *plhs[], int nrhs, mxArray *prhs[], const char *name);
mxClassID mxGetClassID(const mxArray *array);
// Address of the first element of a full numeric array, of its class's
// type (undefined for an array without elements, as mxGetPr).
void *mxGetData(const mxArray *array);
// A cell array of `ndim` dimensions `dims`, every element empty.
mxArray *mxCreateCellArray(mwSize ndim, const mwSize *dims);
// Puts `value`, an array the module created, into element `index` (storage
// order) of `cell`; the cell holds it from then on.
void mxSetCell(mxArray *cell, mwIndex index, mxArray *value);
// A full numeric array of `ndim` dimensions `dims`, of class `class_id`
// (the module asks for mxDOUBLE_CLASS), its elements zero.
mxArray *mxCreateNumericArray(mwSize ndim, const mwSize *dims, mxClassID class_id,
                              mxComplexity flag);
// Frees an array the module was handed by mexCallMATLAB.
void mxDestroyArray(mxArray *array);

// Ends the module's call with the formatted text as its error, under the
// identifier `id`; never returns into the module.
void mexErrMsgIdAndTxt(const char *id, const char *format, ...);
// Reports the formatted text as a warning under `id`; the call goes on.
void mexWarnMsgIdAndTxt(const char *id, const char *format, ...);

#ifdef __cplusplus
}
#endif

// The batch entry's progress lines, printed on the calling thread.
#define quillomar_host_print(text) mexPrintf("%s", (text))

#else  // a real host

// Default visibility for what the host's header declares, mexFunction above
// all: the module is compiled with hidden visibility, and a header that does
// not mark mexFunction for export (Octave's) would otherwise leave the module
// without its entry point.
#if defined(__GNUC__)
#pragma GCC visibility push(default)
#endif
#include "mex.h"
#if defined(__GNUC__)
#pragma GCC visibility pop
#endif

#if defined(HAVE_OCTAVE)
// Octave's mexErrMsgIdAndTxt and mexWarnMsgIdAndTxt put the function's name
// in front of the text ("quillomar: ..."), while host code must find the
// module's text alone in err.message and in lastwarn. The module's calls are
// therefore routed to the adapter's own two functions (host/octave/), which
// raise the same identifier and text through Octave's error and warning.
#ifdef __cplusplus
extern "C" {
#endif
void quillomar_octave_error(const char *id, const char *format, ...);
void quillomar_octave_warning(const char *id, const char *format, ...);
#ifdef __cplusplus
}
#endif
#define mexErrMsgIdAndTxt quillomar_octave_error
#define mexWarnMsgIdAndTxt quillomar_octave_warning
// Octave shows what mexPrintf prints at once.
#define quillomar_host_print(text) mexPrintf("%s", (text))
#else
// MATLAB holds what mexPrintf prints until the call returns unless drawnow
// lets it through. drawnow may raise (a pending Ctrl-C, a callback's error),
// and mexEvalString would then end the call without returning while the
// batch's workers run: the trapping form returns the error instead, which
// is dropped (the module's own poll sees a Ctrl-C).
inline void quillomar_matlab_print(const char *text) {
  mexPrintf("%s", text);
  mxDestroyArray(mexEvalStringWithTrap("drawnow;"));
}
#define quillomar_host_print(text) quillomar_matlab_print(text)
#endif

#endif

#endif
