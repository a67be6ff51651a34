# make run   installs what is missing, builds, and opens the program
# make test  installs what is missing, builds, and runs every test
# make test SANITIZE=1  the same with the address and undefined-behaviour sanitizers
# make bench installs what is missing, builds, runs every benchmark (the masked draw, the room build,
#            each action of the character offscreen and under Xvfb, the start-up) and prints each
#            figure as a ratio against its target
# make package builds, then wraps the installed files into a Debian package,
#            build/toval-engine_<version>-1_<arch>.deb (CPack; dependencies by dpkg-shlibdeps)
# make fuzz  installs clang if missing, builds the room's fuzz target (build-fuzz/) and runs it for
#            FUZZ_SECONDS (120) seconds

SANITIZE ?= 0
MAKEFLAGS += --no-print-directory
JOBS ?= $(shell nproc)
ifeq ($(SANITIZE),1)
BUILD ?= build-sanitize
CMAKE_OPTIONS += -DTOVAL_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
else
BUILD ?= build
CMAKE_OPTIONS += -DCMAKE_BUILD_TYPE=RelWithDebInfo
endif
ifdef CI
CMAKE_OPTIONS += -DTOVAL_WERROR=ON
endif
# make run builds the program alone, without the tests and benchmarks or their frameworks.
TESTING ?= ON
run: TESTING = OFF

.PHONY: all deps configure build run test bench package fuzz assets format format-check clean

all: build

deps:
	@WITH_TESTS=$(if $(filter ON,$(TESTING)),1,0) scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) $(CMAKE_OPTIONS) -DBUILD_TESTING=$(TESTING) > /dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	@scripts/run.sh $(BUILD)/windows/toval-engine

test: build
	@cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

bench: build
	@scripts/bench-ratios.py --build $(BUILD)

package: build
	@cd $(BUILD) && cpack -G DEB

# The fuzz target needs clang's libFuzzer and nothing of Qt; it has a build of its own.
FUZZ_SECONDS ?= 120
FUZZ_BUILD ?= build-fuzz
FUZZ_OPTIONS = -DTOVAL_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo
ifdef CI
FUZZ_OPTIONS += -DTOVAL_WERROR=ON
endif
fuzz:
	@WITH_FUZZ=1 scripts/install-deps.sh
	@cmake -S . -B $(FUZZ_BUILD) $(FUZZ_OPTIONS) > /dev/null
	@cmake --build $(FUZZ_BUILD) -j $(JOBS) --target toval-fuzz
	@scripts/fuzz.sh $(FUZZ_BUILD)/fuzz/toval-fuzz $(FUZZ_SECONDS) $(FUZZ_BUILD)

# Redraws every picture under assets/ with our generator; commit the result.
assets: build
	@$(BUILD)/assets/toval-artgen assets

# Formats every tracked C++ file with the committed .clang-format; format-check only reports.
format:
	@git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format -i
format-check:
	@scripts/check-format.sh

clean:
	rm -rf build build-sanitize build-fuzz
