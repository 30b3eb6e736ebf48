# The toolbar and menu images of the commands with a standard icon name are rendered at build
# time from the installed icon theme into the program folder; the program draws the others.
set(icon_list ${CMAKE_SOURCE_DIR}/app/icons/ThemeIcons.txt)
set(icon_dir ${CMAKE_BINARY_DIR}/bin/Icons)
add_custom_command(
  OUTPUT ${icon_dir}/.made
  COMMAND ${CMAKE_SOURCE_DIR}/scripts/make-icons ${icon_list} ${icon_dir} 16
  DEPENDS ${icon_list} ${CMAKE_SOURCE_DIR}/scripts/make-icons
  COMMENT "Rendering the toolbar images from the icon theme")
add_custom_target(toolbar_icons ALL DEPENDS ${icon_dir}/.made)
