// The parallel front's judge (parallel_check.h).
#include "tests/fuzz/parallel_check.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <vector>

#include "gateway/entries/entries.h"
#include "host/builtin/builtin_host.h"
#include "tests/fuzz/call_bytes.h"
#include "tests/fuzz/judge_breach.h"
#include "tests/support/allocation_control.h"
#include "tests/support/forced_parallel_front.h"
#include "tests/support/front_run.h"

namespace {

// Puts this judge's name in front of every report; the code after a breach counts on the call not
// returning.
#define breach(...) judge_breach("parallel front", __VA_ARGS__)

// One call; nothing of the module's may outlive it.
CallResult run(BuiltinHost &host, int nlhs, const std::vector<const mxArray *> &inputs,
               long refuse_allocation, long refuse_thread) {
  // Resets first, then sets the refusals, so that a refusal's number counts from the start of this
  // call; 0 stands for no refusal.
  allocation_reset();
  allocation_refuse_at(refuse_allocation);
  thread_start_refuse_at(refuse_thread);
  CallResult result = host.call(quillomar_entry, nlhs, inputs);
  allocation_reset();
  if (allocations_live() != 0) breach("%ld allocations live after the call", allocations_live());
  return result;
}

// The first argument is the one-thread reference. Success, message and identifier are compared
// before the outputs, so a call that ended differently is reported by its error rather than by a
// differing array.
void expect_same(const CallResult &one, const CallResult &forced, int nlhs, const char *what) {
  if (one.ok != forced.ok || !same_text(one.error, forced.error.c_str()) ||
      !same_text(one.error_identifier, forced.error_identifier.c_str()))
    breach("%s: \"%s\", on one thread \"%s\"", what, forced.ok ? "ok" : forced.error.c_str(),
           one.ok ? "ok" : one.error.c_str());
  if (one.warnings.size() != forced.warnings.size())
    breach("%s: %zu warnings, on one thread %zu", what, forced.warnings.size(),
           one.warnings.size());
  for (int slot = 0; slot < nlhs; ++slot) {
    const std::string difference = mismatch(one.output(slot), forced.output(slot));
    if (!difference.empty()) breach("%s: output %d: %s", what, slot + 1, difference.c_str());
  }
}

}  // namespace

std::string check_parallel_call(const std::uint8_t *data, std::size_t size) {
  ByteReader in{data, size};
  const int nlhs = 1 + (in.byte() & 1);
  const std::int32_t threads = 2 + in.byte() % 7;
  // One byte: its low bits the halving, its next ones a thin round's span
  // (chosen by the front, one bucket, or the whole window) and the
  // threads' share of their time on a core (as measured, starved, or half).
  const std::uint8_t tuning = in.byte();
  const std::int32_t halve_every = tuning % 4;
  const std::int32_t spans[3] = {0, 1, 64};
  // The bits above the low two are read as base-3 digits, the lowest picking the span and the next
  // the run share. A tuning byte of 29 gives halve_every 1, then 29 >> 2 = 7, so 7 % 3 = 1 picks
  // span 1 and 7 / 3 % 3 = 2 picks share 0.5.
  const std::int32_t fused_span = spans[(tuning >> 2) % 3];
  const double run_shares[3] = {run_share_measured, 0.0, 0.5};
  const double run_share = run_shares[(tuning >> 2) / 3 % 3];
  const std::uint8_t refusal = in.byte();
  // The two ranges do not overlap, so at most one refusal is nonzero: 0xC5 refuses the 6th
  // allocation, 0x85 the 6th thread start, and anything below 0x80 neither.
  const long refuse_allocation = refusal >= 0xC0 ? (refusal & 7) + 1 : 0;
  const long refuse_thread = refusal >= 0x80 && refusal < 0xC0 ? (refusal & 7) + 1 : 0;
  const std::size_t n = in.byte() % (max_dimension + 1);

  BuiltinHost host;
  const mxArray *W = read_sparse_matrix(in, host, n, n);
  std::vector<double> starts;
  const int start_count = in.byte() % 4;
  for (int i = 0; i < start_count; ++i) {
    // The byte is read even when n is 0, which keeps the later fields at their places; only the
    // remainder by n must then be skipped. Repeated starts are kept.
    const std::uint8_t b = in.byte();
    if (n > 0) starts.push_back(static_cast<double>(b % n));
  }
  // Entry 0 is a filler: ends == 0 passes an empty row instead. The other two lie just outside [0,
  // n).
  const double no_vertex[3] = {0, -1, static_cast<double>(n)};
  const std::uint8_t ends = in.byte() % 3;
  const double limits[3] = {std::numeric_limits<double>::infinity(), static_cast<double>(n),
                            2147483648.0};
  const std::vector<const mxArray *> inputs = {
      W, host.row(starts), ends == 0 ? host.row({}) : host.row({no_vertex[ends]}),
      host.scalar(limits[in.byte() % 3])};

  // The reference must run before the front is forced below, since every later run is held to it.
  builtin_host_set_compute_threads(1);
  const CallResult one = run(host, nlhs, inputs, 0, 0);
  {
    const ForcedParallelFront forced(halve_every, fused_span, run_share);
    builtin_host_set_compute_threads(threads);
    expect_same(one, run(host, nlhs, inputs, 0, 0), nlhs, "forced");
    // The bucket front on the one thread allowed, where it would serve a
    // one-thread call that pays.
    builtin_host_set_compute_threads(1);
    expect_same(one, run(host, nlhs, inputs, 0, 0), nlhs, "forced on one thread");
    // Back to the drawn thread count, so that the refusals below strike the call on several
    // threads.
    builtin_host_set_compute_threads(threads);
    if (refuse_allocation != 0) {
      // A refusal numbered beyond the allocations the call makes never strikes, so an undisturbed
      // result is accepted too.
      const CallResult refused = run(host, nlhs, inputs, refuse_allocation, 0);
      if (refused.ok || !same_text(refused.error, "Out of memory."))
        expect_same(one, refused, nlhs, "an allocation refused");
      else if (!same_text(refused.error_identifier, "quillomar:outOfMemory"))
        breach("\"Out of memory.\" came with \"%s\"", refused.error_identifier.c_str());
    }
    if (refuse_thread != 0)
      expect_same(one, run(host, nlhs, inputs, 0, refuse_thread), nlhs, "a thread start refused");
  }
  builtin_host_set_compute_threads(1);
  // The text comes from the reference run; the forced runs can only end in a breach or agree with
  // it.
  return one.ok ? "ok" : one.error;
}
