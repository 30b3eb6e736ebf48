# Lumora: make test | make run | make bench | make clean
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_ARGS ?=

.PHONY: test run bench clean bootstrap configure build

bootstrap:
	@scripts/bootstrap

configure: bootstrap
	@cmake -S . -B $(BUILD) -G Ninja $(CMAKE_ARGS) >/dev/null

build: configure
	@start=$$(date +%s); \
	cmake --build $(BUILD) -j $(JOBS); status=$$?; \
	echo "build: $$(( $$(date +%s) - start )) s"; exit $$status

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	@scripts/sdl-smoke $(BUILD)
	@FUZZ_RUNS=15000 scripts/fuzz-docfile
	@FUZZ_RUNS=6000 scripts/fuzz-readers

run: build
	@scripts/run-main $(BUILD)

bench: bootstrap
	@cmake -S . -B $(BUILD) -G Ninja -DLUMORA_BENCH=ON -DCMAKE_BUILD_TYPE=Release $(CMAKE_ARGS) >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)
	@summary=$(abspath $(BUILD))/bench-summary.tsv; : > "$$summary"; status=0; \
	for b in $(BUILD)/bin/bench_*; do if [ -x "$$b" ]; then echo "== $$b"; LUMORA_BENCH_SUMMARY="$$summary" "$$b" || status=1; fi; done; \
	scripts/bench-summary "$$summary" || status=1; exit $$status

clean:
	@rm -rf $(BUILD) out
