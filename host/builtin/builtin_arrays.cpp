// The built-in host's arrays: the records its builders make for the tests
// (full, sparse, of a class, cells, text) and those the host calls create
// for the module, which it holds until it ends or releases them. A created
// array is filled with patterns the module must overwrite, never with
// values it could pass off as its own results; each create is counted, and
// refused when it is the one the harness was told to refuse
// (BuiltinHost::refuse_create_at, builtin_harness.cpp).
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <utility>

#include "host/builtin/builtin_shared.h"

// Bytes one element takes in a record's `data`, which holds the single and integer classes. The
// other classes answer 0, because their elements live in other fields of the record (`real`,
// `cells`, `text`).
std::size_t builtin_element_bytes(ArrayClass array_class) {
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
      return 0;
  }
}

namespace {

// Converts each value to T and packs the results back to back, so three values as int16 make 6
// bytes with the last at offset 4. The bytes are copied in because `data` is a plain byte vector,
// not an array of T. A fraction is cut towards zero, and a value must then fit T, since an
// out-of-range conversion is undefined.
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
  // `n` takes the product of all dimensions after the first, so m * n is the element count
  // whatever the rank. {2, 3, 4, 1} loses its trailing 1 and gives m = 2, n = 12 with the list {2,
  // 3, 4}; {5} is padded to 5 x 1 and stores no list.
  std::size_t rest = 1;
  for (std::size_t d = 1; d < dimensions.size(); ++d) rest *= dimensions[d];
  array->m = dimensions[0];
  array->n = rest;
  if (dimensions.size() > 2) array->dimensions.assign(dimensions.begin(), dimensions.end());
}

}  // namespace

// Takes ownership and returns the plain pointer by which tests and module know the array. That
// pointer stays good while `arrays_` grows, since growth moves the owning pointers and not the
// records they own.
mxArray *BuiltinHost::adopt(std::unique_ptr<mxArray> array) {
  arrays_.push_back(std::move(array));
  return arrays_.back().get();
}

// Destroys the record if this host holds it; null or an unknown pointer changes nothing. The
// return straight after the erase matters, because the erase invalidates `at`.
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

// Shapes as `shape` does, except that fewer than two dimensions are refused instead of padded. The
// value count is checked by the two-dimensional overload: {2, 3, 4} becomes 2 x 12 and needs 24
// values.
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
  // The length is read first: in the call itself, the move could empty `values` before its size
  // was taken.
  const std::size_t k = values.size();
  return full(1, k, std::move(values));
}

mxArray *BuiltinHost::column(std::vector<double> values) {
  const std::size_t k = values.size();
  return full(k, 1, std::move(values));
}

mxArray *BuiltinHost::scalar(double value) { return full(1, 1, {value}); }

// At least one dimension must be 0; the other is kept, so 0 x 3 and 3 x 0 stay distinct shapes.
mxArray *BuiltinHost::empty(std::size_t m, std::size_t n) {
  if (m * n != 0) throw std::invalid_argument("empty: the shape has elements");
  return full(m, n, {});
}

// Checks only the lengths: n + 1 column starts, and one row index per value. The contents go in as
// given, neither the order of `jc` nor the range of `ir` being looked at. With n = 2 and jc = {0,
// 1, 3}, the second column owns entries 1 and 2.
mxArray *BuiltinHost::sparse(std::size_t m, std::size_t n, std::vector<mwIndex> jc,
                             std::vector<mwIndex> ir, std::vector<double> pr) {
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

// Leaves even the n + 1 column starts out, so a huge shape costs no memory; only the shape and the
// sparse flag may be relied on.
mxArray *BuiltinHost::sparse_shape_only(std::size_t m, std::size_t n) {
  auto array = std::make_unique<mxArray>();
  array->sparse = true;
  array->m = m;
  array->n = n;
  return adopt(std::move(array));
}

// The sparse form is decided before the class, so a sparse record of any class gets all-zero
// column starts, meaning no entries. `complex` sets the flag in every case, but imaginary values
// are stored only for a full double array.
mxArray *BuiltinHost::of_class(ArrayClass array_class, std::size_t m, std::size_t n,
                               bool sparse_form, bool complex) {
  auto array = std::make_unique<mxArray>();
  array->array_class = array_class;
  array->sparse = sparse_form;
  array->complex = complex;
  array->m = m;
  array->n = n;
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
    array->data.assign(m * n * builtin_element_bytes(array_class), 0);
  }
  return adopt(std::move(array));
}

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
    // Double lands here too. The throw comes before adopt, so the unfinished record is freed and
    // the host never holds it.
    default: throw std::invalid_argument("numeric: not single or an integer class");
  }
  return adopt(std::move(array));
}

// Stores the element pointers, not copies, so the elements must stay alive as long as the cell is
// read. A null element is accepted and stands for an empty one.
mxArray *BuiltinHost::cell(std::size_t m, std::size_t n, std::vector<const mxArray *> elements) {
  if (elements.size() != m * n) throw std::invalid_argument("cell: elements do not match m x n");
  auto array = std::make_unique<mxArray>();
  array->array_class = ArrayClass::Cell;
  array->m = m;
  array->n = n;
  for (const mxArray *element : elements) array->cells.push_back(const_cast<mxArray *>(element));
  return adopt(std::move(array));
}

mxArray *BuiltinHost::text(std::string characters) {
  auto array = std::make_unique<mxArray>();
  array->array_class = ArrayClass::Char;
  array->m = 1;
  // Read before the move on the next line takes the characters away; an empty string gives 1 x 0.
  array->n = characters.size();
  array->text = std::move(characters);
  return adopt(std::move(array));
}

mxArray *BuiltinHost::logical(bool value) {
  auto array = std::make_unique<mxArray>();
  array->array_class = ArrayClass::Logical;
  array->m = 1;
  array->n = 1;
  // The truth value is kept in `real` as 1.0 or 0.0, not as a byte in `data`.
  array->real = {value ? 1.0 : 0.0};
  return adopt(std::move(array));
}

mxArray *BuiltinHost::create_double_matrix(std::size_t m, std::size_t n) {
  // Counting comes first in every create: a refused one throws HostError here, before anything is
  // built or adopted.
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
  // This refusal answers null instead of throwing, so the caller has to test the result; the
  // attempt has already been counted.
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
  // Every element starts null, that is empty; {2, 3, 4} gives 2 * 12 = 24 of them.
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
