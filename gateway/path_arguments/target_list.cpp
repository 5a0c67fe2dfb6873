/*
 * Views a host array in place as a list of vertex numbers. read_target_list checks the class once
 * and records it; target_value uses that record at each read to pick the element type, or searches
 * a column when the array is sparse. The list holds pointers only, so the array must outlive it.
 */
#include "gateway/path_arguments/target_list.h"

#include <cmath>
#include <cstdint>

namespace {

template <class T>
double element(const void *data, std::size_t k) {
  return static_cast<double>(static_cast<const T *>(data)[k]);
}

// The stored value of linear element k of a sparse matrix, or 0.
double sparse_element(const mxArray *array, std::size_t k) {
  const std::size_t rows = mxGetM(array);
  // Elements run down the columns: with 3 rows, k = 7 is row 1 of column 2. A k below the element
  // count implies rows > 0, which the division needs.
  const std::size_t column = k / rows;
  const std::size_t row = k % rows;
  const mwIndex *jc = mxGetJc(array);
  const mwIndex *ir = mxGetIr(array);
  for (mwIndex e = jc[column]; e < jc[column + 1]; ++e)
    if (static_cast<std::size_t>(ir[e]) == row) return mxGetPr(array)[e];
  return 0;
}

}  // namespace

bool read_target_list(const mxArray *array, TargetList *list) {
  const mxClassID id = mxGetClassID(array);
  switch (id) {
    case mxDOUBLE_CLASS:
    case mxSINGLE_CLASS:
    case mxINT8_CLASS:
    case mxUINT8_CLASS:
    case mxINT16_CLASS:
    case mxUINT16_CLASS:
    case mxINT32_CLASS:
    case mxUINT32_CLASS:
    case mxINT64_CLASS:
    case mxUINT64_CLASS:
      break;
    default:
      return false;
  }
  if (mxIsComplex(array)) return false;
  const std::size_t count = mxGetNumberOfElements(array);
  const bool sparse = mxIsSparse(array);
  *list = TargetList{array, id, sparse, (sparse || count == 0) ? nullptr : mxGetData(array), count};
  return true;
}

double target_value(const TargetList &list, std::size_t k) {
  if (list.sparse) return sparse_element(list.array, k);
  switch (list.class_id) {
    case mxSINGLE_CLASS: return element<float>(list.data, k);
    case mxINT8_CLASS: return element<std::int8_t>(list.data, k);
    case mxUINT8_CLASS: return element<std::uint8_t>(list.data, k);
    case mxINT16_CLASS: return element<std::int16_t>(list.data, k);
    case mxUINT16_CLASS: return element<std::uint16_t>(list.data, k);
    case mxINT32_CLASS: return element<std::int32_t>(list.data, k);
    case mxUINT32_CLASS: return element<std::uint32_t>(list.data, k);
    case mxINT64_CLASS: return element<std::int64_t>(list.data, k);
    case mxUINT64_CLASS: return element<std::uint64_t>(list.data, k);
    default: break;
  }
  // Double is the one accepted class the switch does not name.
  return element<double>(list.data, k);
}

bool are_targets_in_range(const TargetList &list, std::size_t n) {
  const double vertices = static_cast<double>(n);
  for (std::size_t k = 0; k < list.count; ++k) {
    const double t = target_value(list, k);
    // The negated form also refuses NaN, for which these comparisons are false. With n = 4, 3
    // passes while 4 and 2.5 fail; an empty list passes.
    if (!(t >= 0 && t < vertices && t == std::trunc(t))) return false;
  }
  return true;
}
