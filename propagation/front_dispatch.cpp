// Which queue grows which call's front, and why every one of them gives the
// result of the Fibonacci front: the same D, S, warnings and error, bit for
// bit.
//
// The front is one loop (grow_front.h) over a queue. The Fibonacci heap is
// the queue whose behaviour defines the result: where vertices tie for the
// least priority, the one it extracts first follows from how its trees were
// linked, and that can show in D and S (through which vertex an end point
// or the limit stops after, which neighbour a later relaxation reaches
// first, which Settled vertex a negative weight lowers). The other queues
// are faster, and each serves only calls where no such order can show, or
// gives the call back, having written nothing, the moment it could.
//
// The table, each row's conditions, and where a call goes when a row hands
// it back, are the comment of front_queue_takes below; the arguments that
// make each row's result the Fibonacci front's follow here. "Row 2" and the
// like are the table's.
//
// Rows 1 and 6 are the Fibonacci heap itself. Row 1 runs it through its
// public operations, compare_priority installed and reading D and H
// afresh, D and S read back at every step: the front as its rules state
// it, which needs nothing of D and S. Only tests bind D and S so that they
// overlap; a host's outputs are new arrays. Row 6 runs the same algorithms
// in the compact storage, over one record per vertex: the same comparisons,
// links and cuts as row 1, over priorities cached exactly as the rule
// computes them.
//
// Argument S (settle-all, rows 2 and 3). Suppose every weight the front
// reads (of an edge leaving a vertex it settles, with its row in [0, n)) is
// >= 0: neither negative nor NaN (+Inf and -0 are >= 0).
//  a. Each start, and each vertex met Unvisited, enters the queue once, so
//     at most n vertices come out: the limit never stops the front, and no
//     vertex that comes out is an end point.
//  b. No key is NaN or -0: starts enter at +0, and a candidate w + D[v] of
//     w >= 0 and D[v] in [+0, +Inf] is again in [+0, +Inf]. So every
//     extraction takes a true least key, and keys come out in non-decreasing
//     order, because d -> w + d in double arithmetic is non-decreasing in d
//     and never below d for w >= 0.
//  c. Let delta(u) be the least, over walks from a start to u along edges
//     with rows in [0, n), of the walk's length summed in double arithmetic
//     from the start, edge by edge. Dijkstra's argument needs of the rounded
//     sums only the two properties of b: every D is the length of some walk,
//     so never below delta, and a vertex extracted with D above delta would
//     have left a vertex of a least walk waiting with a key strictly below
//     its own. So every vertex comes out with D = delta, and a Settled vertex
//     is never lowered after (no warning is owed).
//  d. With max_distance M: the front stops at the first vertex that comes out
//     above M, which stays Frontier with its D. By c every vertex with delta
//     <= M came out before it and is Settled with D = delta; every other
//     vertex with an edge from one of those is Frontier, with D the least
//     candidate over those edges (a least of numbers, whatever order they
//     came in); the rest are Unvisited at initial_distance. Which vertex
//     stopped the front does not matter: of those tied above M, each is
//     Frontier with the same D whether it came out or not.
//  e. So for any queue that extracts a least key, however it breaks ties,
//     D and S are the same: the Fibonacci heap's among them. Whether a weight
//     that is not >= 0 is read depends only on the set of vertices settled,
//     not on the order, so this row gives up exactly when the Fibonacci
//     front would read such a weight. A start listed twice ends the call
//     before any extraction, with the earlier starts at 0 and Frontier, as
//     in every row.
//
// Argument P (the bucket front, row 2: settle-all on several threads, or on
// one where it is the faster). Under argument S's
// supposition, let delta be as in S.c, and let the front be any method that
// only ever sets a vertex's distance to a candidate w + D[v] of an edge
// v -> u with v reached, or a start to +0, and that relaxes (reads every
// edge of) a vertex again whenever its distance has fallen since it was
// last relaxed, as long as that distance is <= max_distance (an ordered
// test), until no vertex is left to relax.
//  a. Every distance it holds is the rounded length of some walk, so never
//     below delta; and, every candidate being in [+0, +Inf] (S.b), the least
//     of two is the one with the smaller bit pattern read as an unsigned
//     64-bit number: an atomic minimum on the pattern is exact, and which
//     thread lowers a vertex first does not matter.
//  b. When it ends, every vertex u with delta(u) <= M holds delta(u): along
//     a least walk to u every prefix is a least walk (w + d is
//     non-decreasing in d), each of its vertices has delta <= delta(u) <= M,
//     and if the first one above its delta were x after y, y was relaxed at
//     delta(y) and gave x a candidate of delta(x). So the Settled vertices
//     of S.d (delta <= M) are exactly the vertices it holds at or below M,
//     with the same D; it relaxed only vertices whose delta is <= M (a
//     distance <= M is >= delta), each at delta at last, so every other
//     vertex holds the least candidate over the edges from those: S.d's
//     Frontier vertices and D. The rest are never reached: Unvisited at
//     initial_distance. With M = +Inf every vertex reached is Settled, one
//     reached at +Inf included.
//  c. The weights it reads are those of edges leaving vertices with
//     delta <= M, each relaxed at least once; the settle-all row reads those
//     of the vertices it settles, the same set (S.e). So it meets a weight
//     that is not >= 0 exactly when the row does, and gives the call back
//     then, having written nothing: D and S are written only once the front
//     has ended, from its own memory.
//  d. A start listed twice is seen before any relaxation, and the call is
//     handed to the one-thread queue (row 3), which ends it as S.e says.
//  e. Where the front relaxes vertices again far more often than for the
//     first time, or where its threads are not given their cores early on
//     and the one-thread row is the faster (parallel_front.h), it stops at
//     a round's end, having written nothing, and hands the call to row 3
//     from its start: row 3's result, which is the Fibonacci front's
//     (S.e), weights that are not >= 0 included.
//  f. Nothing of a - e counts threads: one thread that relaxes its buckets
//     in increasing order, and within one in any order (the order its
//     vertices were filed, or that of their numbers), is such a method, as
//     is any number of them; so the front on one thread gives row 3's D
//     and S, hands a call back exactly where it does on several, and
//     writes nothing until its end. The front alone (bucket_front.h) is
//     one: it relaxes the least bucket that holds entries in passes, each
//     in the order its vertices were filed, again whenever one falls within
//     the bucket, and never files a vertex above max_distance, which a and
//     b never relax; a vertex filed twice in a bucket is relaxed at the
//     distance it has then, and a stale entry (its vertex fallen to a lower
//     bucket since, and relaxed there) is dropped, which b allows since its
//     vertex was relaxed at that lower distance. Which calls row 2
//     takes on one thread (parallel_front_alone_pays: n, the start points,
//     and the shape of the width's sample, read from W or the grid graph
//     before anything is written) decides only which row serves, never D,
//     S or a message.
//
// Argument C (certified). Suppose that at every extraction but the first,
// the least priority in the queue belongs to exactly one vertex, by the
// comparator's order (+0 and -0 tie, equal infinities tie) and with no NaN
// priority held: this is what rows 4 and 5 check, and they give up the
// moment it fails. The Fibonacci heap extracts a root that no root orders
// before (invariant 5), and no child orders before its parent (invariant
// 6); with no NaN the comparator is a total order up to ties, so its
// minimum has a least priority, and only one vertex has it: every exact
// priority queue extracts that vertex. The first extraction is the one the
// start phase leaves as the heap's minimum: each later start enters at
// initial_distance (plus H) and takes the minimum only when that is strictly
// below the priority of the one held (0, plus its H), which rows 4 and 5
// reproduce; from the second extraction on the heap has consolidated, and
// holds every vertex at its true priority. So the two fronts extract the
// same vertices in the same order; the loop around the queue is the same
// code, and reads only D, S, the inputs and which vertex came out, so every
// relaxation, every warning, every write and every stop (end point, limit,
// max_distance) is the same. Each of these rows writes D and S only at the
// end, so one that gives up has written nothing. In row 4 keys cannot fall
// (every weight >= 0, no H), as the radix heap needs; row 5 takes any order.
//
// Over the grid graph (a cost array's: quillomar_grid_front). Every
// argument above reads the graph only as the front does, through
// FrontGraph's face (graph/front_graph.h): the edges that leave a vertex
// it settles, in their order, each a target in [0, n) and a weight. The
// grid graph hands the front, for every cell, exactly the column of the W
// that quillomar_grid builds from the same costs and options: the same
// rows in the same order (stencil invariant 3) and each weight to the bit
// (grid/grid_edge.h weighs it for both), with no edge at or above n to
// skip. So each row grows over it
// the front it grows over that W, and gives up where it would over W:
// rows 1, 3, 4, 5 and 6 by arguments C and S unchanged, over the same
// weights. The conditions of the table read nothing of W's but n (radix_fits),
// H, the limit and the end points (settles_all), which are the call's
// own, except row 2's size test, which counts W's stored entries, and its
// rule for one thread, which reads the width's sample of the edges; over a
// grid the first counts cells times moves, a bound on the grid's edges that
// walls and borders only lower, and the second samples the grid graph's
// edges, which are W's; each decides only whether row 2 runs, not what it
// returns (P.f). Argument P holds over the grid graph as over W: it reads the
// graph only as a set of edges v -> u with their weights, relaxed in any
// order on any thread, and the grid graph's are W's to the bit, read from
// the costs, which no thread writes; its bucket width (parallel_width.h),
// sampled from the same edges, decides only the rounds, never D or S
// (P.a, P.b). So row 2 over a grid gives what row 3 gives over it.
#include "propagation/propagate_front.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>

#include "graph/any_graph.h"
#include "propagation/bucket_front.h"
#include "propagation/call_context.h"
#include "propagation/compact_front_store.h"
#include "propagation/front_store.h"
#include "propagation/front_workspace.h"
#include "propagation/grow_front.h"
#include "propagation/parallel_front.h"
#include "propagation/quad_front_store.h"
#include "propagation/radix_front_store.h"
#include "propagation/record_front_store.h"
#include "queues/radix_heap.h"

namespace {

// Opens a Store for the call in `cx`, grows the front over `graph` in it and
// closes it, with the result in *outcome, served by `queue`, and returns
// Done; when the store cannot have its memory, *outcome is "Out of memory."
// and it returns Done too. When the store gives the call back it returns
// GiveUpOnOrder or GiveUpOnWeight, having written nothing, *outcome
// included: nothing is closed, since a store that gives up keeps its memory
// in the workspace.
template <FrontQueue queue, FrontStore Store, FrontGraph Graph>
QueueStep run_store(const CallContext &cx, const Graph &graph, FrontWorkspace *workspace,
                    PropagationOutcome *outcome) {
  Store store;
  if (!front_store_open(&store, cx, workspace)) {
    *outcome = PropagationOutcome{&message_out_of_memory, 0, queue};
    return QueueStep::Done;
  }
  std::int64_t not_monotone = 0;
  const FrontRun run = grow_front(cx, graph, store, &not_monotone);
  if (run.ended != QueueStep::Done) return run.ended;
  front_store_close(&store, cx);
  *outcome = PropagationOutcome{run.error, not_monotone, queue};
  return QueueStep::Done;
}

// A row of the table over graphs of type Graph: its queue and the run of
// its store, the one for calls without H or the one for calls with H.
template <FrontGraph Graph>
struct Row {
  FrontQueue queue;
  QueueStep (*run)(const CallContext &, const Graph &, FrontWorkspace *, PropagationOutcome *);
};

template <FrontQueue queue, FrontStore WithoutH, FrontStore WithH, FrontGraph Graph>
QueueStep run_row(const CallContext &cx, const Graph &graph, FrontWorkspace *workspace,
                  PropagationOutcome *outcome) {
  return cx.H == nullptr ? run_store<queue, WithoutH>(cx, graph, workspace, outcome)
                         : run_store<queue, WithH>(cx, graph, workspace, outcome);
}

template <FrontGraph Graph, FrontQueue queue, FrontStore WithoutH, FrontStore WithH = WithoutH>
constexpr Row<Graph> row{queue, run_row<queue, WithoutH, WithH, Graph>};

// The bucket row: the settle-all front of buckets, on several threads
// (parallel_front.h), or alone on the calling thread where it is faster
// than the radix heap (bucket_front.h, argument P.f). A call whose start
// points repeat one it declines, having written nothing; the radix row
// then ends it at its start phase, as every row does. A call it cannot keep pace on, or whose threads are starved of
// their cores (argument P.e), it hands back the same way, and the radix row
// grows it. The question whether the row takes
// a call, which may read the width's sample, is asked once, by the table
// (front_queue_takes); run alone, the row grows any call in the bucket
// front, on min(cx.threads, parallel_front_threads_for(cx)) threads, the
// front alone (bucket_front.h) when that is one.
template <FrontGraph Graph>
QueueStep run_parallel_row(const CallContext &cx, const Graph &graph, FrontWorkspace *workspace,
                           PropagationOutcome *outcome) {
  const bool alone = std::min(cx.threads, parallel_front_threads_for(cx)) <= 1;
  const QueueStep step = alone ? run_bucket_front_over(cx, graph, workspace, outcome)
                               : run_parallel_front_over(cx, graph, workspace, outcome);
  if (step == QueueStep::Done) outcome->served = FrontQueue::BucketSettleAll;
  if (step != QueueStep::Declined) return step;
  return run_store<FrontQueue::SettleAll, RadixFrontStore<false>>(cx, graph, workspace, outcome);
}

// The stores of the table's rows, in its order (front_queue_takes), for
// graphs of type Graph: the one table, compiled once for each kind of
// graph (any_graph.h), so that no row asks which kind it runs over. The
// radix rows never take a call with H; run on one alone, they order by D.
template <FrontGraph Graph>
constexpr Row<Graph> table[] = {
    row<Graph, FrontQueue::Arrays, RecordFrontStore>,
    Row<Graph>{FrontQueue::BucketSettleAll, run_parallel_row<Graph>},
    row<Graph, FrontQueue::SettleAll, RadixFrontStore<false>>,
    row<Graph, FrontQueue::CertifiedRadix, RadixFrontStore<true>>,
    row<Graph, FrontQueue::CertifiedQuad, QuadFrontStore<false>, QuadFrontStore<true>>,
    row<Graph, FrontQueue::Fibonacci, CompactFrontStore<false>, CompactFrontStore<true>>,
};

template <FrontGraph Graph>
constexpr bool table_in_queue_order() {
  for (std::size_t i = 0; i < std::size(table<Graph>); ++i)
    if (static_cast<std::size_t>(table<Graph>[i].queue) != i) return false;
  return true;
}
static_assert(table_in_queue_order<ColumnGraph>() && table_in_queue_order<CostGridGraph>(),
              "the table's rows stand in FrontQueue's order");

template <FrontGraph Graph>
QueueStep run_on(FrontQueue queue, const CallContext &cx, const Graph &graph,
                 FrontWorkspace *workspace, PropagationOutcome *outcome) {
  return table<Graph>[static_cast<std::size_t>(queue)].run(cx, graph, workspace, outcome);
}

// Whether a row needs every weight it reads to be >= 0.
bool needs_nonnegative_weights(FrontQueue queue) {
  return queue == FrontQueue::BucketSettleAll || queue == FrontQueue::SettleAll ||
         queue == FrontQueue::CertifiedRadix;
}

}  // namespace

// Over W or the grid graph alike (see the head of this file).
bool front_may_use_threads(const CallContext &cx) {
  return parallel_front_may_take(cx);
}

// The dispatch's table. A call goes to the first row, from the top, whose
// conditions it meets; radix_fits is n <= radix_heap_largest_capacity(),
// settles_all is front_settles_all (no H, iteration_limit >= n, and no end
// point that names a vertex of [0, n) after truncation), may_use_threads is
// front_may_use_threads (settles_all and the call large enough), alone_pays
// is parallel_front_alone_pays (n, every start point in the first part of
// the vertex numbers, and the width's sample: mean weight near the
// lightest and a graph many edge spans deep, or a graph whose edges reach
// across it and few of them weigh 0; host/parallel_tuning.h):
//
//  row  queue            store                    takes the call when
//   1   Arrays           RecordFrontStore         D and S overlap
//   2   BucketSettleAll  parallel_front.h         not row 1; radix_fits and
//                                                 settles_all, and either
//                                                 more than one thread allowed
//                                                 (cx.threads) and
//                                                 may_use_threads, or
//                                                 alone_pays (one thread)
//   3   SettleAll        RadixFrontStore<false>   not row 1; radix_fits and
//                                                 settles_all
//   4   CertifiedRadix   RadixFrontStore<true>    not row 1; radix_fits, no H,
//                                                 fewer than three start points
//                                                 and not settles_all
//   5   CertifiedQuad    QuadFrontStore           not row 1; H, or fewer than
//                                                 three start points
//   6   Fibonacci        CompactFrontStore        not row 1
//
// What each hands back, and where the call goes then (propagate_front):
//  - Rows 1 and 6 never hand a call back.
//  - Rows 2 and 3 hand it back on the first weight they read that is not
//    >= 0; row 4 on such a weight, and on the first tie for the least key;
//    row 5 on the first tie for the least priority and on the first NaN
//    priority. Row 2 also declines a call whose start points repeat one,
//    having written nothing, and row 3 then ends it at its start phase;
//    and hands row 3 a call on which it relaxes vertices again far more
//    often than for the first time, or whose threads are starved of their
//    cores while row 3 is the faster alone (argument P.e).
//  - Handed back on a weight, the call goes to the next row below that
//    takes it and does not need weights >= 0 (rows 2, 3 and 4 need them):
//    row 5 if it takes the call, else row 6.
//  - Handed back on a tie or a NaN, it goes to row 6 at once: rows 4 and 5
//    extract the same vertices up to that point, so row 5 would meet it too.
// Every row but the first lays its records out in the caller's workspace
// (row 2 14 bytes a vertex and 17 KB a thread on several threads, 9 bytes
// a vertex alone, its bins of 4-byte entries besides, parallel_front.h and
// bucket_front.h; rows 3 and 4 32 bytes a vertex and up to
// 121 KB, rows 5 and 6 32 bytes a vertex): a call that stays in one row
// allocates its workspace once, before it writes anything, and one that row
// 2 hands on once more, its block given back before the larger one is
// taken; refused, the call ends with "Out of memory." in the row that
// asked. Without H, three or more
// start points all tie at 0 at the second extraction, so rows 4 and 5 are
// not tried for them. Why each row gives the Fibonacci front's result is at
// the head of this file.
bool front_queue_takes(FrontQueue queue, const CallContext &cx) {
  const bool overlap = distances_and_states_overlap(cx);
  if (queue == FrontQueue::Arrays) return overlap;
  if (overlap) return false;
  const bool with_H = cx.H != nullptr;
  const bool radix_fits = cx.n <= radix_heap_largest_capacity();
  switch (queue) {
    case FrontQueue::Arrays: break;
    case FrontQueue::BucketSettleAll:
      // The sample is read only of calls the row may take.
      return radix_fits && front_settles_all(cx) && parallel_front_takes(cx);
    case FrontQueue::SettleAll: return radix_fits && front_settles_all(cx);
    case FrontQueue::CertifiedRadix:
      return radix_fits && !with_H && cx.start_count < 3 && !front_settles_all(cx);
    case FrontQueue::CertifiedQuad: return with_H || cx.start_count < 3;
    case FrontQueue::Fibonacci: return true;
  }
  return false;
}

bool run_front_queue(FrontQueue queue, const CallContext &cx, FrontWorkspace *workspace,
                     PropagationOutcome *outcome) {
  return with_graph(cx.graph, [&](const auto &graph) {
    return run_on(queue, cx, graph, workspace, outcome) == QueueStep::Done;
  });
}

PropagationOutcome propagate_fibonacci_front() {
  FrontWorkspace workspace{nullptr, 0};
  PropagationOutcome outcome{nullptr, 0, FrontQueue::Fibonacci};
  const FrontQueue queue = front_queue_takes(FrontQueue::Arrays, call_context)
                               ? FrontQueue::Arrays
                               : FrontQueue::Fibonacci;
  run_front_queue(queue, call_context, &workspace, &outcome);
  front_workspace_release(&workspace);
  return outcome;
}

// The rows from the top.
template <FrontGraph Graph>
PropagationOutcome propagate_front_over(const Graph &graph, const CallContext &cx,
                                        FrontWorkspace *workspace) {
  PropagationOutcome outcome{nullptr, 0, FrontQueue::Fibonacci};
  bool weights_refused = false;
  for (const Row<Graph> &r : table<Graph>) {
    if (!front_queue_takes(r.queue, cx)) continue;
    if (weights_refused && needs_nonnegative_weights(r.queue)) continue;
    const QueueStep ended = r.run(cx, graph, workspace, &outcome);
    if (ended == QueueStep::Done) return outcome;
    if (ended == QueueStep::GiveUpOnOrder) break;
    weights_refused = true;
  }
  run_on(FrontQueue::Fibonacci, cx, graph, workspace, &outcome);
  return outcome;
}

template PropagationOutcome propagate_front_over<ColumnGraph>(const ColumnGraph &,
                                                              const CallContext &,
                                                              FrontWorkspace *);
template PropagationOutcome propagate_front_over<CostGridGraph>(const CostGridGraph &,
                                                                const CallContext &,
                                                                FrontWorkspace *);
