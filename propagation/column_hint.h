// The stores' cache hints for a vertex whose edges the front will read
// soon: its column of W, and the start of that column. The front reads a
// column only when it settles the vertex; these read ahead of that, and
// change nothing that it does.
#ifndef QUILLOMAR_PROPAGATION_COLUMN_HINT_H
#define QUILLOMAR_PROPAGATION_COLUMN_HINT_H

#include <cstdint>

#include "host/cache_hint.h"
#include "host/mex_api.h"
#include "propagation/call_context.h"

// Starts fetching jc[v], where column v of the call's W starts; nothing
// over a grid graph. Cannot fail.
inline void hint_column_start(const CallContext &cx, std::int32_t v) {
  if (cx.graph.kind != GraphKind::columns) return;  // a grid graph: no column to fetch
  cache_hint(cx.graph.columns.jc, static_cast<std::uint64_t>(v));
}

// Starts fetching the first rows and weights of column v of the call's W.
// Reads jc[v], which may be anything when the host's column starts are
// not well formed: the hint's address may then lie anywhere (cache_hint);
// nothing over a grid graph.
// Cannot fail.
inline void hint_column(const CallContext &cx, std::int32_t v) {
  if (cx.graph.kind != GraphKind::columns) return;  // a grid graph: no column to fetch
  const ColumnGraph &W = cx.graph.columns;
  const mwIndex column = W.jc[v];
  cache_hint(W.ir, static_cast<std::uint64_t>(column));
  cache_hint(W.pr, static_cast<std::uint64_t>(column));
}

// Starts fetching the last rows and weights of column v of the call's W,
// which lie on another cache line than its first ones when the column
// crosses one. Reads jc[v + 1], as hint_column reads jc[v]; nothing
// over a grid graph. Cannot fail.
inline void hint_column_end(const CallContext &cx, std::int32_t v) {
  if (cx.graph.kind != GraphKind::columns) return;  // a grid graph: no column to fetch
  const ColumnGraph &W = cx.graph.columns;
  const mwIndex end = W.jc[v + 1];
  cache_hint(W.ir, static_cast<std::uint64_t>(end) - 1);
  cache_hint(W.pr, static_cast<std::uint64_t>(end) - 1);
}

#endif
