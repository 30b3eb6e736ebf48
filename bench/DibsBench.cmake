# The bitmap benchmark runs Dibs.dll beside pixman.
pkg_check_modules(DIBS_BENCH_PIXMAN REQUIRED IMPORTED_TARGET pixman-1)
target_link_libraries(bench_DibsBench PRIVATE Dibs PkgConfig::DIBS_BENCH_PIXMAN)
target_include_directories(bench_DibsBench PRIVATE ${CMAKE_SOURCE_DIR})
