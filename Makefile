# Lumora: make test | make run | make bench | make clean
BUILD ?= build
SANITIZE_BUILD ?= build-asan
JOBS ?= $(shell nproc)
CMAKE_ARGS ?=
export JOBS

# When this make started: make test ends by printing the whole run's time.
CI_START := $(shell date +%s)

# The test programs of the sanitizer build: a report of either sanitizer fails the program;
# leaks count, but for those scripts/lsan.supp names, which need the full allocation stacks.
SANITIZE_ENV = ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:fast_unwind_on_malloc=0 \
	UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	LSAN_OPTIONS=suppressions=$(CURDIR)/scripts/lsan.supp:print_suppressions=0

.PHONY: test run bench clean bootstrap configure build sanitize-build

bootstrap:
	@scripts/bootstrap

configure: bootstrap
	@cmake -S . -B $(BUILD) -G Ninja $(CMAKE_ARGS) >/dev/null

build: configure
	@start=$$(date +%s); \
	cmake --build $(BUILD) -j $(JOBS); status=$$?; \
	echo "build: $$(( $$(date +%s) - start )) s"; exit $$status

# Every test program again, built with AddressSanitizer and UndefinedBehaviorSanitizer.
sanitize-build: bootstrap
	@cmake -S . -B $(SANITIZE_BUILD) -G Ninja -DLUMORA_SANITIZE=ON $(CMAKE_ARGS) >/dev/null
	@start=$$(date +%s); \
	cmake --build $(SANITIZE_BUILD) -j $(JOBS); status=$$?; \
	echo "sanitizer build: $$(( $$(date +%s) - start )) s"; exit $$status

test: build sanitize-build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	@cd $(SANITIZE_BUILD) && $(SANITIZE_ENV) ctest --output-on-failure -j $(JOBS)
	@scripts/sdl-smoke $(BUILD)
	@FUZZ_RUNS=15000 scripts/fuzz-docfile
	@FUZZ_RUNS=6000 scripts/fuzz-readers
	@echo "make test: $$(( $$(date +%s) - $(CI_START) )) s in all"

run: build
	@scripts/run-main $(BUILD)

bench: bootstrap
	@cmake -S . -B $(BUILD) -G Ninja -DLUMORA_BENCH=ON -DCMAKE_BUILD_TYPE=Release $(CMAKE_ARGS) >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)
	@summary=$(abspath $(BUILD))/bench-summary.tsv; : > "$$summary"; status=0; \
	for b in $(BUILD)/bin/bench_*; do if [ -x "$$b" ]; then echo "== $$b"; LUMORA_BENCH_SUMMARY="$$summary" "$$b" || status=1; fi; done; \
	echo "== bench/render-vs-impress"; LUMORA_BENCH_SUMMARY="$$summary" bench/render-vs-impress $(BUILD) || status=1; \
	scripts/bench-summary "$$summary" || status=1; exit $$status

clean:
	@rm -rf $(BUILD) $(SANITIZE_BUILD) out
