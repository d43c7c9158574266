# The two commands: `make run` and `make test`. Both install missing Debian
# packages first (scripts/install-deps.sh), then configure and build: `make
# run` only what the program needs (the CMake target "program"), `make test`
# everything.
BUILD          ?= build
SANITIZE_BUILD ?= build-sanitize
BENCH_BUILD    ?= build-bench
FUZZ_BUILD     ?= build-fuzz
CMAKE_FLAGS    ?=

.PHONY: all deps configure build run test test-sanitize bench fuzz clean

all: build

deps:
	@sh scripts/install-deps.sh

configure: deps
	cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD)

# Builds the program, its script runner and the package data, then starts the
# program on the demo data; under Xvfb when there is no display.
run: configure
	cmake --build $(BUILD) --target program
	sh scripts/run-program.sh $(BUILD)

test: build
	sh scripts/run-tests.sh $(BUILD)

# Every test that needs no window, built with AddressSanitizer and UndefinedBehaviorSanitizer.
test-sanitize: deps
	cmake -S . -B $(SANITIZE_BUILD) -G Ninja -DVRDN_SANITIZE=ON -DVRDN_WINDOW_TESTS=OFF $(CMAKE_FLAGS)
	cmake --build $(SANITIZE_BUILD)
	sh scripts/run-tests.sh $(SANITIZE_BUILD) -LE window

bench:
	@sh scripts/install-deps.sh bench
	cmake -S . -B $(BENCH_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DVRDN_BENCH=ON -DBUILD_TESTING=OFF $(CMAKE_FLAGS)
	cmake --build $(BENCH_BUILD)
	sh scripts/run-benchmarks.sh $(BENCH_BUILD)

# The loaders of outside input under libFuzzer, built with clang in a build
# tree of their own: make fuzz [TARGET=name] [TIME=seconds per target].
fuzz: deps
	cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 \
	  -DVRDN_FUZZ=ON -DBUILD_TESTING=OFF $(CMAKE_FLAGS)
	cmake --build $(FUZZ_BUILD) --target fuzz-targets
	$(if $(TIME),TIME=$(TIME)) sh scripts/run-fuzz.sh $(FUZZ_BUILD) $(TARGET)

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD) $(BENCH_BUILD) $(FUZZ_BUILD)
