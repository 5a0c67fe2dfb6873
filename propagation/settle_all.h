// The front for the calls whose result no order of tied vertices can
// change, kept in a quaternary heap (quaternary_heap.h) instead of the
// Fibonacci heap; propagate_front takes it when settle_all_applies says so.
//
// Why the result is then the Fibonacci front's, bit for bit. The call has
// no H, no end point that names a vertex, an iteration limit of at least n,
// and D and S in memory of their own; suppose also that every weight the
// front reads (an edge leaving a vertex it settles, with its row in [0, n))
// is >= 0, so neither negative nor NaN (+Inf and -0 are >= 0).
//  a. Each start and each vertex met Unvisited enters the queue once, so at
//     most n vertices are ever extracted: the limit never stops the front,
//     and no extracted vertex is an end point. The front ends when the
//     queue is empty. What it settles is then the set R of vertices that
//     the edges with rows in [0, n) reach from the starts, and what it
//     reads is the weights of those edges out of R: neither depends on the
//     order of extraction, and neither does whether some weight read is not
//     >= 0.
//  b. Keys are never NaN: starts enter at +0, and a candidate w + D[v] of
//     w >= 0 and D[v] in [+0, +Inf] is again in [+0, +Inf] (never -0, since
//     D[v] is never -0; +Inf + w is +Inf). So extract-min takes a true
//     least key, and keys come out in non-decreasing order, because
//     d -> w + d in double arithmetic is non-decreasing in d and never
//     below d for w >= 0.
//  c. Let delta(u) be the least, over walks from a start to u along those
//     edges, of the walk's length summed in double arithmetic from the
//     start, edge by edge. By Dijkstra's argument, which needs of the
//     rounded sums only the two properties of b, every vertex is extracted
//     with D = delta (a smaller D cannot arise, and a larger one would leave
//     a vertex of a shortest walk waiting with a strictly smaller key). A
//     Settled vertex is never lowered after (no warning), and ties matter
//     nowhere in this: D is delta on R and initial_distance elsewhere, S is
//     Settled on R and Unvisited elsewhere, for any queue that extracts a
//     least key, however it breaks ties. Candidates of +Inf, or above
//     initial_distance, are ordinary keys here: the Unvisited rule takes
//     them and the vertex is settled with them in its turn.
//  d. The start phase is the same in both fronts: a start listed twice
//     ends the call with "start_points should not contain duplicates." and
//     D and S as the Fibonacci front leaves them there (everything at its
//     initial value, the earlier starts at 0 and Frontier); nothing else
//     has been read.
//  e. Memory: this front makes one allocation before it writes anything,
//     which is what the Fibonacci front does first too; refused, the call
//     ends with "Out of memory." and D and S untouched, as there.
// The weights are checked as they are read rather than beforehand: on the
// first one that is not >= 0, settle_all gives up, holding and having
// written nothing, and the Fibonacci front runs the call from the start;
// by a, that happens exactly when the Fibonacci front would read such a
// weight.
#ifndef QUILLOMAR_PROPAGATION_SETTLE_ALL_H
#define QUILLOMAR_PROPAGATION_SETTLE_ALL_H

#include "propagation/call_context.h"
#include "propagation/propagate_front.h"

// Precondition: every field of `cx` is bound, as for propagate_front, and
// D and S share no memory with the inputs (true of every call from a host:
// its outputs are new arrays). True when the call has no H, its iteration
// limit is at least n, no end point truncates to a vertex in [0, n) (by
// truncate_to_int32, as the Fibonacci front matches them), and D and S do
// not overlap. Reads nothing but the fields and the end points. Cannot fail.
bool settle_all_applies(const CallContext &cx);

// Precondition: settle_all_applies(call_context). Grows the front of
// call_context to its end in a quaternary heap and writes D and S; returns
// true with the outcome in *outcome: no error, a duplicate start, or
// "Out of memory." when its one allocation is refused (D and S then
// untouched); no warning is ever owed. Returns false, having written
// nothing (not even *outcome) and holding nothing, when a weight it reads
// is not >= 0: the call is then the Fibonacci front's to run.
bool settle_all(PropagationOutcome *outcome);

#endif
