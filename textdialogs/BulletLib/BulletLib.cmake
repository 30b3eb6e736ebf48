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

# The picture bullets of the BULLETS folder are drawn at build time.
add_executable(make_bullet_pictures ${CMAKE_SOURCE_DIR}/textdialogs/BulletLib/MakeBulletPictures.cpp)
set_target_properties(make_bullet_pictures PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)
set(bullet_picture_dir ${CMAKE_BINARY_DIR}/bin/BULLETS)
set(bullet_pictures)
foreach(name BallBlue BallGreen BallRed DiamondOrange SquarePurple StarGold CheckGreen ArrowTeal)
  list(APPEND bullet_pictures ${bullet_picture_dir}/${name}.bmp)
endforeach()
add_custom_command(
  OUTPUT ${bullet_pictures}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${bullet_picture_dir}
  COMMAND make_bullet_pictures ${bullet_picture_dir}
  DEPENDS make_bullet_pictures
  COMMENT "Drawing the picture bullets")
add_custom_target(bullet_pictures ALL DEPENDS ${bullet_pictures})
add_dependencies(bullet_library bullet_pictures)
