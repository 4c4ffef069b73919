# Two entry points: `make run` (release build, then the example job) and
# `make test` (sanitizer build, then every test). `make fuzz` builds the
# libFuzzer harnesses with clang; `make fuzz-replay` runs each over its corpus.
JOBS ?= 2
RELEASE_DIR := build/release
TEST_DIR := build/test
FUZZ_DIR := build/fuzz
# One harness per seed corpus: fuzz/<name>.cpp seeded from fuzz/corpus/<name>/.
FUZZERS := $(notdir $(wildcard fuzz/corpus/*))
CCACHE := $(shell command -v ccache 2>/dev/null)

.PHONY: run test bench fuzz fuzz-replay deps clean

deps:
	@./scripts/install-deps

run: deps
	cmake -S . -B $(RELEASE_DIR) -DCMAKE_BUILD_TYPE=Release -DMORVEX_TESTS=OFF
	cmake --build $(RELEASE_DIR) -j $(JOBS)
	rm -rf $(RELEASE_DIR)/example
	cp -r examples $(RELEASE_DIR)/example
	cd $(RELEASE_DIR)/example && ../morvex
	@echo
	@echo "Results are in $(RELEASE_DIR)/example/ (see Morvex.set there for the file names)."

# Building is most of the time of `make test`: the sanitizer build stays at -O0
# (-O1 doubles the compile time and saves only seconds of test run) and leaves
# out the benchmarks, which no test runs.
test: deps
	cmake -S . -B $(TEST_DIR) -DCMAKE_BUILD_TYPE=Debug -DMORVEX_SANITIZE=ON -DMORVEX_BENCH=OFF
	cmake --build $(TEST_DIR) -j $(JOBS)
	cd $(TEST_DIR) && ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 \
		UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
		ctest -j $(JOBS) --output-on-failure

bench: deps
	cmake -S . -B $(RELEASE_DIR) -DCMAKE_BUILD_TYPE=Release -DMORVEX_TESTS=OFF
	cmake --build $(RELEASE_DIR) -j $(JOBS)
	$(RELEASE_DIR)/bench/morvex_bench
	$(RELEASE_DIR)/bench/morvex_bench_optimizer
	bench/parallel_bench.sh $(RELEASE_DIR)
	$(RELEASE_DIR)/bench/morvex_bench_reading
	$(RELEASE_DIR)/bench/morvex_bench_preparation

fuzz: deps
	cmake -S fuzz -B $(FUZZ_DIR) -DCMAKE_CXX_COMPILER=clang++ \
		$(if $(CCACHE),-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
	cmake --build $(FUZZ_DIR) -j $(JOBS)

# Every corpus file once through its harness: a regression check of seconds.
fuzz-replay: fuzz
	@for h in $(FUZZERS); do \
		echo "== fuzz_$$h: $$(ls fuzz/corpus/$$h | wc -l) inputs"; \
		$(FUZZ_DIR)/fuzz_$$h fuzz/corpus/$$h/* 2>$(FUZZ_DIR)/replay_$$h.log \
			|| { cat $(FUZZ_DIR)/replay_$$h.log; exit 1; }; \
	done

clean:
	rm -rf build
