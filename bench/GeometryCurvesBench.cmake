# The curves benchmark samples the same formulas with muparser beside a curve's path computation.
find_library(MUPARSER_LIB muparser REQUIRED)
find_path(MUPARSER_INCLUDE_DIR muParser.h REQUIRED)
target_include_directories(bench_GeometryCurvesBench SYSTEM PRIVATE ${MUPARSER_INCLUDE_DIR})
target_link_libraries(bench_GeometryCurvesBench PRIVATE ${MUPARSER_LIB})
