# The built-in transition sounds are generated at build time into the program's MEDIA folder.
add_executable(make_action_sounds ${CMAKE_SOURCE_DIR}/slides/media/MakeActionSounds.cpp)
set_target_properties(make_action_sounds PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)
set(action_sound_dir ${CMAKE_BINARY_DIR}/bin/MEDIA)
set(action_sound_files)
foreach(name EXPLODE SUCTION HAMMER TYPE CLICK VOLTAGE CHIMES WIND DRUMROLL APPLAUSE LASER WHOOSH
             ARROW CASHREG PUSH BREEZE COIN BOMB CAMERA)
  list(APPEND action_sound_files ${action_sound_dir}/${name}.WAV)
endforeach()
add_custom_command(
  OUTPUT ${action_sound_files}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${action_sound_dir}
  COMMAND make_action_sounds ${action_sound_dir}
  DEPENDS make_action_sounds
  COMMENT "Generating the built-in transition sounds")
add_custom_target(action_sounds ALL DEPENDS ${action_sound_files})
