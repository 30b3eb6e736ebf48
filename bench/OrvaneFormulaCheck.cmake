# The formula test of the dialog library's expression pages runs muparser beside it.
find_library(MUPARSER_LIB muparser REQUIRED)
find_path(MUPARSER_INCLUDE_DIR muParser.h REQUIRED)
target_include_directories(bench_OrvaneFormulaCheck SYSTEM PRIVATE ${MUPARSER_INCLUDE_DIR})
target_link_libraries(bench_OrvaneFormulaCheck PRIVATE ${MUPARSER_LIB})
