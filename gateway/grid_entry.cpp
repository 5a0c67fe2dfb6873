// The grid entry: W = quillomar_grid(cost, Name, Value, ...), the weight
// matrix quillomar takes, built from a 2-D or 3-D array of per-cell costs.
//
// Every input is tested, every cost included, before the matrix is made.
// The entry holds no memory of its own at any point: it counts the edges in
// one pass over the costs, has the host make the sparse matrix at exactly
// that size (quillomar_create_sparse, host/create_sparse.h), and writes the
// columns into it in a second pass (grid_build.h). A host that cannot make
// the matrix may end the call inside quillomar_create_sparse without
// returning; nothing is left behind then either. The matrix goes to the
// host as the call's output only once it is whole.
#include <cassert>
#include <cstddef>
#include <cstdint>

#include "gateway/entries.h"
#include "gateway/entry_arguments.h"
#include "gateway/grid_messages.h"
#include "gateway/grid_options.h"
#include "gateway/message_text.h"
#include "grid/grid_build.h"
#include "grid/grid_stencil.h"
#include "host/create_sparse.h"
#include "host/mex_api.h"
#include "propagation/front_messages.h"

void quillomar_grid_entry(int nlhs, mxArray *plhs[], int nrhs, const mxArray *prhs[]) {
  if (nrhs < 1) return raise_error(message_grid_input_count);
  if ((nrhs - 1) % 2 != 0) return raise_error(message_grid_option_pairs);
  if (nlhs > 1) return raise_error(message_grid_output_count);

  const mxArray *cost = prhs[0];
  if (!is_real_double_array(cost)) return raise_error(message_grid_cost_class);
  const std::size_t dimensions = mxGetNumberOfDimensions(cost);
  if (dimensions > 3) return raise_error(message_grid_cost_dimensions);
  const mwSize *shape = mxGetDimensions(cost);
  // Hosts differ in mwSize's signedness; a dimension is never negative.
  const std::size_t d[3] = {static_cast<std::size_t>(shape[0]), static_cast<std::size_t>(shape[1]),
                            dimensions == 3 ? static_cast<std::size_t>(shape[2]) : 1};
  const std::size_t cells = mxGetNumberOfElements(cost);
  // Vertices are signed 32-bit numbers in quillomar.
  if (cells > largest_vertex_count) return raise_error(message_grid_cost_too_large);

  GridOptions options;
  MessageText text;
  if (const Message *fault = read_grid_options(prhs + 1, nrhs - 1, d, dimensions, &options, &text))
    return raise_error(*fault);

  const double *costs = elements_of(cost);
  if (grid_first_negative(costs, cells) != cells) return raise_error(message_grid_cost_negative);

  GridStencil stencil;
  std::size_t edges = 0;
  if (cells > 0) {
    make_grid_stencil(d, options.connectivity, options.spacing, &stencil);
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
