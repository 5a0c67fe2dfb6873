// quillomar_bench: the module against Boost.Graph, LEMON and a traversal
// floor on graphs made from fixed seeds.
//
// Every contender runs once to warm up, then `runs` rounds follow; in each
// round every contender runs once, starting with a different one each round,
// so that slow drift of the machine spreads over all of them. Each run is
// checked against the reference distances outside its timed region, and any
// disagreement ends the program with status 1. The module's peak memory is
// what its allocation seam saw live at once during the call, beyond what was
// live before it: its inputs and outputs belong to the caller and are not in
// it. No time is asserted; the report is for reading.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "bench/batch_bench.h"
#include "bench/busy_bench.h"
#include "bench/bench_graphs.h"
#include "bench/contender.h"
#include "bench/parallel_bench.h"
#include "bench/peak_allocation.h"
#include "bench/reference_paths.h"
#include "host/process_cores.h"

namespace {

// The command line as parse leaves it: by then the sizes and the run count are settled and the
// names in both sets are known ones. The defaults are the full-size mode, whose sizes --small
// replaces.
struct Options {
  bool small = false;
  int runs = 0;  // 0: the mode's default
  std::int32_t grid4_side = 1000;
  std::int32_t rand8_vertices = 1000000;
  // Used for grid8, grid8r and the batch section; the parallel and busy sections take
  // parallel_side.
  std::int32_t grid8_side = 700;
  // The parallel section's grids: 1000 x 1000, or --grid8-side when given.
  std::int32_t parallel_side = 1000;
  // The parallel section's adversarial graphs (2^18 vertices, as the case
  // that once took two threads minutes); 10,000 with --small.
  std::int32_t adversarial_vertices = 262144;
  std::set<std::string> problems;    // empty: all
  std::set<std::string> contenders;  // empty: all
  bool corrupt_module = false;
  std::string export_folder;  // empty: none (--export)
};

// Goes to stdout for --help and to stderr after a faulty option. A new problem or contender has to
// be added here, to the lists in parse and to the place where `wanted` tests for it.
const char *const usage =
    "usage: quillomar_bench [options]\n"
    "  --small                 tiny graphs (100 x 100 grids, 10,000-vertex rand8), 3 runs\n"
    "  --runs N                timed runs per contender (default 7; 3 with --small)\n"
    "  --problems LIST         comma-separated: grid4,grid4-100,rand8,grid8,target,target-h,\n"
    "                          grid8r,target-r,target-h-r,limit-r,\n"
    "                          batch (64 queries on grid8r, its own contenders and table),\n"
    "                          parallel (grid8r, grid8 1000 x 1000 and rand8 10^6 on 1, 2, 4, 8\n"
    "                          threads and every core, its own table, then adversarial),\n"
    "                          adversarial (the parallel section's table of adversarial weights alone),\n"
    "                          busy (a 1000 x 1000 raster's full front and a batch through the entries,\n"
    "                          one thread against every core, idle and beside a busy loop on each)\n"
    "  --contenders LIST       comma-separated: core,fibonacci,entry,boost,lemon,floor\n"
    "                          (fibonacci: the core kept on the Fibonacci heap)\n"
    "  --grid4-side N          side of the grid4 graph (default 1000)\n"
    "  --rand8-vertices N      vertices of the rand8 graph (default 1000000)\n"
    "  --grid8-side N          side of the grid8 graph (default 700)\n"
    "  --corrupt-module        spoil one distance of every module result before it is\n"
    "                          checked, to see the check fail (exit status 1)\n"
    "  --export FOLDER         write each problem's call, the core's D and S and its\n"
    "                          median time to FOLDER/<problem>.row, for bench/octave_rows.m\n";

// Status 2 marks a bad command line or an export that cannot be written; status 1 is kept for
// wrong results.
[[noreturn]] void usage_error(const char *what) {
  std::fprintf(stderr, "quillomar_bench: %s\n%s", what, usage);
  std::exit(2);
}

// Splits at commas and merges duplicates. A trailing comma is harmless: "grid4,rand8," gives two
// names. A leading or doubled comma yields an empty name, which parse then rejects as unknown. An
// empty text gives an empty set, which means all.
std::set<std::string> split_list(const char *text) {
  std::set<std::string> names;
  std::string rest = text;
  std::size_t at;
  while ((at = rest.find(',')) != std::string::npos) {
    names.insert(rest.substr(0, at));
    rest = rest.substr(at + 1);
  }
  if (!rest.empty()) names.insert(rest);
  return names;
}

// Accepts a whole decimal number in 1..100000000. "12x" fails because `end` stops at the x, and an
// empty text because `end` never moves. A number too large for long comes back from strtol as its
// largest value and fails the upper limit, so the cast to 32 bits keeps the value.
std::int32_t positive(const char *text) {
  char *end = nullptr;
  const long value = std::strtol(text, &end, 10);
  if (end == text || *end != '\0' || value < 1 || value > 100000000)
    usage_error("expected a positive count");
  return static_cast<std::int32_t>(value);
}

Options parse(int argc, char **argv) {
  Options o;
  // Remembered until the loop is over, so that --small conflicts with a size option in whichever
  // order the two are given.
  bool sizes_given = false;
  for (int i = 1; i < argc; ++i) {
    const char *arg = argv[i];
    // Takes the next argument and advances the loop's own i past it, so that the value is not read
    // as an option in turn. It must be called just once per option.
    auto value = [&]() -> const char * {
      if (i + 1 >= argc) usage_error("an option lacks its value");
      return argv[++i];
    };
    if (std::strcmp(arg, "--small") == 0) {
      o.small = true;
    } else if (std::strcmp(arg, "--runs") == 0) {
      o.runs = positive(value());
    } else if (std::strcmp(arg, "--problems") == 0) {
      o.problems = split_list(value());
    } else if (std::strcmp(arg, "--contenders") == 0) {
      o.contenders = split_list(value());
    } else if (std::strcmp(arg, "--grid4-side") == 0) {
      o.grid4_side = positive(value());
      sizes_given = true;
    } else if (std::strcmp(arg, "--rand8-vertices") == 0) {
      o.rand8_vertices = positive(value());
      sizes_given = true;
    } else if (std::strcmp(arg, "--grid8-side") == 0) {
      o.grid8_side = positive(value());
      // The two sides have different defaults, 700 and 1000, and agree only when this option or
      // --small sets them both.
      o.parallel_side = o.grid8_side;
      sizes_given = true;
    } else if (std::strcmp(arg, "--export") == 0) {
      o.export_folder = value();
    } else if (std::strcmp(arg, "--corrupt-module") == 0) {
      o.corrupt_module = true;
    } else if (std::strcmp(arg, "--help") == 0) {
      std::fputs(usage, stdout);
      // Leaves at once, so arguments after --help are not looked at, and neither are the checks
      // below.
      std::exit(0);
    } else {
      usage_error("unknown option");
    }
  }
  if (o.small && sizes_given) usage_error("--small fixes the sizes");
  if (o.small) {
    o.grid4_side = 100;
    o.rand8_vertices = 10000;
    o.grid8_side = 100;
    o.parallel_side = 100;
    o.adversarial_vertices = 10000;
  }
  // make_rand8 gives each vertex 8 distinct targets other than itself. With 8 vertices there are
  // only 7 to choose from, and its drawing loop would never end.
  if (o.rand8_vertices < 9) usage_error("rand8 needs at least 9 vertices");
  // A grid of side 1 has no edges, and its far corner would be the start vertex itself.
  if (o.grid4_side < 2 || o.grid8_side < 2) usage_error("a grid needs a side of at least 2");
  // positive never returns 0, so 0 can only mean that --runs was not given. From here on runs is
  // at least 1, which the minimum and maximum in the tables depend on.
  if (o.runs == 0) o.runs = o.small ? 3 : 7;
  // An unknown name has to be refused here: `wanted` would simply never match it, and the program
  // would measure nothing and still report that all results agree.
  for (const std::string &name : o.problems)
    if (name != "grid4" && name != "grid4-100" && name != "rand8" && name != "grid8" &&
        name != "target" && name != "target-h" && name != "grid8r" && name != "target-r" &&
        name != "target-h-r" && name != "limit-r" && name != "batch" && name != "parallel" &&
        name != "adversarial" && name != "busy")
      usage_error("unknown problem");
  // With only known names let through, a non-empty set selects at least one contender, so
  // contenders_for does not return an empty list.
  for (const std::string &name : o.contenders)
    if (name != "core" && name != "fibonacci" && name != "entry" && name != "boost" &&
        name != "lemon" && name != "floor")
      usage_error("unknown contender");
  return o;
}

// An empty set stands for no restriction, so every name is wanted then.
bool wanted(const std::set<std::string> &chosen, const char *name) {
  return chosen.empty() || chosen.count(name) != 0;
}

// What run_once gathers for one contender over all rounds. The times leave out the warm-up, while
// the two allocation figures are maxima that include it.
struct Measured {
  std::vector<double> milliseconds;
  std::size_t peak_bytes = 0;  // module only: the most over all runs
  long seam_calls = 0;
};

// Flushes stdout first, so that the tables printed so far come out ahead of the message when both
// streams go to one place.
[[noreturn]] void mismatch(const Problem &p, const Contender &c, int run, const std::string &why) {
  std::fflush(stdout);
  std::fprintf(stderr, "MISMATCH in %s, %s, run %d: %s\n", p.name.c_str(), c.name.c_str(), run,
               why.c_str());
  std::exit(1);
}

// Runs and checks one contender once; run 0 is the warm-up.
void run_once(const Problem &p, Contender &c, int run, Measured &m) {
  // The allocation balance below is checked for every kind of contender, but the peak and the call
  // count are recorded for the module alone.
  const bool module = c.kind == ContenderKind::Module;
  allocation_tally_restart();
  // Taken after the restart and before the run, as the base for both the leak check and the peak.
  // With 1,000 bytes live before and a peak of 9,000, the run is charged 8,000.
  const std::size_t live_before = allocation_tally().live_bytes;
  const auto start = std::chrono::steady_clock::now();
  c.run();
  const auto stop = std::chrono::steady_clock::now();
  // Read before c.check(), so that nothing the check allocates or releases enters the figures.
  const AllocationTally tally = allocation_tally();
  if (tally.live_bytes != live_before)
    mismatch(p, c, run,
             "the seam holds " + std::to_string(tally.live_bytes - live_before) +
                 " bytes more after the call than before it");
  // The check comes after `stop`, so its cost is not timed, and it runs in the warm-up round too.
  const std::string fault = c.check();
  if (!fault.empty()) mismatch(p, c, run, fault);
  if (module) {
    m.peak_bytes = std::max(m.peak_bytes, tally.peak_bytes - live_before);
    m.seam_calls = std::max(m.seam_calls, tally.calls);
  }
  if (run > 0)
    m.milliseconds.push_back(std::chrono::duration<double, std::milli>(stop - start).count());
}

// The order here is the order of the table's rows and of the first round. The names must be those
// that parse accepts.
std::vector<Contender> contenders_for(const Problem &p, const Options &o) {
  std::vector<Contender> list;
  if (wanted(o.contenders, "core")) list.push_back(core_contender(p));
  if (wanted(o.contenders, "fibonacci")) list.push_back(fibonacci_contender(p));
  if (wanted(o.contenders, "entry")) list.push_back(entry_contender(p));
  if (wanted(o.contenders, "boost")) list.push_back(boost_contender(p));
  if (wanted(o.contenders, "lemon")) list.push_back(lemon_contender(p));
  if (wanted(o.contenders, "floor")) list.push_back(floor_contender(p));
  return list;
}

// A base of 0 means that no peer or no floor was among the chosen contenders; a dash then takes
// the place of a division by zero.
void print_ratio(double value, double base) {
  if (base > 0)
    std::printf(" %9.2f", value / base);
  else
    std::printf(" %9s", "-");
}

// Declared ahead because run_problem, which calls it, comes first.
void export_problem(const Problem &p, const Options &o, double core_median,
                    const std::vector<double> &D, const std::vector<double> &S);

// Measures one problem from warm-up to table. Contenders take turns within a round rather than
// finishing their runs one after another, and the first fault ends the program inside run_once, so
// a printed table means that every run in it passed its check.
void run_problem(const Problem &p, const Options &o) {
  std::vector<Contender> contenders = contenders_for(p, o);
  const std::size_t k = contenders.size();
  std::vector<Measured> measured(k);
  for (int run = 0; run <= o.runs; ++run)
    for (std::size_t i = 0; i < k; ++i) {
      // Shifts the starting contender by one per round. With 6 contenders, round 2 runs 2, 3, 4,
      // 5, 0, 1. k is at least 1, since parse lets only known contender names through.
      const std::size_t which = (static_cast<std::size_t>(run) + i) % k;
      run_once(p, contenders[which], run, measured[which]);
    }

  // Both stay 0 when no such contender was chosen, which print_ratio shows as a dash.
  double best_peer = 0, floor = 0;
  for (std::size_t i = 0; i < k; ++i) {
    const double m = median(measured[i].milliseconds);
    if (contenders[i].kind == ContenderKind::Peer && (best_peer == 0 || m < best_peer))
      best_peer = m;
    if (contenders[i].kind == ContenderKind::Floor) floor = m;
  }

  std::printf("\n%s", p.name.c_str());
  // The problem must have at least one start point; with several, only their number is printed.
  const std::int32_t source = p.sources[0];
  if (p.sources.size() > 1) std::printf(": from %zu start points at once", p.sources.size());
  // A negative target or limit means that the problem has none.
  if (p.target >= 0) {
    std::printf(": vertex %d to vertex %d, distance %.17g", source, p.target,
                (*p.reference)[p.target]);
    if (p.H != nullptr)
      std::printf(", H(%d) = %.17g, H consistent on every edge", source, (*p.H)[source]);
  }
  if (p.limit >= 0) std::printf(": from vertex %d, a limit of %d vertices", source, p.limit);
  std::printf("\n");
  for (Contender &c : contenders)
    if (c.settled) {
      // One contender's count is enough for the report, hence the break after the first that can
      // give it.
      std::printf("  the module left %d of %d vertices Settled\n", c.settled(), p.graph->n);
      break;
    }
  std::printf("  %-36s %10s %10s %10s %9s %9s %10s %6s\n", "contender", "median ms", "min ms",
              "max ms", "/peer", "/floor", "peak B/v", "allocs");
  for (std::size_t i = 0; i < k; ++i) {
    const Measured &m = measured[i];
    const double med = median(m.milliseconds);
    // Both iterators are dereferenced below, which is valid because every contender has at least
    // one timed run.
    const auto [lo, hi] = std::minmax_element(m.milliseconds.begin(), m.milliseconds.end());
    std::printf("  %-36s %10.3f %10.3f %10.3f", contenders[i].name.c_str(), med, *lo, *hi);
    print_ratio(med, best_peer);
    print_ratio(med, floor);
    if (contenders[i].kind == ContenderKind::Module)
      std::printf(" %10.2f %6ld\n",
                  static_cast<double>(m.peak_bytes) / static_cast<double>(p.graph->n),
                  m.seam_calls);
    else
      std::printf(" %10s %6s\n", "-", "-");
  }
  std::fflush(stdout);
  if (o.export_folder.empty()) return;
  for (std::size_t i = 0; i < k; ++i)
    if (contenders[i].outputs && contenders[i].name == "quillomar core") {
      // Only the contender with exactly this name is exported, so --export writes nothing for a
      // problem when --contenders leaves out the core.
      std::vector<double> D, S;
      contenders[i].outputs(&D, &S);
      export_problem(p, o, median(measured[i].milliseconds), D, S);
    }
}

// Writes one problem for bench/octave_rows.m, in the machine's byte order:
// int64 n, stored entries, start points, end point (-1: none), limit (n when
// none), has H, runs; then jc (n + 1 int64), ir (int64), pr, the start points
// and H (doubles), the core's D and S, and its median milliseconds. The call
// is the entry's: the end point and the limit as entry_contender passes them.
void export_problem(const Problem &p, const Options &o, double core_median,
                    const std::vector<double> &D, const std::vector<double> &S) {
  // Keeps the part of the name before the first space or colon: "grid4-100 (grid4, 100 start
  // points)" is written to grid4-100.row. Problems must differ in that part, or the later one
  // overwrites the earlier file.
  const std::string name = p.name.substr(0, p.name.find_first_of(" :"));
  const std::string path = o.export_folder + "/" + name + ".row";
  std::FILE *out = std::fopen(path.c_str(), "wb");
  if (out == nullptr) {
    std::fprintf(stderr, "quillomar_bench: cannot write %s\n", path.c_str());
    std::exit(2);
  }
  const BenchGraph &g = *p.graph;
  // Seven int64 values, 56 bytes without padding. A reader needs the counts in them to find where
  // each later array ends, so order and width must change together with the reader.
  const std::int64_t header[] = {g.n,
                                 static_cast<std::int64_t>(g.ir.size()),
                                 static_cast<std::int64_t>(p.sources.size()),
                                 p.target,
                                 p.limit >= 0 ? p.limit : g.n,
                                 p.H != nullptr ? 1 : 0,
                                 o.runs};
  std::fwrite(header, sizeof header, 1, out);
  // Widens value by value, so that the file holds 8-byte integers whatever integer type the arrays
  // use.
  auto write_as_int64 = [&](const auto &values) {
    for (const auto value : values) {
      const auto wide = static_cast<std::int64_t>(value);
      std::fwrite(&wide, sizeof wide, 1, out);
    }
  };
  write_as_int64(g.jc);
  write_as_int64(g.ir);
  std::fwrite(g.pr.data(), sizeof(double), g.pr.size(), out);
  for (const std::int32_t s : p.sources) {
    // Start points are stored as doubles, unlike the integer arrays before them.
    const double point = s;
    std::fwrite(&point, sizeof point, 1, out);
  }
  // Nothing stands in for a missing H: D follows the start points directly, and only the header's
  // sixth value tells the two layouts apart.
  if (p.H != nullptr) std::fwrite(p.H->data(), sizeof(double), p.H->size(), out);
  std::fwrite(D.data(), sizeof(double), D.size(), out);
  std::fwrite(S.data(), sizeof(double), S.size(), out);
  std::fwrite(&core_median, sizeof core_median, 1, out);
  // Closing writes out what is still buffered and can itself fail, so its result decides whether
  // the file counts as written.
  if (std::fclose(out) != 0) {
    std::fprintf(stderr, "quillomar_bench: cannot write %s\n", path.c_str());
    std::exit(2);
  }
}

// Takes a callable rather than a finished graph, so that the making happens between the two clock
// readings.
template <class Make>
BenchGraph timed_make(const char *name, Make make) {
  const auto start = std::chrono::steady_clock::now();
  BenchGraph g = make();
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("\n== %s: %s (made in %.2f s)\n", name, g.description.c_str(), seconds);
  return g;
}

}  // namespace

// Goes through the problems in a fixed order, whatever order --problems lists them in, and makes a
// graph only when a problem on it is wanted. Returning 0 means that no check failed on the way.
int main(int argc, char **argv) {
  const Options o = parse(argc, argv);
  std::printf(
      "quillomar_bench: %s graphs, %d timed runs per contender after one warm-up, "
      "median / min / max in milliseconds\n",
      o.small ? "small" : "full", o.runs);
  std::printf("hardware threads: %u, of which the process may run on %d (a run takes one, but "
              "in the batch and parallel tables); compiler %s; ",
              std::thread::hardware_concurrency(), process_cores(), __VERSION__);
#ifdef NDEBUG
  std::printf("assertions off\n");
#else
  std::printf("assertions ON: not a release build, times are not representative\n");
#endif
  std::printf(
      "/peer: median over the faster of Boost and LEMON; /floor: over the FIFO floor;\n"
      "peak B/v: the module's most bytes live at once beyond its inputs and outputs, "
      "per vertex; allocs: its allocation calls per run\n");

  // A full front from `sources` (vertex 0 alone by default).
  auto full_front = [&](const char *name, const BenchGraph &g, std::vector<std::int32_t> sources) {
    // The Problem holds only pointers to the graph and to this vector, so both must live until
    // run_problem returns.
    const std::vector<double> reference = reference_distances(g, sources);
    Problem p;
    p.name = name;
    p.graph = &g;
    p.sources = std::move(sources);
    p.reference = &reference;
    p.corrupt_module = o.corrupt_module;
    run_problem(p, o);
  };
  auto simple = [&](const char *name, const BenchGraph &g) { full_front(name, g, {0}); };
  // The two problems share one graph, which is made once if either is wanted.
  if (wanted(o.problems, "grid4") || wanted(o.problems, "grid4-100")) {
    const BenchGraph g = timed_make("grid4", [&] { return make_grid4(o.grid4_side, 4001); });
    if (wanted(o.problems, "grid4")) simple("grid4", g);
    // Start points spread by a fixed seed, all at distance 0.
    if (wanted(o.problems, "grid4-100"))
      full_front("grid4-100 (grid4, 100 start points)", g,
                 spread_vertices(g.n, std::min<std::int32_t>(100, g.n), 4100));
  }
  // The graph is a temporary that lives until `simple` returns, long enough for the pointer to it
  // in the Problem, and its memory is freed before the next graph is made.
  if (wanted(o.problems, "rand8"))
    simple("rand8", timed_make("rand8", [&] { return make_rand8(o.rand8_vertices, 8001); }));

  // A speed-map grid (grid8, or grid8r with its weights unrounded): the
  // full front, corner to corner without and with H, and, for grid8r, a
  // limit of a quarter of the vertices. `suffix` names the problems.
  auto speed_map = [&](const char *graph_name, const char *suffix, bool whole) -> bool {
    const std::string full = graph_name, target = std::string("target") + suffix,
                      target_h = std::string("target-h") + suffix,
                      limit = std::string("limit") + suffix;
    // Only the real-valued grid has the limit problem, so "limit-r" exists as a name and "limit"
    // does not.
    const bool with_limit = !whole;
    // Returning true here means that nothing failed, not that something ran. It spares making a
    // graph and reference distances that no problem would use.
    if (!wanted(o.problems, full.c_str()) && !wanted(o.problems, target.c_str()) &&
        !wanted(o.problems, target_h.c_str()) && !(with_limit && wanted(o.problems, limit.c_str())))
      return true;
    // Both kinds use one seed, and make_speed_grid draws the speeds before it looks at the kind,
    // so grid8 and grid8r have the same speeds and differ only in how the weights are formed.
    const BenchGraph g = timed_make(graph_name, [&] {
      return whole ? make_grid8(o.grid8_side, 8801) : make_grid8r(o.grid8_side, 8801);
    });
    const std::vector<double> reference = reference_distances(g, {0});
    // Cell (side - 1, side - 1), diagonally opposite vertex 0: on the 700 x 700 grid, vertex
    // 489,999.
    const std::int32_t corner = g.n - 1;
    // One Problem serves all the runs below and is changed between them, so their order matters:
    // first without a target, then with one, and last with H. Its start points are not set here,
    // so the default must be vertex 0, from which the reference was computed.
    Problem p;
    p.graph = &g;
    p.reference = &reference;
    p.corrupt_module = o.corrupt_module;
    if (wanted(o.problems, full.c_str())) {
      p.name = full;
      run_problem(p, o);
    }
    if (with_limit && wanted(o.problems, limit.c_str())) {
      p.name = limit + " (" + full + ", a limit of n / 4)";
      // On the 700 x 700 grid this is 490,000 / 4 = 122,500 vertices.
      p.limit = g.n / 4;
      run_problem(p, o);
      // Taken back, because the target problems that follow reuse p and must run without a limit.
      p.limit = -1;
    }
    p.target = corner;
    if (wanted(o.problems, target.c_str())) {
      p.name = target + " (" + full + ", corner to corner, no H)";
      run_problem(p, o);
    }
    if (wanted(o.problems, target_h.c_str())) {
      const std::vector<double> H = straight_line_bound(g, corner);
      // A search guided by an inconsistent H can return wrong distances. Testing H first keeps a
      // fault in the bound from being reported as a contender's mismatch.
      const std::string fault = check_consistent(g, H, corner);
      if (!fault.empty()) {
        std::fprintf(stderr, "MISMATCH: H is not a consistent lower bound: %s\n", fault.c_str());
        return false;
      }
      p.name = target_h + " (" + full + ", corner to corner, H = straight-line bound)";
      // H lives only in this block, so p must not be used after it; this problem therefore comes
      // last.
      p.H = &H;
      run_problem(p, o);
    }
    return true;
  };
  if (!speed_map("grid8", "", true)) return 1;
  if (!speed_map("grid8r", "-r", false)) return 1;
  if (wanted(o.problems, "batch"))
    run_batch_bench(BatchBenchOptions{o.grid8_side, 64, o.runs, o.corrupt_module});
  // The parallel section's grids are 1000 x 1000 unless --grid8-side or
  // --small says otherwise.
  const ParallelBenchOptions parallel{o.parallel_side, o.rand8_vertices, o.adversarial_vertices,
                                      o.runs, o.corrupt_module};
  // The parallel section already includes the adversarial table, so the second branch runs only
  // when "adversarial" was named without "parallel".
  if (wanted(o.problems, "parallel"))
    run_parallel_bench(parallel);
  else if (!o.problems.empty() && o.problems.count("adversarial") != 0)
    run_parallel_adversarial_bench(parallel);
  if (wanted(o.problems, "busy"))
    run_busy_bench(BusyBenchOptions{o.parallel_side, 12, o.runs, o.corrupt_module});
  // Reached only when no check ended the program: a mismatch in run_problem or in the batch exits
  // with status 1 on the spot.
  std::printf("\nall results agree with the reference distances\n");
  return 0;
}
