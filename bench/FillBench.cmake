# The fill benchmark paints beside cairo.
pkg_check_modules(FILL_BENCH_CAIRO REQUIRED IMPORTED_TARGET cairo)
target_link_libraries(bench_FillBench PRIVATE PkgConfig::FILL_BENCH_CAIRO)
target_include_directories(bench_FillBench PRIVATE ${CMAKE_SOURCE_DIR})
add_dependencies(bench_FillBench textures)
