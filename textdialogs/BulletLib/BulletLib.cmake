# The bullet library's three files go into BulletLib beside the program.
set(bullet_lib_dir ${CMAKE_BINARY_DIR}/bin/BulletLib)
set(bullet_lib_files)
foreach(name Symbol.ini Number.ini MulLevel.ini)
  add_custom_command(
    OUTPUT ${bullet_lib_dir}/${name}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${bullet_lib_dir}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_SOURCE_DIR}/textdialogs/BulletLib/${name} ${bullet_lib_dir}/${name}
    DEPENDS ${CMAKE_SOURCE_DIR}/textdialogs/BulletLib/${name}
    COMMENT "Installing BulletLib/${name}")
  list(APPEND bullet_lib_files ${bullet_lib_dir}/${name})
endforeach()
add_custom_target(bullet_library ALL DEPENDS ${bullet_lib_files})
