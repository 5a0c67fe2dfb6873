// The built-in host: the module's host calls implemented in-process over an
// array record of its own, with functions to build inputs and read outputs from
// C++. It is how the tests, the fuzzer, the benchmarks and the plain demo call
// the module exactly as host code would. A file a concept: the arrays
// (builtin_arrays.cpp), the harness that makes a call and injects the
// tests' faults (builtin_harness.cpp), the MEX API (builtin_mex_api.cpp)
// and the host layer's hooks the module calls beside it
// (builtin_module_hooks.cpp); what they share is builtin_shared.h.
//
// A BuiltinHost owns every array it hands out, the module's outputs
// included, and frees them when it ends. mexErrMsgIdAndTxt throws a
// HostError, which call() catches and turns into a result;
// mexWarnMsgIdAndTxt records each warning in order. One is current at a time.
//
// Where the real hosts differ, the built-in host does what the stricter one
// does, or either, chosen per test (HostBehaviour), so that the C++ tests
// see what either host would do:
//
// | host call               | GNU Octave 7.3               | MATLAB                        | built-in host                          |
// |-------------------------|------------------------------|-------------------------------|----------------------------------------|
// | mxGetString, the text   | returns 1 and writes nothing | returns 1, copies length - 1  | WritesNothing (default): returns 1 and |
// | does not fit `length`   | into the buffer              | characters and terminates     | fills the buffer with 0xFF, no NUL, so |
// |                         |                              | them                          | that a read of it shows; or Truncates  |
// | mxGetPr of an array     | a non-null address           | not to be read                | Null (default): null, so that a read   |
// | without elements        |                              |                               | faults; or Address: a non-null address |
// |                         |                              |                               | holding NaN                            |
// | mxCreate* refused (no   | ends the call with its own   | ends the call with its own    | refuse_create_at(k): the k-th create   |
// | memory)                 | error; does not return       | out-of-memory error; does not | of the call ends it with "The host     |
// |                         |                              | return                        | could not create an array."            |
// |                         |                              |                               | (builtin:outOfMemory); never null      |
// | Ctrl-C                  | octave_interrupt_state > 0;  | utIsInterruptPending(); acts  | interrupt_at_poll(k): the k-th poll of |
// |                         | acts on it once the call     | on it once the call returns   | the call and every later one answer    |
// |                         | returns or octave_quit runs  |                               | true; CallResult.interrupted           |
// | mexErrMsgIdAndTxt       | does not return              | does not return               | throws HostError to call()             |
// | outputs beyond the      | ends the call with its own   | ends the call with its own    | limit_memory(bytes): the outputs'      |
// | memory left             | error, or fails copying them | error                         | bytes, counted twice as Octave holds   |
// |                         | as the call returns          |                               | them, against that limit; else as the  |
// |                         |                              |                               | process's own limits (memory_room.h)   |
// | host calls off the      | undefined                    | undefined                     | abort the program                      |
// | calling thread          |                              |                               |                                        |
//
// A char array holds bytes, one a character as Octave's do, any byte a
// character, NUL included; mxGetString copies every one, a NUL as any
// other, then terminates them, as Octave's does.
#ifndef QUILLOMAR_HOST_BUILTIN_BUILTIN_HOST_H
#define QUILLOMAR_HOST_BUILTIN_BUILTIN_HOST_H

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "host/mex_api.h"

enum class ArrayClass {
  Double, Single, Logical, Int8, UInt8, Int16, UInt16, Int32, UInt32, Int64, UInt64, Char, Cell,
  Struct
};

// The host's array record: real (and optionally imaginary) doubles, full in
// column-major order, or sparse in compressed-column form with 64-bit row
// indices and column starts (mwIndex). Single and the integer classes hold
// their elements as bytes of their own type in `data` (zero when made by
// of_class); other classes carry only their shape.
struct quillomar_host_array {
  ArrayClass array_class = ArrayClass::Double;
  bool sparse = false;
  bool complex = false;
  std::size_t m = 0;
  std::size_t n = 0;
  std::vector<double> real;       // full: m * n elements; sparse: one per stored entry
  std::vector<double> imaginary;  // same length as `real` when complex
  std::vector<mwIndex> ir;        // sparse: row of each stored entry
  std::vector<mwIndex> jc;        // sparse: n + 1 column starts; empty for a shape-only array
  // Logical: its values, 0 or 1, in `real` (as mxGetScalar reads them).
  std::vector<mxArray *> cells;  // cell: m * n elements (null: empty), held by the host
  // char: its m * n characters, any byte each (text(): 1 x n; of_class:
  // NULs, as char(zeros(m, n)) holds)
  std::string text;
  std::vector<unsigned char> data;  // single, integers: m * n elements of their type
  // Every dimension, when the array has more than two (n is then the
  // product of all but the first); empty for an m x n array, and filled
  // with {m, n} the first time mxGetDimensions asks.
  mutable std::vector<mwSize> dimensions;
};

// What the module's exported function raised through mexErrMsgIdAndTxt, or
// the host's own end of the call (a refused create, an interrupt).
struct HostError {
  std::string identifier;
  std::string message;
  bool interrupted = false;  // the call ended through host_end_interrupted_call
};

// How the built-in host answers where the real hosts differ (the table above).
enum class StringOverflow { WritesNothing, Truncates };
enum class EmptyData { Null, Address };
struct HostBehaviour {
  StringOverflow string_overflow = StringOverflow::WritesNothing;  // Octave's
  EmptyData empty_data = EmptyData::Null;                          // stricter than either
};

// The error of a create the host refused (refuse_create_at).
inline constexpr const char *host_out_of_memory_identifier = "builtin:outOfMemory";
inline constexpr const char *host_out_of_memory_text = "The host could not create an array.";

// The outcome of one call of mexFunction.
struct CallResult {
  bool ok = false;                               // returned without an error
  bool interrupted = false;                      // ended as the host ends an interrupted call
  std::string error;                             // the error's text when !ok
  std::string error_identifier;                  // and its identifier
  std::vector<std::string> warnings;             // every warning's text, in order
  std::vector<std::string> warning_identifiers;  // and their identifiers
  std::vector<mxArray *> outputs;                // the output slots after the call, nlhs of them
  std::string printed;                           // everything mexPrintf printed, in order
  // The slot's values, or empty when the slot was left unset.
  std::vector<double> output(std::size_t slot) const;
};

class BuiltinHost {
 public:
  BuiltinHost();
  ~BuiltinHost();
  BuiltinHost(const BuiltinHost &) = delete;
  BuiltinHost &operator=(const BuiltinHost &) = delete;

  // A real double full matrix, m x n, from column-major values.
  mxArray *full(std::size_t m, std::size_t n, std::vector<double> values);
  // A real double full array of any number of dimensions (trailing ones of
  // size 1 dropped, as hosts drop them), from column-major values.
  mxArray *full(std::vector<std::size_t> dimensions, std::vector<double> values);
  mxArray *row(std::vector<double> values);     // 1 x k
  mxArray *column(std::vector<double> values);  // k x 1
  mxArray *scalar(double value);                // 1 x 1
  mxArray *empty(std::size_t m = 0, std::size_t n = 0);
  // A real double sparse matrix from its compressed-column arrays, taken as
  // they are (row indices unchecked, as a host may hold them).
  mxArray *sparse(std::size_t m, std::size_t n, std::vector<mwIndex> jc, std::vector<mwIndex> ir,
                  std::vector<double> pr);
  // A real double sparse matrix of any size, even one too large to hold,
  // with no arrays behind it: mxGetIr, mxGetJc and mxGetPr give null. For
  // calls that must be refused before anything of W is read.
  mxArray *sparse_shape_only(std::size_t m, std::size_t n);
  // An array of another class, or complex, or both: shape only for classes
  // other than Double and Char (whose characters are NULs).
  mxArray *of_class(ArrayClass array_class, std::size_t m, std::size_t n, bool sparse = false,
                    bool complex = false);
  // A cell array, m x n, of arrays this host holds (storage order).
  mxArray *cell(std::size_t m, std::size_t n, std::vector<const mxArray *> elements);
  // A full array of single or an integer class, m x n, from values
  // converted to its type (each must be one the type holds).
  mxArray *numeric(ArrayClass array_class, std::size_t m, std::size_t n,
                   const std::vector<double> &values);
  mxArray *text(std::string characters);  // a 1 x n char array
  mxArray *logical(bool value);           // a 1 x 1 logical
  // Takes an array the caller has built.
  mxArray *adopt(std::unique_ptr<mxArray> array);
  // Frees an array this host handed out, as host code that drops a result
  // does; every pointer to it is invalid afterwards. An array it does not
  // hold is left alone.
  void release(const mxArray *array);

  // How this host answers where the real hosts differ; the defaults until set.
  void behave(HostBehaviour behaviour) { behaviour_ = behaviour; }
  const HostBehaviour &behaviour() const { return behaviour_; }
  // In every later call, the k-th mxCreate* of the call (1-based) ends it
  // as a real host ends a call whose array it cannot create: without
  // returning to the module. 0 refuses none.
  void refuse_create_at(long k) { refuse_create_at_ = k; }
  // From now on host_can_hold_outputs (host/memory_room.h) answers whether
  // the outputs, twice over, fit in `bytes`, however small; SIZE_MAX: as
  // the process's own limits say (the default).
  void limit_memory(std::size_t bytes) { memory_limit_ = bytes; }
  std::size_t memory_limit() const { return memory_limit_; }
  // In every later call, the k-th poll of host_interrupt_pending (1-based)
  // and every poll after it answer true, as after a Ctrl-C; 0: never.
  void interrupt_at_poll(long k) { interrupt_at_poll_ = k; }
  // Creates and polls the latest call made, refused ones included.
  long creates_made() const { return creates_; }
  long polls_made() const { return polls_; }

  // Calls the module with `nlhs` requested outputs; never throws.
  CallResult call(int nlhs, const std::vector<const mxArray *> &inputs);
  // The same through another entry than mexFunction (gateway/entries/entries.h).
  using Entry = void (*)(int nlhs, mxArray *plhs[], int nrhs, const mxArray *prhs[]);
  CallResult call(Entry entry, int nlhs, const std::vector<const mxArray *> &inputs);

  // From now on mxCreateSparse answers null (true), or makes the matrix
  // again (false). No real host answers null (a refused create ends the
  // call: refuse_create_at); this shows that the module's guard for it
  // leaves nothing behind.
  void refuse_sparse_creation(bool refuse) { refuse_sparse_ = refuse; }

  // Used by the host calls themselves.
  mxArray *create_double_matrix(std::size_t m, std::size_t n);
  // Null while refuse_sparse_creation(true) holds.
  mxArray *create_sparse(std::size_t m, std::size_t n, std::size_t nzmax);
  // A cell array or a full double array of the given dimensions (trailing
  // ones of size 1 dropped); counted and refused as the other creates.
  mxArray *create_cell(const std::vector<std::size_t> &dimensions);
  mxArray *create_double_array(const std::vector<std::size_t> &dimensions);
  bool poll_interrupt();
  void record_warning(const char *identifier, const char *message);
  void record_printed(const std::string &text) { printed_ += text; }
  std::size_t arrays_held() const { return arrays_.size(); }

 private:
  // Counts a create, and ends the call there when it is the one to refuse.
  void count_create();
  std::vector<std::unique_ptr<mxArray>> arrays_;
  std::vector<std::string> warnings_;
  std::vector<std::string> warning_identifiers_;
  std::string printed_;
  bool refuse_sparse_ = false;
  HostBehaviour behaviour_;
  long refuse_create_at_ = 0;
  long interrupt_at_poll_ = 0;
  std::size_t memory_limit_ = SIZE_MAX;
  long creates_ = 0;
  long polls_ = 0;
};

// The built-in host that the host calls act on; null when there is none.
BuiltinHost *current_builtin_host();

// What the host's compute-thread setting (maxNumCompThreads, nproc) answers
// through mexCallMATLAB, for every later call: 1 until set. Any double is
// taken, as a host's function might return it.
void builtin_host_set_compute_threads(double threads);
// How many times mexCallMATLAB has been called since the program started.
long builtin_host_calls_of_host_functions();

#endif
