// The progress lines of a long grid call asked for with 'Progress', true
// (quillomar_grid, quillomar_grid_front), as quillomar_batch prints its
// own: while the call runs, at most about once a second, a line of what is
// done so far and the seconds since the start; when it ends, one last line
// (not when Ctrl-C stopped it). Each begins with the entry's name. All are
// printed on the calling thread, through the host's print (host/mex_api.h),
// and only when asked for: a call without 'Progress' never reads the
// clock.
#ifndef QUILLOMAR_GATEWAY_PROGRESS_LINES_H
#define QUILLOMAR_GATEWAY_PROGRESS_LINES_H

#include <chrono>
#include <cstdint>

struct ProgressLines {
  const char *module;  // the entry's name, first on every line
  std::chrono::steady_clock::time_point start;
  std::chrono::steady_clock::time_point last;  // of the last line, or the start
};

// Starts the lines' clock for `module`. Cannot fail.
void progress_lines_start(ProgressLines *lines, const char *module);

// True when a line is due (a second since the last one, or since the
// start), the clock of the last line then moved to now. Cannot fail.
bool progress_line_due(ProgressLines *lines);

// The seconds since the start. Cannot fail.
double progress_seconds(const ProgressLines &lines);

// Prints "<module>: <what>" and a newline, `what` made by the printf-style
// `format` from the arguments, cut to a line of some 200 characters.
// Calling thread only. Cannot fail.
void print_progress_line(const ProgressLines &lines, const char *format, ...);

// A grid front's lines: "<module>: S of N cells settled (T s)".
struct FrontProgress {
  ProgressLines lines;
  std::int64_t cells;  // N, the front's vertices
};

// The front's progress hook (CallContext::progress) over `data`, a
// FrontProgress: prints its line when one is due. Calling thread only.
// Cannot fail.
void print_front_progress(void *data, std::int64_t settled);

#endif
