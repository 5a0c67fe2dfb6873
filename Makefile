# The project's commands. Each installs what it needs when run as root and
# otherwise names the packages to install.
BUILD ?= build
GENERATOR := $(shell command -v ninja >/dev/null 2>&1 && echo "-G Ninja")
JOBS ?= 2

TEST_PACKAGES := cmake g++ googletest libgtest-dev libgmock-dev octave liboctave-dev

.PHONY: test demo bench dist clean

test:
	tools/require-packages $(TEST_PACKAGES)
	cmake -S . -B $(BUILD) $(GENERATOR) -DQUILLOMAR_TESTS=ON
	cmake --build $(BUILD) -j $(JOBS)
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

demo:
	tools/demo

# The benchmark, in its own Release build (-O3 -DNDEBUG). BENCH_FLAGS passes
# options to it, e.g. BENCH_FLAGS=--small; see build-bench/bench/quillomar_bench --help.
bench:
	tools/require-packages cmake g++ libboost-graph-dev liblemon-dev
	cmake -S . -B build-bench $(GENERATOR) -DCMAKE_BUILD_TYPE=Release -DQUILLOMAR_BENCH=ON -DQUILLOMAR_TESTS=OFF -DQUILLOMAR_OCTAVE=OFF
	cmake --build build-bench --target quillomar_bench -j $(JOBS)
	build-bench/bench/quillomar_bench $(BENCH_FLAGS)

dist:
	tools/dist

.PHONY: sanitize fuzz
# The C++ tests under AddressSanitizer and UndefinedBehaviorSanitizer (build-asan).
sanitize:
	JOBS=$(JOBS) tools/sanitize

# The call fuzzer for FUZZ_SECONDS (default 60) on a copy of the seed corpus (build-fuzz).
fuzz:
	JOBS=$(JOBS) tools/fuzz $(FUZZ_SECONDS)

clean:
	rm -rf $(BUILD) build-*
