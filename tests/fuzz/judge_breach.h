// What every judge of the call fuzzer shares: how it reports a breach of
// the contract, and how it compares texts.
#ifndef QUILLOMAR_TESTS_FUZZ_JUDGE_BREACH_H
#define QUILLOMAR_TESTS_FUZZ_JUDGE_BREACH_H

#include <string>

// Prints "<contract> contract broken: " and the formatted text, then traps,
// so that libFuzzer records the input. Never returns.
[[noreturn]] __attribute__((format(printf, 2, 3))) void judge_breach(const char *contract,
                                                                     const char *format, ...);

// Text equality kept out of the fuzzer's sight: compared through memcmp or
// under its comparison tracing, every message would become a dictionary
// word that mutations then splice into inputs, where it means nothing.
// Cannot fail.
__attribute__((no_sanitize("coverage"))) bool same_text(const std::string &text,
                                                        const char *expected);

#endif
