// The module's debug checks, on in the tests' and the fuzzer's builds. The
// checks are the asserts and `#ifndef NDEBUG` blocks of heap/ and
// propagation/, on exactly when NDEBUG is not defined, as the standard has
// it. A build that keeps them whatever its build type says (through
// quillomar_assertions in CMakeLists.txt) defines QUILLOMAR_CHECKED and has
// the compiler read this header before the first line of every file, so
// that NDEBUG is undefined before any header sees it: a -DNDEBUG of the
// build type is undone whatever its place among the flags. The module's
// code keys its checks on NDEBUG alone and never includes this header.
#ifndef QUILLOMAR_TESTS_SUPPORT_DEBUG_CHECKS_H
#define QUILLOMAR_TESTS_SUPPORT_DEBUG_CHECKS_H

#ifdef QUILLOMAR_CHECKED
#undef NDEBUG
#endif

#endif
