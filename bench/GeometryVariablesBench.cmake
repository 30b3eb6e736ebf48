# The geometry variables benchmark runs muparser beside a function variable's recompute.
find_library(MUPARSER_LIB muparser REQUIRED)
find_path(MUPARSER_INCLUDE_DIR muParser.h REQUIRED)
target_include_directories(bench_GeometryVariablesBench SYSTEM PRIVATE ${MUPARSER_INCLUDE_DIR})
target_link_libraries(bench_GeometryVariablesBench PRIVATE ${MUPARSER_LIB})
