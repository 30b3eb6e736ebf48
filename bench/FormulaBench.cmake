# The formula benchmark runs muparser beside the system's evaluator.
find_library(MUPARSER_LIB muparser REQUIRED)
find_path(MUPARSER_INCLUDE_DIR muParser.h REQUIRED)
target_include_directories(bench_FormulaBench SYSTEM PRIVATE ${MUPARSER_INCLUDE_DIR})
target_link_libraries(bench_FormulaBench PRIVATE ${MUPARSER_LIB})
