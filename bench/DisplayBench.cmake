# The display bench: the real program under a virtual X server, driven through XTest.
target_link_libraries(bench_DisplayBench PRIVATE lumora_sample_session)
target_compile_definitions(bench_DisplayBench PRIVATE LUMORA_PROGRAM="$<TARGET_FILE:Lumora>"
                                                      LUMORA_SAMPLE_DECK="${CMAKE_BINARY_DIR}/samples/Sample.lmd")
add_dependencies(bench_DisplayBench Lumora)
