#include "gateway/grid_arguments/grid_options.h"

#include <cstdint>
#include <cmath>

#include "gateway/arguments/entry_arguments.h"
#include "gateway/arguments/option_names.h"
#include "gateway/arguments/option_values.h"
#include "gateway/grid_arguments/grid_messages.h"
#include "grid/grid_stencil.h"

namespace {

bool is_spacing(double value) { return value > 0 && value <= grid_largest_finite; }

bool is_finite(double value) {
  return value >= -grid_largest_finite && value <= grid_largest_finite;
}

// Whether `value` is an elevation model for the cost: real, full, double
// or single, of the cost's dimensions d (`dimensions` of them, as the host
// gives the cost's).
bool is_elevation(const mxArray *value, const std::size_t d[3], std::size_t dimensions) {
  const bool single = mxGetClassID(value) == mxSINGLE_CLASS;
  if (!(mxIsDouble(value) || single) || mxIsComplex(value) || mxIsSparse(value)) return false;
  if (static_cast<std::size_t>(mxGetNumberOfDimensions(value)) != dimensions) return false;
  const mwSize *shape = mxGetDimensions(value);
  for (std::size_t a = 0; a < dimensions; ++a)
    if (static_cast<std::size_t>(shape[a]) != d[a]) return false;
  return true;
}

// The tests of the walking rule that take more than one option: a rule
// needs its elevations, and langmuir's coefficients must give no step a
// negative time (grid_walk.h, invariant 3).
const Message *check_walk(const GridWalk &w) {
  if (w.rule == GridWalkRule::none) return nullptr;
  if (w.elevation == nullptr) return &message_grid_elevation_missing;
  if (w.rule == GridWalkRule::langmuir &&
      !(w.a >= 0 && w.b >= 0 && w.d <= 0 && w.a + w.c * w.threshold >= 0))
    return &message_grid_walk_time;
  return nullptr;
}

template <class T>
GridCosts typed_costs(const mxArray *array) {
  return GridCosts(mxGetNumberOfElements(array) > 0 ? static_cast<const T *>(mxGetData(array))
                                                    : nullptr);
}

}  // namespace

bool read_grid_costs(const mxArray *array, GridCosts *costs) {
  if (mxIsSparse(array) || mxIsComplex(array)) return false;
  switch (mxGetClassID(array)) {
    case mxDOUBLE_CLASS: *costs = GridCosts(elements_of(array)); return true;
    case mxSINGLE_CLASS: *costs = typed_costs<float>(array); return true;
    case mxINT8_CLASS: *costs = typed_costs<std::int8_t>(array); return true;
    case mxUINT8_CLASS: *costs = typed_costs<std::uint8_t>(array); return true;
    case mxINT16_CLASS: *costs = typed_costs<std::int16_t>(array); return true;
    case mxUINT16_CLASS: *costs = typed_costs<std::uint16_t>(array); return true;
    case mxINT32_CLASS: *costs = typed_costs<std::int32_t>(array); return true;
    case mxUINT32_CLASS: *costs = typed_costs<std::uint32_t>(array); return true;
    case mxINT64_CLASS: *costs = typed_costs<std::int64_t>(array); return true;
    case mxUINT64_CLASS: *costs = typed_costs<std::uint64_t>(array); return true;
    default: return false;
  }
}

const Message *read_grid_options(const mxArray *const *pairs, int count, const std::size_t d[3],
                                 std::size_t dimensions, GridOptions *options, MessageText *text,
                                 const GridEntryOptions &entry, GridEntryValues *entry_values) {
  const bool flat = d[2] == 1;
  *options = GridOptions{flat ? 8 : 26, GridWeight::mean, {1, 1, 1}, GridWalk{}};
  if (entry_values != nullptr) *entry_values = GridEntryValues{HUGE_VAL, false};
  const bool takes_max_distance = entry.max_distance != nullptr;
  const bool takes_progress = entry.progress != nullptr;
  for (int i = 0; i + 1 < count; i += 2) {
    const mxArray *name_array = pairs[i];
    const mxArray *value = pairs[i + 1];
    OptionName name;
    if (!read_option_name(name_array, &name)) return &message_grid_option_name;
    if (same_name(name, "Connectivity")) {
      if (!is_real_double_scalar(value)) return &message_grid_connectivity;
      const double c = mxGetPr(value)[0];
      const bool flat_only = c == 4 || c == 8 || c == 16;
      if (!(flat_only || c == 6 || c == 18 || c == 26) || (flat_only && !flat))
        return &message_grid_connectivity;
      options->connectivity = static_cast<int>(c);
    } else if (same_name(name, "Weight")) {
      // The rule is read as a name is: at its full length, NULs included.
      OptionName rule;
      if (!read_option_name(value, &rule)) return &message_grid_weight;
      if (same_name(rule, "mean"))
        options->weight = GridWeight::mean;
      else if (same_name(rule, "target"))
        options->weight = GridWeight::target;
      else if (same_name(rule, "source"))
        options->weight = GridWeight::source;
      else
        return &message_grid_weight;
    } else if (same_name(name, "Spacing")) {
      if (!is_real_double_array(value)) return &message_grid_spacing;
      const std::size_t given = mxGetNumberOfElements(value);
      // One for every dimension, one per dimension, or three: a 2-D cost is
      // a volume of one slice, and the spacing between slices is unused.
      if (given != 1 && given != dimensions && given != 3) return &message_grid_spacing;
      const double *values = mxGetPr(value);
      for (std::size_t a = 0; a < given; ++a)
        if (!is_spacing(values[a])) return &message_grid_spacing;
      for (int a = 0; a < 3; ++a)
        options->spacing[a] = given == 1 ? values[0] : (static_cast<std::size_t>(a) < given ? values[a] : 1.0);
    } else if (same_name(name, "Elevation")) {
      if (!is_elevation(value, d, dimensions)) return &message_grid_elevation;
      options->walk.single = !mxIsDouble(value);
      // An empty cost has no cell to read: any address stands for none.
      options->walk.elevation = mxGetNumberOfElements(value) > 0 ? mxGetData(value) : value;
    } else if (same_name(name, "Walk")) {
      // The rule is read as a name is: at its full length, NULs included.
      OptionName rule;
      if (!read_option_name(value, &rule)) return &message_grid_walk;
      if (same_name(rule, "none"))
        options->walk.rule = GridWalkRule::none;
      else if (same_name(rule, "tobler"))
        options->walk.rule = GridWalkRule::tobler;
      else if (same_name(rule, "langmuir"))
        options->walk.rule = GridWalkRule::langmuir;
      else
        return &message_grid_walk;
    } else if (same_name(name, "WalkCoefficients")) {
      if (!is_real_double_array(value) || mxGetNumberOfElements(value) != 4)
        return &message_grid_walk_coefficients;
      const double *k = mxGetPr(value);
      for (int c = 0; c < 4; ++c)
        if (!is_finite(k[c])) return &message_grid_walk_coefficients;
      options->walk.a = k[0];
      options->walk.b = k[1];
      options->walk.c = k[2];
      options->walk.d = k[3];
    } else if (same_name(name, "SlopeThreshold")) {
      if (!is_real_double_scalar(value)) return &message_grid_slope_threshold;
      const double t = mxGetPr(value)[0];
      if (!(is_finite(t) && t <= 0)) return &message_grid_slope_threshold;
      options->walk.threshold = t;
    } else if (same_name(name, "Friction")) {
      if (!is_real_double_scalar(value)) return &message_grid_friction;
      const double f = mxGetPr(value)[0];
      if (!(is_finite(f) && f >= 0)) return &message_grid_friction;
      options->walk.friction = f;
    } else if (takes_max_distance && same_name(name, "MaxDistance")) {
      if (!read_max_distance(value, &entry_values->max_distance)) return entry.max_distance;
    } else if (takes_progress && same_name(name, "Progress")) {
      if (!read_progress(value, &entry_values->progress)) return entry.progress;
    } else {
      // A name too long to read whole is here too: its text is "".
      return unknown_option(name, *entry.unknown, *entry.unknown_long, text);
    }
  }
  // Once every option is read: the moves, and so the steps, depend on the
  // connectivity and the dimensions as much as on the spacing. An infinite
  // step would weigh its edge +Inf (NaN between cells of cost 0), and a
  // front would go round a diagonal that is shorter than the way round.
  if (!grid_steps_finite(d, options->connectivity, options->spacing))
    return &message_grid_spacing_too_large;
  return check_walk(options->walk);
}

namespace {

// read_grid_call's tests, into *call, in its order.
const Message *read_call_into(const mxArray *cost, const mxArray *const *pairs, int count,
                              const GridEntryOptions &entry, MessageText *text, GridCall *call) {
  if (!read_grid_costs(cost, &call->costs)) return &message_grid_cost_class;
  call->dimensions = mxGetNumberOfDimensions(cost);
  if (call->dimensions > 3) return &message_grid_cost_dimensions;
  const mwSize *shape = mxGetDimensions(cost);
  // Hosts differ in mwSize's signedness; a dimension is never negative.
  call->d[0] = static_cast<std::size_t>(shape[0]);
  call->d[1] = static_cast<std::size_t>(shape[1]);
  call->d[2] = call->dimensions == 3 ? static_cast<std::size_t>(shape[2]) : 1;
  call->cells = mxGetNumberOfElements(cost);
  // Vertices are signed 32-bit numbers in quillomar.
  if (call->cells > largest_vertex_count) return &message_grid_cost_too_large;
  return read_grid_options(pairs, count, call->d, call->dimensions, &call->options, text, entry,
                           &call->entry);
}

}  // namespace

GridCall read_grid_call(const mxArray *cost, const mxArray *const *pairs, int count,
                        const GridEntryOptions &entry, MessageText *text, const Message **fault) {
  GridCall call{};
  *fault = read_call_into(cost, pairs, count, entry, text, &call);
  return call;
}

const Message *grid_costs_fault(const GridCall &call) {
  if (grid_first_negative(call.costs, call.cells) != call.cells) return &message_grid_cost_negative;
  if (grid_first_bad_elevation(call.costs, call.options.walk, call.cells) != call.cells)
    return &message_grid_elevation_values;
  return nullptr;
}

CostGridGraph cost_grid_graph_of(const GridCall &call, GridStencil *stencil) {
  if (call.cells > 0)
    make_grid_stencil(call.d, call.options.connectivity, call.options.spacing, stencil);
  return CostGridGraph{call.costs, stencil, call.options.weight,
                       static_cast<std::int32_t>(call.cells), call.options.walk};
}
