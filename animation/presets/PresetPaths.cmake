# The preset motion paths file is generated at build time into the program folder.
add_executable(make_preset_paths ${CMAKE_SOURCE_DIR}/animation/presets/MakePresetPaths.cpp)
target_include_directories(make_preset_paths PRIVATE ${CMAKE_SOURCE_DIR})
set_target_properties(make_preset_paths PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)
set(preset_paths_file ${CMAKE_BINARY_DIR}/bin/Path.dat)
add_custom_command(
  OUTPUT ${preset_paths_file}
  COMMAND make_preset_paths ${preset_paths_file}
  DEPENDS make_preset_paths
  COMMENT "Generating the preset motion paths")
add_custom_target(preset_paths ALL DEPENDS ${preset_paths_file})
