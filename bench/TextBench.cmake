# The text benchmark runs cairo's text over FreeType beside the system's text output.
pkg_check_modules(TEXT_BENCH_CAIRO REQUIRED IMPORTED_TARGET cairo freetype2)
target_link_libraries(bench_TextBench PRIVATE PkgConfig::TEXT_BENCH_CAIRO)
