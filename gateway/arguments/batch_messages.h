// The batch entry's messages. Where a condition is the single entry's, the
// batch raises quillomar's own message, under quillomar's identifier (the
// front's too), and when it is one query's names the query in a text of
// its own (queries are numbered from 1, as host code counts) under the
// same identifier; what only the batch has is identified under
// "quillomar_batch:". Those with a %zu name the query (1-based) in the
// text made for the call.
#ifndef QUILLOMAR_GATEWAY_BATCH_MESSAGES_H
#define QUILLOMAR_GATEWAY_BATCH_MESSAGES_H

#include "propagation/message.h"

// The entry's, in the order of the tests that raise them.
extern const Message message_batch_input_count;   // "At least 4 input arguments are required."
// "Options come in name-value pairs after H (...)."
extern const Message message_batch_option_pairs;
// "start_points must be a real double array or ..."
extern const Message message_batch_start_class;
// "start_points{%zu} must be a real double array."
extern const Message format_batch_start_cell_class;
// "start_points(%zu) must be a vertex index ..."
extern const Message format_batch_start_point_range;
// "start_points{%zu} must be vertex indices ..."
extern const Message format_batch_start_cell_range;
extern const Message message_batch_end_class;     // "end_points must be a real double array or ..."
extern const Message message_batch_end_count;     // "end_points must have one cell per query: ..."
extern const Message format_batch_end_cell_class;  // "end_points{%zu} must be a real double array."
// "iteration_limit must have 1 element or one per query."
extern const Message message_batch_limit_count;
extern const Message format_batch_limit_nan;      // "iteration_limit(%zu) must not be NaN."
extern const Message message_batch_H_size;        // "H must be of size n x 1 or n x k (k queries)."
// "start_points{%zu} should not contain duplicates."
extern const Message format_batch_duplicate_start;
// The queries that owe it, of how many, and the first (%zu each).
// "The update is not monotone in %zu of %zu queries; ..."
extern const Message format_batch_not_monotone;

// Its options' (batch_options.h). The name given is put in for %s, as
// unknown_option shows it; one too long to fetch is named by its length,
// for %zu.
extern const Message message_batch_option_name;    // "An option name must be a character string."
// "Unknown option '%s'; the options are 'Rows', ..."
extern const Message format_batch_unknown_option;
extern const Message format_batch_long_option;     // "Unknown option of %zu characters; ..."
extern const Message message_batch_rows_class;     // "Rows must be a real double array."
extern const Message message_batch_rows_range;     // "Rows must be vertex indices in [0, n)."
// "MaxDistance must be a real double scalar, not NaN."
extern const Message message_batch_max_distance;
extern const Message message_batch_threads;        // "Threads must be a positive whole number."
extern const Message message_batch_progress;       // "Progress must be true or false."

#endif
