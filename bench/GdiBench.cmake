# The GDI bench blits beside pixman.
pkg_check_modules(GDI_BENCH_PIXMAN REQUIRED IMPORTED_TARGET pixman-1)
target_link_libraries(bench_GdiBench PRIVATE PkgConfig::GDI_BENCH_PIXMAN)
