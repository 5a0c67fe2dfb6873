// How many threads this process has, for the tests that hold a call to
// leaving none of its own behind.
#ifndef QUILLOMAR_TESTS_SUPPORT_PROCESS_THREADS_H
#define QUILLOMAR_TESTS_SUPPORT_PROCESS_THREADS_H

#include <dirent.h>

#include <chrono>
#include <thread>

// The threads the process has, as Linux lists them (/proc/self/task); 0
// where that list cannot be read. Cannot fail.
inline int threads_of_this_process() {
  int count = 0;
  if (DIR *tasks = opendir("/proc/self/task")) {
    while (const dirent *entry = readdir(tasks))
      if (entry->d_name[0] != '.') count += 1;
    closedir(tasks);
  }
  return count;
}

// The threads the process has once those that have ended are gone from the
// list: a joined thread has run its last instruction, but the kernel takes
// its entry out of /proc/self/task a moment later, after the join has
// returned (seen on a busy machine). Reads the list until it holds at most
// `expected` threads, for at most two seconds, and returns the last count:
// a thread still running stays counted, so a thread left behind still
// fails the test. The count a test starts from is read the same way, with
// `expected` 1 (the test's own thread), since a call just made may still be
// listing its threads. Cannot fail.
inline int threads_of_this_process_settled(int expected) {
  const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  int count = threads_of_this_process();
  while (count > expected && std::chrono::steady_clock::now() < give_up) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    count = threads_of_this_process();
  }
  return count;
}

#endif
