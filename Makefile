# Two entry points: `make run` (release build, then the example job) and
# `make test` (sanitizer build, then every test).
JOBS ?= 2
RELEASE_DIR := build/release
TEST_DIR := build/test

.PHONY: run test bench deps clean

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

test: deps
	cmake -S . -B $(TEST_DIR) -DCMAKE_BUILD_TYPE=Debug -DMORVEX_SANITIZE=ON
	cmake --build $(TEST_DIR) -j $(JOBS)
	cd $(TEST_DIR) && ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 \
		UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
		ctest --output-on-failure

bench: deps
	cmake -S . -B $(RELEASE_DIR) -DCMAKE_BUILD_TYPE=Release -DMORVEX_TESTS=OFF
	cmake --build $(RELEASE_DIR) -j $(JOBS)
	$(RELEASE_DIR)/bench/morvex_bench
	$(RELEASE_DIR)/bench/morvex_bench_optimizer
	$(RELEASE_DIR)/bench/morvex_bench_reading

clean:
	rm -rf build
