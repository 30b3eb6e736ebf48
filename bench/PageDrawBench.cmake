# The page drawing benchmark paints its reference with cairo and reads the preset textures.
pkg_check_modules(PAGE_DRAW_BENCH_CAIRO REQUIRED IMPORTED_TARGET cairo)
target_link_libraries(bench_PageDrawBench PRIVATE PkgConfig::PAGE_DRAW_BENCH_CAIRO)
add_dependencies(bench_PageDrawBench textures)
