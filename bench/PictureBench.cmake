# The picture benchmark paints its reference with cairo.
pkg_check_modules(PICTURE_BENCH_CAIRO REQUIRED IMPORTED_TARGET cairo)
target_link_libraries(bench_PictureBench PRIVATE PkgConfig::PICTURE_BENCH_CAIRO)
