# The effect frame benchmark runs Animation.dll beside cairo composing the same frames.
pkg_check_modules(ANIMATION_FRAME_BENCH_CAIRO REQUIRED IMPORTED_TARGET cairo)
target_link_libraries(bench_AnimationFrameBench PRIVATE Animation Dibs PkgConfig::ANIMATION_FRAME_BENCH_CAIRO)
