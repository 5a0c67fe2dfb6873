// The module's errors and warning in GNU Octave, with the text alone.
//
// Octave serves every host call the module makes through its own mex.h but
// two: its mexErrMsgIdAndTxt and mexWarnMsgIdAndTxt put the function's name
// in front of the text, and host code must find the module's text alone in
// err.message and in lastwarn. host/mex_api.h routes the module's calls of
// those two here, and they go to Octave's error and warning with the same
// identifier and text. This file includes Octave's error.h and not its mex.h.
#include <cstdarg>

// Octave's headers predate C++20 in places; their warnings are theirs.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated"
#pragma GCC diagnostic ignored "-Wconversion"
#pragma GCC diagnostic ignored "-Wfloat-conversion"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wpedantic"
#include <octave/error.h>
#include <octave/oct.h>
#pragma GCC diagnostic pop

extern "C" {

// Does not return: the Octave error unwinds through the module, which holds
// nothing of its own by then.
void quillomar_octave_error(const char *id, const char *format, ...) {
  va_list arguments;
  va_start(arguments, format);
  verror_with_id(id, format, arguments);
  va_end(arguments);  // not reached
}

// Returns, unless the user has made this warning an error (warning ('error',
// id) or warning ('error', 'all')); then it ends the call as
// quillomar_octave_error does. Silenced by warning ('off', id).
void quillomar_octave_warning(const char *id, const char *format, ...) {
  va_list arguments;
  va_start(arguments, format);
  vwarning_with_id(id, format, arguments);
  va_end(arguments);
}

}  // extern "C"
