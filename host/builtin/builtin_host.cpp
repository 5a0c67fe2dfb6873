/*
 * Keeps array records in memory and answers the mx and mex calls on them, so a module entry can
 * run inside an ordinary C++ program. Builders check a shape against its values and hand the
 * record to adopt(), which keeps ownership and gives out a raw pointer. call() resets the per-call
 * counters and logs, marks the current thread, runs the entry, and turns a HostError into a
 * CallResult. The C functions read array records directly and go through current_host when they
 * create, free, record or poll. A BuiltinHost must therefore exist before those calls, and must
 * outlive every pointer and result taken from it.
 */
#include "host/builtin/builtin_host.h"

#include "host/host_interrupt.h"
#include "host/memory_room.h"

#include <algorithm>
#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <thread>
#include <utility>

namespace {

BuiltinHost *current_host = nullptr;

// The thread inside call(), which alone may make host calls while a call
// runs: a real host's interface is not thread-safe, so a host call from any
// other thread (a worker of the batch entry) ends the program here.
std::atomic<std::thread::id> calling_thread{};

// An empty id means no call is running, so builders and tests may then use the host calls from
// whichever thread they like. During a call a mismatch aborts rather than throws, since an
// exception on a worker thread would not reach the catch in call().
void on_calling_thread(const char *call) {
  const std::thread::id inside = calling_thread.load();
  if (inside != std::thread::id() && inside != std::this_thread::get_id()) {
    std::fprintf(stderr, "%s called off the thread that entered the module\n", call);
    std::abort();
  }
}

BuiltinHost &host() {
  if (current_host == nullptr) throw std::logic_error("host call outside a BuiltinHost");
  return *current_host;
}

// The text a printf format makes of its arguments, as a host's message
// calls make it.
std::string formatted(const char *format, va_list arguments) {
  // The first vsnprintf consumes the list it is given, so it measures with a copy and leaves the
  // original for the second pass. For a result of "abc" the length is 3, the buffer is 4 bytes to
  // take the terminator, and the final resize drops that byte again.
  va_list copy;
  va_copy(copy, arguments);
  const int length = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  if (length < 0) throw std::logic_error("message format");
  std::string text(static_cast<std::size_t>(length) + 1, '\0');
  std::vsnprintf(text.data(), text.size(), format, arguments);
  text.resize(static_cast<std::size_t>(length));
  return text;
}

}  // namespace

// Gives null where host() would throw, for callers that can do without a host.
BuiltinHost *current_builtin_host() { return current_host; }

namespace {

// Bytes an element of single or an integer class takes; 0 for the others.
std::size_t element_bytes(ArrayClass array_class) {
  switch (array_class) {
    case ArrayClass::Int8:
    case ArrayClass::UInt8:
      return 1;
    case ArrayClass::Int16:
    case ArrayClass::UInt16:
      return 2;
    case ArrayClass::Single:
    case ArrayClass::Int32:
    case ArrayClass::UInt32:
      return 4;
    case ArrayClass::Int64:
    case ArrayClass::UInt64:
      return 8;
    default:
      // Double, Logical, Char, Cell and Struct end here. mxGetData takes the 0 as its sign to
      // refuse, and of_class gets an empty `data` from it.
      return 0;
  }
}

// Converts each double to T and lays the results end to end as raw bytes; memcpy is used because
// the vector holds unsigned char, not T objects. A fraction is cut toward zero for integer types,
// so 2.7 becomes 2. A value outside the range of an integer T is undefined behaviour in the cast,
// so callers must keep within it.
template <class T>
void store_as(std::vector<unsigned char> &data, const std::vector<double> &values) {
  data.resize(values.size() * sizeof(T));
  for (std::size_t i = 0; i < values.size(); ++i) {
    const T value = static_cast<T>(values[i]);
    std::memcpy(data.data() + i * sizeof(T), &value, sizeof(T));
  }
}

// Splits dimensions into the record's m, n and its list of more than two.
void shape(mxArray *array, std::vector<std::size_t> dimensions) {
  while (dimensions.size() > 2 && dimensions.back() == 1) dimensions.pop_back();
  while (dimensions.size() < 2) dimensions.push_back(1);
  // Dimensions {3, 4, 2, 1} have become {3, 4, 2} by now and give m = 3 and n = 4 * 2 = 8; a lone
  // {5} has become {5, 1}. Either way m * n is the element count the creates allocate.
  std::size_t rest = 1;
  for (std::size_t d = 1; d < dimensions.size(); ++d) rest *= dimensions[d];
  array->m = dimensions[0];
  array->n = rest;
  // Left empty for two dimensions, which mxGetNumberOfDimensions reads as 2.
  if (dimensions.size() > 2) array->dimensions.assign(dimensions.begin(), dimensions.end());
}

}  // namespace

namespace {
// Both values belong to the program rather than to a host: neither a new BuiltinHost nor a new
// call resets them.
double compute_threads = 1.0;
long host_function_calls = 0;
}  // namespace

void builtin_host_set_compute_threads(double threads) { compute_threads = threads; }

long builtin_host_calls_of_host_functions() { return host_function_calls; }

// Registers the object as the target of the host calls. A second one is refused because the C
// functions take no host argument and could not tell two apart.
BuiltinHost::BuiltinHost() {
  if (current_host != nullptr) throw std::logic_error("one BuiltinHost at a time");
  current_host = this;
}

BuiltinHost::~BuiltinHost() { current_host = nullptr; }

// Copies the `real` values of the slot's array. For a sparse output these are the stored entries
// alone, and for a cell the result is empty. The slots are raw pointers into the host's arrays, so
// read them before the host ends or releases the array.
std::vector<double> CallResult::output(std::size_t slot) const {
  if (slot >= outputs.size() || outputs[slot] == nullptr) return {};
  return outputs[slot]->real;
}

// Each record has its own heap allocation, so the pointer returned here stays good when arrays_
// grows and moves its unique_ptrs.
mxArray *BuiltinHost::adopt(std::unique_ptr<mxArray> array) {
  arrays_.push_back(std::move(array));
  return arrays_.back().get();
}

// Finds the record by address, in time linear in the arrays held. Only that one record goes: the
// elements of a cell have entries of their own and stay, while a cell that still lists a released
// element keeps a dangling pointer.
void BuiltinHost::release(const mxArray *array) {
  for (auto at = arrays_.begin(); at != arrays_.end(); ++at)
    if (at->get() == array) {
      arrays_.erase(at);
      return;
    }
}

mxArray *BuiltinHost::full(std::size_t m, std::size_t n, std::vector<double> values) {
  if (values.size() != m * n) throw std::invalid_argument("full: values do not match m x n");
  auto array = std::make_unique<mxArray>();
  array->m = m;
  array->n = n;
  array->real = std::move(values);
  return adopt(std::move(array));
}

// Folds all dimensions after the first into n and leaves the check of the value count to the
// two-dimensional overload. {2, 3, 4} needs 24 values and gives m = 2, n = 12. Unlike shape(), it
// refuses a list of fewer than two dimensions instead of padding it.
mxArray *BuiltinHost::full(std::vector<std::size_t> dimensions, std::vector<double> values) {
  while (dimensions.size() > 2 && dimensions.back() == 1) dimensions.pop_back();
  if (dimensions.size() < 2) throw std::invalid_argument("full: fewer than two dimensions");
  std::size_t rest = 1;
  for (std::size_t d = 1; d < dimensions.size(); ++d) rest *= dimensions[d];
  mxArray *array = full(dimensions[0], rest, std::move(values));
  if (dimensions.size() > 2) array->dimensions.assign(dimensions.begin(), dimensions.end());
  return array;
}

mxArray *BuiltinHost::row(std::vector<double> values) {
  // The size is read in a statement of its own because the order in which arguments are evaluated
  // is not fixed: the move could empty the vector before size() ran.
  const std::size_t k = values.size();
  return full(1, k, std::move(values));
}

mxArray *BuiltinHost::column(std::vector<double> values) {
  const std::size_t k = values.size();
  return full(k, 1, std::move(values));
}

mxArray *BuiltinHost::scalar(double value) { return full(1, 1, {value}); }

// Keeps the shape asked for, so 0 x 5 and 5 x 0 remain distinct; at least one of the two must be
// zero.
mxArray *BuiltinHost::empty(std::size_t m, std::size_t n) {
  if (m * n != 0) throw std::invalid_argument("empty: the shape has elements");
  return full(m, n, {});
}

mxArray *BuiltinHost::sparse(std::size_t m, std::size_t n, std::vector<mwIndex> jc,
                             std::vector<mwIndex> ir, std::vector<double> pr) {
  // Only the lengths are checked. Whether the column starts ascend and the last one matches the
  // entry count is left to the caller.
  if (jc.size() != n + 1 || ir.size() != pr.size())
    throw std::invalid_argument("sparse: malformed compressed-column arrays");
  auto array = std::make_unique<mxArray>();
  array->sparse = true;
  array->m = m;
  array->n = n;
  array->jc = std::move(jc);
  array->ir = std::move(ir);
  array->real = std::move(pr);
  return adopt(std::move(array));
}

mxArray *BuiltinHost::sparse_shape_only(std::size_t m, std::size_t n) {
  // No allocation depends on m or n, which is what lets them be huge. `jc` stays empty too, unlike
  // in an ordinary sparse matrix without entries, which has n + 1 zeros.
  auto array = std::make_unique<mxArray>();
  array->sparse = true;
  array->m = m;
  array->n = n;
  return adopt(std::move(array));
}

mxArray *BuiltinHost::of_class(ArrayClass array_class, std::size_t m, std::size_t n,
                               bool sparse_form, bool complex) {
  auto array = std::make_unique<mxArray>();
  array->array_class = array_class;
  array->sparse = sparse_form;
  array->complex = complex;
  array->m = m;
  array->n = n;
  // The sparse test comes first, so it decides the storage whatever the class: n + 1 zero column
  // starts and no entries. For n = 3 that is four zeros, each column starting and ending at 0.
  if (sparse_form) {
    array->jc.assign(n + 1, 0);
  } else if (array_class == ArrayClass::Cell) {
    array->cells.assign(m * n, nullptr);  // every element empty
  } else if (array_class == ArrayClass::Double) {
    array->real.assign(m * n, 0.0);
    if (complex) array->imaginary.assign(m * n, 0.0);
  } else if (array_class == ArrayClass::Char) {
    // As many characters as elements, so that mxGetString copies them all
    // as a real host does.
    array->text.assign(m * n, '\0');
  } else {
    array->data.assign(m * n * element_bytes(array_class), 0);
  }
  return adopt(std::move(array));
}

// Builds the elements in the class's own type so that mxGetData can hand them out directly. The
// values arrive as doubles, so not every 64-bit integer beyond 2^53 can be given exactly.
mxArray *BuiltinHost::numeric(ArrayClass array_class, std::size_t m, std::size_t n,
                              const std::vector<double> &values) {
  if (values.size() != m * n) throw std::invalid_argument("numeric: values do not match m x n");
  auto array = std::make_unique<mxArray>();
  array->array_class = array_class;
  array->m = m;
  array->n = n;
  switch (array_class) {
    case ArrayClass::Single: store_as<float>(array->data, values); break;
    case ArrayClass::Int8: store_as<std::int8_t>(array->data, values); break;
    case ArrayClass::UInt8: store_as<std::uint8_t>(array->data, values); break;
    case ArrayClass::Int16: store_as<std::int16_t>(array->data, values); break;
    case ArrayClass::UInt16: store_as<std::uint16_t>(array->data, values); break;
    case ArrayClass::Int32: store_as<std::int32_t>(array->data, values); break;
    case ArrayClass::UInt32: store_as<std::uint32_t>(array->data, values); break;
    case ArrayClass::Int64: store_as<std::int64_t>(array->data, values); break;
    case ArrayClass::UInt64: store_as<std::uint64_t>(array->data, values); break;
    default: throw std::invalid_argument("numeric: not single or an integer class");
  }
  return adopt(std::move(array));
}

mxArray *BuiltinHost::cell(std::size_t m, std::size_t n, std::vector<const mxArray *> elements) {
  if (elements.size() != m * n) throw std::invalid_argument("cell: elements do not match m x n");
  auto array = std::make_unique<mxArray>();
  array->array_class = ArrayClass::Cell;
  array->m = m;
  array->n = n;
  // Stores the pointers without copying the arrays. The cast is needed because mxGetCell hands
  // elements out as non-const; each element must stay held for as long as the cell is read.
  for (const mxArray *element : elements) array->cells.push_back(const_cast<mxArray *>(element));
  return adopt(std::move(array));
}

mxArray *BuiltinHost::text(std::string characters) {
  auto array = std::make_unique<mxArray>();
  array->array_class = ArrayClass::Char;
  array->m = 1;
  // Must precede the move on the next line, which leaves the length of `characters` unspecified.
  array->n = characters.size();
  array->text = std::move(characters);
  return adopt(std::move(array));
}

mxArray *BuiltinHost::logical(bool value) {
  auto array = std::make_unique<mxArray>();
  array->array_class = ArrayClass::Logical;
  array->m = 1;
  array->n = 1;
  array->real = {value ? 1.0 : 0.0};
  return adopt(std::move(array));
}

// Counts first, so the numbering is 1-based: with refuse_create_at(2) the first create passes and
// the second throws through the module's frames to call(). The test is for equality, so a create
// after the refused one would succeed. The double matrix made by mexCallMATLAB is counted as well.
void BuiltinHost::count_create() {
  creates_ += 1;
  if (refuse_create_at_ != 0 && creates_ == refuse_create_at_)
    throw HostError{host_out_of_memory_identifier, host_out_of_memory_text};
}

mxArray *BuiltinHost::create_double_matrix(std::size_t m, std::size_t n) {
  count_create();
  auto array = std::make_unique<mxArray>();
  array->m = m;
  array->n = n;
  // Filled with a pattern the module must overwrite, never zeros it could
  // pass off as its own results.
  array->real.assign(m * n, -12345.5);
  return adopt(std::move(array));
}

mxArray *BuiltinHost::create_sparse(std::size_t m, std::size_t n, std::size_t nzmax) {
  count_create();
  // Comes after the count, so a create answered with null still shows in creates_made() and can
  // still be the one that refuse_create_at ends.
  if (refuse_sparse_) return nullptr;
  auto array = std::make_unique<mxArray>();
  array->sparse = true;
  array->m = m;
  array->n = n;
  // Patterns the module must overwrite: column starts past any entry, rows
  // past any vertex, values it could not pass off as weights.
  array->jc.assign(n + 1, static_cast<mwIndex>(-1));
  array->ir.assign(nzmax, m + 12345);
  array->real.assign(nzmax, -12345.5);
  return adopt(std::move(array));
}

mxArray *BuiltinHost::create_cell(const std::vector<std::size_t> &dimensions) {
  count_create();
  auto array = std::make_unique<mxArray>();
  array->array_class = ArrayClass::Cell;
  shape(array.get(), dimensions);
  // shape() has already folded the higher dimensions into n, so m * n covers every element; each
  // starts as null, meaning empty.
  array->cells.assign(array->m * array->n, nullptr);
  return adopt(std::move(array));
}

mxArray *BuiltinHost::create_double_array(const std::vector<std::size_t> &dimensions) {
  count_create();
  auto array = std::make_unique<mxArray>();
  shape(array.get(), dimensions);
  array->real.assign(array->m * array->n, -12345.5);  // as create_double_matrix
  return adopt(std::move(array));
}

// Once reached, the answer stays true for the rest of the call, as the comparison is >=. With
// interrupt_at_poll(3), polls 1 and 2 give false and polls 3 and 4 give true.
bool BuiltinHost::poll_interrupt() {
  polls_ += 1;
  return interrupt_at_poll_ != 0 && polls_ >= interrupt_at_poll_;
}

// The two lists grow together, so the same index gives a warning's identifier and its text.
void BuiltinHost::record_warning(const char *identifier, const char *message) {
  warning_identifiers_.emplace_back(identifier);
  warnings_.emplace_back(message);
}

CallResult BuiltinHost::call(int nlhs, const std::vector<const mxArray *> &inputs) {
  return call(mexFunction, nlhs, inputs);
}

// Settings such as refuse_create_at and the memory limit carry over from call to call; the
// counters and logs start afresh. The counters are not cleared at the end, so creates_made() and
// polls_made() can be read once the call is over.
CallResult BuiltinHost::call(Entry entry, int nlhs, const std::vector<const mxArray *> &inputs) {
  CallResult result;
  printed_.clear();
  warnings_.clear();
  warning_identifiers_.clear();
  creates_ = 0;
  polls_ = 0;
  // Room for any nlhs the caller asks for, and never fewer than one slot,
  // as a real host provides.
  std::vector<mxArray *> slots(static_cast<std::size_t>(nlhs > 0 ? nlhs : 1), nullptr);
  // The entry takes a pointer to non-const slots, which the const `inputs` cannot give. The copy
  // also keeps the caller's list unchanged should the entry overwrite a slot.
  std::vector<const mxArray *> arguments = inputs;
  calling_thread.store(std::this_thread::get_id());
  try {
    entry(nlhs, slots.data(), static_cast<int>(arguments.size()),
          arguments.empty() ? nullptr : arguments.data());
    result.ok = true;
  } catch (const HostError &error) {
    result.error = error.message;
    result.error_identifier = error.identifier;
    result.interrupted = error.interrupted;
  }
  // The empty id lifts the thread check again, so results can be inspected from other threads
  // after the call.
  calling_thread.store(std::thread::id());
  // With nlhs = 0 the entry still had one slot to write to, but the result reports none. An array
  // left in that slot stays owned by the host until it is released or the host ends. After an
  // error, the slots hold whatever the entry had set by then.
  slots.resize(static_cast<std::size_t>(nlhs > 0 ? nlhs : 0));
  result.outputs = std::move(slots);
  result.warnings = std::move(warnings_);
  result.warning_identifiers = std::move(warning_identifiers_);
  result.printed = std::move(printed_);
  // A moved-from string or vector is valid but its content is unspecified, so each is cleared
  // explicitly.
  printed_.clear();
  warnings_.clear();
  warning_identifiers_.clear();
  return result;
}

// The host calls.

extern "C" {

double *mxGetPr(const mxArray *array) {
  on_calling_thread("mxGetPr");
  if (array->array_class != ArrayClass::Double) throw std::logic_error("mxGetPr: not double");
  // Null for an array without elements, so that a read of one faults here;
  // or, as Octave does, an address (of a NaN, never of the array's data).
  if (array->real.empty()) {
    static double nothing = std::numeric_limits<double>::quiet_NaN();
    return host().behaviour().empty_data == EmptyData::Null ? nullptr : &nothing;
  }
  // The constness is dropped because the module fills its outputs through this same pointer. For a
  // sparse array it leads to the stored entries, in the order of `ir`.
  return const_cast<double *>(array->real.data());
}

mwIndex *mxGetIr(const mxArray *array) {
  on_calling_thread("mxGetIr");
  if (!array->sparse) throw std::logic_error("mxGetIr: not sparse");
  // Null whenever there are no stored entries, whichever EmptyData behaviour is set.
  return array->ir.empty() ? nullptr : const_cast<mwIndex *>(array->ir.data());
}

mwIndex *mxGetJc(const mxArray *array) {
  on_calling_thread("mxGetJc");
  if (!array->sparse) throw std::logic_error("mxGetJc: not sparse");
  return array->jc.empty() ? nullptr : const_cast<mwIndex *>(array->jc.data());
}

size_t mxGetM(const mxArray *array) {
  on_calling_thread("mxGetM");
  return array->m;
}

size_t mxGetN(const mxArray *array) {
  on_calling_thread("mxGetN");
  return array->n;
}

size_t mxGetNumberOfElements(const mxArray *array) {
  on_calling_thread("mxGetNumberOfElements");
  // Counts every position of a sparse matrix, not its stored entries; with more than two
  // dimensions n already holds the product of the others.
  return array->m * array->n;
}

bool mxIsDouble(const mxArray *array) {
  on_calling_thread("mxIsDouble");
  return array->array_class == ArrayClass::Double;
}

bool mxIsSparse(const mxArray *array) {
  on_calling_thread("mxIsSparse");
  return array->sparse;
}

bool mxIsComplex(const mxArray *array) {
  on_calling_thread("mxIsComplex");
  return array->complex;
}

mxArray *mxCreateDoubleMatrix(mwSize m, mwSize n, mxComplexity flag) {
  on_calling_thread("mxCreateDoubleMatrix");
  if (flag != mxREAL) throw std::logic_error("mxCreateDoubleMatrix: unsupported request");
  return host().create_double_matrix(m, n);
}

mwSize mxGetNumberOfDimensions(const mxArray *array) {
  on_calling_thread("mxGetNumberOfDimensions");
  return array->dimensions.empty() ? 2 : array->dimensions.size();
}

const mwSize *mxGetDimensions(const mxArray *array) {
  on_calling_thread("mxGetDimensions");
  // Filling the list on a const array is possible because the field is mutable. It then has size
  // 2, so mxGetNumberOfDimensions answers the same before and after.
  if (array->dimensions.empty()) array->dimensions = {array->m, array->n};
  return array->dimensions.data();
}

mxArray *mxCreateSparse(mwSize m, mwSize n, mwSize nzmax, mxComplexity flag) {
  on_calling_thread("mxCreateSparse");
  if (flag != mxREAL) throw std::logic_error("mxCreateSparse: unsupported request");
  return host().create_sparse(m, n, nzmax);
}

bool mxIsCell(const mxArray *array) {
  on_calling_thread("mxIsCell");
  return array->array_class == ArrayClass::Cell;
}

mxArray *mxGetCell(const mxArray *array, mwIndex index) {
  on_calling_thread("mxGetCell");
  if (array->array_class != ArrayClass::Cell) throw std::logic_error("mxGetCell: not a cell");
  if (index >= array->cells.size()) throw std::logic_error("mxGetCell: index out of range");
  return array->cells[index];
}

bool mxIsChar(const mxArray *array) {
  on_calling_thread("mxIsChar");
  return array->array_class == ArrayClass::Char;
}

int mxGetString(const mxArray *array, char *buffer, mwSize length) {
  on_calling_thread("mxGetString");
  // A length of 0 leaves no room even for the terminator, and the length - 1 below would wrap
  // around to a huge count.
  if (array->array_class != ArrayClass::Char || length == 0) return 1;
  // Equality counts as overflow because the terminator needs a byte: "abc" does not fit a length
  // of 3 but fits 4.
  if (array->text.size() >= length &&
      host().behaviour().string_overflow == StringOverflow::WritesNothing) {
    // Octave writes nothing; what the buffer held is undefined, shown here
    // as bytes that are neither text nor terminated.
    std::memset(buffer, 0xFF, length);
    return 1;
  }
  // With Truncates, "abcdef" and a length of 4 give "abc" plus the terminator, and the return
  // value 1 reports the cut.
  const std::size_t copied = std::min<std::size_t>(array->text.size(), length - 1);
  std::memcpy(buffer, array->text.data(), copied);
  buffer[copied] = '\0';
  return copied == array->text.size() ? 0 : 1;
}

bool mxIsLogical(const mxArray *array) {
  on_calling_thread("mxIsLogical");
  return array->array_class == ArrayClass::Logical;
}

double mxGetScalar(const mxArray *array) {
  on_calling_thread("mxGetScalar");
  // These are the two classes whose values are kept in `real`; the others have nothing there to
  // read.
  if (array->array_class != ArrayClass::Double && array->array_class != ArrayClass::Logical)
    throw std::logic_error("mxGetScalar: not numeric");
  if (array->real.empty()) throw std::logic_error("mxGetScalar: no element");
  return array->real[0];
}

int mexPrintf(const char *format, ...) {
  on_calling_thread("mexPrintf");
  va_list arguments;
  va_start(arguments, format);
  const std::string text = formatted(format, arguments);
  va_end(arguments);
  host().record_printed(text);
  return static_cast<int>(text.size());
}

mxClassID mxGetClassID(const mxArray *array) {
  on_calling_thread("mxGetClassID");
  // There is no default case, so a compiler that warns about unhandled enumerators will point here
  // when ArrayClass gains one.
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
  on_calling_thread("mxGetData");
  if (array->sparse) throw std::logic_error("mxGetData: sparse");
  // Doubles share mxGetPr's treatment of arrays without elements, including the choice between
  // null and an address. The integer classes and single always give null when empty.
  if (array->array_class == ArrayClass::Double) return mxGetPr(array);
  if (element_bytes(array->array_class) == 0) throw std::logic_error("mxGetData: not numeric");
  return array->data.empty() ? nullptr : const_cast<unsigned char *>(array->data.data());
}

mxArray *mxCreateCellArray(mwSize ndim, const mwSize *dims) {
  on_calling_thread("mxCreateCellArray");
  return host().create_cell(std::vector<std::size_t>(dims, dims + ndim));
}

void mxSetCell(mxArray *cell, mwIndex index, mxArray *value) {
  on_calling_thread("mxSetCell");
  if (cell->array_class != ArrayClass::Cell) throw std::logic_error("mxSetCell: not a cell");
  if (index >= cell->cells.size()) throw std::logic_error("mxSetCell: index out of range");
  // The previous element is neither freed nor altered; it stays among the host's arrays. The new
  // value is stored as a pointer, and null makes the element empty.
  cell->cells[index] = value;
}

mxArray *mxCreateNumericArray(mwSize ndim, const mwSize *dims, mxClassID class_id,
                              mxComplexity flag) {
  on_calling_thread("mxCreateNumericArray");
  if (class_id != mxDOUBLE_CLASS || flag != mxREAL)
    throw std::logic_error("mxCreateNumericArray: unsupported request");
  return host().create_double_array(std::vector<std::size_t>(dims, dims + ndim));
}

// Knows the two functions that give the compute-thread setting.
int mexCallMATLAB(int nlhs, mxArray *plhs[], int nrhs, mxArray *prhs[], const char *name) {
  on_calling_thread("mexCallMATLAB");
  (void)prhs;
  // Counted before the request is checked, so a refused one is included.
  host_function_calls += 1;
  const std::string function = name;
  if (nlhs != 1 || nrhs != 0 || (function != "maxNumCompThreads" && function != "nproc"))
    throw std::logic_error("mexCallMATLAB: no such function here: " + function);
  // This goes through the ordinary create, so it can be the one refuse_create_at ends. The next
  // line replaces the fill pattern with the setting.
  plhs[0] = host().create_double_matrix(1, 1);
  plhs[0]->real[0] = compute_threads;
  return 0;
}

void mxDestroyArray(mxArray *array) {
  on_calling_thread("mxDestroyArray");
  host().release(array);
}

void mexErrMsgIdAndTxt(const char *id, const char *format, ...) {
  on_calling_thread("mexErrMsgIdAndTxt");
  va_list arguments;
  va_start(arguments, format);
  std::string text = formatted(format, arguments);
  va_end(arguments);
  // HostError holds its own copies of the identifier and the text, so neither depends on the
  // module's buffers while the stack unwinds. The destructors of the module's C++ objects run on
  // the way to call().
  throw HostError{id, std::move(text)};
}

void mexWarnMsgIdAndTxt(const char *id, const char *format, ...) {
  on_calling_thread("mexWarnMsgIdAndTxt");
  va_list arguments;
  va_start(arguments, format);
  const std::string text = formatted(format, arguments);
  va_end(arguments);
  host().record_warning(id, text.c_str());
}

}  // extern "C"

bool host_can_hold_outputs(std::size_t bytes) {
  on_calling_thread("host_can_hold_outputs");
  // Uses current_host directly so that the question can be answered without a host; that case
  // counts as having no limit set.
  const std::size_t limit = current_host != nullptr ? current_host->memory_limit() : SIZE_MAX;
  if (limit == SIZE_MAX) {
    // Small requests pass without the process being asked for its remaining room.
    if (bytes < host_room_asked_from) return true;
    return bytes <= process_memory_room() / host_output_copies;
  }
  // Dividing the limit avoids the overflow that multiplying a large `bytes` could cause. With two
  // copies and a limit of 1000, 500 bytes fit and 501 do not.
  return bytes <= limit / host_output_copies;
}

bool host_interrupt_pending() {
  on_calling_thread("host_interrupt_pending");
  // Without a host the answer is false and no poll is counted.
  return current_host != nullptr && current_host->poll_interrupt();
}

void host_end_interrupted_call(const char *, const char *) {
  on_calling_thread("host_end_interrupted_call");
  // Both arguments are ignored. call() copies the true flag into CallResult::interrupted, leaving
  // ok false and the error text empty, which tells an interrupt from an error the module raised.
  throw HostError{"", "", true};
}
