# make run   installs what is missing, builds the program alone (build-run/) and opens it
# make test  installs what is missing, builds (build/), and runs every test
# make test SANITIZE=1  the same with the address and undefined-behaviour sanitizers (build-sanitize/)
# make bench installs what is missing, builds, runs every benchmark (the masked draw, the room build,
#            each action of the character offscreen and under Xvfb, the start-up) and prints each
#            figure as a ratio against its target
# make package builds, then wraps the installed files into a Debian package,
#            build/toval-engine_<version>-1_<arch>.deb (CPack; dependencies by dpkg-shlibdeps)
# make fuzz  installs clang if missing, builds the room's fuzz target and the room file's (build-fuzz/)
#            and runs each for FUZZ_SECONDS (120) seconds
#
# Each of these is a CMake preset of CMakePresets.json with a build folder of its own, so going from
# one to another never rebuilds the other: `cmake --preset test && cmake --build --preset test` is
# `make build` by hand.

SANITIZE ?= 0
MAKEFLAGS += --no-print-directory
JOBS ?= $(shell nproc)
ifeq ($(SANITIZE),1)
PRESET ?= sanitize
else
PRESET ?= test
endif
# make run builds the program alone, without the tests and benchmarks or their frameworks.
run: PRESET = run
ifdef CI
CMAKE_OPTIONS += -DTOVAL_WERROR=ON
endif
# Each preset's build folder.
FOLDER_run = build-run
FOLDER_test = build
FOLDER_sanitize = build-sanitize
FOLDER_fuzz = build-fuzz
BUILD = $(FOLDER_$(PRESET))

.PHONY: all deps configure build run test bench package fuzz assets format format-check clean

all: build

# The packages are looked for again only when the machine's installed packages or the list change:
# a stamp in the build folder, newer than both, says they were all there.
STAMP = $(BUILD)/.deps-installed
deps:
	@if [ ! -e $(STAMP) ] || [ scripts/install-deps.sh -nt $(STAMP) ] || [ /var/lib/dpkg/status -nt $(STAMP) ]; then \
		WITH_TESTS=$(if $(filter run,$(PRESET)),0,1) WITH_FUZZ=$(if $(filter fuzz,$(PRESET)),1,0) \
			scripts/install-deps.sh && mkdir -p $(BUILD) && touch $(STAMP); \
	fi

configure: deps
	@cmake --preset $(PRESET) $(CMAKE_OPTIONS) > /dev/null

build: configure
	@cmake --build --preset $(PRESET) -j $(JOBS)

run: build
	@scripts/run.sh $(BUILD)/program/toval-engine

# The tests on a real X server (window manager, double clicks, frame drags) depend on the server's
# timing on a loaded machine: a failing test is run again, up to three times in all.
test: build
	@ctest --preset $(PRESET) -j $(JOBS) --repeat until-pass:3

bench: build
	@scripts/bench-ratios.py --build $(BUILD)

package: build
	@cd $(BUILD) && cpack -G DEB

# The fuzz targets need clang's libFuzzer; the room's nothing of Qt, the room file's Qt Core. A room
# file's input may be as large as the largest example.
FUZZ_SECONDS ?= 120
fuzz: PRESET = fuzz
fuzz: build
	@scripts/fuzz.sh $(BUILD)/fuzz/toval-fuzz $(FUZZ_SECONDS) $(BUILD)
	@scripts/fuzz.sh $(BUILD)/fuzz/toval-fuzz-roomfile $(FUZZ_SECONDS) $(BUILD)/roomfile \
		"fuzz/roomfile-corpus examples" fuzz/roomfile.dict 16384

# Redraws every picture under assets/ with our generator; commit the result.
assets: build
	@$(BUILD)/assets/toval-artgen assets

# Formats every tracked C++ file with the committed .clang-format; format-check only reports.
format:
	@git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format -i
format-check:
	@scripts/check-format.sh

clean:
	rm -rf build build-run build-sanitize build-fuzz
