// The built-in host as its table (host/builtin/builtin_host.h) promises it,
// driven through small entries of the tests' own so that nothing of the
// module stands between: where the real hosts differ (a string that does
// not fit, the data of an empty array), the faults the tests inject (the
// k-th create refused, Ctrl-C from the k-th poll, a memory limit), what a
// call hands back (errors, warnings in order, printed text, output slots),
// and the end of the program at a host call off the calling thread.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "host/builtin/builtin_host.h"
#include "host/host_interrupt.h"
#include "host/memory_room.h"

namespace {

using Inputs = std::vector<const mxArray *>;

// What the entries below saw, for the test to read after the call.
struct Seen {
  int string_status = -1;
  std::string buffer;                  // the whole buffer after mxGetString
  const double *empty_data = nullptr;  // mxGetPr of an array without elements
  std::vector<bool> polls;             // each host_interrupt_pending answer
};
Seen seen;

// Copies input 0's text into a buffer of input 1's length (a scalar),
// which starts as 'x's.
void get_string_entry(int, mxArray *[], int, const mxArray *prhs[]) {
  const auto length = static_cast<std::size_t>(mxGetScalar(prhs[1]));
  std::string buffer(length, 'x');
  seen.string_status = mxGetString(prhs[0], buffer.data(), length);
  seen.buffer = buffer;
}

TEST(BuiltinHostStrings, AStringThatDoesNotFitAsEachHostAnswersIt) {
  struct Case {
    const char *name;
    StringOverflow overflow;
    std::string text;
    std::size_t length;
    int status;
    std::string buffer;
  };
  const std::string nul_inside("a\0b", 3);
  const std::vector<Case> cases = {
      {"fits, terminated", StringOverflow::WritesNothing, "abc", 5, 0, std::string("abc\0x", 5)},
      {"fits with a NUL inside, copied as any byte", StringOverflow::WritesNothing, nul_inside, 4,
       0, std::string("a\0b\0", 4)},
      {"one short, Octave's: nothing of it, bytes that are no text", StringOverflow::WritesNothing,
       "abc", 3, 1, std::string(3, '\xFF')},
      {"one short, MATLAB's: length - 1 characters, terminated", StringOverflow::Truncates, "abc",
       3, 1, std::string("ab\0", 3)},
      {"far short, MATLAB's", StringOverflow::Truncates, "abcdef", 2, 1, std::string("a\0", 2)},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    BuiltinHost host;
    host.behave({c.overflow, EmptyData::Null});
    seen = Seen{};
    const CallResult result =
        host.call(get_string_entry, 0, {host.text(c.text), host.scalar(double(c.length))});
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(seen.string_status, c.status);
    EXPECT_EQ(seen.buffer, c.buffer);
  }
}

void empty_data_entry(int, mxArray *[], int, const mxArray *prhs[]) {
  seen.empty_data = mxGetPr(prhs[0]);
}

TEST(BuiltinHostEmptyArrays, DataIsNullOrAnAddressOfNaNAsChosen) {
  for (const EmptyData empty : {EmptyData::Null, EmptyData::Address}) {
    SCOPED_TRACE(empty == EmptyData::Null ? "Null" : "Address");
    BuiltinHost host;
    host.behave({StringOverflow::WritesNothing, empty});
    seen = Seen{};
    ASSERT_TRUE(host.call(empty_data_entry, 0, {host.empty(0, 0)}).ok);
    if (empty == EmptyData::Null) {
      EXPECT_EQ(seen.empty_data, nullptr);
    } else {
      ASSERT_NE(seen.empty_data, nullptr);
      EXPECT_TRUE(std::isnan(*seen.empty_data)) << "an address the module could read as data";
    }
  }
}

// Makes three outputs, in slots 0 to 2.
void three_outputs_entry(int, mxArray *plhs[], int, const mxArray *[]) {
  for (int slot = 0; slot < 3; ++slot) plhs[slot] = mxCreateDoubleMatrix(2, 1, mxREAL);
}

// The k-th create ends the call as a host out of memory does, without
// returning to the entry: the slots after it stay unset. 0, or a k past
// the last create, refuses none; and the setting holds for every later
// call, counted afresh in each.
TEST(BuiltinHostFaults, TheKthCreateEndsTheCall) {
  for (const long k : {0L, 1L, 2L, 3L, 4L}) {
    SCOPED_TRACE("refused create " + std::to_string(k));
    BuiltinHost host;
    host.refuse_create_at(k);
    for (int again = 0; again < 2; ++again) {
      const CallResult result = host.call(three_outputs_entry, 3, {});
      const bool refused = k >= 1 && k <= 3;
      EXPECT_EQ(result.ok, !refused);
      EXPECT_EQ(host.creates_made(), refused ? k : 3);
      ASSERT_EQ(result.outputs.size(), 3u);
      for (long slot = 0; slot < 3; ++slot)
        EXPECT_EQ(result.outputs[static_cast<std::size_t>(slot)] != nullptr,
                  !refused || slot < k - 1)
            << "slot " << slot;
      if (refused) {
        EXPECT_EQ(result.error_identifier, host_out_of_memory_identifier);
        EXPECT_EQ(result.error, host_out_of_memory_text);
        EXPECT_FALSE(result.interrupted);
      } else {
        // A fresh output holds the host's pattern, never zeros.
        EXPECT_EQ(result.output(2), (std::vector<double>{-12345.5, -12345.5}));
      }
    }
  }
}

// Polls the host five times, then ends the call as interrupted if the last
// poll said so, as the module does.
void five_polls_entry(int, mxArray *[], int, const mxArray *[]) {
  for (int poll = 0; poll < 5; ++poll) seen.polls.push_back(host_interrupt_pending());
  if (seen.polls.back()) host_end_interrupted_call("quillomar:interrupted", "Interrupted.");
}

TEST(BuiltinHostFaults, CtrlCFromTheKthPollOn) {
  for (const long k : {0L, 1L, 3L, 5L, 6L}) {
    SCOPED_TRACE("interrupt at poll " + std::to_string(k));
    BuiltinHost host;
    host.interrupt_at_poll(k);
    seen = Seen{};
    const CallResult result = host.call(five_polls_entry, 0, {});
    std::vector<bool> expected;
    for (long poll = 1; poll <= 5; ++poll) expected.push_back(k != 0 && poll >= k);
    EXPECT_EQ(seen.polls, expected);
    EXPECT_EQ(host.polls_made(), 5);
    const bool interrupted = k != 0 && k <= 5;
    EXPECT_EQ(result.ok, !interrupted);
    EXPECT_EQ(result.interrupted, interrupted);
    if (interrupted) {
      // The host's own interrupt, not the module's message.
      EXPECT_EQ(result.error, "");
      EXPECT_EQ(result.error_identifier, "");
    }
  }
}

bool held = false;
std::size_t asked_bytes = 0;
void room_entry(int, mxArray *[], int, const mxArray *[]) {
  held = host_can_hold_outputs(asked_bytes);
}

// A limit the tests set counts the outputs twice, as Octave holds them,
// whatever their size; without one, outputs below host_room_asked_from are
// never asked about, and larger ones as the process's limits say.
TEST(BuiltinHostFaults, TheMemoryLimitCountsTheOutputsTwice) {
  struct Case {
    std::size_t limit;
    std::size_t bytes;
    bool held;
  };
  const std::size_t small = host_room_asked_from - 1;
  const std::vector<Case> cases = {
      {1000, 500, true},
      {1000, 501, false},
      {1001, 500, true},
      {0, 0, true},
      {0, 1, false},
      {1000, small, false},
      {SIZE_MAX, small, true},
      {SIZE_MAX, SIZE_MAX, false},  // twice over, more than any process holds
  };
  for (const Case &c : cases) {
    SCOPED_TRACE("limit " + std::to_string(c.limit) + ", outputs of " + std::to_string(c.bytes));
    BuiltinHost host;
    host.limit_memory(c.limit);
    asked_bytes = c.bytes;
    held = !c.held;
    ASSERT_TRUE(host.call(room_entry, 0, {}).ok);
    EXPECT_EQ(held, c.held);
  }
}

// Warns twice, prints, then fails with an identifier: the result holds
// each in order, and the output made before the error stays in its slot.
void chatty_entry(int, mxArray *plhs[], int, const mxArray *[]) {
  mexWarnMsgIdAndTxt("test:first", "%s", "first warning");
  mexPrintf("%d lines\n", 2);
  mexWarnMsgIdAndTxt("test:second", "%s", "second warning");
  plhs[0] = mxCreateDoubleMatrix(1, 1, mxREAL);
  mexPrintf("%s", "done\n");
  mexErrMsgIdAndTxt("test:failed", "%s", "W must be square.");
}

TEST(BuiltinHostResults, ErrorsWarningsAndPrintedTextInOrder) {
  BuiltinHost host;
  for (int again = 0; again < 2; ++again) {
    SCOPED_TRACE(again == 0 ? "first call" : "second call, nothing carried over");
    const CallResult result = host.call(chatty_entry, 2, {});
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error, "W must be square.");
    EXPECT_EQ(result.error_identifier, "test:failed");
    EXPECT_EQ(result.warnings, (std::vector<std::string>{"first warning", "second warning"}));
    EXPECT_EQ(result.warning_identifiers, (std::vector<std::string>{"test:first", "test:second"}));
    EXPECT_EQ(result.printed, "2 lines\ndone\n");
    ASSERT_EQ(result.outputs.size(), 2u);
    EXPECT_NE(result.outputs[0], nullptr);
    EXPECT_EQ(result.outputs[1], nullptr);
    EXPECT_TRUE(result.output(1).empty());
  }
}

// A host call from a thread the entry starts ends the program: no real
// host's interface may be called off the thread that entered the module.
void off_thread_entry(int, mxArray *[], int, const mxArray *prhs[]) {
  std::thread worker([&] { (void)mxGetM(prhs[0]); });
  worker.join();
}

TEST(BuiltinHostThreadsDeathTest, AHostCallOffTheCallingThreadEndsTheProgram) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        BuiltinHost host;
        host.call(off_thread_entry, 0, {host.scalar(1)});
      },
      "mxGetM called off the thread that entered the module");
}

}  // namespace
