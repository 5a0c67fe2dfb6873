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

clean:
	rm -rf $(BUILD) build-*
