# What the fuzz scripts share; sourced by scripts/fuzz-readers, which sets root and build first.
# With FUZZ_SECONDS each target runs for that many seconds; with FUZZ_RUNS, for that many inputs;
# otherwise for the number of inputs its declaration in fuzz/CMakeLists.txt gives it (what make
# test runs). A run by inputs starts from a fixed seed, so that it gives the same answer every time.
budget_of() {
    if [ -n "${FUZZ_SECONDS:-}" ]; then
        echo "-max_total_time=$FUZZ_SECONDS"
    else
        echo "-runs=${FUZZ_RUNS:-$1} -seed=1"
    fi
}
# The limits every target runs under; each input's time is its target's (timeout_of).
limits="-rss_limit_mb=2048 -malloc_limit_mb=2048"
timeout_of() {
    echo "-timeout=${1:-10}"
}

# Configures the sanitizer build (the tree make test builds in build-asan), which holds the fuzz
# targets; the caller builds what it needs. A folder left by the former fuzz-only build is
# replaced.
fuzz_configure() {
    if [ -f "$build/CMakeCache.txt" ] && grep -q '^CMAKE_HOME_DIRECTORY:INTERNAL=.*/fuzz$' "$build/CMakeCache.txt"; then
        rm -rf "$build"
    fi
    # A configured folder is brought up to date by the build itself.
    if [ ! -f "$build/CMakeCache.txt" ]; then
        cmake -S "$root" -B "$build" -G Ninja -DLUMORA_SANITIZE=ON \
            -DCMAKE_C_COMPILER="${CC_FUZZ:-clang}" -DCMAKE_CXX_COMPILER="${CXX_FUZZ:-clang++}" >/dev/null
    fi
    if [ ! -f "$build/fuzz/targets.txt" ]; then
        echo "fuzz: $build is a sanitizer build without the fuzz targets (they need clang)" >&2
        exit 2
    fi
}

# Leaks count, but for those scripts/lsan.supp names. Freed memory waits in a quarantine of 32 MB
# (not the default 256 MB) before reuse: an input frees far less than that, so a use after free
# is still caught, and targets that make and free window buffers at every input do not slow to a
# crawl as the quarantine fills with large blocks.
export ASAN_OPTIONS="detect_leaks=1:allocator_may_return_null=0:abort_on_error=0:quarantine_size_mb=32"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0"
# The parallel compile jobs of the fuzz build (make test passes its JOBS).
jobs_for_build="${JOBS:-$(nproc)}"

# Prints the sanitizer's report and the end of a fuzz log to standard error.
fuzz_report() {
    grep -A 60 "^==[0-9]*==ERROR\|^==[0-9]*== ERROR\|runtime error\|ALARM\|out-of-memory\|malloc limit" "$1" | head -n 80 >&2 || true
    tail -n 5 "$1" >&2
}

# The finding of a fuzz log in a line: the sanitizer's summary, else the alarm or limit it met,
# else the log's last line.
fuzz_finding() {
    grep -m 1 "^SUMMARY\|ALARM\|processor-time limit\|out-of-memory\|malloc limit" "$1" 2>/dev/null || tail -n 1 "$1" 2>/dev/null || echo "no log"
}
