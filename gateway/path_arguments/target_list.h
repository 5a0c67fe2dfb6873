// The targets of a path call, as host code may give them: any real
// numeric array (double, full or sparse, single, any integer class), every
// element a target in storage order, each a whole vertex number in [0, n).
// Read in place, one element at a time, in the array's own type.
#ifndef QUILLOMAR_GATEWAY_TARGET_LIST_H
#define QUILLOMAR_GATEWAY_TARGET_LIST_H

#include <cstddef>

#include "host/mex_api.h"

// 1. count is the array's element count; the value of element k is
//    target_value(list, k), for k < count.
struct TargetList {
  const mxArray *array;
  mxClassID class_id;
  bool sparse;
  const void *data;  // full arrays: the elements; null when there are none
  std::size_t count;
};

// Reads `array` into *list when it is a real numeric array (not logical,
// char, cell, ...). False otherwise. Calling thread only.
bool read_target_list(const mxArray *array, TargetList *list);

// Element k as a double (sparse: 0 where nothing is stored). Calling
// thread only. Cannot fail.
double target_value(const TargetList &list, std::size_t k);

// True when every element is a whole number in [0, n). Cannot fail.
bool are_targets_in_range(const TargetList &list, std::size_t n);

#endif
