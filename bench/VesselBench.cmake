# The vessel benchmark checks one vessel's drawing against the reference picture kept beside it.
target_compile_definitions(bench_VesselBench PRIVATE LUMORA_VESSEL_REFERENCE="${CMAKE_CURRENT_SOURCE_DIR}/data/VesselReference.png")
