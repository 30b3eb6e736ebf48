# The shell's small and large icons are rendered at build time from the installed icon theme
# into the program folder; the layer draws the kinds the theme lacks. The small ones come from
# the theme's 22-pixel drawings, in colour like the large ones.
set(shell_icon_list ${CMAKE_SOURCE_DIR}/platform/ui/icons/ShellIcons.txt)
set(shell_icon_outputs)
set(shell_icon_sources_16 "22x22 24x24 32x32 48x48")
set(shell_icon_sources_32 "32x32 48x48")
foreach(size 16 32)
  set(shell_icon_dir ${CMAKE_BINARY_DIR}/bin/Icons/Shell${size})
  add_custom_command(
    OUTPUT ${shell_icon_dir}/.made
    COMMAND ${CMAKE_COMMAND} -E env "LUMORA_ICON_SOURCE_SIZES=${shell_icon_sources_${size}}"
            ${CMAKE_SOURCE_DIR}/scripts/make-icons ${shell_icon_list} ${shell_icon_dir} ${size}
    DEPENDS ${shell_icon_list} ${CMAKE_SOURCE_DIR}/scripts/make-icons ${CMAKE_CURRENT_LIST_FILE}
    COMMENT "Rendering the shell's ${size}-pixel icons from the icon theme")
  list(APPEND shell_icon_outputs ${shell_icon_dir}/.made)
endforeach()
add_custom_target(shell_icons ALL DEPENDS ${shell_icon_outputs})
