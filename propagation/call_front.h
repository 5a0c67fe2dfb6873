// The front of one call, over the graph its entry read: propagate_front,
// the one road from an entry (and from the batch's workers) to the front.
// The front's outcome, its queues and the dispatch's questions are
// propagate_front.h's.
#ifndef QUILLOMAR_PROPAGATION_CALL_FRONT_H
#define QUILLOMAR_PROPAGATION_CALL_FRONT_H

#include "graph/any_graph.h"
#include "propagation/call_context.h"
#include "propagation/front_workspace.h"
#include "propagation/propagate_front.h"

// Precondition: every field of `cx` is bound, `graph` among them (cx.graph
// is `graph`, or a copy of it: the table's questions read it there, the
// fronts are grown over the argument), start points are vertex indices in
// [0, n) after truncation, and the graph is over n vertices (W's with its
// jc holding n + 1 entries, or a cost array's grid of n cells);
// D and S overlap none of the inputs (they may overlap each other: the front
// then reads back whatever one did to the other, see front_dispatch.cpp).
// Grows the front over `graph`, asking its kind once (any_graph.h): every
// vertex starts Unvisited at initial_distance, the start points enter the
// heap at distance 0, and vertices are extracted in priority order (D,
// plus H when given) until the heap is empty, iteration_limit vertices
// have been extracted, an end point has been extracted and its edges
// relaxed, or a vertex above max_distance has been extracted (it stays
// Frontier), or cx.stop answers true (an interrupted front).
// Leaves every distance in D and every state in S. Its memory is taken
// from (and left in) `workspace`, which the caller releases
// (front_workspace.h). Reads and writes nothing of the module's own but the
// workspace, so that fronts over distinct contexts and workspaces may run
// at once on distinct threads, except when D and S overlap: that road
// reads call_context, and copies `cx` there first.
// Fails: outcome.error is one of the messages of front_messages.h; D and S
// then hold what the front had written when it stopped (nothing, when "Out
// of memory." came from its first allocation).
PropagationOutcome propagate_front(const AnyGraph &graph, const CallContext &cx,
                                   FrontWorkspace *workspace);

#endif
