// The grid judge (grid_check.h): decodes a call, works out from the
// contract what it must end in, runs it through the built-in host and holds
// the module to that.
#include "tests/fuzz/grid_check.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "gateway/entries/entries.h"
#include "host/builtin/builtin_host.h"
#include "tests/fuzz/call_bytes.h"
#include "tests/fuzz/judge_breach.h"
#include "tests/support/allocation_control.h"

namespace {

using namespace std::string_literals;

// Turns a byte string into one call of the grid entry, predicts how it must end and compares.
// decode reads the bytes into a Call, make_cost and make_value build its arguments in the host,
// and expected_error walks the argument tests over the same Call, filling a Grid when they pass.
// model_matrix builds the expected sparse matrix from that Grid, and its size decides whether
// running out of memory is predicted instead. check_grid_call settles the prediction before it
// sets the host's limits and runs the call; the matrix must then match exactly, weights down to
// the bit.
const double nan_value = std::numeric_limits<double>::quiet_NaN();
const double inf = std::numeric_limits<double>::infinity();

// Code after a breach relies on it not returning: check_grid_call reads W straight after reporting
// that it is null.
#define breach(...) judge_breach("grid", __VA_ARGS__)

struct Expected {
  const char *identifier;  // null: the call succeeds
  std::string text;
};

const char *const option_list =
    "the options are 'Connectivity', 'Weight', 'Spacing', 'Elevation', 'Walk', 'WalkCoefficients', "
    "'SlopeThreshold', 'Friction' and 'Progress'.";

// The values an option may be given (grid_check.h: one value byte % 17).
enum ValueKind : std::uint8_t {
  first_scalar = 0,  // 0 .. 6: 4, 6, 8, 18, 26, 5, NaN
  pair_row = 7,      // [4 8]
  first_text = 8,    // 8 .. 12: 'mean', 'target', 'source', 'MEAN', 'median'
  spacing_row = 13,  // a count byte % 4, then that many spacing codes
  spacing_scalar = 14,
  int32_value = 15,
  nul_text = 16,  // 'target' and a NUL: no rule
};
const double scalar_values[] = {4, 6, 8, 18, 26, 5, nan_value};
const std::string text_values[] = {"mean", "target", "source", "MEAN", "median", "target\0"s};
// The largest spacing whose diagonal along two dimensions is finite, the
// next above it, and the smallest whose knight's move overflows; last 16,
// which a 'Connectivity' given a spacing's value takes for knight's moves.
const double spacing_values[] = {1,    0.5, 2,      3.7, 0, -1, inf, nan_value, 1e-300, 1e300, 0.1, 7,
                                 9.4807519081091759e+153, 9.4807519081091774e+153,
                                 5.9961539921224776e+153, 16};
constexpr int spacing_value_count = sizeof spacing_values / sizeof spacing_values[0];
// Seven names, then one that is no char row (non_char_name), then names
// with a NUL: before, after or in one the grid knows, then 'Progress' and
// the five walking options.
const std::string option_names[] = {"Connectivity",    "Weight",          "Spacing",
                                    "connectivity",    "WEIGHT",          "sPaCiNg",
                                    "Bogus",           "",                "Weight\0junk"s,
                                    "\0Spacing"s,      "Conn\0ectivity"s, "Progress",
                                    "Elevation",       "Walk",            "WalkCoefficients",
                                    "SlopeThreshold",  "Friction"};
constexpr std::uint8_t non_char_name = 7;
// The names a name byte picks by its value modulo this count; 'Progress' by
// a byte of 14 modulo 16 instead, and a walking option by a byte of 15
// modulo 16, the byte / 16 modulo 5 picking which.
constexpr int option_name_codes = 11;
constexpr std::uint8_t progress_name = option_name_codes;
constexpr std::uint8_t first_walk_name = progress_name + 1;  // they take values of their own
constexpr int walk_name_count = 5;

// The walking options' values (grid_check.h).
const double elevation_values[] = {0,    1,     -1,    10,     100,       -50, 0.5,  3.3,
                                   1000, -1000, 1e300, -1e300, nan_value, inf, -inf, 7};
const std::string walk_texts[] = {"none", "tobler", "langmuir", "TOBLER", "hike", "tobler\0"s};
const double coefficient_values[] = {0.72, 6.0, 1.9998, -1.9998, 0, -1, 1, 2.5, nan_value, inf};
const double walk_scalars[] = {-0.2125, 0, -0.5, 0.3, -1, nan_value, inf, 1, 2.5, -0.0};

struct Value {
  ValueKind kind;
  std::vector<double> numbers;        // a double value's elements
  const std::string *text = nullptr;  // a text value
  // An elevation model: double of cost's shape, single m x n (the cost's
  // first two dimensions), or -1: not one (numbers, or int32_value).
  int elevation = -1;
};
constexpr int elevation_double = 0, elevation_single = 1;

struct Pair {
  std::uint8_t name;  // an index of option_names, or non_char_name
  Value value;
};

struct Call {
  int nlhs = 0;
  std::uint8_t cost_class = 0;     // 0 double, 1 complex, 2 another class
  ArrayClass other = ArrayClass::Double;  // with 2: single, an integer class or logical
  std::vector<std::size_t> asked;  // the dimensions as decoded
  std::vector<double> costs;       // as double(cost) reads them
  std::vector<std::uint64_t> raw;  // an integer cost's own bits, two's complement
  bool refuse_matrix = false;
  std::size_t memory_limit = SIZE_MAX;
  std::vector<Pair> pairs;
  bool dangling = false;  // a name without its value
};

// The classes of a cost that is neither double nor complex (grid_check.h).
const ArrayClass other_classes[10] = {ArrayClass::Single, ArrayClass::Int8,   ArrayClass::UInt8,
                                      ArrayClass::Int16,  ArrayClass::UInt16, ArrayClass::Int32,
                                      ArrayClass::UInt32, ArrayClass::Int64,  ArrayClass::UInt64,
                                      ArrayClass::Logical};

bool is_signed_class(ArrayClass c) {
  return c == ArrayClass::Int8 || c == ArrayClass::Int16 || c == ArrayClass::Int32 ||
         c == ArrayClass::Int64;
}

std::size_t integer_bytes(ArrayClass c) {
  switch (c) {
    case ArrayClass::Int8:
    case ArrayClass::UInt8: return 1;
    case ArrayClass::Int16:
    case ArrayClass::UInt16: return 2;
    case ArrayClass::Int32:
    case ArrayClass::UInt32: return 4;
    default: return 8;
  }
}

Value read_value(ByteReader &in) {
  Value v{static_cast<ValueKind>(in.byte() % 17), {}, nullptr};
  if (v.kind < pair_row) {
    v.numbers = {scalar_values[v.kind]};
  } else if (v.kind == pair_row) {
    v.numbers = {4, 8};
  } else if (v.kind < spacing_row) {
    v.text = &text_values[v.kind - first_text];
  } else if (v.kind == nul_text) {
    v.text = &text_values[5];
  } else if (v.kind == spacing_row) {
    const int count = in.byte() % 4;
    for (int i = 0; i < count; ++i) v.numbers.push_back(spacing_values[in.byte() % spacing_value_count]);
  } else if (v.kind == spacing_scalar) {
    v.numbers = {spacing_values[in.byte() % spacing_value_count]};
  }
  return v;
}

bool same_name_index(std::uint8_t name, const char *option) {
  return option_names[name] == option;
}

// A walking option's value: for 'Elevation' a kind byte % 4 (0 double
// and 1 single, each with a code a cell, elevation_values; 2 a 1 x 1
// double; 3 int32), for 'Walk' a byte % 7 (0-4 walk_texts, 5 the number
// 1, 6 'tobler' and a NUL: no rule),
// for 'WalkCoefficients' a byte % 8 (0-5 four codes of
// coefficient_values, 6 three, 7 int32), else a byte % 12 (walk_scalars,
// 10 [-0.1 -0.2], 11 int32).
Value read_walk_value(ByteReader &in, std::uint8_t name, std::size_t cells) {
  Value v{first_scalar, {}, nullptr};
  const std::uint8_t kind = in.byte();
  if (same_name_index(name, "Elevation")) {
    if (kind % 4 < 2) {
      v.elevation = kind % 4;
      for (std::size_t c = 0; c < cells; ++c) v.numbers.push_back(elevation_values[in.byte() % 16]);
    } else if (kind % 4 == 2) {
      v.numbers = {elevation_values[in.byte() % 16]};
    } else {
      v.kind = int32_value;
    }
  } else if (same_name_index(name, "Walk")) {
    if (kind % 7 == 5)
      v.numbers = {1};
    else
      v.text = &walk_texts[kind % 7 == 6 ? 5 : kind % 7];
  } else if (same_name_index(name, "WalkCoefficients")) {
    if (kind % 8 == 7) {
      v.kind = int32_value;
    } else {
      const int count = kind % 8 == 6 ? 3 : 4;
      for (int c = 0; c < count; ++c) v.numbers.push_back(coefficient_values[in.byte() % 10]);
    }
  } else if (kind % 12 < 10) {
    v.numbers = {walk_scalars[kind % 12]};
  } else if (kind % 12 == 10) {
    v.numbers = {-0.1, -0.2};
  } else {
    v.kind = int32_value;
  }
  return v;
}

Call decode(const std::uint8_t *data, std::size_t size) {
  ByteReader in{data, size};
  Call call;
  call.nlhs = in.byte() & 3;
  const std::uint8_t class_byte = in.byte() % 8;
  call.cost_class = class_byte < 6 ? 0 : class_byte - 5;
  if (call.cost_class == 2) call.other = other_classes[in.byte() % 10];
  const std::uint8_t shape = in.byte() % 6;
  const std::size_t dimensions = shape < 3 ? 2 : (shape < 5 ? 3 : 4);
  std::size_t cells = 1;
  for (std::size_t a = 0; a < dimensions; ++a) {
    call.asked.push_back(in.byte() % (grid_fuzz_side + 1));
    cells *= call.asked.back();
  }
  for (std::size_t v = 0; v < cells; ++v) {
    const std::uint8_t code = in.byte() % 16;
    if (call.cost_class != 2 || call.other == ArrayClass::Logical) {
      call.costs.push_back(grid_cost_at(code));
    } else if (call.other == ArrayClass::Single) {
      call.costs.push_back(static_cast<double>(static_cast<float>(grid_cost_at(code))));
    } else {
      call.raw.push_back(grid_integer_cost_at(call.other, code));
      call.costs.push_back(grid_integer_as_double(call.other, call.raw.back()));
    }
  }
  const std::uint8_t host_byte = in.byte();
  if (host_byte >= 0xC0)
    call.refuse_matrix = true;
  else if (host_byte >= 0x80)
    call.memory_limit = static_cast<std::size_t>(host_byte & 63) * 512;
  const std::uint8_t options = in.byte();
  for (int p = 0; p < options % 4; ++p) {
    Pair pair;
    const std::uint8_t name = in.byte();
    pair.name = name % 16 == 14   ? progress_name
                : name % 16 == 15 ? first_walk_name + (name / 16) % walk_name_count
                                  : name % option_name_codes;
    pair.value =
        pair.name >= first_walk_name ? read_walk_value(in, pair.name, cells) : read_value(in);
    call.pairs.push_back(pair);
  }
  call.dangling = (options & 0x80) != 0;
  return call;
}

const mxArray *make_value(BuiltinHost &host, const Value &v, const Call &call) {
  if (v.elevation == elevation_double) return host.full(call.asked, v.numbers);
  if (v.elevation == elevation_single) {
    const std::size_t m = call.asked[0], n = call.asked[1];
    auto *single = const_cast<mxArray *>(host.of_class(ArrayClass::Single, m, n));
    // The first m * n codes, each rounded to single.
    for (std::size_t c = 0; c < m * n && c < v.numbers.size(); ++c) {
      const float e = static_cast<float>(v.numbers[c]);
      std::memcpy(single->data.data() + 4 * c, &e, 4);
    }
    return single;
  }
  if (v.text != nullptr) return host.text(*v.text);
  if (v.kind == int32_value) return host.of_class(ArrayClass::Int32, 1, 1);
  return host.row(v.numbers);
}

// The cost array as the host holds it (trailing dimensions of 1 dropped).
// Single and the integer classes hold their own values, the same shape as
// the double one; a logical one its shape alone.
const mxArray *make_cost(BuiltinHost &host, const Call &call) {
  const mxArray *cost = host.full(call.asked, call.costs);
  if (call.cost_class == 2) {
    if (call.other == ArrayClass::Logical) return host.of_class(ArrayClass::Logical, 1, 1);
    return grid_typed_cost(host, call.other, cost, call.raw);
  }
  if (call.cost_class == 1) {
    auto *complex = const_cast<mxArray *>(cost);
    complex->complex = true;
    complex->imaginary.assign(complex->real.size(), 0.0);
  }
  return cost;
}

// Names and rules are matched whole, every character (a NUL too), case aside.
bool same_name(const std::string &a, const char *b) {
  const std::size_t length = std::strlen(b);
  if (a.size() != length) return false;
  for (std::size_t i = 0; i < length; ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

// How an unknown name is shown: a NUL as '?' (the names here are ASCII and
// short).
std::string shown_name(const std::string &name) {
  std::string shown = name;
  for (char &c : shown)
    if (c == '\0') c = '?';
  return shown;
}

struct Grid {
  std::size_t d[3] = {1, 1, 1};
  std::size_t dimensions = 2;  // as the host counts them
  int connectivity = 8;
  int rule = 0;  // 0 mean, 1 target, 2 source
  double spacing[3] = {1, 1, 1};
  int walk = 0;  // 0 none, 1 tobler, 2 langmuir
  bool has_elevation = false;
  std::vector<double> elevation;  // a cell each, as the module reads it
  double k[4] = {0.72, 6.0, 1.9998, -1.9998};
  double threshold = -0.2125;
  double friction = 1;
  bool progress = false;
};

// The host's dimensions of an array: every one, or m x n.
std::vector<std::size_t> shape_of(const mxArray *a) {
  if (a->dimensions.empty()) return {a->m, a->n};
  return std::vector<std::size_t>(a->dimensions.begin(), a->dimensions.end());
}

bool is_finite(double x) { return x == x && x != inf && x != -inf; }

// Minus infinity is no wall: it counts as a negative cost, which expected_error refuses before a
// model is built.
bool is_wall(double c) { return std::isnan(c) || c == inf; }

// Whether `move` is one of the connectivity's: components in {-1, 0, 1}
// along at most as many dimensions as it allows, and with 16 the knight's
// moves (+-1, +-2) and (+-2, +-1). Connectivity 8 in a volume is refused;
// 26 on a single slice moves along two axes at most, since nothing lies
// beside it along the third.
bool is_connectivity_move(const Grid &g, const int move[3]) {
  const int most_axes = g.connectivity == 4 || g.connectivity == 6    ? 1
                        : g.connectivity == 8 || g.connectivity == 18 || g.connectivity == 16 ? 2
                                                                      : 3;
  const bool knight = move[2] == 0 && std::abs(move[0]) + std::abs(move[1]) == 3;
  if (knight ? g.connectivity != 16 : (std::abs(move[0]) > 1 || std::abs(move[1]) > 1))
    return false;
  int axes = 0;
  for (int a = 0; a < 3; ++a) axes += move[a] != 0;
  return axes > 0 && axes <= most_axes;
}

// The step length of `move`: e = |move[a]| * spacing[a] along each
// dimension moved, its root of the sum of the squares, in dimension order.
double step_of(const Grid &g, const int move[3]) {
  double sum = 0;
  int moved = 0;
  double one = 0;
  for (int a = 0; a < 3; ++a)
    if (move[a] != 0) {
      const double e = std::abs(move[a]) * g.spacing[a];
      sum = moved == 0 ? e * e : sum + e * e;
      one = e;
      moved += 1;
    }
  return moved == 1 ? one : std::sqrt(sum);
}

// Whether every step the grid has is of finite length: a move it has is
// one that lands inside from some cell, shorter than the grid along each
// dimension.
bool steps_finite(const Grid &g) {
  for (int dk = -1; dk <= 1; ++dk)
    for (int dj = -2; dj <= 2; ++dj)
      for (int di = -2; di <= 2; ++di) {
        const int move[3] = {di, dj, dk};
        if (!is_connectivity_move(g, move)) continue;
        bool fits = true;
        for (int a = 0; a < 3; ++a)
          fits = fits && static_cast<std::size_t>(std::abs(move[a])) < g.d[a];
        if (fits && !(step_of(g, move) < inf)) return false;
      }
  return true;
}

// The argument tests, in the documented order; fills *grid when all pass.
Expected expected_error(const Call &call, const mxArray *cost,
                        const std::vector<const mxArray *> &values, Grid *grid) {
  if ((2 * call.pairs.size() + call.dangling) % 2 != 0)
    return {"quillomar_grid:optionPairs", "Options come in name-value pairs after cost."};
  if (call.nlhs > 1)
    return {"quillomar_grid:outputCount", "quillomar_grid returns 1 output argument."};
  if (call.cost_class == 1 || (call.cost_class == 2 && call.other == ArrayClass::Logical))
    return {"quillomar_grid:costClass",
            "cost must be a real numeric array (double, single or an integer class)."};
  const std::size_t dimensions = std::max<std::size_t>(2, cost->dimensions.size());
  if (dimensions > 3) return {"quillomar_grid:costDimensions", "cost must have 2 or 3 dimensions."};
  grid->dimensions = dimensions;
  // The host's shape: every dimension when there are three, else m x n.
  const bool volume = cost->dimensions.size() == 3;
  grid->d[0] = cost->m;
  grid->d[1] = volume ? cost->dimensions[1] : cost->n;
  grid->d[2] = volume ? cost->dimensions[2] : 1;
  const bool flat = grid->d[2] == 1;
  grid->connectivity = flat ? 8 : 26;
  const Expected connectivity = {
      "quillomar_grid:connectivity",
      "Connectivity must be 4, 8 or 16 for a 2-D cost, 6, 18 or 26 for a 3-D one."};
  const Expected weight = {"quillomar_grid:weight", "Weight must be 'mean', 'target' or 'source'."};
  const Expected spacing = {
      "quillomar_grid:spacing",
      "Spacing must be positive and finite: one value, or one per dimension of cost."};
  for (std::size_t p = 0; p < call.pairs.size(); ++p) {
    const Pair &pair = call.pairs[p];
    if (pair.name == non_char_name)
      return {"quillomar_grid:optionName", "An option name must be a character string."};
    const std::string &name = option_names[pair.name];
    const Value &v = pair.value;
    const bool numeric = v.text == nullptr && v.kind != int32_value;
    if (same_name(name, "Connectivity")) {
      if (!numeric || v.numbers.size() != 1) return connectivity;
      const double c = v.numbers[0];
      const bool flat_only = c == 4 || c == 8 || c == 16;
      if (!(flat_only || c == 6 || c == 18 || c == 26) || (flat_only && !flat)) return connectivity;
      grid->connectivity = static_cast<int>(c);
    } else if (same_name(name, "Weight")) {
      if (v.text == nullptr) return weight;
      if (same_name(*v.text, "mean"))
        grid->rule = 0;
      else if (same_name(*v.text, "target"))
        grid->rule = 1;
      else if (same_name(*v.text, "source"))
        grid->rule = 2;
      else
        return weight;
    } else if (same_name(name, "Spacing")) {
      const std::size_t given = v.numbers.size();
      if (!numeric || (given != 1 && given != dimensions && given != 3)) return spacing;
      for (const double s : v.numbers)
        if (!(s > 0 && s < inf)) return spacing;
      for (std::size_t a = 0; a < 3; ++a)
        grid->spacing[a] = given == 1 ? v.numbers[0] : (a < given ? v.numbers[a] : 1.0);
    } else if (same_name(name, "Elevation")) {
      const mxArray *e = values[p];
      const bool single = e->array_class == ArrayClass::Single;
      if (!(e->array_class == ArrayClass::Double || single) || e->complex || e->sparse ||
          shape_of(e) != shape_of(cost))
        return {"quillomar_grid:elevation",
                "Elevation must be a real double or single array of cost's size."};
      grid->has_elevation = true;
      grid->elevation.clear();
      for (std::size_t c = 0; c < call.costs.size(); ++c)
        grid->elevation.push_back(single ? static_cast<double>(static_cast<float>(v.numbers[c]))
                                         : v.numbers[c]);
    } else if (same_name(name, "Walk")) {
      const Expected walk = {"quillomar_grid:walk", "Walk must be 'none', 'tobler' or 'langmuir'."};
      if (v.text == nullptr) return walk;
      if (same_name(*v.text, "none"))
        grid->walk = 0;
      else if (same_name(*v.text, "tobler"))
        grid->walk = 1;
      else if (same_name(*v.text, "langmuir"))
        grid->walk = 2;
      else
        return walk;
    } else if (same_name(name, "WalkCoefficients")) {
      if (!numeric || v.numbers.size() != 4)
        return {"quillomar_grid:walkCoefficients",
                "WalkCoefficients must be 4 finite values [a b c d]."};
      for (int c = 0; c < 4; ++c) {
        if (!is_finite(v.numbers[c]))
          return {"quillomar_grid:walkCoefficients",
                  "WalkCoefficients must be 4 finite values [a b c d]."};
        grid->k[c] = v.numbers[c];
      }
    } else if (same_name(name, "SlopeThreshold")) {
      if (!numeric || v.numbers.size() != 1 || !is_finite(v.numbers[0]) || v.numbers[0] > 0)
        return {"quillomar_grid:slopeThreshold",
                "SlopeThreshold must be a finite value, 0 or below."};
      grid->threshold = v.numbers[0];
    } else if (same_name(name, "Friction")) {
      if (!numeric || v.numbers.size() != 1 || !is_finite(v.numbers[0]) || v.numbers[0] < 0)
        return {"quillomar_grid:friction", "Friction must be a finite value, 0 or above."};
      grid->friction = v.numbers[0];
    } else if (same_name(name, "Progress")) {
      // A double 0 or 1 (the fuzzed values hold no logical).
      if (!numeric || v.numbers.size() != 1 || !(v.numbers[0] == 0 || v.numbers[0] == 1))
        return {"quillomar_grid:progress", "Progress must be true or false."};
      grid->progress = v.numbers[0] == 1;
    } else {
      return {"quillomar_grid:unknownOption",
              "Unknown option '" + shown_name(name) + "'; " + option_list};
    }
  }
  if (!steps_finite(*grid))
    return {"quillomar_grid:spacingTooLarge", "Spacing is too large: a step length overflows."};
  if (grid->walk != 0 && !grid->has_elevation)
    return {"quillomar_grid:elevationMissing", "Walk 'tobler' and 'langmuir' need an Elevation."};
  const double *k = grid->k;
  if (grid->walk == 2 &&
      !(k[0] >= 0 && k[1] >= 0 && k[3] <= 0 && k[0] + k[2] * grid->threshold >= 0))
    return {"quillomar_grid:walkCoefficients",
            "WalkCoefficients must give no step a negative time: a >= 0, b >= 0, d <= 0 and a + c "
            "* SlopeThreshold >= 0."};
  for (const double c : call.costs)
    if (c < 0)
      return {"quillomar_grid:costNegative", "cost must not be negative; NaN and Inf mark walls."};
  if (grid->walk != 0)
    for (std::size_t c = 0; c < call.costs.size(); ++c)
      if (!is_wall(call.costs[c]) && !is_finite(grid->elevation[c]))
        return {"quillomar_grid:elevationValues",
                "Elevation must be finite at every cell that is no wall."};
  return {nullptr, ""};
}

struct Matrix {
  std::vector<mwIndex> jc, ir;
  std::vector<double> pr;
};

// The model's W: for every cell in storage order, every move of
// components in {-1, 0, 1} along at most as many dimensions as the
// connectivity allows, and with 16 the knight's moves (+-1, +-2) and
// (+-2, +-1), landing inside and with no wall among the cells crossed (a
// knight's two between its ends: those of the points 0.3 and 0.7 along it,
// rounded to the nearest cell), its row and weight (a knight's mean: the
// four costs summed in ascending cell order, / 4); each column's rows sorted.
Matrix model_matrix(const Grid &g, const std::vector<double> &costs) {
  const std::size_t cells = g.d[0] * g.d[1] * g.d[2];
  const auto cell_at = [&](long long i, long long j, long long k) {
    return static_cast<std::size_t>(i) +
           g.d[0] * (static_cast<std::size_t>(j) + g.d[1] * static_cast<std::size_t>(k));
  };
  Matrix w;
  w.jc.push_back(0);
  for (std::size_t v = 0; v < cells; ++v) {
    const std::size_t at[3] = {v % g.d[0], (v / g.d[0]) % g.d[1], v / (g.d[0] * g.d[1])};
    std::vector<std::pair<mwIndex, double>> column;
    for (int dk = -1; dk <= 1; ++dk)
      for (int dj = -2; dj <= 2; ++dj)
        for (int di = -2; di <= 2; ++di) {
          const int move[3] = {di, dj, dk};
          if (!is_connectivity_move(g, move)) continue;
          const bool knight = dk == 0 && std::abs(di) + std::abs(dj) == 3;
          bool inside = true;
          std::size_t to[3];
          for (int a = 0; a < 3; ++a) {
            const auto p = static_cast<long long>(at[a]) + move[a];
            inside = inside && p >= 0 && p < static_cast<long long>(g.d[a]);
            to[a] = static_cast<std::size_t>(p);
          }
          if (!inside) continue;
          const std::size_t u = to[0] + g.d[0] * (to[1] + g.d[1] * to[2]);
          std::vector<std::size_t> crossed = {v, u};
          if (knight)
            for (const double t : {0.3, 0.7})
              crossed.push_back(cell_at(static_cast<long long>(at[0]) + std::lround(t * di),
                                        static_cast<long long>(at[1]) + std::lround(t * dj),
                                        static_cast<long long>(at[2])));
          bool walled = false;
          for (const std::size_t c : crossed) walled = walled || is_wall(costs[c]);
          if (walled) continue;
          const double step = step_of(g, move);
          if (knight) std::sort(crossed.begin(), crossed.end());
          // The rule's weight with x in place of the step length.
          const auto term = [&](double x) {
            if (g.rule == 1) return x * costs[u];
            if (g.rule == 2) return x * costs[v];
            if (!knight) return x * (costs[v] + costs[u]) / 2;
            return x *
                   (((costs[crossed[0]] + costs[crossed[1]]) + costs[crossed[2]]) +
                    costs[crossed[3]]) /
                   4;
          };
          double weight = term(step);
          if (g.walk != 0) {
            const double dh = g.elevation[u] - g.elevation[v];
            if (g.walk == 1) {
              const double time =
                  step / ((6.0 / 3.6) * std::exp(-3.5 * std::fabs(dh / step + 0.05)));
              weight = term(time);
              if (std::isnan(weight)) weight = 0;  // Inf * 0: endless through free cells
            } else {
              const double q = dh / step;
              const double k = q > 0 ? g.k[1] : q >= g.threshold ? g.k[2] : g.k[3];
              double time = g.k[0] * step + k * dh;
              if (time < 0) time = 0;
              if (std::isnan(time)) time = inf;
              weight = g.friction == 0 ? time : time + g.friction * term(step);
            }
          }
          column.emplace_back(u, weight);
        }
    std::sort(column.begin(), column.end(),
              [](const auto &a, const auto &b) { return a.first < b.first; });
    for (const auto &[row, weight] : column) {
      w.ir.push_back(row);
      w.pr.push_back(weight);
    }
    w.jc.push_back(w.ir.size());
  }
  return w;
}

// Comparing bytes tells 0.0 from -0.0 and lets identical NaNs match, which == would not. A NaN can
// arise: a diagonal step with spacing 1e300 overflows to infinity, and infinity times a cost of 0
// is NaN.
bool same_bits(const std::vector<double> &a, const std::vector<double> &b) {
  return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * 8) == 0);
}

}  // namespace

std::uint64_t grid_integer_cost_at(ArrayClass c, std::uint8_t code) {
  const std::size_t bits = 8 * integer_bytes(c);
  const bool is_signed = is_signed_class(c);
  // The class's largest and least values, as two's-complement bits.
  const std::uint64_t high = is_signed ? (std::uint64_t{1} << (bits - 1)) - 1
                                       : (bits == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << bits) - 1);
  const std::uint64_t low = is_signed ? ~high : 0;
  const std::uint64_t past_53 = bits == 64 ? (std::uint64_t{1} << 53) + 1 : 5;
  const std::uint64_t past_53_odd = bits == 64 ? (std::uint64_t{1} << 53) + 3 : 6;
  const std::uint64_t minus_one = is_signed ? ~std::uint64_t{0} : 11;
  const std::uint64_t values[16] = {0,    1,       2,           3,          7, 10, 100,       127,
                                    high, past_53, past_53_odd, minus_one, low, 4, high - 1, 1};
  return values[code % 16];
}

double grid_integer_as_double(ArrayClass c, std::uint64_t raw) {
  if (is_signed_class(c)) return static_cast<double>(static_cast<std::int64_t>(raw));
  return static_cast<double>(raw);
}

mxArray *grid_typed_cost(BuiltinHost &host, ArrayClass c, const mxArray *as_double,
                         const std::vector<std::uint64_t> &raw) {
  const std::size_t cells = as_double->real.size();
  mxArray *typed = host.numeric(c, as_double->m, as_double->n, std::vector<double>(cells, 0.0));
  typed->dimensions = as_double->dimensions;
  if (c == ArrayClass::Single) {
    for (std::size_t v = 0; v < cells; ++v) {
      const auto value = static_cast<float>(as_double->real[v]);
      std::memcpy(typed->data.data() + v * sizeof value, &value, sizeof value);
    }
  } else {
    // Each integer's low bytes, little-endian as the machine is.
    const std::size_t bytes = integer_bytes(c);
    for (std::size_t v = 0; v < cells; ++v)
      std::memcpy(typed->data.data() + v * bytes, &raw[v], bytes);
  }
  return typed;
}

// Mixes ordinary costs with the edges of double: the smallest subnormal, values whose products can
// overflow or underflow, -0.0, both kinds of wall and two negative costs.
double grid_cost_at(std::uint8_t code) {
  const double costs[16] = {0,        1,      2,    0.5,       3.7, 7,  0.1,  1e300,
                            4.9e-324, 1e-300, -0.0, nan_value, inf, -1, -inf, 10};
  return costs[code % 16];
}

std::string check_grid_call(const std::uint8_t *data, std::size_t size) {
  const Call call = decode(data, size);
  BuiltinHost host;
  const mxArray *cost = make_cost(host, call);
  std::vector<const mxArray *> inputs = {cost};
  for (const Pair &pair : call.pairs) {
    inputs.push_back(pair.name == non_char_name ? host.scalar(1)
                                                : host.text(option_names[pair.name]));
    inputs.push_back(make_value(host, pair.value, call));
  }
  if (call.dangling) inputs.push_back(host.text("Weight"));

  std::vector<const mxArray *> values;
  for (std::size_t p = 0; p < call.pairs.size(); ++p) values.push_back(inputs[2 + 2 * p]);
  Grid grid;
  Expected expected = expected_error(call, cost, values, &grid);
  Matrix model;
  if (expected.identifier == nullptr) {
    model = model_matrix(grid, call.costs);
    const std::size_t bytes = 16 * model.ir.size() + 8 * model.jc.size();
    // The host holds W twice (memory_room.h); the module asks before it
    // makes W, and a host that answers null is refused as well.
    if (call.refuse_matrix || bytes > call.memory_limit / 2)
      expected = {"quillomar:outOfMemory", "Out of memory."};
  }

  host.refuse_sparse_creation(call.refuse_matrix);
  host.limit_memory(call.memory_limit);
  const std::size_t held = host.arrays_held();
  allocation_reset();
  CallResult result = host.call(quillomar_grid_entry, call.nlhs, inputs);
  // No output asked for (ans): the same call with one shows W.
  if (call.nlhs == 0 && result.ok) result = host.call(quillomar_grid_entry, 1, inputs);
  if (allocations_live() != 0) breach("%ld allocations live after the call", allocations_live());
  if (!result.warnings.empty()) breach("a warning: \"%s\"", result.warnings[0].c_str());

  if (expected.identifier != nullptr) {
    if (result.ok) breach("succeeded, expected \"%s\"", expected.text.c_str());
    if (!same_text(result.error, expected.text.c_str()) ||
        !same_text(result.error_identifier, expected.identifier))
      breach("\"%s\" (%s), expected \"%s\" (%s)", result.error.c_str(),
             result.error_identifier.c_str(), expected.text.c_str(), expected.identifier);
    if (host.arrays_held() != held) breach("an error left %zu arrays", host.arrays_held() - held);
    if (!result.outputs.empty() && result.outputs[0] != nullptr) breach("an error set W");
    return result.error;
  }
  if (!result.ok)
    breach("\"%s\" (%s), expected W", result.error.c_str(), result.error_identifier.c_str());
  const mxArray *W = result.outputs.at(0);
  if (W == nullptr) breach("no W");
  const std::size_t cells = model.jc.size() - 1;
  if (!W->sparse || W->complex || W->m != cells || W->n != cells)
    breach("W is not a real %zu x %zu sparse matrix", cells, cells);
  if (W->jc != model.jc) breach("the column starts differ from the model's");
  if (W->ir != model.ir) breach("the rows differ from the model's");
  if (!same_bits(W->real, model.pr)) breach("the weights differ from the model's");
  if (call.cost_class == 2) {
    // And to the bit the W of the same call over double(cost).
    std::vector<const mxArray *> as_double = inputs;
    as_double[0] = host.full(call.asked, call.costs);
    const CallResult twin = host.call(quillomar_grid_entry, 1, as_double);
    if (!twin.ok) breach("double(cost) failed: \"%s\"", twin.error.c_str());
    const mxArray *W_double = twin.outputs.at(0);
    if (W->jc != W_double->jc || W->ir != W_double->ir || !same_bits(W->real, W_double->real))
      breach("W differs from double(cost)'s");
  }
  // 'Progress': the last line, on a call of microseconds the only one;
  // nothing printed without it.
  if (grid.progress) {
    const std::string last = "quillomar_grid: W of " + std::to_string(cells) + " cells and " +
                             std::to_string(model.ir.size()) + " edges made in ";
    if (result.printed.rfind(last, 0) != 0 || result.printed.back() != '\n')
      breach("progress printed \"%s\"", result.printed.c_str());
  } else if (!result.printed.empty()) {
    breach("printed \"%s\" without 'Progress'", result.printed.c_str());
  }
  return "ok";
}
