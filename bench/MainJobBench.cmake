# The main job's bench: the program's headless render on the generator's deck, its PNG
# encoding beside cairo's.
pkg_check_modules(MAIN_JOB_BENCH_CAIRO REQUIRED IMPORTED_TARGET cairo)
target_link_libraries(bench_MainJobBench PRIVATE lumora_samples PkgConfig::MAIN_JOB_BENCH_CAIRO)
