# Set-up and everyday commands. Every target installs what it needs first,
# so `make demo` and `make test` work on a fresh Debian machine.
SHELL := /bin/bash
BUILD ?= build
ASAN_BUILD ?= build-asan
JOBS ?= $(shell nproc)
# ON: compiler warnings fail the build (CI sets it).
WERROR ?= OFF
SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)
PACKAGES := cmake ninja-build g++ pkg-config make \
  libgtest-dev libgmock-dev libbenchmark-dev \
  libcairo2-dev libfontconfig-dev fonts-dejavu-core fonts-liberation libpugixml-dev mold \
  qt6-base-dev xvfb xauth fonts-wine libgeographiclib-dev espeak-ng

.PHONY: deps build test-build test test-only asan demo flights clean

deps:
	@if dpkg-query -W -f='$${Status}\n' $(PACKAGES) 2>/dev/null | grep -vq 'install ok installed' \
	   || [ $$(dpkg-query -W -f='$${Status}\n' $(PACKAGES) 2>/dev/null | wc -l) -lt $(words $(PACKAGES)) ]; then \
	  $(SUDO) apt-get update -qq && \
	  DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y -qq --no-install-recommends $(PACKAGES); \
	else echo "deps: all packages present"; fi

# `make build` builds everything; the build `make test` makes leaves out the
# benchmarks and the data-making programs, which no test runs (EXTRAS). BUILD is
# configured when new (warnings as WERROR says), and again only when EXTRAS
# changes.
build: EXTRAS := ON
test-build: EXTRAS := OFF
# A build made new by `make test` keeps line tables only for the product's code
# too (what a failing test's backtrace reads); one made by `make build` keeps
# full debug information for stepping through in a debugger.
build: LINES := OFF
test-build: LINES := ON
build test-build: deps
	@if [ ! -f $(BUILD)/build.ninja ]; then \
	  set -x; cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DAV_WERROR=$(WERROR) \
	    -DAV_BUILD_BENCH=$(EXTRAS) -DAV_BUILD_TOOLS=$(EXTRAS) -DAV_PRODUCT_LINE_TABLES_ONLY=$(LINES); \
	elif ! grep -qx 'AV_BUILD_BENCH:BOOL=$(EXTRAS)' $(BUILD)/CMakeCache.txt \
	  || ! grep -qx 'AV_BUILD_TOOLS:BOOL=$(EXTRAS)' $(BUILD)/CMakeCache.txt; then \
	  set -x; cmake -S . -B $(BUILD) -DAV_BUILD_BENCH=$(EXTRAS) -DAV_BUILD_TOOLS=$(EXTRAS); \
	fi
	cmake --build $(BUILD) -j $(JOBS)

test-only:
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS) --timeout 300

asan: deps
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DAV_SANITIZE=ON -DAV_BUILD_BENCH=OFF -DAV_BUILD_TOOLS=OFF -DAV_TEST_EACH_CASE=OFF -DAV_GENERATED_FLIGHTS=OFF -DAV_WERROR=$(WERROR)
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --output-on-failure -j $(JOBS) --timeout 600

test: test-build
	$(MAKE) test-only
	$(MAKE) asan

demo: build
	$(BUILD)/simhost/simhost --modules $(BUILD)/modules --data data data/scenarios/demo.scn --out out/demo
	@# The flight on a simulator of its own: no FMC state kept from the gate tour.
	$(BUILD)/simhost/simhost --modules $(BUILD)/modules --data data data/scenarios/flight_ksea_kpdx.scn --out out/demo

# Generated flights: SEEDS flights from seed START, flown JOBS at a time, and
# their table (pass rate, refused plans, coverage, each failure and how to fly
# it again). Each flight's scenario, log, CSV and picture are in out/flights/SEED.
SEEDS ?= 50
START ?= 1
flights: build
	tests/flight_generator/fly_flights.sh --build $(BUILD) --seeds $(SEEDS) --start $(START) --jobs $(JOBS) --out out/flights

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) out
