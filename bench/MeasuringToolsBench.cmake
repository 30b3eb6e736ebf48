# The measuring tools benchmark checks one drawing of the three against the reference picture kept beside it.
target_compile_definitions(bench_MeasuringToolsBench PRIVATE
  LUMORA_MEASURING_TOOLS_REFERENCE="${CMAKE_CURRENT_SOURCE_DIR}/data/MeasuringToolsReference.png")
