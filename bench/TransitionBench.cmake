# The transition benchmark runs Rizivazaro.dll beside pixman doing the same frames.
pkg_check_modules(TRANSITION_BENCH_PIXMAN REQUIRED IMPORTED_TARGET pixman-1)
target_link_libraries(bench_TransitionBench PRIVATE Rizivazaro Dibs PkgConfig::TRANSITION_BENCH_PIXMAN)
target_include_directories(bench_TransitionBench PRIVATE ${CMAKE_SOURCE_DIR})
