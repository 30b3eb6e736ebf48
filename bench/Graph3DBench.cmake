# The surface benchmark samples with muparser beside the surface engine.
find_library(MUPARSER_LIB muparser REQUIRED)
find_path(MUPARSER_INCLUDE_DIR muParser.h REQUIRED)
target_include_directories(bench_Graph3DBench SYSTEM PRIVATE ${MUPARSER_INCLUDE_DIR})
target_link_libraries(bench_Graph3DBench PRIVATE ${MUPARSER_LIB})
target_link_libraries(bench_Graph3DBench PRIVATE lumora_samples)
