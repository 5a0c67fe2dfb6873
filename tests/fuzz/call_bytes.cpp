// Decoding and writing the call fuzzer's byte format (call_bytes.h).
//
// The decoder and the writer read the same tables, so a seed written here
// decodes to the call it was written as; the seed generator checks that by
// running every seed it writes.
#include "tests/fuzz/call_bytes.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>

namespace {

// Row codes from row_special_base on, in a matrix of m rows: rows the front
// must skip (m and beyond, a host's negative indices seen as unsigned, the
// 32-bit extremes, and 2^32 and up, whose low 32 bits name vertices) and
// the last row.
mwIndex row_special(std::uint8_t index, std::size_t m) {
  const mwIndex rows = m;
  const mwIndex two_to_the_32 = mwIndex{1} << 32;
  // A caller passing code - row_special_base gives 0 to 15, so each code from 0xF0 to 0xFF picks
  // one case.
  switch (index % 16) {
    case 0: return ~mwIndex{0};      // -1
    case 1: return ~mwIndex{0} - 1;  // -2
    case 2: return rows;
    case 3: return rows + 1;
    case 4: return 0 - mwIndex{2147483648u};  // -2^31
    case 5: return mwIndex{2147483647};
    // The empty matrix has no last row, so the test keeps rows - 1 from wrapping; row 0 is then
    // itself out of range.
    case 6: return rows > 0 ? rows - 1 : 0;
    // Unsigned wrap-around gives the bit pattern of a negative index, as in cases 0, 1 and 4; for
    // an empty matrix it is plain 0.
    case 7: return 0 - rows;  // -rows
    case 8: return 1000;
    case 9: return 65;
    case 10: return 64;
    case 11: return two_to_the_32;
    case 12: return two_to_the_32 + 1;
    case 13: return two_to_the_32 + (rows > 0 ? rows - 1 : 0);
    case 14: return mwIndex{2147483648u};
    default: return 0;
  }
}

// Well-formed column starts (from 0, non-decreasing, ending at the entry
// count) with whatever rows and values the bytes give.
void read_sparse_entries(ByteReader &in, std::size_t m, std::size_t n, std::size_t n_ref,
                         std::vector<mwIndex> &jc, std::vector<mwIndex> &ir,
                         std::vector<double> &pr) {
  // The extra element keeps column starts valid even with no columns, when jc is the single 0.
  jc.assign(n + 1, 0);
  for (std::size_t j = 0; j < n; ++j) {
    // The count is 0 to 7. Once the bytes run out it is 0, so the remaining columns are empty.
    const int count = in.byte() % max_column_entries;
    for (int e = 0; e < count; ++e) {
      // Row before value is the order CallWriter::sparse writes. Rows are neither sorted nor freed
      // of duplicates, so a column may repeat a row. The position given to value() counts entries
      // across the whole matrix, not within the column.
      ir.push_back(in.row(m));
      pr.push_back(in.value(pr.size(), n_ref));
    }
    jc[j + 1] = ir.size();
  }
}

// Ends the program rather than emit a byte the reader would take for something else, since a seed
// must decode to the call it was written as.
[[noreturn]] void writer_misuse(const char *what) {
  std::fprintf(stderr, "CallWriter: %s\n", what);
  std::abort();
}

}  // namespace

// The position stops at size, so reading on past the end is harmless and keeps giving 0.
std::uint8_t ByteReader::byte() { return at < size ? data[at++] : 0; }

std::size_t ByteReader::dimension(std::size_t n) {
  const std::uint8_t b = byte();
  // The three markers are tested before the modulo, which would turn 0xFD into 253 % 81 = 10. With
  // n = 80 the n + 1 marker gives 81, one more than a plain byte can.
  if (b == dimension_n_minus_1) return n > 0 ? n - 1 : 0;
  if (b == dimension_n) return n;
  if (b == dimension_n_plus_1) return n + 1;
  return b % (max_dimension + 1);
}

double ByteReader::value(std::size_t position, std::size_t n) {
  // 256 is a multiple of 32, so every code is reached by exactly eight byte values.
  const std::uint8_t code = byte() % value_code_count;
  if (code == value_code_position) return static_cast<double>(position);
  if (code != value_code_raw) return value_at(code, n);
  std::uint64_t bits = 0;
  // Least significant byte first, whatever the machine's byte order, matching CallWriter::value.
  // If the data ends midway, the high bytes, with the sign and exponent, become 0.
  for (int i = 0; i < 8; ++i) bits |= static_cast<std::uint64_t>(byte()) << (8 * i);
  double v;
  std::memcpy(&v, &bits, sizeof v);
  return v;
}

mwIndex ByteReader::row(std::size_t m) { return row_at(byte(), m); }

const mxArray *read_sparse_matrix(ByteReader &in, BuiltinHost &host, std::size_t m, std::size_t n) {
  std::vector<mwIndex> jc, ir;
  std::vector<double> pr;
  // The matrix's own row count serves as the reference for the n-relative values, where
  // decode_call uses the rows of input 1.
  read_sparse_entries(in, m, n, m, jc, ir, pr);
  return host.sparse(m, n, std::move(jc), std::move(ir), std::move(pr));
}

double value_at(std::uint8_t code, std::size_t n) {
  const double count = static_cast<double>(n);
  // Codes 10 to 12 depend on n: with n = 5 they give 5, 6 and 4. ByteReader::value handles codes
  // 30 and 31 before coming here.
  switch (code) {
    case 0: return 0.0;
    case 1: return 1.0;
    case 2: return 2.0;
    case 3: return 3.0;
    case 4: return 4.0;
    case 5: return 5.0;
    case 6: return 7.0;
    case 7: return -1.0;
    case 8: return -0.5;
    case 9: return 2.9;
    case 10: return count;
    case 11: return count + 1.0;
    case 12: return count - 1.0;
    case 13: return std::numeric_limits<double>::quiet_NaN();
    case 14: return std::numeric_limits<double>::infinity();
    case 15: return -std::numeric_limits<double>::infinity();
    case 16: return 1e300;
    case 17: return -1e300;
    case 18: return 1e10;
    case 19: return -3.7;
    case 20: return 0.5;
    case 21: return -0.0;
    case 22: return 1e9;            // the distance of a vertex never reached
    case 23: return 2147483648.0;   // 2^31: just past the signed 32-bit range
    case 24: return -2147483649.0;  // just below it
    case 25: return 4.5;
    case 26: return 10.0;
    case 27: return -2.0;
    case 28: return 63.0;
    case 29: return 2147483647.0;
    default: return 0.0;
  }
}

mwIndex row_at(std::uint8_t code, std::size_t m) {
  // With m = 5, code 7 gives row 2, and 0xF2 goes on to row_special and gives row 5. Without the
  // test for m = 0 the modulo would divide by zero.
  if (code < row_special_base) return m > 0 ? code % m : code;
  return row_special(static_cast<std::uint8_t>(code - row_special_base), m);
}

DecodedCall decode_call(BuiltinHost &host, const std::uint8_t *data, std::size_t size) {
  ByteReader in{data, size};
  DecodedCall call;
  call.nlhs = in.byte() & 3;
  call.nrhs = in.byte() % 7;
  const std::uint8_t refusal = in.byte();
  // 0xC5 refuses allocation 6, as its low three bits are 5. A byte below the marker leaves
  // refuse_at at 0.
  if (refusal >= refusal_marker) call.refuse_at = (refusal & 7) + 1;

  std::size_t n_ref = 0;  // rows of input 1 once read
  for (int i = 0; i < call.nrhs; ++i) {
    const auto kind = static_cast<InputKind>(in.byte() % input_kind_count);
    bool sparse_form = false;
    // The form byte exists for these two kinds only; reading it for another would shift every
    // later field by one byte.
    if (kind == InputKind::Complex || kind == InputKind::Logical) sparse_form = in.byte() & 1;
    // For input 1 both dimensions are read with n_ref still 0, so its column code cannot refer to
    // its own row count.
    const std::size_t m = in.dimension(n_ref);
    const std::size_t n = in.dimension(n_ref);
    // Set before the contents are read, so that n-relative values inside input 1 already use its
    // rows. CallWriter::dimensions keeps n_ in the same order.
    if (i == 0) n_ref = m;

    switch (kind) {
      case InputKind::DoubleFull: {
        std::vector<double> values(m * n);
        for (std::size_t e = 0; e < values.size(); ++e) values[e] = in.value(e, n_ref);
        call.inputs.push_back(host.full(m, n, std::move(values)));
        break;
      }
      case InputKind::DoubleSparse: {
        std::vector<mwIndex> jc, ir;
        std::vector<double> pr;
        read_sparse_entries(in, m, n, n_ref, jc, ir, pr);
        call.inputs.push_back(host.sparse(m, n, std::move(jc), std::move(ir), std::move(pr)));
        break;
      }
      case InputKind::Complex: {
        // The array is filled field by field and handed to the host last, as the move leaves
        // nothing here to write to.
        auto array = std::make_unique<mxArray>();
        array->complex = true;
        array->sparse = sparse_form;
        array->m = m;
        array->n = n;
        if (sparse_form) {
          read_sparse_entries(in, m, n, n_ref, array->jc, array->ir, array->real);
        } else {
          array->real.resize(m * n);
          for (std::size_t e = 0; e < array->real.size(); ++e) array->real[e] = in.value(e, n_ref);
        }
        // Sized from the real part, so this must follow both branches above.
        array->imaginary.assign(array->real.size(), 0.0);
        call.inputs.push_back(host.adopt(std::move(array)));
        break;
      }
      case InputKind::Logical:
        call.inputs.push_back(host.of_class(ArrayClass::Logical, m, n, sparse_form));
        break;
      case InputKind::Single: call.inputs.push_back(host.of_class(ArrayClass::Single, m, n)); break;
      case InputKind::Int32: call.inputs.push_back(host.of_class(ArrayClass::Int32, m, n)); break;
      case InputKind::Char: call.inputs.push_back(host.of_class(ArrayClass::Char, m, n)); break;
      case InputKind::Cell: call.inputs.push_back(host.of_class(ArrayClass::Cell, m, n)); break;
      case InputKind::Struct: call.inputs.push_back(host.of_class(ArrayClass::Struct, m, n)); break;
    }
  }
  return call;
}

CallWriter::CallWriter(int nlhs, int nrhs, long refuse_at) {
  if (nlhs < 0 || nlhs > 3 || nrhs < 0 || nrhs > 6) writer_misuse("nlhs or nrhs out of range");
  // Three bits hold the refusal less one, so 8 is the highest that can be written.
  if (refuse_at < 0 || refuse_at > 8) writer_misuse("refusal out of range");
  bytes_.push_back(static_cast<std::uint8_t>(nlhs));
  bytes_.push_back(static_cast<std::uint8_t>(nrhs));
  // Refusing allocation 6 writes 0xC0 | 5 = 0xC5, which decode_call turns back into 6.
  bytes_.push_back(refuse_at == 0 ? 0
                                  : static_cast<std::uint8_t>(refusal_marker | (refuse_at - 1)));
}

void CallWriter::dimensions(std::size_t m, std::size_t n) {
  // Up to 80 a byte decodes to itself, being below both the modulus 81 and the markers.
  if (m > max_dimension || n > max_dimension) writer_misuse("dimension above max_dimension");
  bytes_.push_back(static_cast<std::uint8_t>(m));
  bytes_.push_back(static_cast<std::uint8_t>(n));
  if (first_) n_ = m;
  first_ = false;
}

void CallWriter::value(double v) {
  // The lowest matching code wins: with n_ = 5, the value 5.0 is written as code 5, not 10. The
  // position code is never written.
  for (std::uint8_t code = 0; code < value_code_position; ++code) {
    const double table = value_at(code, n_);
    // Comparing bits keeps -0.0 apart from 0.0 and lets a NaN match the table's, neither of which
    // == would do.
    if (std::memcmp(&table, &v, sizeof v) == 0) {
      bytes_.push_back(code);
      return;
    }
  }
  bytes_.push_back(value_code_raw);
  std::uint64_t bits;
  std::memcpy(&bits, &v, sizeof v);
  for (int i = 0; i < 8; ++i) bytes_.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
}

CallWriter &CallWriter::full(std::size_t m, std::size_t n, const std::vector<double> &values) {
  if (values.size() != m * n) writer_misuse("values do not match m x n");
  bytes_.push_back(static_cast<std::uint8_t>(InputKind::DoubleFull));
  dimensions(m, n);
  for (double v : values) value(v);
  return *this;
}

CallWriter &CallWriter::sparse(
    std::size_t m, std::size_t n,
    const std::vector<std::vector<std::pair<std::int64_t, double>>> &columns) {
  if (columns.size() > n) writer_misuse("more columns than n");
  bytes_.push_back(static_cast<std::uint8_t>(InputKind::DoubleSparse));
  dimensions(m, n);
  for (std::size_t j = 0; j < n; ++j) {
    // Columns missing from the end of the list are written as empty, with a count byte of 0.
    const auto *entries = j < columns.size() ? &columns[j] : nullptr;
    const std::size_t count = entries != nullptr ? entries->size() : 0;
    // A count of 8 would decode as 8 % 8 = 0 and its entries would be read as later fields.
    if (count >= static_cast<std::size_t>(max_column_entries))
      writer_misuse("too many entries in a column");
    bytes_.push_back(static_cast<std::uint8_t>(count));
    for (std::size_t e = 0; e < count; ++e) {
      const std::int64_t row = (*entries)[e].first;
      int code = -1;
      // The search runs row_at itself, lowest code first, so a row inside the matrix gets its own
      // number. With m = 4, row 4 is found only at 0xF2, and row -1, cast to unsigned, at 0xF0.
      for (int c = 0; c < 256 && code < 0; ++c)
        if (row_at(static_cast<std::uint8_t>(c), m) == static_cast<mwIndex>(row)) code = c;
      if (code < 0) writer_misuse("row without a code");
      bytes_.push_back(static_cast<std::uint8_t>(code));
      value((*entries)[e].second);
    }
  }
  return *this;
}

CallWriter &CallWriter::graph(int n, const std::vector<Edge> &edges) {
  // The source vertex becomes the column, so it must lie in the graph. The target becomes a row
  // and may lie outside it, provided sparse() finds a code for it.
  for (const Edge &edge : edges)
    if (edge.from < 0 || edge.from >= n) writer_misuse("edge from outside the graph");
  // Laid out as every test lays out an edge list, then written column by column.
  const CompressedGraph graph = compress(n, edges);
  std::vector<std::vector<std::pair<std::int64_t, double>>> columns(static_cast<std::size_t>(n));
  for (std::size_t v = 0; v < columns.size(); ++v)
    for (mwIndex j = graph.jc[v]; j < graph.jc[v + 1]; ++j)
      columns[v].emplace_back(static_cast<std::int64_t>(graph.ir[j]), graph.pr[j]);
  return sparse(static_cast<std::size_t>(n), static_cast<std::size_t>(n), columns);
}

CallWriter &CallWriter::complex(std::size_t m, std::size_t n, bool sparse_form) {
  bytes_.push_back(static_cast<std::uint8_t>(InputKind::Complex));
  bytes_.push_back(sparse_form ? 1 : 0);
  dimensions(m, n);
  const std::size_t fields = sparse_form ? n : m * n;  // column counts or values, all 0
  // A zero byte reads as an empty column in the sparse form and as the value 0.0 in the full one.
  for (std::size_t e = 0; e < fields; ++e) bytes_.push_back(0);
  return *this;
}

CallWriter &CallWriter::shaped(InputKind kind, std::size_t m, std::size_t n, bool sparse_form) {
  if (kind == InputKind::DoubleFull || kind == InputKind::DoubleSparse ||
      kind == InputKind::Complex)
    writer_misuse("shaped() is for the kinds without content");
  if (sparse_form && kind != InputKind::Logical) writer_misuse("only Logical may be sparse");
  bytes_.push_back(static_cast<std::uint8_t>(kind));
  // Written between kind and dimensions, where decode_call expects it, and for Logical even when
  // full.
  if (kind == InputKind::Logical) bytes_.push_back(sparse_form ? 1 : 0);
  dimensions(m, n);
  return *this;
}
