// The batch judge (batch_check.h).
#include "tests/fuzz/batch_check.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "gateway/entries/entries.h"
#include "host/builtin/builtin_host.h"
#include "tests/fuzz/call_bytes.h"
#include "tests/fuzz/judge_breach.h"
#include "tests/support/allocation_control.h"
#include "tests/support/front_run.h"

namespace {

const double nan_value = std::numeric_limits<double>::quiet_NaN();
const double inf = std::numeric_limits<double>::infinity();

#define breach(...) judge_breach("batch", __VA_ARGS__)

// The attribute keeps this helper out of the fuzzer's coverage counts, so comparing identifiers
// does not look like new behaviour. The size is tested first because std::equal would otherwise
// read past the end of a shorter `a`.
__attribute__((no_sanitize("coverage"))) bool starts_with(const std::string &a, const char *b) {
  const std::string prefix(b);
  return a.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), a.begin());
}

// A point: a vertex of [0, n) below 0xF8, else one that the batch must
// refuse or truncate (-1, n, NaN, Inf, 2.9, 0.5, -0.5, 2^31).
double point(ByteReader &in, std::size_t n) {
  // One byte makes one point. With n = 5 the byte 12 gives vertex 2. With n = 0 the byte itself is
  // the value, which avoids a remainder by zero and names no vertex.
  const std::uint8_t b = in.byte();
  if (b < 0xF8) return static_cast<double>(n > 0 ? b % n : b);
  const double specials[8] = {-1,          static_cast<double>(n), nan_value, inf, 2.9, 0.5, -0.5,
                              2147483648.0};
  // b is 0xF8 to 0xFF here, so the index is 0 to 7 and the table must keep exactly eight values.
  // 0xF9, for example, gives n, the first index past the last vertex.
  return specials[b - 0xF8];
}

// `most` is exclusive: points(in, n, 6) gives 0 to 5 points, so an empty list is among the cases.
std::vector<double> points(ByteReader &in, std::size_t n, int most) {
  std::vector<double> out;
  const int count = in.byte() % most;
  for (int i = 0; i < count; ++i) out.push_back(point(in, n));
  return out;
}

using namespace std::string_literals;

// Seven names, then one that is no char row (non_char_name), then names
// with a NUL after, before or in one the batch knows: none of them.
const std::string option_names[] = {"Rows",        "MaxDistance", "Threads",        "Progress",
                                    "rows",        "MAXDISTANCE", "Bogus",          "",
                                    "Rows\0junk"s, "\0Threads"s,  "Max\0Distance"s};
// Must stay the index of the "" entry in option_names. decode passes a numeric scalar in its
// place, so that text is never handed to the batch.
constexpr std::uint8_t non_char_name = 7;
// The name byte is reduced by this count, so adding a name changes which option an existing fuzz
// input decodes to.
constexpr int option_name_codes = sizeof option_names / sizeof option_names[0];

// One fuzz input in two forms: `inputs` holds the arrays for the batch call, and the plain vectors
// hold the same numbers, from which check_columns rebuilds each query as a call of its own. A
// refusal of 0 and a memory limit of SIZE_MAX mean that no such run is made.
struct Decoded {
  int nlhs = 0;
  std::int32_t threads = 2;
  long refuse_allocation = 0, refuse_thread = 0;
  std::size_t memory_limit = SIZE_MAX;
  std::size_t n = 0;
  std::size_t k = 0;  // queries
  std::uint8_t start_form = 0, end_form = 0, limit_form = 0, H_form = 0;
  std::vector<double> starts;                    // numeric forms
  std::vector<std::vector<double>> start_cells;  // the cell form
  std::vector<double> shared_ends;
  std::vector<std::vector<double>> end_cells;
  std::vector<double> limits;
  std::vector<double> H;  // n x 1 or n x k, column-major
  bool four_inputs = false;
  bool rows_given = false, max_distance_given = false;
  std::vector<double> rows;
  std::vector<const mxArray *> inputs;  // up to the options, without Threads
};

// Reads the bytes strictly in order, and how many a step takes depends on n, k and the forms
// chosen before it. Moving a read or changing a divisor therefore gives every later byte another
// meaning.
Decoded decode(BuiltinHost &host, const std::uint8_t *data, std::size_t size) {
  ByteReader in{data, size};
  Decoded c;
  c.nlhs = in.byte() & 3;
  c.threads = 2 + in.byte() % 3;
  // One byte chooses at most one kind of refusal, by its top two bits. 0xC5 refuses allocation 6,
  // 0x85 refuses thread start 6, 0x41 sets a limit of 128 bytes and 0x40 a limit of 0; below 0x40
  // nothing is refused.
  const std::uint8_t refusal = in.byte();
  if (refusal >= 0xC0)
    c.refuse_allocation = (refusal & 7) + 1;
  else if (refusal >= 0x80)
    c.refuse_thread = (refusal & 7) + 1;
  else if (refusal >= 0x40)
    c.memory_limit = static_cast<std::size_t>(refusal & 63) * 128;
  c.n = in.byte() % 41;
  const std::size_t n = c.n;
  // The graph must stay the first input, since check_columns passes inputs[0] to the single calls.
  c.inputs.push_back(read_sparse_matrix(in, host, n, n));

  // The starts fix k, which sizes the ends, limits and H below: one query per point in forms 0 and
  // 1, one per cell in form 2. Form 3 is a text and leaves k at 0.
  c.start_form = in.byte() % 4;
  if (c.start_form < 2) {
    c.starts = points(in, n, 6);
    c.k = c.starts.size();
    c.inputs.push_back(c.start_form == 0 ? host.row(c.starts) : host.column(c.starts));
  } else if (c.start_form == 2) {
    c.k = in.byte() % 5;
    std::vector<const mxArray *> cells;
    for (std::size_t j = 0; j < c.k; ++j) {
      c.start_cells.push_back(points(in, n, 4));
      cells.push_back(host.row(c.start_cells.back()));
    }
    c.inputs.push_back(host.cell(1, c.k, cells));
  } else {
    c.inputs.push_back(host.text("0"));
  }

  c.end_form = in.byte() % 4;
  if (c.end_form == 0) {
    c.inputs.push_back(host.row({}));
  } else if (c.end_form == 1) {
    c.shared_ends = points(in, n, 3);
    c.inputs.push_back(host.row(c.shared_ends));
  } else {
    // Form 3 makes one cell more than there are queries, a count that does not match the starts.
    const std::size_t cells = c.end_form == 2 ? c.k : c.k + 1;
    std::vector<const mxArray *> elements;
    for (std::size_t j = 0; j < cells; ++j) {
      c.end_cells.push_back(points(in, n, 3));
      elements.push_back(host.row(c.end_cells.back()));
    }
    c.inputs.push_back(host.cell(1, cells, elements));
  }

  c.limit_form = in.byte() % 3;
  // For k = 3 the three forms give 1, 3 and 4 limits: one shared by all queries, one per query,
  // and one too many. With k = 0 the last form gives a single limit, just like the first.
  const std::size_t limit_count = c.limit_form == 0 ? 1 : (c.limit_form == 1 ? c.k : c.k + 1);
  for (std::size_t j = 0; j < limit_count; ++j) c.limits.push_back(in.value(j, n));
  c.inputs.push_back(host.row(c.limits));

  // Only forms 1 and 2 fill c.H, and only those are handed on by check_columns. Form 3 has n + 1
  // values, form 4 has an integer class, and form 0 is an empty array.
  c.H_form = in.byte() % 5;
  if (c.H_form == 1 || c.H_form == 2) {
    const std::size_t columns = c.H_form == 1 ? 1 : c.k;
    for (std::size_t e = 0; e < n * columns; ++e) c.H.push_back(in.value(e, n));
    c.inputs.push_back(host.full(n, columns, c.H));
  } else if (c.H_form == 3) {
    c.inputs.push_back(host.row(std::vector<double>(n + 1, 1.0)));
  } else if (c.H_form == 4) {
    c.inputs.push_back(host.of_class(ArrayClass::Int32, n, 1));
  } else {
    c.inputs.push_back(host.empty());
  }

  // Bits 0 and 1 give the number of option pairs, 0x80 adds a name at the end and 0x40 asks for
  // the call without H. The last takes effect only when there are no pairs, no extra name and no
  // H.
  const std::uint8_t options = in.byte();
  for (int p = 0; p < options % 4; ++p) {
    const std::uint8_t name = in.byte() % option_name_codes;
    c.inputs.push_back(name == non_char_name ? host.scalar(1) : host.text(option_names[name]));
    // The kind is drawn apart from the name, so any option can meet any type of value. `numbers`
    // stays empty for the logical, integer and text kinds.
    const std::uint8_t kind = in.byte() % 8;
    std::vector<double> numbers;
    const mxArray *value = nullptr;
    if (kind == 0) {
      numbers = points(in, n, 4);
      value = host.row(numbers);
    } else if (kind == 1) {
      numbers = {in.value(0, n)};
      value = host.row(numbers);
    } else if (kind == 2) {
      const double threads[6] = {1, 2, 3, 0, 2.5, 1e16};
      numbers = {threads[in.byte() % 6]};
      value = host.row(numbers);
    } else if (kind == 3 || kind == 4) {
      value = host.logical(kind == 3);
    } else if (kind == 5) {
      numbers = {static_cast<double>(in.byte() % 3)};
      value = host.row(numbers);
    } else if (kind == 6) {
      value = host.of_class(ArrayClass::Int32, 1, 1);
    } else {
      value = host.text("x");
    }
    c.inputs.push_back(value);
    // What the call takes from the pairs when it succeeds: the last Rows.
    if (name != non_char_name) {
      // The comparison is on whole std::strings, so "Rows\0junk" keeps its nine characters and
      // does not equal "rows". tolower needs a value in unsigned char's range, hence the cast.
      std::string lower(option_names[name]);
      for (char &ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
      if (lower == "rows") {
        c.rows_given = true;
        c.rows = numbers;
      }
      // Turns off check_columns for this input, because the single calls are built without a
      // MaxDistance.
      if (lower == "maxdistance") c.max_distance_given = true;
    }
  }
  // check_batch_call appends a Threads pair after this, so by position the text "Threads" lands
  // where the value of Rows belongs and the thread count is left over.
  if (options & 0x80) c.inputs.push_back(host.text("Rows"));  // a name without its value
  c.four_inputs = c.H_form == 0 && options % 4 == 0 && !(options & 0x80) && (options & 0x40);
  // H is the last input only because four_inputs rules out every option, so this removes the empty
  // H and nothing else.
  if (c.four_inputs) c.inputs.pop_back();
  return c;
}

struct Run {
  CallResult result;
  std::size_t created = 0;
};

// Makes one batch call under the given refusals and checks what holds for every call: no
// allocation left live, known identifiers, and no arrays left by an early error. The reset comes
// before the refusals are set, so that it cannot undo them, and the memory limit covers the call
// alone.
Run run(BuiltinHost &host, int nlhs, const std::vector<const mxArray *> &inputs,
        long refuse_allocation = 0, long refuse_thread = 0, std::size_t memory_limit = SIZE_MAX) {
  const std::size_t held = host.arrays_held();
  allocation_reset();
  allocation_refuse_at(refuse_allocation);
  thread_start_refuse_at(refuse_thread);
  host.limit_memory(memory_limit);
  Run out{host.call(quillomar_batch_entry, nlhs, inputs), 0};
  host.limit_memory(SIZE_MAX);
  allocation_reset();
  // The inputs were made before `held` was read, so the difference counts only arrays the call
  // itself added. check_batch_call also uses it to tell whether an error came before the outputs.
  out.created = host.arrays_held() - held;
  if (allocations_live() != 0) breach("%ld allocations live after the call", allocations_live());
  const CallResult &r = out.result;
  if (!r.ok) {
    if (!(starts_with(r.error_identifier, "quillomar:") ||
          starts_with(r.error_identifier, "quillomar_batch:")))
      breach("\"%s\" came with the identifier \"%s\"", r.error.c_str(), r.error_identifier.c_str());
    // Only what the fronts raise comes once the outputs exist.
    const bool after_outputs = same_text(r.error, "Out of memory.") ||
                               same_text(r.error, "Error in heap pool allocation.") ||
                               same_text(r.error, "Distance must be initialized to Inf") ||
                               same_text(r.error, "Unkwnown state.");
    if (out.created != 0 && !after_outputs)
      breach("\"%s\" left %zu arrays behind", r.error.c_str(), out.created);
  }
  for (const std::string &identifier : r.warning_identifiers)
    if (!same_text(identifier, "quillomar:notMonotone"))
      breach("a warning under \"%s\"", identifier.c_str());
  return out;
}

// `a` is the one-thread reference and `b` the run under test. Errors and warnings are compared
// first, since a failed call has no outputs to read; of the warnings, the count and the first text
// are compared.
void expect_same(const CallResult &a, const CallResult &b, int nlhs, const char *what) {
  if (a.ok != b.ok || !same_text(a.error, b.error.c_str()) ||
      !same_text(a.error_identifier, b.error_identifier.c_str()))
    breach("%s: \"%s\", with one thread \"%s\"", what, b.ok ? "ok" : b.error.c_str(),
           a.ok ? "ok" : a.error.c_str());
  if (a.warnings.size() != b.warnings.size() ||
      (!a.warnings.empty() && !same_text(a.warnings[0], b.warnings[0].c_str())))
    breach("%s: the warnings differ", what);
  if (!a.ok) return;
  for (int slot = 0; slot < nlhs; ++slot) {
    const std::string difference = mismatch(a.output(slot), b.output(slot));
    if (!difference.empty()) breach("%s: output %d: %s", what, slot + 1, difference.c_str());
  }
}

// Truncation toward zero, as the batch reads a row.
std::size_t row_of(double r) { return static_cast<std::size_t>(std::trunc(r)); }

// Column j against quillomar's call for query j alone.
void check_columns(BuiltinHost &host, const Decoded &c, const CallResult &batch) {
  const std::size_t n = c.n;
  // Row i of the batch's outputs stands for vertex rows[i], with the order and repeats of Rows
  // kept; without Rows it is vertex i.
  std::vector<std::size_t> rows;
  if (c.rows_given)
    for (const double r : c.rows) rows.push_back(row_of(r));
  else
    for (std::size_t v = 0; v < n; ++v) rows.push_back(v);
  const std::vector<double> D = batch.output(0);
  const std::vector<double> S = c.nlhs == 2 ? batch.output(1) : std::vector<double>{};
  std::size_t warned = 0, first_warned = 0;
  for (std::size_t j = 0; j < c.k; ++j) {
    std::vector<const mxArray *> single = {c.inputs[0]};
    single.push_back(c.start_form == 2 ? host.row(c.start_cells[j]) : host.row({c.starts[j]}));
    single.push_back(c.end_form == 0   ? host.row({})
                     : c.end_form == 1 ? host.row(c.shared_ends)
                                       : host.row(c.end_cells[j]));
    single.push_back(host.scalar(c.limits[c.limits.size() == 1 ? 0 : j]));
    if (c.H_form == 1) single.push_back(host.column(c.H));
    // H is stored column by column, so query j owns the n values from j * n on.
    if (c.H_form == 2)
      single.push_back(host.column(std::vector<double>(
          c.H.begin() + static_cast<long>(j * n), c.H.begin() + static_cast<long>((j + 1) * n))));
    const CallResult one = host.call(quillomar_entry, 2, single);
    if (!one.ok) breach("query %zu alone: \"%s\", in the batch it ran", j + 1, one.error.c_str());
    // The count goes up only for a query that warned, because && skips the increment otherwise.
    // first_warned counts from 1, as the expected text does.
    if (!one.warnings.empty() && warned++ == 0) first_warned = j + 1;
    const std::vector<double> D1 = one.output(0), S1 = one.output(1);
    for (std::size_t i = 0; i < rows.size(); ++i) {
      // With Rows {4, 2.9, 4}, i = 1 and j = 2, `at` is 1 + 3 * 2 = 7, and D[7] is compared with
      // D1[2].
      const std::size_t at = i + rows.size() * j;
      // Distances must agree bit for bit, so +0 and -0 count as different and a NaN matches only
      // the same NaN pattern. S is compared by value.
      if (std::memcmp(&D[at], &D1[rows[i]], sizeof(double)) != 0)
        breach("query %zu, row %zu: D %.17g, alone %.17g", j + 1, rows[i], D[at], D1[rows[i]]);
      if (c.nlhs == 2 && S[at] != S1[rows[i]])
        breach("query %zu, row %zu: S %g, alone %g", j + 1, rows[i], S[at], S1[rows[i]]);
    }
  }
  if (warned == 0 && !batch.warnings.empty()) breach("the batch warned, no query alone did");
  if (warned > 0) {
    char text[160];
    std::snprintf(text, sizeof text,
                  "The update is not monotone in %zu of %zu queries; the first is query %zu.",
                  warned, c.k, first_warned);
    if (batch.warnings.size() != 1 || !same_text(batch.warnings[0], text))
      breach("expected the warning \"%s\"", text);
  }
}

}  // namespace

// Decodes one fuzz input and judges the batch by comparison: the one-thread run is the reference
// for a threaded run and, if it succeeded, for the same queries run singly. Then comes at most one
// run with a refused allocation, a refused thread start or a memory limit. Returns "ok" or the
// error text, taken from the limited run when there is one.
std::string check_batch_call(const std::uint8_t *data, std::size_t size) {
  BuiltinHost host;
  const Decoded c = decode(host, data, size);
  std::vector<const mxArray *> one_thread = c.inputs, threaded = c.inputs;
  // A fifth input would be read as H, so the one-thread call gets the empty H back before its
  // Threads pair. The other call stays at four inputs and leaves the number of threads to the
  // entry.
  if (c.four_inputs) {
    one_thread.push_back(host.empty());  // an empty H is no H
  } else {
    threaded.push_back(host.text("Threads"));
    threaded.push_back(host.scalar(c.threads));
  }
  one_thread.push_back(host.text("Threads"));
  one_thread.push_back(host.scalar(1));

  const Run reference = run(host, c.nlhs, one_thread);
  const Run parallel = run(host, c.nlhs, threaded);
  expect_same(reference.result, parallel.result, c.nlhs, "on several threads");
  if (reference.result.ok && !c.max_distance_given) check_columns(host, c, reference.result);

  if (c.refuse_allocation != 0) {
    // The chosen allocation may never be reached, or the call may manage without it, so a result
    // equal to the reference is accepted as well as "Out of memory.".
    const Run refused = run(host, c.nlhs, threaded, c.refuse_allocation);
    if (refused.result.ok || !same_text(refused.result.error, "Out of memory."))
      expect_same(reference.result, refused.result, c.nlhs, "an allocation refused");
  }
  // Unlike a refused allocation, a refused thread start may not show at all: the result must equal
  // the reference.
  if (c.refuse_thread != 0)
    expect_same(reference.result, run(host, c.nlhs, threaded, 0, c.refuse_thread).result, c.nlhs,
                "a thread start refused");
  std::string outcome = reference.result.ok ? "ok" : reference.result.error;
  if (c.memory_limit != SIZE_MAX) {
    const Run limited = run(host, c.nlhs, threaded, 0, 0, c.memory_limit);
    // An error raised before any output exists must come out the same under the limit, however
    // large the outputs would have been.
    const bool before_outputs = !reference.result.ok && reference.created == 0;
    const std::size_t rows = c.rows_given ? c.rows.size() : c.n;
    const std::size_t bytes = rows * c.k * sizeof(double) * static_cast<std::size_t>(c.nlhs);
    // Outputs above half the limit must be refused with no array left. 20 rows, 3 queries and 2
    // outputs take 960 bytes: a limit of 1024 must refuse them, while at 1920 they are exactly
    // half and the result must match the reference.
    if (!before_outputs && bytes > c.memory_limit / 2) {
      if (limited.result.ok || !same_text(limited.result.error, "Out of memory.") ||
          limited.created != 0)
        breach("outputs of %zu bytes under a limit of %zu: \"%s\", %zu arrays made", bytes,
               c.memory_limit, limited.result.ok ? "ok" : limited.result.error.c_str(),
               limited.created);
    } else {
      expect_same(reference.result, limited.result, c.nlhs, "under a memory limit");
    }
    outcome = limited.result.ok ? "ok" : limited.result.error;
  }
  return outcome;
}
