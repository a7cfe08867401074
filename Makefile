# The two commands of the README. Both install what is missing first.
BUILD ?= build
BENCHBUILD ?= build-bench
JOBS ?= $(shell nproc)
EXAMPLE ?= examples/samples.dat
# Further cache settings for the build's configure (CI adds warnings as errors).
CMAKEFLAGS ?=

.PHONY: run test bench setup configure build

setup:
	./scripts/setup

configure: setup
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release $(CMAKEFLAGS)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/vemra $(wildcard $(EXAMPLE))

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

bench: setup
	cmake -S . -B $(BENCHBUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O3 -DNDEBUG" \
	  -DVEMRA_CHECK_BOUNDS=OFF \
	  -DVEMRA_TESTS=OFF -DVEMRA_BENCHMARKS=ON
	cmake --build $(BENCHBUILD) -j $(JOBS)
	for b in $(BENCHBUILD)/bench/*_bench; do echo "== $$b"; $$b || exit 1; done
