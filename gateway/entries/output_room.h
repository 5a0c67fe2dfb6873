// The outputs' bytes an entry asks the host about before it makes them
// (host_can_hold_outputs, host/memory_room.h), so that a call the host
// could not answer is refused with "Out of memory." before any work, rather
// than ended by the host's own message during or after it.
#ifndef QUILLOMAR_GATEWAY_OUTPUT_ROOM_H
#define QUILLOMAR_GATEWAY_OUTPUT_ROOM_H

#include <cstddef>

// The bytes of `count` real double full matrices of rows x columns, or
// SIZE_MAX when that does not fit in a size_t. Cannot fail.
std::size_t full_output_bytes(std::size_t rows, std::size_t columns, std::size_t count);

// The bytes of an n x n real double sparse matrix of `entries` stored
// entries: 16 an entry (a row index and a value) and 8 a column start; or
// SIZE_MAX when that does not fit in a size_t. Cannot fail.
std::size_t sparse_output_bytes(std::size_t n, std::size_t entries);

// a + b, or SIZE_MAX when that does not fit in a size_t: the sum of two
// of the counts above. Cannot fail.
std::size_t output_bytes_sum(std::size_t a, std::size_t b);

#endif
