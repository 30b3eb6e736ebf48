# The show frame benchmark steps the runner over the transition and effect libraries beside
# cairo composing the same frames.
pkg_check_modules(SHOW_FRAME_BENCH_CAIRO REQUIRED IMPORTED_TARGET cairo)
target_link_libraries(bench_ShowFrameBench PRIVATE PkgConfig::SHOW_FRAME_BENCH_CAIRO)
add_dependencies(bench_ShowFrameBench Rizivazaro Animation)
