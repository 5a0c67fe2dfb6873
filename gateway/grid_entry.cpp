// The grid entry: W = quillomar_grid(cost, Name, Value, ...), the weight
// matrix quillomar takes, built from a 2-D or 3-D array of per-cell costs.
//
// Every input is tested, every cost included, before the matrix is made.
// The entry holds no memory of its own at any point: it counts the edges in
// one pass over the costs, has the host make the sparse matrix at exactly
// that size (quillomar_create_sparse, host/mex_api.h), and writes the
// columns into it in a second pass (grid_build.h). A host that cannot make
// the matrix may end the call inside quillomar_create_sparse without
// returning; nothing is left behind then either. The matrix goes to the
// host as the call's output only once it is whole.
#include <cassert>
#include <cstddef>
#include <cstdint>

#include "gateway/entries.h"
#include "gateway/entry_arguments.h"
#include "grid/grid_build.h"
#include "gateway/grid_messages.h"
#include "gateway/grid_options.h"
#include "grid/grid_stencil.h"
#include "gateway/message_text.h"
#include "host/mex_api.h"
#include "propagation/propagate_front.h"

void quillomar_grid_entry(int nlhs, mxArray *plhs[], int nrhs, const mxArray *prhs[]) {
  if (nrhs < 1) return raise_error(message_grid_input_count);
  if ((nrhs - 1) % 2 != 0) return raise_error(message_grid_option_pairs);
  if (nlhs > 1) return raise_error(message_grid_output_count);

  GridCall call;
  MessageText text;
  if (const Message *fault = read_grid_call(prhs[0], prhs + 1, nrhs - 1, &call, &text))
    return raise_error(*fault);
  const std::size_t cells = call.cells;
  const double *costs = call.costs;
  const GridOptions &options = call.options;

  GridStencil stencil;
  std::size_t edges = 0;
  if (cells > 0) {
    make_grid_stencil(call.d, options.connectivity, options.spacing, &stencil);
    edges = grid_edge_count(costs, stencil);
  }

  mxArray *W = quillomar_create_sparse(cells, cells, edges);
  if (W == nullptr) return raise_error(message_out_of_memory);
  mwIndex *jc = mxGetJc(W);
  jc[0] = 0;
  if (cells > 0) {
    const std::size_t written =
        grid_fill(costs, stencil, options.weight, jc, mxGetIr(W), mxGetPr(W));
    assert(written == edges);
    (void)written;
  }
  plhs[0] = W;
}
