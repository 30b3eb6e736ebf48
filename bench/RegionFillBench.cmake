# The region fill benchmark combines regions beside pixman.
pkg_check_modules(REGION_FILL_BENCH_PIXMAN REQUIRED IMPORTED_TARGET pixman-1)
target_link_libraries(bench_RegionFillBench PRIVATE PkgConfig::REGION_FILL_BENCH_PIXMAN)
target_include_directories(bench_RegionFillBench PRIVATE ${CMAKE_SOURCE_DIR})
