# The colour benchmark runs the dialog library's colour by value as its export does.
target_sources(bench_OrvaneColorBench PRIVATE ${CMAKE_SOURCE_DIR}/dialoglib/ParamColorValue.cpp
  ${CMAKE_SOURCE_DIR}/legacydialogs/ColorFromValue.cpp)
