// The texts that more than one entry's table of messages holds, each
// written once: a condition that several entries test, or a lead-in that
// several lists of options share. Each is a string literal, so that a
// table puts it together with its entry's own words at compile time.
#ifndef QUILLOMAR_GATEWAY_MESSAGE_TEXTS_H
#define QUILLOMAR_GATEWAY_MESSAGE_TEXTS_H

// quillomar_batch and the grid front, which count the inputs alike.
#define QUILLOMAR_TEXT_AT_LEAST_4_INPUTS "At least 4 input arguments are required."
// quillomar_batch, quillomar_grid and the grid front.
#define QUILLOMAR_TEXT_OPTION_NAME "An option name must be a character string."
#define QUILLOMAR_TEXT_PROGRESS "Progress must be true or false."
// The cost array of every grid entry, and the grid front's H, which it
// takes of the costs' classes.
#define QUILLOMAR_TEXT_NUMERIC_ARRAY \
  " must be a real numeric array (double, single or an integer class)."
// quillomar_batch and the grid front.
#define QUILLOMAR_TEXT_MAX_DISTANCE "MaxDistance must be a real double scalar, not NaN."

// Every entry that takes options names one it does not know by the name
// given (%s) or, too long to fetch, by its length (%zu), then lists its
// own (option_names.h).
#define QUILLOMAR_TEXT_UNKNOWN_OPTION "Unknown option '%s'; the options are "
#define QUILLOMAR_TEXT_UNKNOWN_LONG_OPTION "Unknown option of %zu characters; the options are "
// The grid's options, which every entry that reads a grid takes, but the
// last, 'Friction', which each list ends in its own way.
#define QUILLOMAR_TEXT_GRID_OPTIONS \
  "'Connectivity', 'Weight', 'Spacing', 'Elevation', 'Walk', 'WalkCoefficients', 'SlopeThreshold'"

#endif
