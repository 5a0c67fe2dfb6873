/*
 * Throttles a call's status lines by two clock stamps that progress_lines_start must set first;
 * the front's hook formats nothing until the due test passes.
 */
#include "gateway/entries/progress_lines.h"

#include <cstdarg>
#include <cstdio>

#include "host/mex_api.h"

namespace {

using Clock = std::chrono::steady_clock;

// How often a line is printed at most: as quillomar_batch's lines.
constexpr auto line_period = std::chrono::seconds(1);

}  // namespace

void progress_lines_start(ProgressLines *lines, const char *module) {
  lines->module = module;
  lines->start = Clock::now();
  // Counting from the start keeps the first line back a full period.
  lines->last = lines->start;
}

bool progress_line_due(ProgressLines *lines) {
  const auto now = Clock::now();
  if (now - lines->last < line_period) return false;
  // Moved to now, not by one period, so late questions cause no burst: asked at 3.4 s, the next is
  // due at 4.4 s.
  lines->last = now;
  return true;
}

double progress_seconds(const ProgressLines &lines) {
  return std::chrono::duration<double>(Clock::now() - lines.start).count();
}

void print_progress_line(const ProgressLines &lines, const char *format, ...) {
  char what[200];
  std::va_list arguments;
  va_start(arguments, format);
  std::vsnprintf(what, sizeof what, format, arguments);
  va_end(arguments);
  char line[256];
  // With the text cut to 199 characters, a module name of up to 53 still leaves room for the
  // newline.
  std::snprintf(line, sizeof line, "%s: %s\n", lines.module, what);
  quillomar_host_print(line);
}

void print_front_progress(void *data, std::int64_t settled) {
  auto *progress = static_cast<FrontProgress *>(data);
  if (!progress_line_due(&progress->lines)) return;
  print_progress_line(progress->lines, "%lld of %lld cells settled (%.0f s)",
                      static_cast<long long>(settled), static_cast<long long>(progress->cells),
                      progress_seconds(progress->lines));
}
