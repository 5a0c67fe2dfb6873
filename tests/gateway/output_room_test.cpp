// Outputs the host could not hold: each entry asks, once every argument is
// tested, whether its outputs (twice over, as Octave holds them) fit in what
// the process may still take, and refuses with "Out of memory." before it
// makes an output or does any work. Through the built-in host's limit
// (BuiltinHost::limit_memory) for each entry at the byte where the answer
// changes, and through the process's own RLIMIT_AS and RLIMIT_DATA in a
// child process.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "gateway/entries/entries.h"
#include "grid/grid_build.h"
#include "host/builtin/builtin_host.h"
#include "host/memory_room.h"
#include "tests/support/allocation_control.h"
#include "tests/support/front_run.h"

namespace {

using Inputs = std::vector<const mxArray *>;
const double inf = std::numeric_limits<double>::infinity();

struct RoomCase {
  const char *name;
  BuiltinHost::Entry entry;
  int nlhs;
  std::size_t output_bytes;  // what the outputs hold, once (and the host's scratch, see below)
  Inputs (*inputs)(BuiltinHost &host);
  const char *identifier = "quillomar:outOfMemory";
  const char *text = "Out of memory.";
};

Inputs three_vertices(BuiltinHost &host) {
  return {host.sparse(3, 3, {0, 2, 3, 3}, {1, 2, 2}, {2, 10, 3}), host.row({0}), host.row({}),
          host.scalar(inf)};
}

Inputs batch_of_four(BuiltinHost &host) {
  Inputs in = three_vertices(host);
  in[1] = host.row({0, 1, 2, 0});
  return in;
}

Inputs batch_with_rows(BuiltinHost &host) {
  Inputs in = batch_of_four(host);
  in.push_back(host.empty());
  in.push_back(host.text("Rows"));
  in.push_back(host.row({2, 2}));
  return in;
}

// A 4 x 5 grid of cost 1, 4 neighbours: 2 * (3 * 5 + 4 * 4) = 62 edges.
Inputs grid_4_by_5(BuiltinHost &host) {
  return {host.full(4, 5, std::vector<double>(20, 1.0)), host.text("Connectivity"), host.scalar(4)};
}

// An empty cost: no cell and no stencil, and W's column starts alone.
Inputs empty_grid(BuiltinHost &host) { return {host.empty()}; }

// quillomar_path's and quillomar_allocation's inputs: the three vertices'
// front from vertex 0 (D = [0 2 5], every vertex settled).
Inputs path_to_every_vertex(BuiltinHost &host) {
  return {three_vertices(host)[0], host.column({0, 2, 5}), host.row({0, 1, 2}),
          host.column({-1, -1, -1})};
}

Inputs allocation_of_three(BuiltinHost &host) {
  return {three_vertices(host)[0], host.column({0, 2, 5}), host.column({-1, -1, -1}),
          host.scalar(0)};
}

// A 1 x 3 cost of 1, 4 neighbours: the front from its first cell.
Inputs path_on_cost(BuiltinHost &host) {
  return {host.full(1, 3, {1, 1, 1}), host.full(1, 3, {0, 1, 2}), host.scalar(2),
          host.full(1, 3, {-1, -1, -1}), host.text("Connectivity"), host.scalar(4)};
}

Inputs allocation_on_cost(BuiltinHost &host) {
  return {host.full(1, 3, {1, 1, 1}), host.full(1, 3, {0, 1, 2}), host.full(1, 3, {-1, -1, -1}),
          host.scalar(0), host.text("Connectivity"), host.scalar(4)};
}

// The grid front over the same 4 x 5 grid from its first cell: D and S of
// 20 cells.
Inputs grid_front_4_by_5(BuiltinHost &host) {
  return {host.full(4, 5, std::vector<double>(20, 1.0)), host.scalar(0), host.row({}),
          host.scalar(inf), host.empty(), host.text("Connectivity"), host.scalar(4)};
}

// The same with an H of another class than double, which the module copies
// into doubles of its own: of cost's shape (int16) or 20 x 1 (single).
Inputs grid_front_int16_H(BuiltinHost &host) {
  Inputs in = grid_front_4_by_5(host);
  in[4] = host.numeric(ArrayClass::Int16, 4, 5, std::vector<double>(20, 1.0));
  return in;
}

Inputs grid_front_single_H(BuiltinHost &host) {
  Inputs in = grid_front_4_by_5(host);
  in[4] = host.numeric(ArrayClass::Single, 20, 1, std::vector<double>(20, 0.5));
  return in;
}

// The grid front's outputs, which the host copies, and the copy of H, 8
// bytes a cell, which it never sees: outputs + copy / copies, rounded up.
constexpr std::size_t grid_front_H_bytes(std::size_t cells, int nlhs) {
  return 8 * cells * static_cast<std::size_t>(nlhs) +
         (8 * cells + host_output_copies - 1) / host_output_copies;
}

// A path call asks for its outputs (a row of at least one vertex a target,
// the cell array for other than one target, the starts), which the host
// copies, and for its scratch (a room of n doubles and the k lengths),
// which it holds once: outputs + scratch / copies, rounded up.
constexpr std::size_t path_bytes(std::size_t n, std::size_t k, int nlhs) {
  const std::size_t outputs = 8 * k * (1 + (k != 1 ? 1 : 0) + (nlhs == 2 ? 1 : 0));
  return outputs + (8 * (n + k) + host_output_copies - 1) / host_output_copies;
}

const RoomCase room_cases[] = {
    {"quillomar_D", quillomar_entry, 1, 3 * 8, three_vertices},
    {"quillomar_D_and_S", quillomar_entry, 2, 2 * 3 * 8, three_vertices},
    {"batch_D_and_S", quillomar_batch_entry, 2, 2 * 3 * 4 * 8, batch_of_four},
    {"batch_rows", quillomar_batch_entry, 1, 2 * 4 * 8, batch_with_rows},
    {"grid", quillomar_grid_entry, 1, 62 * 16 + 21 * 8, grid_4_by_5},
    {"grid_empty", quillomar_grid_entry, 1, 8, empty_grid},
    {"grid_front_D", quillomar_grid_front_entry, 1, 20 * 8, grid_front_4_by_5},
    {"grid_front_D_and_S", quillomar_grid_front_entry, 2, 2 * 20 * 8, grid_front_4_by_5},
    {"grid_front_int16_H_D", quillomar_grid_front_entry, 1, grid_front_H_bytes(20, 1),
     grid_front_int16_H},
    {"grid_front_single_H_D_and_S", quillomar_grid_front_entry, 2, grid_front_H_bytes(20, 2),
     grid_front_single_H},
    {"path_three_targets", quillomar_path_entry, 2, path_bytes(3, 3, 2), path_to_every_vertex,
     "quillomar_path:outOfMemory", "quillomar_path: out of memory"},
    {"path_on_cost", quillomar_path_entry, 1, path_bytes(3, 1, 1), path_on_cost,
     "quillomar_path:outOfMemory", "quillomar_path: out of memory"},
    {"allocation", quillomar_allocation_entry, 1, 3 * 8, allocation_of_three,
     "quillomar_allocation:outOfMemory", "quillomar_allocation: out of memory"},
    {"allocation_on_cost", quillomar_allocation_entry, 1, 3 * 8, allocation_on_cost,
     "quillomar_allocation:outOfMemory", "quillomar_allocation: out of memory"},
};

class OutputRoom : public testing::TestWithParam<RoomCase> {};

TEST_P(OutputRoom, RefusesBeforeAnyWorkOneByteShortAndRunsAtTheByte) {
  const RoomCase &c = GetParam();
  BuiltinHost host;
  const Inputs inputs = c.inputs(host);
  const std::size_t needed = c.output_bytes * host_output_copies;
  const CallResult reference = host.call(c.entry, c.nlhs, inputs);
  ASSERT_TRUE(reference.ok) << reference.error;

  const std::size_t held = host.arrays_held();
  host.limit_memory(needed - 1);
  allocation_reset();
  const CallResult refused = host.call(c.entry, c.nlhs, inputs);
  EXPECT_FALSE(refused.ok);
  EXPECT_EQ(refused.error, c.text);
  EXPECT_EQ(refused.error_identifier, c.identifier);
  EXPECT_EQ(host.arrays_held(), held) << "an output was made";
  EXPECT_EQ(host.creates_made(), 0);
  EXPECT_EQ(allocations_made(), 0) << "work began before the question";
  EXPECT_EQ(allocations_live(), 0);

  host.limit_memory(needed);
  const CallResult fits = host.call(c.entry, c.nlhs, inputs);
  ASSERT_TRUE(fits.ok) << fits.error;
  for (int slot = 0; slot < c.nlhs; ++slot)
    EXPECT_EQ(mismatch(reference.output(slot), fits.output(slot)), "") << "output " << slot;
}

INSTANTIATE_TEST_SUITE_P(Entries, OutputRoom, testing::ValuesIn(room_cases),
                         [](const testing::TestParamInfo<RoomCase> &param) {
                           return std::string(param.param.name);
                         });

// A path's length is known only once it is found: the rows of a round are
// asked for after its searches, when the module holds nothing, and a host
// that could not hold them refuses the call there, not inside a create.
// A chain 0 -> 1 -> ... -> 9 and the path to its end: the call asks first
// for 8 + 88 / 2 bytes, then for the row's 80.
TEST(OutputRoomPath, TheRowsOfARoundAreAskedForBeforeTheyAreMade) {
  BuiltinHost host;
  constexpr std::size_t n = 10;
  std::vector<mwIndex> jc(n + 1), ir;
  std::vector<double> pr, D(n), S(n, -1);
  for (std::size_t v = 0; v < n; ++v) {
    if (v + 1 < n) ir.push_back(v + 1), pr.push_back(1);
    jc[v + 1] = ir.size();
    D[v] = static_cast<double>(v);
  }
  const Inputs inputs = {host.sparse(n, n, jc, ir, pr), host.column(D), host.scalar(n - 1),
                         host.column(S)};
  const std::size_t first = (8 + 88 / 2) * host_output_copies, rows = 80 * host_output_copies;
  host.limit_memory(rows - 1);
  ASSERT_GE(rows - 1, first);
  const CallResult refused = host.call(quillomar_path_entry, 1, inputs);
  EXPECT_FALSE(refused.ok);
  EXPECT_FALSE(refused.interrupted);
  EXPECT_EQ(refused.error_identifier, "quillomar_path:outOfMemory");
  EXPECT_EQ(allocations_live(), 0);
  EXPECT_GT(host.creates_made(), 0) << "refused before the searches";
  host.limit_memory(rows);
  const CallResult fits = host.call(quillomar_path_entry, 1, inputs);
  ASSERT_TRUE(fits.ok) << fits.error;
  EXPECT_EQ(fits.output(0).size(), n);
  host.limit_memory(first - 1);
  const CallResult early = host.call(quillomar_path_entry, 1, inputs);
  EXPECT_EQ(early.error_identifier, "quillomar_path:outOfMemory");
  EXPECT_EQ(host.creates_made(), 0) << "the searches ran before the question";
}

// The grid's W is known exactly only once the first pass has counted it.
// A grid without walls is refused before that pass; with walls, the same
// limit admits the smaller W that they leave, and one byte less refuses
// it after the count and before W exists. The passes' polls of the
// interrupt flag show how far a call went.
TEST(OutputRoomGrid, RefusesAGridWithoutWallsBeforeItsFirstPassAndCountsOneWithWalls) {
  BuiltinHost host;
  constexpr std::size_t rows = 300, columns = 300, cells = rows * columns;
  const long scan_polls = static_cast<long>((cells - 1) / grid_stop_poll_cells);
  const std::size_t open_edges = 2 * ((rows - 1) * columns + rows * (columns - 1));
  const std::size_t open_bytes = 16 * open_edges + 8 * (cells + 1);
  const Inputs open = {host.full(rows, columns, std::vector<double>(cells, 1.0)),
                       host.text("Connectivity"), host.scalar(4)};
  host.limit_memory(host_output_copies * open_bytes - 1);
  const CallResult refused = host.call(quillomar_grid_entry, 1, open);
  EXPECT_EQ(refused.error_identifier, "quillomar:outOfMemory") << refused.error;
  EXPECT_EQ(host.polls_made(), scan_polls) << "the first pass ran";

  // Every other row of the first column a wall: 150 cells, fewer edges.
  std::vector<double> walled(cells, 1.0);
  for (std::size_t r = 0; r < rows; r += 2) walled[r] = inf;
  const Inputs with_walls = {host.full(rows, columns, walled), host.text("Connectivity"),
                             host.scalar(4)};
  host.limit_memory(SIZE_MAX);
  const CallResult reference = host.call(quillomar_grid_entry, 1, with_walls);
  ASSERT_TRUE(reference.ok) << reference.error;
  const long all_polls = host.polls_made();
  const std::size_t walled_bytes = 16 * reference.outputs[0]->ir.size() + 8 * (cells + 1);
  ASSERT_LT(walled_bytes, open_bytes);

  host.limit_memory(host_output_copies * walled_bytes);
  const CallResult fits = host.call(quillomar_grid_entry, 1, with_walls);
  ASSERT_TRUE(fits.ok) << fits.error;
  EXPECT_EQ(fits.outputs[0]->ir, reference.outputs[0]->ir);

  host.limit_memory(host_output_copies * walled_bytes - 1);
  const CallResult short_by_one = host.call(quillomar_grid_entry, 1, with_walls);
  EXPECT_EQ(short_by_one.error_identifier, "quillomar:outOfMemory") << short_by_one.error;
  EXPECT_GT(host.polls_made(), scan_polls) << "refused before the count that would admit it";
  EXPECT_LT(host.polls_made(), all_polls) << "the second pass ran";
  EXPECT_EQ(host.creates_made(), 0);
}

// The process's own limits, in a child that lowers one to some 256 MiB
// above what it has in use, then asks for outputs of 2^30 vertices (8 GiB
// for D): refused with "Out of memory." before anything of W is read; the
// answer for a small call is unchanged. The child's exit status is the
// test's outcome (0: all held). AddressSanitizer reserves terabytes of
// address space, so there a lowered RLIMIT_AS says nothing.
#if defined(__SANITIZE_ADDRESS__)
#define QUILLOMAR_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUILLOMAR_ADDRESS_SANITIZER 1
#endif
#endif

int child_under_limit(int resource) {
  std::uint64_t pages = 0, data = 0;
  {
    std::FILE *statm = std::fopen("/proc/self/statm", "r");
    if (statm == nullptr) return 10;
    unsigned long long fields[6] = {};
    for (auto &field : fields)
      if (std::fscanf(statm, "%llu", &field) != 1) return 11;
    std::fclose(statm);
    pages = fields[0];
    data = fields[5];
  }
  const auto page = static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE));
  const std::uint64_t in_use = (resource == RLIMIT_AS ? pages : data) * page;
  const rlimit limit{in_use + (std::uint64_t{256} << 20), in_use + (std::uint64_t{256} << 20)};
  if (setrlimit(resource, &limit) != 0) return 12;
  const std::size_t room = process_memory_room();
  if (room > (std::size_t{256} << 20) || room < (std::size_t{128} << 20)) return 13;

  BuiltinHost host;
  const mxArray *huge = host.sparse_shape_only(std::size_t{1} << 30, std::size_t{1} << 30);
  const CallResult refused =
      host.call(quillomar_entry, 1, {huge, host.row({0}), host.row({}), host.scalar(inf)});
  if (refused.ok || refused.error_identifier != "quillomar:outOfMemory") return 14;
  if (host.creates_made() != 0) return 15;
  const CallResult small = host.call(quillomar_entry, 1, three_vertices(host));
  if (!small.ok) return 16;
  return 0;
}

TEST(OutputRoomProcess, TheProcessesOwnLimitsRefuseOutputsBeyondThem) {
#if defined(QUILLOMAR_ADDRESS_SANITIZER)
  GTEST_SKIP() << "AddressSanitizer's reservations fill the address space";
#else
  for (const int resource : {RLIMIT_AS, RLIMIT_DATA}) {
    SCOPED_TRACE(resource == RLIMIT_AS ? "RLIMIT_AS" : "RLIMIT_DATA");
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) _exit(child_under_limit(resource));
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the child ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the step of child_under_limit that failed";
  }
#endif
}

}  // namespace
