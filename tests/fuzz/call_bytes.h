// The byte format of the call fuzzer: how a string of bytes becomes one call
// of mexFunction exactly as a host presents it, and the writer that the seed
// generator uses to produce strings of that format.
//
// Every string is a call: the reader answers 0 once the bytes run out and
// every field takes its byte modulo its range, so no mutation is wasted on a
// rejected input. Sizes are bounded (max_dimension rows or columns, fewer
// than max_column_entries stored entries per sparse column) so that one
// execution stays in the microseconds, yet n can pass 64, where the heap's
// first node block ends.
//
// Layout, in order:
//   nlhs byte     bits 0-1             0..3 requested outputs; bits 2-7 are 0,
//                                      the entry (fuzz_entry.h)
//   nrhs byte     % 7                  0..6 inputs
//   refusal byte  >= refusal_marker:   refuse allocation (byte & 7) + 1 of the call
//   per input:
//     kind byte   % 9                  InputKind
//     form byte                        Complex and Logical only: odd means sparse
//     rows, cols                       dimension codes
//     content     DoubleFull, full Complex: rows * cols value codes, column-major;
//                 DoubleSparse, sparse Complex: per column a count byte
//                 (% max_column_entries), then per entry a row code and a value code;
//                 other kinds: nothing (shape only)
// Dimension code: dimension_n_minus_1, dimension_n, dimension_n_plus_1 give
//   n - 1 (at least 0), n, n + 1, where n is the row count of input 1 (0 while
//   input 1 is read); any other byte gives byte % (max_dimension + 1).
// Row code: below row_special_base, byte % m (the byte itself when m is 0);
//   from it on, row_specials (a host's negative indices, m, m + 1, the 32-bit
//   extremes, 2^32 and beyond).
// Value code: byte % value_code_count indexes the value table (value_at), in
//   which value_code_position is the element's own position in its array
//   and value_code_raw takes eight more bytes as the bits of a double.
#ifndef QUILLOMAR_TESTS_FUZZ_CALL_BYTES_H
#define QUILLOMAR_TESTS_FUZZ_CALL_BYTES_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "host/builtin/builtin_host.h"
#include "tests/support/compressed_graph.h"

enum class InputKind : std::uint8_t {
  DoubleFull,
  DoubleSparse,
  Complex,
  Logical,
  Single,
  Int32,
  Char,
  Cell,
  Struct,
};
constexpr int input_kind_count = 9;

// Above 64 vertices, so that a call can outgrow the first node block.
constexpr std::size_t max_dimension = 80;
// Entries per sparse column: 0 .. 7, enough for dense small graphs.
constexpr int max_column_entries = 8;

constexpr std::uint8_t refusal_marker = 0xC0;
constexpr std::uint8_t dimension_n_minus_1 = 0xFD;
constexpr std::uint8_t dimension_n = 0xFE;
constexpr std::uint8_t dimension_n_plus_1 = 0xFF;
constexpr std::uint8_t row_special_base = 0xF0;

constexpr int value_code_count = 32;
constexpr std::uint8_t value_code_position = 30;
constexpr std::uint8_t value_code_raw = 31;

// The value of code `code` (< value_code_count) other than position and raw,
// in an array whose input 1 has `n` rows.
double value_at(std::uint8_t code, std::size_t n);

// The row index of row code `code` in a matrix of `m` rows.
mwIndex row_at(std::uint8_t code, std::size_t m);

// Reads the format's fields front to back; every field is 0 once the bytes
// run out. The other entries' formats (entry_select.h) read with it too.
struct ByteReader {
  const std::uint8_t *data;
  std::size_t size;
  std::size_t at = 0;

  std::uint8_t byte();
  std::size_t dimension(std::size_t n);               // a dimension code
  double value(std::size_t position, std::size_t n);  // a value code
  mwIndex row(std::size_t m);                         // a row code
};

// An m x n real double sparse matrix read as the format reads one (per
// column a count byte, then a row code and a value code an entry; values
// relative to m), held by `host`. Cannot fail.
const mxArray *read_sparse_matrix(ByteReader &in, BuiltinHost &host, std::size_t m, std::size_t n);

// One decoded call: the inputs live in the built-in host that decoded them.
struct DecodedCall {
  int nlhs = 0;
  int nrhs = 0;
  long refuse_at = 0;  // 0: refuse nothing; k: refuse the k-th allocation
  std::vector<const mxArray *> inputs;
};

// Builds the call that `data` encodes, its arrays held by `host`. Cannot fail.
DecodedCall decode_call(BuiltinHost &host, const std::uint8_t *data, std::size_t size);

// The other side, for seeds: writes a call field by field. Each value is
// written as its table code when the table holds it (bit for bit), else raw;
// each row as a plain code when it lies in [0, m), else as a special.
// Asks for nothing it cannot encode: a dimension above max_dimension, a
// column with too many entries or a row without a code ends the program.
class CallWriter {
 public:
  CallWriter(int nlhs, int nrhs, long refuse_at = 0);

  // A real double full matrix, column-major values.
  CallWriter &full(std::size_t m, std::size_t n, const std::vector<double> &values);
  CallWriter &row(const std::vector<double> &values) { return full(1, values.size(), values); }
  CallWriter &column(const std::vector<double> &values) { return full(values.size(), 1, values); }
  CallWriter &scalar(double value) { return full(1, 1, {value}); }
  // A real double sparse matrix, its stored entries column by column as
  // (row, value) pairs.
  CallWriter &sparse(std::size_t m, std::size_t n,
                     const std::vector<std::vector<std::pair<std::int64_t, double>>> &columns);
  // The n x n matrix of a graph: the edge v -> u is row u of column v.
  CallWriter &graph(int n, const std::vector<Edge> &edges);
  // A complex double array with zero imaginary part, full or sparse (no entries).
  CallWriter &complex(std::size_t m, std::size_t n, bool sparse_form);
  // Shape only: Logical (full or sparse), Single, Int32, Char, Cell, Struct.
  CallWriter &shaped(InputKind kind, std::size_t m, std::size_t n, bool sparse_form = false);

  const std::vector<std::uint8_t> &bytes() const { return bytes_; }

 private:
  void dimensions(std::size_t m, std::size_t n);
  void value(double v);

  std::vector<std::uint8_t> bytes_;
  std::size_t n_ = 0;  // rows of input 1, for the n-relative codes
  bool first_ = true;
};

#endif
