# Lumora: make test | make run | make bench | make fuzz | make clean
BUILD ?= build
SANITIZE_BUILD ?= build-asan
JOBS ?= $(shell nproc)
CMAKE_ARGS ?=
export JOBS

# When this make started: make test ends by printing the whole run's time.
CI_START := $(shell date +%s)
# Each stage of make test is timed (wall and CPU) into this log; make test ends by listing them.
STAGES := $(abspath $(BUILD))/make-test-stages.tsv
STAGE = scripts/stage $(STAGES)

# The test programs run one more at a time than there are jobs: a good part of their time is spent
# waiting (on timers, child programs and files), which the extra one fills.
TEST_JOBS = $(shell echo $$(( $(JOBS) + 1 )))

# The test programs of the sanitizer build: a report of either sanitizer fails the program;
# leaks count, but for those scripts/lsan.supp names.
SANITIZE_ENV = ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 \
	UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	LSAN_OPTIONS=suppressions=$(CURDIR)/scripts/lsan.supp:print_suppressions=0

# A prefix for the instrumented build's command: make test runs it in the idle class, which gets
# only the time that nothing else wants (nice 19 still takes enough to make the display
# tests' waits on SDL's focus run out).
LOW_PRIORITY ?=

.PHONY: test run bench fuzz clean bootstrap configure build display-build sanitize-build stages-start

bootstrap:
	@scripts/bootstrap

configure: bootstrap
	@cmake -S . -B $(BUILD) -G Ninja $(CMAKE_ARGS) >/dev/null

build: bootstrap
	@$(STAGE) "plain build" sh -c 'cmake -S . -B $(BUILD) -G Ninja $(CMAKE_ARGS) >/dev/null && \
		cmake --build $(BUILD) -j $(JOBS)'

# Every test program, and the fuzz targets, built by clang with AddressSanitizer and
# UndefinedBehaviorSanitizer (the folder's first configure picks clang).
sanitize-build: bootstrap
	@if [ -f $(SANITIZE_BUILD)/CMakeCache.txt ] && ! grep -q '^LUMORA_FUZZ:BOOL=ON' $(SANITIZE_BUILD)/CMakeCache.txt; then \
		echo "sanitize-build: $(SANITIZE_BUILD) has no fuzz targets (not built by clang); configuring it afresh"; \
		rm -rf $(SANITIZE_BUILD); fi
	@$(STAGE) "instrumented build" $(LOW_PRIORITY) sh -c 'cmake -S . -B $(SANITIZE_BUILD) -G Ninja -DLUMORA_SANITIZE=ON \
		$(CMAKE_ARGS) >/dev/null && cmake --build $(SANITIZE_BUILD) -j $(JOBS)'

stages-start:
	@rm -f $(STAGES)

# The plain tree's share of make test: the programs, libraries and data the display session
# needs, without the test programs (make test runs their tests in the sanitizer build).
display-build: bootstrap
	@$(STAGE) "plain build" sh -c 'cmake -S . -B $(BUILD) -G Ninja $(CMAKE_ARGS) >/dev/null && \
		cmake --build $(BUILD) -j $(JOBS) --target display_programs'

# The stages run in the order listed; any failure stops the run. The instrumented build runs
# beside the display session, which needs only the plain build and spends much of its time
# waiting: it gets only the time the session leaves, so that no wait of the session runs out on
# the compiler, and its output follows the session's. Every test program then runs once, in the
# instrumented build: its tests through CTest, its smoke tests on a virtual display (where the
# display's own libraries keep memory to the end, so leaks are not counted there).
test: stages-start display-build
	@log=$(abspath $(BUILD))/instrumented-build.log; \
	$(MAKE) --no-print-directory sanitize-build LOW_PRIORITY="chrt --idle 0" >"$$log" 2>&1 & builder=$$!; \
	status=0; \
	$(STAGE) "display session" scripts/sdl-smoke --session $(BUILD) || status=$$?; \
	wait $$builder || status=$$?; \
	cat "$$log"; exit $$status
	@$(STAGE) "sanitizer tests" sh -c 'cd $(SANITIZE_BUILD) && $(SANITIZE_ENV) ctest --output-on-failure -j $(TEST_JOBS)'
	@$(STAGE) "display smoke tests" env $(SANITIZE_ENV) ASAN_OPTIONS=detect_leaks=0:abort_on_error=0 \
		scripts/sdl-smoke --programs $(SANITIZE_BUILD)
	@$(STAGE) "fuzz runs" env FUZZ_BUILD=$(SANITIZE_BUILD) FUZZ_JOBS=$(JOBS) scripts/fuzz-readers
	@echo "make test: $$(( $$(date +%s) - $(CI_START) )) s in all"; $(STAGE)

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
# of the sample deck through the sanitizer build's program, the mutate-and-draw sweep of the
# drawing targets' records, and the kills of saves and auto-saves. Every run goes on after a finding; findings stay in $(SANITIZE_BUILD)/findings/.
FUZZ_SECONDS ?= 120
FUZZ_JOBS ?= 2
fuzz: bootstrap sanitize-build
	@status=0; \
	FUZZ_BUILD=$(SANITIZE_BUILD) FUZZ_SECONDS=$(FUZZ_SECONDS) FUZZ_JOBS=$(FUZZ_JOBS) scripts/fuzz-readers || status=1; \
	SANITIZE_BUILD=$(SANITIZE_BUILD) FUZZ_JOBS=$(FUZZ_JOBS) fuzz/run-deck-mutants || status=1; \
	FUZZ_BUILD=$(SANITIZE_BUILD) fuzz/run-field-sweep || status=1; \
	$(SANITIZE_ENV) LUMORA_SAVE_KILLS=200 LUMORA_AUTOSAVE_KILLS=100 \
		$(SANITIZE_BUILD)/bin/app_tests --gtest_filter='SaveKillTest.*' || status=1; \
	echo "make fuzz: $$(( $$(date +%s) - $(CI_START) )) s in all"; exit $$status

clean:
	@rm -rf $(BUILD) $(SANITIZE_BUILD) out
