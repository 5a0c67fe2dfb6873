/*
 * Reports go to stderr before the trap ends the process, and texts are compared byte by byte up to
 * the first difference or a shared terminator.
 */
#include "tests/fuzz/judge_breach.h"

#include <cstdarg>
#include <cstdio>

void judge_breach(const char *contract, const char *format, ...) {
  std::fprintf(stderr, "\n%s contract broken: ", contract);
  va_list arguments;
  va_start(arguments, format);
  std::vfprintf(stderr, format, arguments);
  va_end(arguments);
  std::fprintf(stderr, "\n");
  __builtin_trap();
}

bool same_text(const std::string &text, const char *expected) {
  const char *a = text.c_str();
  for (;; ++a, ++expected) {
    if (*a != *expected) return false;
    if (*a == '\0') return true;
  }
}
