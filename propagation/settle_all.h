// The front for the calls whose result no order of tied vertices can
// change, kept in a radix heap (radix_heap.h) instead of the Fibonacci heap;
// propagate_front takes it when settle_all_applies says so.
//
// Why the result is then the Fibonacci front's, bit for bit. The call has
// no H, no end point that names a vertex, an iteration limit of at least n,
// and D and S in memory of their own; suppose too that every weight the
// front reads (of an edge leaving a vertex it settles, with its row in
// [0, n)) is >= 0: neither negative nor NaN (+Inf and -0 are >= 0).
//  a. Each start, and each vertex met Unvisited, enters the queue once, so
//     at most n vertices are ever extracted: the limit never stops the
//     front, no extracted vertex is an end point, and the front ends when
//     the queue is empty. It settles the set R of vertices that edges with
//     rows in [0, n) reach from the starts, and it reads the weights of
//     those edges out of R. Neither depends on the order of extraction, nor,
//     therefore, does whether some weight it reads is not >= 0.
//  b. No key is NaN or -0: starts enter at +0, and a candidate w + D[v] of
//     w >= 0 and D[v] in [+0, +Inf] is again in [+0, +Inf] (+0 + -0 is +0,
//     +Inf + w is +Inf). So every extraction takes a true least key, and
//     keys come out in non-decreasing order, because d -> w + d in double
//     arithmetic is non-decreasing in d and never below d for w >= 0; that
//     is also the radix heap's precondition.
//  c. Let delta(u) be the least, over walks from a start to u along those
//     edges, of the walk's length summed in double arithmetic from the
//     start, edge by edge. Dijkstra's argument needs of the rounded sums
//     only the two properties of b: every D is the length of some walk, so
//     never below delta, and a vertex extracted with D above delta would
//     have left a vertex of a least walk waiting with a key strictly below
//     its own. So every vertex is extracted with D = delta, and a Settled
//     vertex is never lowered after (no warning is owed). Ties play no part:
//     for any queue that extracts a least key, however it breaks ties, D is
//     delta on R and initial_distance elsewhere, and S is Settled on R and
//     Unvisited elsewhere. A candidate of +Inf, or above initial_distance,
//     is an ordinary key here: the Unvisited rule takes it, and the vertex
//     is settled with it in its turn.
//  d. The start phase gives the same in both fronts: a start listed twice
//     ends the call with "start_points should not contain duplicates." and D
//     and S as the Fibonacci front leaves them there (everything at its
//     initial value, the earlier starts at 0 and Frontier), before any
//     weight is read.
//  e. This front makes one allocation (32 bytes a vertex), before it writes
//     anything. Refused, it gives up as below, and the Fibonacci front runs
//     the call: a call that this front could not hold gets the result it
//     would have got anyway, or "Out of memory." from the Fibonacci front's
//     own allocation (also 32 bytes a vertex, so on a host that refused this
//     one for want of memory, most likely that).
// The weights are checked as they are read, not beforehand: on the first
// that is not >= 0, settle_all gives up, holding nothing and having written
// nothing, and the Fibonacci front runs the call from the start. By a, that
// happens exactly when the Fibonacci front would read such a weight.
#ifndef QUILLOMAR_PROPAGATION_SETTLE_ALL_H
#define QUILLOMAR_PROPAGATION_SETTLE_ALL_H

#include "propagation/call_context.h"
#include "propagation/propagate_front.h"

// Precondition: every field of `cx` is bound, as for propagate_front, and
// D and S share no memory with the inputs (true of every call from a host:
// its outputs are new arrays). True when the call has no H, its iteration
// limit is at least n, no end point truncates to a vertex in [0, n) (by
// truncate_to_int32, as the Fibonacci front matches them), D and S do not
// overlap, and n is within what a radix heap can index. Reads the fields and
// the end points only. Cannot fail.
bool settle_all_applies(const CallContext &cx);

// Precondition: settle_all_applies(call_context). Grows the front of
// call_context to its end in a radix heap and writes D and S; returns true
// with the outcome in *outcome: no error, or a duplicate start; no warning
// is ever owed.
// Gives up: returns false, having written nothing (*outcome included) and
// holding nothing, when its one allocation is refused or a weight it reads
// is not >= 0; the call is then the Fibonacci front's to run.
bool settle_all(PropagationOutcome *outcome);

#endif
