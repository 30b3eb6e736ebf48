# The start-up bench calls the program's own start-up, which lives in its library.
target_link_libraries(bench_StartupBench PRIVATE lumora_program)
