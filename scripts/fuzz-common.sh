# What the fuzz scripts share; sourced by scripts/fuzz-docfile and scripts/fuzz-readers, which
# set root and build first.
# With FUZZ_RUNS a run is a fixed number of inputs from a fixed seed, so that it gives the same
# answer every time (make test uses this); otherwise it runs for FUZZ_SECONDS (60 by default).
if [ -n "${FUZZ_RUNS:-}" ]; then
    budget="-runs=$FUZZ_RUNS -seed=1"
else
    budget="-max_total_time=${FUZZ_SECONDS:-60}"
fi
# The limits every target runs under.
limits="-rss_limit_mb=2048 -timeout=10 -malloc_limit_mb=2048"

# Configures the fuzz build with clang; the caller builds what it needs.
fuzz_configure() {
    cmake -S "$root/fuzz" -B "$build" -G Ninja \
        -DCMAKE_C_COMPILER="${CC_FUZZ:-clang}" -DCMAKE_CXX_COMPILER="${CXX_FUZZ:-clang++}" >/dev/null
}

# Allocations are unwound fully, so that the suppressions can name a library's entry point.
export ASAN_OPTIONS="detect_leaks=1:allocator_may_return_null=0:abort_on_error=0:fast_unwind_on_malloc=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0"
# The parallel compile jobs of the fuzz build (make test passes its JOBS).
jobs_for_build="${JOBS:-$(nproc)}"

# Prints the sanitizer's report and the end of a fuzz log to standard error.
fuzz_report() {
    grep -A 60 "^==[0-9]*==ERROR\|^==[0-9]*== ERROR\|runtime error\|ALARM\|out-of-memory\|malloc limit" "$1" | head -n 80 >&2 || true
    tail -n 5 "$1" >&2
}
