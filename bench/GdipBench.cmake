# The Gdiplus benchmark draws with cairo beside the system's layer.
pkg_check_modules(GDIP_BENCH_CAIRO REQUIRED IMPORTED_TARGET cairo)
target_link_libraries(bench_GdipBench PRIVATE PkgConfig::GDIP_BENCH_CAIRO)
