// The built-in host's MEX API: the host calls the module makes
// (host/mex_api.h), each first guarded to the calling thread, over the
// host's array records (builtin_arrays.cpp). An error call throws the
// HostError that BuiltinHost::call catches; a warning is recorded in order.
// Where the real hosts differ, each call does what the host's behaviour
// says (the table in builtin_host.h).
#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>

#include "host/builtin/builtin_shared.h"

namespace {

// The text a printf format makes of its arguments, as a host's message
// calls make it.
std::string formatted(const char *format, va_list arguments) {
  // Measuring and writing each walk the argument list, and vsnprintf leaves a list it has read
  // unusable. The first pass therefore runs on a copy and `arguments` is still fresh for the
  // second.
  va_list copy;
  va_copy(copy, arguments);
  const int length = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  // vsnprintf reports a format or encoding failure as a negative length, which must be caught
  // before the cast to an unsigned size below.
  if (length < 0) throw std::logic_error("message format");
  // One byte more than the measured length, since vsnprintf also writes a terminating NUL; the
  // resize below drops it. "%d" with 42 measures 2, writes into 3 bytes and returns a string of
  // size 2.
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  std::vsnprintf(text.data(), text.size(), format, arguments);
  text.resize(static_cast<std::size_t>(length));
  return text;
}

}  // namespace

extern "C" {

// Serves only arrays of class double, for mxGetData too. A wrong class is a std::logic_error, kept
// apart from the HostError that an error call throws.
double *mxGetPr(const mxArray *array) {
  builtin_on_calling_thread("mxGetPr");
  if (array->array_class != ArrayClass::Double) throw std::logic_error("mxGetPr: not double");
  // Null for an array without elements, so that a read of one faults here;
  // or, as Octave does, an address (of a NaN, never of the array's data).
  if (array->real.empty()) {
    // Static, so that the address stays valid after the return; every empty array gets the same
    // one.
    static double nothing = std::numeric_limits<double>::quiet_NaN();
    return builtin_host_of_call().behaviour().empty_data == EmptyData::Null ? nullptr : &nothing;
  }
  // The API hands out a writable pointer from a const array, hence the cast. It points into the
  // array's own storage, not at a copy.
  return const_cast<double *>(array->real.data());
}

mwIndex *mxGetIr(const mxArray *array) {
  builtin_on_calling_thread("mxGetIr");
  if (!array->sparse) throw std::logic_error("mxGetIr: not sparse");
  // Row indices of the stored entries, zero-based; null when the record holds none.
  return array->ir.empty() ? nullptr : const_cast<mwIndex *>(array->ir.data());
}

mwIndex *mxGetJc(const mxArray *array) {
  builtin_on_calling_thread("mxGetJc");
  if (!array->sparse) throw std::logic_error("mxGetJc: not sparse");
  // Column starts: the entries of column j are those from jc[j] up to, but not including, jc[j +
  // 1].
  return array->jc.empty() ? nullptr : const_cast<mwIndex *>(array->jc.data());
}

size_t mxGetM(const mxArray *array) {
  builtin_on_calling_thread("mxGetM");
  return array->m;
}

size_t mxGetN(const mxArray *array) {
  builtin_on_calling_thread("mxGetN");
  return array->n;
}

size_t mxGetNumberOfElements(const mxArray *array) {
  builtin_on_calling_thread("mxGetNumberOfElements");
  // Counts positions, not stored entries: a 3 by 4 sparse array gives 12 however few nonzeros it
  // holds.
  return array->m * array->n;
}

bool mxIsDouble(const mxArray *array) {
  builtin_on_calling_thread("mxIsDouble");
  return array->array_class == ArrayClass::Double;
}

bool mxIsSparse(const mxArray *array) {
  builtin_on_calling_thread("mxIsSparse");
  return array->sparse;
}

bool mxIsComplex(const mxArray *array) {
  builtin_on_calling_thread("mxIsComplex");
  return array->complex;
}

mxArray *mxCreateDoubleMatrix(mwSize m, mwSize n, mxComplexity flag) {
  builtin_on_calling_thread("mxCreateDoubleMatrix");
  if (flag != mxREAL) throw std::logic_error("mxCreateDoubleMatrix: unsupported request");
  return builtin_host_of_call().create_double_matrix(m, n);
}

mwSize mxGetNumberOfDimensions(const mxArray *array) {
  builtin_on_calling_thread("mxGetNumberOfDimensions");
  // An empty `dimensions` stands for a plain matrix described by `m` and `n` alone, hence 2.
  return array->dimensions.empty() ? 2 : array->dimensions.size();
}

const mwSize *mxGetDimensions(const mxArray *array) {
  builtin_on_calling_thread("mxGetDimensions");
  // The caller gets a pointer, so the sizes must live in the record: a 3 by 4 matrix gets {3, 4}
  // on the first request and keeps it. mxGetNumberOfDimensions answers 2 before and after.
  if (array->dimensions.empty()) array->dimensions = {array->m, array->n};
  return array->dimensions.data();
}

mxArray *mxCreateSparse(mwSize m, mwSize n, mwSize nzmax, mxComplexity flag) {
  builtin_on_calling_thread("mxCreateSparse");
  if (flag != mxREAL) throw std::logic_error("mxCreateSparse: unsupported request");
  return builtin_host_of_call().create_sparse(m, n, nzmax);
}

bool mxIsCell(const mxArray *array) {
  builtin_on_calling_thread("mxIsCell");
  return array->array_class == ArrayClass::Cell;
}

mxArray *mxGetCell(const mxArray *array, mwIndex index) {
  builtin_on_calling_thread("mxGetCell");
  if (array->array_class != ArrayClass::Cell) throw std::logic_error("mxGetCell: not a cell");
  // The index is zero-based and linear over the cells, so one equal to the cell count is already
  // out of range.
  if (index >= array->cells.size()) throw std::logic_error("mxGetCell: index out of range");
  return array->cells[index];
}

bool mxIsChar(const mxArray *array) {
  builtin_on_calling_thread("mxIsChar");
  return array->array_class == ArrayClass::Char;
}

int mxGetString(const mxArray *array, char *buffer, mwSize length) {
  builtin_on_calling_thread("mxGetString");
  // A zero length has to leave here: there is no room even for the terminator, and `length - 1`
  // below would wrap around. 1 means failure.
  if (array->array_class != ArrayClass::Char || length == 0) return 1;
  // `>=` because the terminator needs a byte too: five characters fit a buffer of 6, not one of 5.
  if (array->text.size() >= length &&
      builtin_host_of_call().behaviour().string_overflow == StringOverflow::WritesNothing) {
    // Octave writes nothing; what the buffer held is undefined, shown here
    // as bytes that are neither text nor terminated.
    std::memset(buffer, 0xFF, length);
    return 1;
  }
  // The other behaviour truncates: "hello" with length 4 leaves "hel" and its NUL and returns 1,
  // while with length 6 it is copied whole and returns 0.
  const std::size_t copied = std::min<std::size_t>(array->text.size(), length - 1);
  std::memcpy(buffer, array->text.data(), copied);
  buffer[copied] = '\0';
  return copied == array->text.size() ? 0 : 1;
}

bool mxIsLogical(const mxArray *array) {
  builtin_on_calling_thread("mxIsLogical");
  return array->array_class == ArrayClass::Logical;
}

double mxGetScalar(const mxArray *array) {
  builtin_on_calling_thread("mxGetScalar");
  if (array->array_class != ArrayClass::Double && array->array_class != ArrayClass::Logical)
    throw std::logic_error("mxGetScalar: not numeric");
  // Logical values are read from `real` as doubles are; the check keeps the read of element 0
  // below within bounds.
  if (array->real.empty()) throw std::logic_error("mxGetScalar: no element");
  return array->real[0];
}

int mexPrintf(const char *format, ...) {
  builtin_on_calling_thread("mexPrintf");
  va_list arguments;
  va_start(arguments, format);
  const std::string text = formatted(format, arguments);
  va_end(arguments);
  builtin_host_of_call().record_printed(text);
  // The count of bytes formatted, without a terminator, as printf returns.
  return static_cast<int>(text.size());
}

mxClassID mxGetClassID(const mxArray *array) {
  builtin_on_calling_thread("mxGetClassID");
  // There is no default case, so a compiler that checks switches over enums can point out a class
  // added without its line here.
  switch (array->array_class) {
    case ArrayClass::Double: return mxDOUBLE_CLASS;
    case ArrayClass::Single: return mxSINGLE_CLASS;
    case ArrayClass::Logical: return mxLOGICAL_CLASS;
    case ArrayClass::Int8: return mxINT8_CLASS;
    case ArrayClass::UInt8: return mxUINT8_CLASS;
    case ArrayClass::Int16: return mxINT16_CLASS;
    case ArrayClass::UInt16: return mxUINT16_CLASS;
    case ArrayClass::Int32: return mxINT32_CLASS;
    case ArrayClass::UInt32: return mxUINT32_CLASS;
    case ArrayClass::Int64: return mxINT64_CLASS;
    case ArrayClass::UInt64: return mxUINT64_CLASS;
    case ArrayClass::Char: return mxCHAR_CLASS;
    case ArrayClass::Cell: return mxCELL_CLASS;
    case ArrayClass::Struct: return mxSTRUCT_CLASS;
  }
  return mxUNKNOWN_CLASS;
}

void *mxGetData(const mxArray *array) {
  builtin_on_calling_thread("mxGetData");
  if (array->sparse) throw std::logic_error("mxGetData: sparse");
  // Doubles live in `real` and the other numeric classes in `data`. This must come before the size
  // check, as builtin_element_bytes gives 0 for double as well.
  if (array->array_class == ArrayClass::Double) return mxGetPr(array);
  if (builtin_element_bytes(array->array_class) == 0)
    throw std::logic_error("mxGetData: not numeric");
  // Null when empty whatever the host's `empty_data` behaviour, which only the double path through
  // mxGetPr follows.
  return array->data.empty() ? nullptr : const_cast<unsigned char *>(array->data.data());
}

mxArray *mxCreateCellArray(mwSize ndim, const mwSize *dims) {
  builtin_on_calling_thread("mxCreateCellArray");
  // The sizes are copied into a vector, so `dims` need only be valid during the call.
  return builtin_host_of_call().create_cell(std::vector<std::size_t>(dims, dims + ndim));
}

void mxSetCell(mxArray *cell, mwIndex index, mxArray *value) {
  builtin_on_calling_thread("mxSetCell");
  if (cell->array_class != ArrayClass::Cell) throw std::logic_error("mxSetCell: not a cell");
  if (index >= cell->cells.size()) throw std::logic_error("mxSetCell: index out of range");
  // Stores the pointer itself, so mxGetCell at this index then returns the same array.
  cell->cells[index] = value;
}

mxArray *mxCreateNumericArray(mwSize ndim, const mwSize *dims, mxClassID class_id,
                              mxComplexity flag) {
  builtin_on_calling_thread("mxCreateNumericArray");
  if (class_id != mxDOUBLE_CLASS || flag != mxREAL)
    throw std::logic_error("mxCreateNumericArray: unsupported request");
  return builtin_host_of_call().create_double_array(std::vector<std::size_t>(dims, dims + ndim));
}

// Knows the two functions that give the compute-thread setting.
int mexCallMATLAB(int nlhs, mxArray *plhs[], int nrhs, mxArray *prhs[], const char *name) {
  builtin_on_calling_thread("mexCallMATLAB");
  (void)prhs;
  // Asked before the request is checked, so a call refused below is counted too.
  const double threads = builtin_compute_threads_answered();
  const std::string function = name;
  if (nlhs != 1 || nrhs != 0 || (function != "maxNumCompThreads" && function != "nproc"))
    throw std::logic_error("mexCallMATLAB: no such function here: " + function);
  // The answer is a new 1 by 1 double, so element 0 exists to be written; the returned 0 means
  // success.
  plhs[0] = builtin_host_of_call().create_double_matrix(1, 1);
  plhs[0]->real[0] = threads;
  return 0;
}

void mxDestroyArray(mxArray *array) {
  builtin_on_calling_thread("mxDestroyArray");
  builtin_host_of_call().release(array);
}

void mexErrMsgIdAndTxt(const char *id, const char *format, ...) {
  builtin_on_calling_thread("mexErrMsgIdAndTxt");
  va_list arguments;
  va_start(arguments, format);
  std::string text = formatted(format, arguments);
  va_end(arguments);
  // Never returns to the module: control leaves by the throw, which is why va_end comes first. The
  // exception owns its text, so nothing refers to this frame.
  throw HostError{id, std::move(text)};
}

void mexWarnMsgIdAndTxt(const char *id, const char *format, ...) {
  builtin_on_calling_thread("mexWarnMsgIdAndTxt");
  va_list arguments;
  va_start(arguments, format);
  const std::string text = formatted(format, arguments);
  va_end(arguments);
  // Unlike the error call, this returns, and the module carries on after the warning.
  builtin_host_of_call().record_warning(id, text.c_str());
}

}  // extern "C"
