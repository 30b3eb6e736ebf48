# The main job's bench: the program's headless render on the generator's deck, its PNG
# encoding beside libpng, libspng and libdeflate at several settings.
pkg_check_modules(MAIN_JOB_BENCH_PNG REQUIRED IMPORTED_TARGET libpng spng libdeflate)
target_link_libraries(bench_MainJobBench PRIVATE lumora_samples PkgConfig::MAIN_JOB_BENCH_PNG)
