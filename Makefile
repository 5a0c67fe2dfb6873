# The project's commands. Each first checks for the tools it uses
# (tools/require): when one is missing it installs the Debian packages that
# provide it when run as root, and otherwise names what to install and stops.
BUILD ?= build
GENERATOR := $(shell command -v ninja >/dev/null 2>&1 && echo "-G Ninja")
# Build and test jobs: one per core.
JOBS ?= $(shell nproc 2>/dev/null || getconf _NPROCESSORS_ONLN 2>/dev/null || echo 2)

.PHONY: test demo bench bench-grid dist clean

test:
	tools/require --for "make test" cmake c++ nm octave gtest gnuplot octave-parallel
	cmake --preset test -B $(BUILD) $(GENERATOR)
	cmake --build $(BUILD) -j $(JOBS)
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

demo:
	JOBS=$(JOBS) tools/demo

# The benchmark, in its own Release build (-O3 -DNDEBUG). BENCH_FLAGS passes
# options to it, e.g. BENCH_FLAGS=--small; see build-bench/bench/quillomar_bench --help.
bench:
	tools/require --for "make bench" cmake c++ boost-graph lemon
	cmake --preset bench $(GENERATOR)
	cmake --build build-bench --target quillomar_bench -j $(JOBS)
	build-bench/bench/quillomar_bench $(BENCH_FLAGS)

# quillomar_grid against sparse() in Octave, walking times against GRASS
# GIS's r.walk and r.cost where GRASS is (or can be installed), and end to
# end against scikit-image's MCP_Geometric where Python has it;
# GRID_BENCH=small for a quick run (tools/bench_grid).
bench-grid:
	JOBS=$(JOBS) GRID_BENCH=$(GRID_BENCH) tools/bench_grid

dist:
	tools/dist

.PHONY: sanitize tsan fuzz
# The C++ tests under AddressSanitizer and UndefinedBehaviorSanitizer (build-asan).
sanitize:
	JOBS=$(JOBS) tools/sanitize

# The C++ tests that run threads of the module's own (the batch entry's
# workers, the parallel front's threads, the grid front's cut and whole
# fronts on them) under ThreadSanitizer (build-tsan).
tsan:
	JOBS=$(JOBS) tools/tsan

# The call fuzzer for FUZZ_SECONDS (default 60) on a copy of the seed corpus (build-fuzz).
fuzz:
	JOBS=$(JOBS) tools/fuzz $(FUZZ_SECONDS)

clean:
	rm -rf $(BUILD) build-*
