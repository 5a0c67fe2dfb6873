// The built-in host's harness: one host at a time, the call of an entry
// as a real host makes it and the result it hands back, and the faults the
// tests inject (a create refused, an interrupt at a poll; the memory limit
// is answered in builtin_module_hooks.cpp) with the counts of creates and
// polls. A host call off the calling thread ends the program here.
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <thread>
#include <utility>

#include "host/builtin/builtin_shared.h"

namespace {

BuiltinHost *current_host = nullptr;

// The thread inside call(), which alone may make host calls while a call
// runs (builtin_on_calling_thread).
std::atomic<std::thread::id> calling_thread{};

double compute_threads = 1.0;
long host_function_calls = 0;

}  // namespace

void builtin_on_calling_thread(const char *call) {
  const std::thread::id inside = calling_thread.load();
  if (inside != std::thread::id() && inside != std::this_thread::get_id()) {
    std::fprintf(stderr, "%s called off the thread that entered the module\n", call);
    std::abort();
  }
}

BuiltinHost &builtin_host_of_call() {
  if (current_host == nullptr) throw std::logic_error("host call outside a BuiltinHost");
  return *current_host;
}

BuiltinHost *current_builtin_host() { return current_host; }

void builtin_host_set_compute_threads(double threads) { compute_threads = threads; }

long builtin_host_calls_of_host_functions() { return host_function_calls; }

double builtin_compute_threads_answered() {
  host_function_calls += 1;
  return compute_threads;
}

BuiltinHost::BuiltinHost() {
  if (current_host != nullptr) throw std::logic_error("one BuiltinHost at a time");
  current_host = this;
}

BuiltinHost::~BuiltinHost() { current_host = nullptr; }

std::vector<double> CallResult::output(std::size_t slot) const {
  if (slot >= outputs.size() || outputs[slot] == nullptr) return {};
  return outputs[slot]->real;
}

void BuiltinHost::count_create() {
  creates_ += 1;
  if (refuse_create_at_ != 0 && creates_ == refuse_create_at_)
    throw HostError{host_out_of_memory_identifier, host_out_of_memory_text};
}

bool BuiltinHost::poll_interrupt() {
  polls_ += 1;
  return interrupt_at_poll_ != 0 && polls_ >= interrupt_at_poll_;
}

void BuiltinHost::record_warning(const char *identifier, const char *message) {
  warning_identifiers_.emplace_back(identifier);
  warnings_.emplace_back(message);
}

CallResult BuiltinHost::call(int nlhs, const std::vector<const mxArray *> &inputs) {
  return call(mexFunction, nlhs, inputs);
}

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
  calling_thread.store(std::thread::id());
  slots.resize(static_cast<std::size_t>(nlhs > 0 ? nlhs : 0));
  result.outputs = std::move(slots);
  result.warnings = std::move(warnings_);
  result.warning_identifiers = std::move(warning_identifiers_);
  result.printed = std::move(printed_);
  printed_.clear();
  warnings_.clear();
  warning_identifiers_.clear();
  return result;
}
