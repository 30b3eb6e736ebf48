# Lumora: make test | make run | make bench | make fuzz | make clean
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

.PHONY: test run bench fuzz clean bootstrap configure build sanitize-build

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

# The long runs: every fuzz target for FUZZ_SECONDS each, FUZZ_JOBS at a time, then the mutants
# of the sample deck through the sanitizer build's program and the kills of saves and
# auto-saves. Every run goes on after a finding; findings stay in build-fuzz/findings/.
FUZZ_SECONDS ?= 120
FUZZ_JOBS ?= 2
fuzz: bootstrap sanitize-build
	@status=0; \
	FUZZ_SECONDS=$(FUZZ_SECONDS) scripts/fuzz-docfile || status=1; \
	FUZZ_SECONDS=$(FUZZ_SECONDS) FUZZ_JOBS=$(FUZZ_JOBS) scripts/fuzz-readers || status=1; \
	SANITIZE_BUILD=$(SANITIZE_BUILD) FUZZ_JOBS=$(FUZZ_JOBS) fuzz/run-deck-mutants || status=1; \
	$(SANITIZE_ENV) LUMORA_SAVE_KILLS=200 LUMORA_AUTOSAVE_KILLS=100 \
		$(SANITIZE_BUILD)/bin/app_tests --gtest_filter='SaveKillTest.*' || status=1; \
	echo "make fuzz: $$(( $$(date +%s) - $(CI_START) )) s in all"; exit $$status

clean:
	@rm -rf $(BUILD) $(SANITIZE_BUILD) out
