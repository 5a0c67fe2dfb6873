// The settle-all front grown by several threads at once: a label-correcting
// front over buckets of distance, whose result does not depend on how many
// threads grow it or in which order they lower a vertex (front_dispatch.cpp,
// argument P). Its records and their invariants are in
// parallel_front_records.h, its rounds in parallel_rounds.h.
//
// Memory: each vertex's distance (8 bytes), its mark in the frontier (1),
// its mark of having been relaxed (1) and its place in the frontier (4): 14
// bytes a vertex, in the caller's workspace, and 17 KB a thread for its
// record; the width's sample, which the threads read, 96 KB of the calling
// thread's stack while the front grows. Each thread keeps besides its own bins of vertex numbers (eleven
// levels of 64 bins, parallel_bins.h), 4 bytes an entry, grown as it needs
// them: together they hold at most one entry for each lowering of a
// distance not yet taken into a frontier.
//
// Where the front relaxes vertices again far more often than for the first
// time (a width too coarse for the graph), it hands the call back, having
// written nothing, and the one-thread settle-all row grows it. Where its
// threads are not given their cores (a machine whose cores are all busy),
// it goes on on fewer of them, down to one (parallel_leaving.h), or, while
// early on and where that row alone is the faster, hands the call back
// the same way.
#ifndef QUILLOMAR_PROPAGATION_PARALLEL_FRONT_H
#define QUILLOMAR_PROPAGATION_PARALLEL_FRONT_H

#include <cstdint>

#include "graph/any_graph.h"
#include "propagation/call_context.h"
#include "propagation/front_store.h"
#include "propagation/front_workspace.h"
#include "propagation/propagate_front.h"

// How many threads the call bound in `cx` would be grown on if cx.threads
// allowed any number: 1 when it is too small, by the sizes of the tuning
// seam (host/parallel_tuning.h). Reads n and the graph's bound on its
// edges (edge_bound: W's stored entries, a grid's cells times its moves)
// only. Cannot fail.
std::int32_t parallel_front_threads_for(const CallContext &cx);

// Whether the call bound in `cx` is one the settle-all row may grow on
// several threads when cx.threads allows them: no H, a limit of at least n,
// no end point naming a vertex, and the sizes above. For the entry, which
// asks the host how many threads it allows only then. Reads neither D nor
// S. Cannot fail.
bool parallel_front_may_take(const CallContext &cx);

// Whether the settle-all call bound in `cx`, which min(cx.threads,
// parallel_front_threads_for(cx)) leaves on one thread, is faster in the
// bucket front alone (bucket_front.h) than in the radix heap, by the rule
// in force (host/parallel_tuning.h: n, where the start points lie among
// the vertex numbers, and the shape and the zero weights of the width's
// sample, parallel_width.h).
// Precondition: the call settles all (front_settles_all), its start points
// vertices of [0, n) after truncation. Reads n, the start points and a
// sample of at most 1024 of the graph's columns (W's, or the grid
// graph's); neither D nor S. Cannot fail.
bool parallel_front_alone_pays(const CallContext &cx);

// Whether the settle-all call bound in `cx` is grown in this front: on
// several threads when cx.threads and its size both allow more than one,
// else on one when parallel_front_alone_pays. Precondition as
// parallel_front_alone_pays's. Cannot fail.
bool parallel_front_takes(const CallContext &cx);

// Precondition: the settle-all row takes the call bound in `cx`
// (front_dispatch.cpp). Grows its front on up to min(cx.threads,
// parallel_front_threads_for(cx)) threads, the calling thread among them
// (on it alone when that is 1), and writes D and S once at the end, as the
// settle-all front would. Threads that cannot be started are done without:
// the front is grown by those that started, with the same result.
// Returns Done with *outcome set; GiveUpOnWeight (a weight that is not
// >= 0 was read) or Declined (a start point listed twice: the call is the
// one-thread row's) having written nothing, *outcome included. Between two
// rounds, and within a round every few thousand vertices it relaxes, the
// calling thread asks cx.stop (when set); answered true, the
// front ends as below with "Interrupted.". Fails: when its memory
// cannot be had it returns Done with "Out of memory." in *outcome, having
// written nothing of D and S and released everything but the workspace;
// the same at "Interrupted.".
QueueStep run_parallel_front(const CallContext &cx, FrontWorkspace *workspace,
                             PropagationOutcome *outcome);

// The same over `graph` (graph/front_graph.h), cx.graph's member of its
// kind: the call's n, start points and max_distance are cx's, and
// graph.vertex_count() is cx.n. run_parallel_front is this over cx.graph;
// it is instantiated in parallel_front.cpp for ColumnGraph and
// CostGridGraph (any_graph.h's two kinds), and a graph of another kind is
// grown by instantiating it there.
template <FrontGraph G>
QueueStep run_parallel_front_over(const CallContext &cx, const G &graph,
                                  FrontWorkspace *workspace, PropagationOutcome *outcome);

#endif
