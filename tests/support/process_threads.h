// How many threads this process has, for the tests that hold a call to
// leaving none of its own behind.
#ifndef QUILLOMAR_TESTS_SUPPORT_PROCESS_THREADS_H
#define QUILLOMAR_TESTS_SUPPORT_PROCESS_THREADS_H

#include <dirent.h>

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

#endif
