# The page view bench paints beside cairo.
pkg_check_modules(PAGE_VIEW_BENCH_CAIRO REQUIRED IMPORTED_TARGET cairo)
target_link_libraries(bench_PageViewBench PRIVATE PkgConfig::PAGE_VIEW_BENCH_CAIRO)
