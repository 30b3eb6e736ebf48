# The 24 preset fill textures are generated at build time into the program folder.
add_executable(make_textures ${CMAKE_SOURCE_DIR}/graphics/textures/MakeTextures.cpp)
set_target_properties(make_textures PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)
set(texture_dir ${CMAKE_BINARY_DIR}/bin/Texture)
set(texture_files)
foreach(n RANGE 1 24)
  list(APPEND texture_files ${texture_dir}/Texture_${n}.bmp)
endforeach()
add_custom_command(
  OUTPUT ${texture_files}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${texture_dir}
  COMMAND make_textures ${texture_dir}
  DEPENDS make_textures
  COMMENT "Generating the preset fill textures")
add_custom_target(textures ALL DEPENDS ${texture_files})
