#include "propagation/call_front.h"

#include <cassert>

#include "graph/any_graph.h"
#include "propagation/call_context.h"
#include "propagation/front_workspace.h"
#include "propagation/propagate_front.h"

// The one question of the graph's kind the front asks: the dispatch's
// table is compiled for each kind (propagate_front_over), and its rows ask
// nothing of it.
PropagationOutcome propagate_front(const AnyGraph &graph, const CallContext &cx,
                                   FrontWorkspace *workspace) {
  assert(graph.kind == cx.graph.kind);
  return with_graph(graph, [&](const auto &g) { return propagate_front_over(g, cx, workspace); });
}
