# The toolbar and menu images of the commands with a standard icon name are rendered at build
# time from the installed icon theme into the program folder; the program draws the others.
set(icon_list ${CMAKE_SOURCE_DIR}/app/icons/ThemeIcons.txt)
set(icon_dir ${CMAKE_BINARY_DIR}/bin/Icons)
# The same at 24 pixels, for the toolbars' large icons.
add_custom_command(
  OUTPUT ${icon_dir}/.made ${icon_dir}/24/.made
  COMMAND ${CMAKE_SOURCE_DIR}/scripts/make-icons ${icon_list} ${icon_dir} 16
  COMMAND ${CMAKE_SOURCE_DIR}/scripts/make-icons ${icon_list} ${icon_dir}/24 24
  DEPENDS ${icon_list} ${CMAKE_SOURCE_DIR}/scripts/make-icons
  COMMENT "Rendering the toolbar images from the icon theme")
add_custom_target(toolbar_icons ALL DEPENDS ${icon_dir}/.made ${icon_dir}/24/.made)

# The buttons of a family whose drawing shows what they make are drawn at build time by that
# drawing (the formula bar's templates with their empty slots, the geometry bar's elements on what
# they are built on, the apparatus menus' apparatus), at 16 and at 24 pixels.
add_executable(make_family_images ${CMAKE_SOURCE_DIR}/app/icons/MakeFamilyImages.cpp)
target_link_libraries(make_family_images PRIVATE lumora_core)
target_include_directories(make_family_images PRIVATE ${CMAKE_SOURCE_DIR})
set_target_properties(make_family_images PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools
                                                    BUILD_RPATH ${CMAKE_BINARY_DIR}/bin)
add_custom_command(
  OUTPUT ${icon_dir}/.family-made
  COMMAND make_family_images ${icon_dir}
  COMMAND ${CMAKE_COMMAND} -E touch ${icon_dir}/.family-made
  DEPENDS make_family_images
  COMMENT "Drawing the formula and geometry bars' and the apparatus menus' images")
add_custom_target(family_icons ALL DEPENDS ${icon_dir}/.family-made)
foreach(reader app_tests)
  if(TARGET ${reader})
    add_dependencies(${reader} family_icons)
  endif()
endforeach()
