# The liquid vessel benchmark checks one vessel's drawing against the reference picture kept beside it.
target_compile_definitions(bench_LiquidVesselBench PRIVATE LUMORA_LIQUID_VESSEL_REFERENCE="${CMAKE_CURRENT_SOURCE_DIR}/data/LiquidVesselReference.png")
