# The table drawing benchmark paints its reference with cairo.
pkg_check_modules(TABLE_DRAW_BENCH_CAIRO REQUIRED IMPORTED_TARGET cairo)
target_link_libraries(bench_TableDrawBench PRIVATE PkgConfig::TABLE_DRAW_BENCH_CAIRO)
