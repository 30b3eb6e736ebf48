# The update unpacking benchmark runs the update program's gzip module.
target_link_libraries(bench_UpdateUnpackBench PRIVATE updater_core)
